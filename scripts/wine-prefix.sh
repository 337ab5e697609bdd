#!/usr/bin/env bash
# Creates the private 32-bit Wine prefix PREFIX once; later calls return at once.
# Prefix creation takes a while, so the test scripts call this before ctest.
set -euo pipefail

prefix=${1:?usage: wine-prefix.sh PREFIX}
command -v wine >/dev/null || { echo "error: wine is not installed (Debian: wine wine32)" >&2; exit 1; }

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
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
