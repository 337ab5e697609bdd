#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix named by WINEPREFIX (created
# if missing, of the architecture WINEARCH: win32, the default, or win64) and
# exits with the program's exit code. Without a display it runs inside its own
# Xvfb, since the programs may create real windows.
# Usage: WINEPREFIX=... [WINEARCH=win64] wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail

: "${WINEPREFIX:?WINEPREFIX must name the private Wine prefix}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A crash ends the program with Wine's exception status instead of starting
# the debugger, which would wait until the test's time-out.
export WINEARCH=${WINEARCH:-win32} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d"

bash "$here/wine-prefix.sh" "$WINEPREFIX" "$WINEARCH"

# Debian's wine command starts the 32-bit loader; 64-bit programs need wine64.
loader=wine
if [[ $WINEARCH == win64 ]]; then
  if [[ -x /usr/lib/wine/wine64 ]]; then
    loader=/usr/lib/wine/wine64
  elif command -v wine64 >/dev/null; then
    loader=wine64
  fi
fi

if [[ -n ${DISPLAY:-} ]]; then
  exec "$loader" "$@"
fi
command -v xvfb-run >/dev/null || { echo "error: no DISPLAY and xvfb-run is missing (Debian: xvfb)" >&2; exit 1; }
# The prefix's wineserver must not outlive this private display.
exec xvfb-run -a bash -c '"$@"; rc=$?; wineserver -k 2>/dev/null || true; exit $rc' wine-run "$loader" "$@"
