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

include(DebianSources)
brindlewick_debian_sources(_sqlite_dir BRINDLEWICK_SQLITE_AMALGAMATION_DIR fetch-sqlite-amalgamation.sh
  sqlite-amalgamation sqlite3.c sqlite3.h)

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
