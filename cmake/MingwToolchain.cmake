# Shared part of the MinGW-w64 toolchain files: the including file sets
# BRINDLEWICK_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model is the one whose libstdc++ has std::thread and
# std::mutex; its winpthread is linked statically like the rest of the runtime.
find_program(CMAKE_C_COMPILER NAMES ${BRINDLEWICK_MINGW_TRIPLE}-gcc-posix ${BRINDLEWICK_MINGW_TRIPLE}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${BRINDLEWICK_MINGW_TRIPLE}-g++-posix ${BRINDLEWICK_MINGW_TRIPLE}-g++)
if(NOT CMAKE_C_COMPILER OR NOT CMAKE_CXX_COMPILER)
  message(FATAL_ERROR "${BRINDLEWICK_MINGW_TRIPLE} compilers not found (Debian packages g++-mingw-w64-i686-posix, g++-mingw-w64-x86-64-posix)")
endif()
find_program(CMAKE_RC_COMPILER NAMES ${BRINDLEWICK_MINGW_TRIPLE}-windres)
find_program(CMAKE_OBJDUMP NAMES ${BRINDLEWICK_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${BRINDLEWICK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
