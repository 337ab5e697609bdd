# pugixml for the Windows DLL: its sources compiled into the library, so the
# DLL needs no other DLL beside it. Defines the target pugixml::pugixml, the
# name the native build gets from find_package(pugixml).
#
# BRINDLEWICK_PUGIXML_SOURCE_DIR names a directory that already holds
# pugixml.cpp, pugixml.hpp and pugiconfig.hpp. Left empty, they are taken
# once from the distribution's source package
# (scripts/fetch-pugixml-sources.sh) and kept in the build tree.
set(BRINDLEWICK_PUGIXML_SOURCE_DIR "" CACHE PATH
  "Directory holding pugixml.cpp and its headers; empty: take them from the distribution's pugixml source package")

if(BRINDLEWICK_PUGIXML_SOURCE_DIR)
  set(_pugixml_dir ${BRINDLEWICK_PUGIXML_SOURCE_DIR})
else()
  set(_pugixml_dir ${CMAKE_BINARY_DIR}/_deps/pugixml)
  if(NOT EXISTS ${_pugixml_dir}/pugixml.cpp OR NOT EXISTS ${_pugixml_dir}/pugixml.hpp)
    message(STATUS "Fetching the pugixml sources into ${_pugixml_dir}")
    execute_process(
      COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-pugixml-sources.sh
              ${_pugixml_dir} ${CMAKE_BINARY_DIR}/_deps/pugixml-work
      RESULT_VARIABLE _pugixml_result)
    if(NOT _pugixml_result EQUAL 0)
      message(FATAL_ERROR "Could not fetch the pugixml sources (${_pugixml_result}); "
        "set BRINDLEWICK_PUGIXML_SOURCE_DIR to a directory with pugixml.cpp, pugixml.hpp and pugiconfig.hpp")
    endif()
  endif()
endif()

foreach(_file pugixml.cpp pugixml.hpp pugiconfig.hpp)
  if(NOT EXISTS ${_pugixml_dir}/${_file})
    message(FATAL_ERROR "${_pugixml_dir}/${_file} not found (BRINDLEWICK_PUGIXML_SOURCE_DIR)")
  endif()
endforeach()
message(STATUS "pugixml sources: ${_pugixml_dir}")

add_library(brindlewick_pugixml STATIC ${_pugixml_dir}/pugixml.cpp)
target_include_directories(brindlewick_pugixml SYSTEM PUBLIC ${_pugixml_dir})
# Third-party code: optimised in every configuration, its warnings are not ours.
target_compile_options(brindlewick_pugixml PRIVATE -O2 -w)
add_library(pugixml::pugixml ALIAS brindlewick_pugixml)
