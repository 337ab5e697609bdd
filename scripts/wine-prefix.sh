#!/usr/bin/env bash
# Creates the private Wine prefix PREFIX once; later calls return at once.
# ARCH is win32 (the default) or win64; a 64-bit prefix runs the 64-bit
# programs (and 32-bit ones too). Prefix creation takes a while, so the test
# scripts call this before ctest.
# Usage: wine-prefix.sh PREFIX [win32|win64]
set -euo pipefail

prefix=${1:?usage: wine-prefix.sh PREFIX [win32|win64]}
arch=${2:-win32}
case $arch in
  win32) command -v wine >/dev/null || { echo "error: wine is not installed (Debian: wine wine32)" >&2; exit 1; } ;;
  win64) command -v wine64 >/dev/null || [[ -x /usr/lib/wine/wine64 ]] ||
           { echo "error: 64-bit wine is not installed (Debian: wine64)" >&2; exit 1; } ;;
  *) echo "error: unknown Wine architecture '$arch' (win32, win64)" >&2; exit 2 ;;
esac

export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: their installers would wait for an answer in a dialog.
export WINEDLLOVERRIDES="mscoree=;mshtml="

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [[ -f $prefix/system.reg ]]; then
  exit 0
fi

started=$SECONDS
if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a sh -c 'wineboot -i && wineserver -w'
else
  wineboot -i
  wineserver -w
fi
echo "wine prefix $prefix created in $((SECONDS - started)) s"
