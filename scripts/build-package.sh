#!/usr/bin/env bash
# From a fresh Debian machine to the release: installs missing prerequisites,
# builds the native tree (and in it the reference database) and the 32-bit
# Windows DLL, and lays out the package as Notepad++'s plugins folder wants it:
#   build/package/Brindlewick/Brindlewick.dll
#   build/package/Config/Brindlewick.xml
#   build/package/Config/Brindlewick.db3
# plus build/Brindlewick-<version>-win32.zip of that folder.
# BRINDLEWICK_PACKAGE_DIR moves the package folder (the zip goes beside it).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
native=$build_root/native-build
win32=$build_root/win32-build
package=${BRINDLEWICK_PACKAGE_DIR:-$build_root/package}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native win32

echo "== reference database"
cmake --build "$native" --target reference_db

dll=$win32/Brindlewick.dll
xml=$root/data/Brindlewick.xml
db=$native/data/Brindlewick.db3
for file in "$dll" "$xml" "$db"; do
  if [[ ! -s $file ]]; then
    echo "error: $file is missing or empty; the package needs it" >&2
    exit 1
  fi
done

# A DLL the hosts cannot load must not ship.
OBJDUMP=i686-w64-mingw32-objdump bash "$root/scripts/check-dll-exports.sh" "$dll" "$root/cmake/dll-exports.txt"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
zip_file=$(dirname "$package")/Brindlewick-${version:-dev}-win32.zip

rm -rf "$package"
mkdir -p "$package/Brindlewick" "$package/Config"
cp "$dll" "$package/Brindlewick/"
cp "$xml" "$db" "$package/Config/"
rm -f "$zip_file"
(cd "$package" && zip -q -r -X "$zip_file" Brindlewick Config)

echo "package: $package"
(cd "$package" && find . -type f | sort | sed 's|^\./|  |')
echo "zip: $zip_file"
