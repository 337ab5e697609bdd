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

include(DebianSources)
brindlewick_debian_sources(_pugixml_dir BRINDLEWICK_PUGIXML_SOURCE_DIR fetch-pugixml-sources.sh
  pugixml pugixml.cpp pugixml.hpp pugiconfig.hpp)

add_library(brindlewick_pugixml STATIC ${_pugixml_dir}/pugixml.cpp)
target_include_directories(brindlewick_pugixml SYSTEM PUBLIC ${_pugixml_dir})
# Third-party code: optimised in every configuration, its warnings are not ours.
target_compile_options(brindlewick_pugixml PRIVATE -O2 -w)
add_library(pugixml::pugixml ALIAS brindlewick_pugixml)
