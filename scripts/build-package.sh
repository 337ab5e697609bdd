#!/usr/bin/env bash
# From a fresh Debian machine to the release: installs missing prerequisites,
# builds the native tree (and in it the reference database) and the 32-bit and
# 64-bit Windows DLLs, and lays out the package as Notepad++'s plugins folder
# wants it:
#   build/package/Brindlewick/Brindlewick.dll       32-bit
#   build/package/Config/Brindlewick.xml
#   build/package/Config/Brindlewick.db3
#   build/package/x64/Brindlewick/Brindlewick.dll   64-bit, beside the 32-bit one
# plus build/Brindlewick-<version>-win32.zip (Brindlewick/ and Config/) and
# build/Brindlewick-<version>-x64.zip (x64/Brindlewick/ as Brindlewick/, and Config/).
# BRINDLEWICK_PACKAGE_DIR moves the package folder (the zip goes beside it).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
native=$build_root/native-build
win32=$build_root/win32-build
win64=$build_root/win64-build
package=${BRINDLEWICK_PACKAGE_DIR:-$build_root/package}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native win32 win64

echo "== reference database"
cmake --build "$native" --target reference_db

dll=$win32/Brindlewick.dll
dll64=$win64/Brindlewick.dll
xml=$root/data/Brindlewick.xml
db=$native/data/Brindlewick.db3
for file in "$dll" "$dll64" "$xml" "$db"; do
  if [[ ! -s $file ]]; then
    echo "error: $file is missing or empty; the package needs it" >&2
    exit 1
  fi
done

# A DLL the hosts cannot load must not ship.
OBJDUMP=i686-w64-mingw32-objdump bash "$root/scripts/check-dll-exports.sh" "$dll" "$root/cmake/dll-exports.txt"
OBJDUMP=x86_64-w64-mingw32-objdump bash "$root/scripts/check-dll-exports.sh" "$dll64" "$root/cmake/dll-exports.txt"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
zip_file=$(dirname "$package")/Brindlewick-${version:-dev}-win32.zip
zip_file64=$(dirname "$package")/Brindlewick-${version:-dev}-x64.zip

rm -rf "$package"
mkdir -p "$package/Brindlewick" "$package/Config" "$package/x64/Brindlewick"
cp "$dll" "$package/Brindlewick/"
cp "$dll64" "$package/x64/Brindlewick/"
cp "$xml" "$db" "$package/Config/"
rm -f "$zip_file" "$zip_file64"
(cd "$package" && zip -q -r -X "$zip_file" Brindlewick Config)
(cd "$package/x64" && zip -q -r -X "$zip_file64" Brindlewick)
(cd "$package" && zip -q -r -X "$zip_file64" Config)

echo "package: $package"
(cd "$package" && find . -type f | sort | sed 's|^\./|  |')
echo "zips: $zip_file $zip_file64"
