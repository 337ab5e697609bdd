# SQLite for the Windows DLL: the amalgamation compiled into the library, so
# the DLL needs no sqlite DLL beside it. Defines the target SQLite::SQLite3,
# the name the native build gets from find_package(SQLite3).
#
# BRINDLEWICK_SQLITE_AMALGAMATION_DIR names a directory that already holds
# sqlite3.c and sqlite3.h. Left empty, one is built once from the
# distribution's source package (scripts/fetch-sqlite-amalgamation.sh) and
# kept in the build tree.
set(BRINDLEWICK_SQLITE_AMALGAMATION_DIR "" CACHE PATH
  "Directory holding sqlite3.c and sqlite3.h; empty: build one from the distribution's sqlite3 source package")

if(BRINDLEWICK_SQLITE_AMALGAMATION_DIR)
  set(_sqlite_dir ${BRINDLEWICK_SQLITE_AMALGAMATION_DIR})
else()
  set(_sqlite_dir ${CMAKE_BINARY_DIR}/_deps/sqlite-amalgamation)
  if(NOT EXISTS ${_sqlite_dir}/sqlite3.c OR NOT EXISTS ${_sqlite_dir}/sqlite3.h)
    message(STATUS "Building the SQLite amalgamation in ${_sqlite_dir}")
    execute_process(
      COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite-amalgamation.sh
              ${_sqlite_dir} ${CMAKE_BINARY_DIR}/_deps/sqlite-work
      RESULT_VARIABLE _sqlite_result)
    if(NOT _sqlite_result EQUAL 0)
      message(FATAL_ERROR "Could not build the SQLite amalgamation (${_sqlite_result}); "
        "set BRINDLEWICK_SQLITE_AMALGAMATION_DIR to a directory with sqlite3.c and sqlite3.h")
    endif()
  endif()
endif()

foreach(_file sqlite3.c sqlite3.h)
  if(NOT EXISTS ${_sqlite_dir}/${_file})
    message(FATAL_ERROR "${_sqlite_dir}/${_file} not found (BRINDLEWICK_SQLITE_AMALGAMATION_DIR)")
  endif()
endforeach()
message(STATUS "SQLite amalgamation: ${_sqlite_dir}")

add_library(brindlewick_sqlite STATIC ${_sqlite_dir}/sqlite3.c)
target_include_directories(brindlewick_sqlite SYSTEM PUBLIC ${_sqlite_dir})
# One connection used from one thread, no extensions, no memory statistics.
target_compile_definitions(brindlewick_sqlite PRIVATE
  SQLITE_THREADSAFE=0
  SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0)
# Third-party code: optimised in every configuration, its warnings are not ours.
target_compile_options(brindlewick_sqlite PRIVATE -O2 -w)
add_library(SQLite::SQLite3 ALIAS brindlewick_sqlite)
# One translation unit already: whole-program optimisation would gain it
# nothing and make every link of the DLL recompile all of it.
set_target_properties(brindlewick_sqlite PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
