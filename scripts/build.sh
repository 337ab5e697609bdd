#!/usr/bin/env bash
# Configures (first time) and builds the build trees under build/:
#   native  build/native-build  library, Brindlewick.so, tests, tools, benchmarks
#   win32   build/win32-build   Brindlewick.dll for 32-bit Notepad++ and the Wine checks
#   win64   build/win64-build   Brindlewick.dll for 64-bit Notepad++ (7.8 on) and the Wine checks
#   asan    build/asan-build    the native library and tests under AddressSanitizer and UBSan
# Usage: build.sh [native] [win32] [win64] [asan]     (default: native win32)
# BRINDLEWICK_BUILD_ROOT moves the trees; JOBS overrides the parallelism.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
jobs=${JOBS:-$(nproc)}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# configure DIR [FIRST-TIME-ARGS...]: toolchain and generator only apply to a new tree.
configure() {
  local dir=$1
  shift
  if [[ -f $dir/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$dir" >/dev/null
  else
    cmake -S "$root" -B "$dir" "${generator[@]}" "$@"
  fi
}

build_tree() {
  local name=$1 dir=$build_root/$1-build started=$SECONDS
  echo "== build $name ($dir)"
  case $name in
    native) configure "$dir" ;;
    # Sanitised code runs several times slower: a longer limit per test.
    asan) configure "$dir" -DBRINDLEWICK_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_TEST_TIMEOUT=30 ;;
    win32) configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" ;;
    win64)
      local args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake")
      # One amalgamation and one set of pugixml sources serve both Windows trees.
      local shared=$build_root/win32-build/_deps/sqlite-amalgamation
      [[ -f $shared/sqlite3.c ]] && args+=(-DBRINDLEWICK_SQLITE_AMALGAMATION_DIR="$shared")
      local shared_pugixml=$build_root/win32-build/_deps/pugixml
      [[ -f $shared_pugixml/pugixml.cpp ]] && args+=(-DBRINDLEWICK_PUGIXML_SOURCE_DIR="$shared_pugixml")
      configure "$dir" "${args[@]}" ;;
    *) echo "error: unknown build tree '$name' (native, win32, win64, asan)" >&2; exit 2 ;;
  esac
  cmake --build "$dir" -j "$jobs"
  echo "== build $name done in $((SECONDS - started)) s"
}

trees=("$@")
[[ ${#trees[@]} -gt 0 ]] || trees=(native win32)
for tree in "${trees[@]}"; do
  build_tree "$tree"
done
