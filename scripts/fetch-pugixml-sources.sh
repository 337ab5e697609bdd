#!/usr/bin/env bash
# Puts pugixml's sources (pugixml.cpp, pugixml.hpp, pugiconfig.hpp) in DEST.
#
# The Windows DLL compiles the XML library into itself; to stay on the
# version the native build links, the sources come from the distribution's
# own source package of pugixml at the version of the installed
# libpugixml-dev, unpacked by fetch-debian-source.sh (which leaves the
# system's apt configuration as it is).
#
# Usage: fetch-pugixml-sources.sh DEST [WORKDIR]
set -euo pipefail

dest=${1:?usage: fetch-pugixml-sources.sh DEST [WORKDIR]}
work=${2:-$dest.work}
mkdir -p "$dest" "$work"
dest=$(cd "$dest" && pwd)
work=$(cd "$work" && pwd)

if [[ -f $dest/pugixml.cpp && -f $dest/pugixml.hpp && -f $dest/pugiconfig.hpp ]]; then
  echo "pugixml sources already present in $dest"
  exit 0
fi

version=$(dpkg-query -W -f='${Version}' libpugixml-dev 2>/dev/null || true)
if [[ -z $version ]]; then
  echo "error: libpugixml-dev is not installed; its version selects the pugixml source" >&2
  exit 1
fi

started=$SECONDS
srcdir=$(bash "$(dirname "${BASH_SOURCE[0]}")/fetch-debian-source.sh" pugixml "$version" "$work" | tail -n1)

for file in pugixml.cpp pugixml.hpp pugiconfig.hpp; do
  if [[ ! -f $srcdir/src/$file ]]; then
    echo "error: $srcdir/src/$file not found in the pugixml source package" >&2
    exit 1
  fi
  cp "$srcdir/src/$file" "$dest/"
done
# The licence travels with the sources compiled into the DLL.
for licence in LICENSE.md readme.txt; do
  [[ -f $srcdir/$licence ]] && cp "$srcdir/$licence" "$dest/" || true
done
echo "$version" > "$dest/VERSION"
rm -rf "$work"

echo "pugixml $version sources in $dest ($((SECONDS - started)) s)"
