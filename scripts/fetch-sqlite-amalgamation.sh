#!/usr/bin/env bash
# Produces the SQLite amalgamation (sqlite3.c, sqlite3.h, sqlite3ext.h) in DEST.
#
# The Windows DLL compiles SQLite from source; to stay on the same version as
# the native build, the source comes from the distribution's own source
# package of sqlite3 at the version of the installed libsqlite3-dev. apt runs
# with a private source list (the machine's binary sources turned into
# deb-src) and private state directories, so the system's apt configuration
# is read but never changed.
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
need apt-get apt
need dpkg-source dpkg-dev
need tclsh tcl
need make make
need gcc gcc

version=$(dpkg-query -W -f='${Version}' libsqlite3-dev 2>/dev/null || true)
if [[ -z $version ]]; then
  echo "error: libsqlite3-dev is not installed; its version selects the SQLite source" >&2
  exit 1
fi

started=$SECONDS
rm -rf "$work"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
apt_dir=$(cd "$work/apt" && pwd)

# deb822 files: every "Types:" line lists deb-src instead of deb.
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  sed -E '/^Types:/{s/\bdeb-src\b//g; s/\bdeb\b/deb-src/g; s/[[:space:]]+/ /g}' "$f" \
    > "$apt_dir/sources.list.d/$(basename "$f")"
done
# One-line format: "deb [opts] uri suite comp..." becomes "deb-src ...".
: > "$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $f ]] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >> "$apt_dir/sources.list"
done
shopt -u nullglob

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache="
  -o "APT::Get::List-Cleanup=0"
)
# apt drops to its sandbox user for downloads; that user cannot write into a
# private directory owned by whoever runs this script.
if [[ $(id -u) -eq 0 ]]; then
  apt_opts+=(-o "APT::Sandbox::User=root")
fi

echo "== apt-get update (private deb-src list)"
apt-get "${apt_opts[@]}" -q update
echo "== apt-get source sqlite3=$version"
(cd "$work/src" && apt-get "${apt_opts[@]}" -q source "sqlite3=$version")
fetched=$SECONDS

srcdir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n1)
if [[ -z $srcdir ]]; then
  echo "error: apt-get source did not unpack a sqlite3 source tree" >&2
  exit 1
fi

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
