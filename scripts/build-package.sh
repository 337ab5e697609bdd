#!/usr/bin/env bash
# From a fresh Debian machine to the release: installs missing prerequisites,
# builds the native tree (and in it the reference database) and both Windows
# DLLs, and writes into dist/, for each of x86 (32-bit) and x64:
#   Brindlewick-<version>-<arch>.zip         what Plugins Admin unpacks into
#                                            plugins\Brindlewick\: the DLL,
#                                            Brindlewick.xml, Brindlewick.dark.xml,
#                                            Brindlewick.db3, README.txt and
#                                            THIRD-PARTY-NOTICES.txt (the licence
#                                            of the reference data)
#   Brindlewick-<version>-<arch>.zip.sha256  its SHA-256
#   plugin-list-<arch>.json                  its entry for the plug-in list
# Two runs on one commit give byte-identical zips: the entries are sorted and
# dated at the commit's time (SOURCE_DATE_EPOCH overrides it), and the DLLs
# hold no time stamp and no build path. The staged folders are kept in
# build/package/<arch>/.
# BRINDLEWICK_DIST_DIR moves dist/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
native=$build_root/native-build
dist=${BRINDLEWICK_DIST_DIR:-$root/dist}
package=$build_root/package

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native win32 win64

echo "== reference database"
cmake --build "$native" --target reference_db

# cache_value TREE NAME: a setting of that build tree, so the list entry says
# what the About box of that very DLL says.
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
version=$(cache_value "$native" CMAKE_PROJECT_VERSION)
version=${version:-dev}
xml=$root/data/Brindlewick.xml
dark_xml=$root/data/Brindlewick.dark.xml
db=$native/data/Brindlewick.db3
mkdir -p "$dist"

for arch in x86 x64; do
  case $arch in
    x86) tree=$build_root/win32-build objdump=i686-w64-mingw32-objdump ;;
    x64) tree=$build_root/win64-build objdump=x86_64-w64-mingw32-objdump ;;
  esac
  dll=$tree/Brindlewick.dll
  for file in "$dll" "$xml" "$dark_xml" "$db"; do
    if [[ ! -s $file ]]; then
      echo "error: $file is missing or empty; the package needs it" >&2
      exit 1
    fi
  done
  # A DLL the hosts cannot load must not ship.
  OBJDUMP=$objdump bash "$root/scripts/check-dll-exports.sh" "$dll" "$root/cmake/dll-exports.txt"

  stage=$package/$arch
  rm -rf "$stage"
  mkdir -p "$stage"
  cp "$dll" "$xml" "$dark_xml" "$db" "$stage/"
  # Windows line ends, for the plainest of editors.
  sed 's/$/\r/' "$root/data/README.txt" > "$stage/README.txt"
  sed 's/$/\r/' "$root/data/THIRD-PARTY-NOTICES.txt" > "$stage/THIRD-PARTY-NOTICES.txt"

  zip_file=$dist/Brindlewick-$version-$arch.zip
  python3 "$root/scripts/release.py" zip --epoch "$epoch" "$zip_file" "$stage"/*
  (cd "$dist" && sha256sum "$(basename "$zip_file")" > "$(basename "$zip_file").sha256")
  python3 "$root/scripts/release.py" entry --arch "$arch" --version "$version" \
    --website "$(cache_value "$tree" BRINDLEWICK_WEBSITE)" --author "$(cache_value "$tree" BRINDLEWICK_AUTHOR)" \
    "$zip_file" > "$dist/plugin-list-$arch.json"
done

python3 "$root/scripts/release.py" check --forbid "$root" --forbid "$build_root" \
  --tree-dll x86="$build_root/win32-build/Brindlewick.dll" --tree-dll x64="$build_root/win64-build/Brindlewick.dll" \
  "$dist" "$version"
echo "dist: $dist"
(cd "$dist" && ls -1 | sed 's/^/  /')
(cd "$dist" && cat ./*.sha256 | sed 's/^/  /')
