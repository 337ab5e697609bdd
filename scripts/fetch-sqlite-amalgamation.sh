#!/usr/bin/env bash
# Produces the SQLite amalgamation (sqlite3.c, sqlite3.h, sqlite3ext.h) in DEST.
#
# The Windows DLL compiles SQLite from source; to stay on the same version as
# the native build, the source comes from the distribution's own source
# package of sqlite3 at the version of the installed libsqlite3-dev, unpacked
# by fetch-debian-source.sh (which leaves the system's apt configuration as
# it is).
#
# Usage: fetch-sqlite-amalgamation.sh DEST [WORKDIR]
set -euo pipefail

dest=${1:?usage: fetch-sqlite-amalgamation.sh DEST [WORKDIR]}
work=${2:-$dest.work}
mkdir -p "$dest" "$work"
dest=$(cd "$dest" && pwd)
work=$(cd "$work" && pwd)

if [[ -f $dest/sqlite3.c && -f $dest/sqlite3.h ]]; then
  echo "sqlite amalgamation already present in $dest"
  exit 0
fi

need() { command -v "$1" >/dev/null 2>&1 || { echo "error: '$1' is missing (install: $2)" >&2; exit 1; }; }
need tclsh tcl
need make make
need gcc gcc

version=$(dpkg-query -W -f='${Version}' libsqlite3-dev 2>/dev/null || true)
if [[ -z $version ]]; then
  echo "error: libsqlite3-dev is not installed; its version selects the SQLite source" >&2
  exit 1
fi

started=$SECONDS
srcdir=$(bash "$(dirname "${BASH_SOURCE[0]}")/fetch-debian-source.sh" sqlite3 "$version" "$work" | tail -n1)
fetched=$SECONDS

echo "== building the amalgamation from $srcdir"
# The generator programs run on this machine: build them with its own compiler
# even when called from a cross-compiling configure.
unset CFLAGS CPPFLAGS LDFLAGS CXX
export CC=${BUILD_CC:-gcc}
mkdir -p "$work/bld"
(cd "$work/bld" && "$srcdir/configure" --disable-tcl --disable-readline >configure.log 2>&1) || {
  tail -n 40 "$work/bld/configure.log" >&2; exit 1; }
make -C "$work/bld" sqlite3.c >"$work/bld/make.log" 2>&1 || { tail -n 40 "$work/bld/make.log" >&2; exit 1; }

mkdir -p "$dest"
cp "$work/bld/sqlite3.c" "$work/bld/sqlite3.h" "$dest/"
if [[ -f $work/bld/sqlite3ext.h ]]; then
  cp "$work/bld/sqlite3ext.h" "$dest/"
elif [[ -f $srcdir/src/sqlite3ext.h ]]; then
  cp "$srcdir/src/sqlite3ext.h" "$dest/"
fi
echo "$version" > "$dest/VERSION"
rm -rf "$work"

echo "sqlite amalgamation $version in $dest (fetch $((fetched - started)) s, amalgamation $((SECONDS - fetched)) s)"
