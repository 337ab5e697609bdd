#!/usr/bin/env bash
# Unpacks a Debian source package into WORKDIR/src, at the version given
# (normally the installed -dev package's, so that the Windows DLL compiles
# the same sources the native build links). apt runs with a private source
# list (the machine's binary sources turned into deb-src) and private state
# directories, so the system's apt configuration is read but never changed.
# Prints the unpacked source tree's path as its last line.
#
# Usage: fetch-debian-source.sh PACKAGE VERSION WORKDIR
set -euo pipefail

package=${1:?usage: fetch-debian-source.sh PACKAGE VERSION WORKDIR}
version=${2:?usage: fetch-debian-source.sh PACKAGE VERSION WORKDIR}
work=${3:?usage: fetch-debian-source.sh PACKAGE VERSION WORKDIR}

need() { command -v "$1" >/dev/null 2>&1 || { echo "error: '$1' is missing (install: $2)" >&2; exit 1; }; }
need apt-get apt
need dpkg-source dpkg-dev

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

echo "== apt-get update (private deb-src list)" >&2
apt-get "${apt_opts[@]}" -q update >&2
echo "== apt-get source $package=$version" >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" -q source "$package=$version") >&2

srcdir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n1)
if [[ -z $srcdir ]]; then
  echo "error: apt-get source did not unpack a $package source tree" >&2
  exit 1
fi
echo "$srcdir"
