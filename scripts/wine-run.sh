#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix named by WINEPREFIX (created
# if missing) and exits with the program's exit code. Without a display it runs
# inside its own Xvfb, since the programs may create real windows.
# Usage: WINEPREFIX=... wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail

: "${WINEPREFIX:?WINEPREFIX must name the private Wine prefix}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree=;mshtml="

bash "$here/wine-prefix.sh" "$WINEPREFIX"

if [[ -n ${DISPLAY:-} ]]; then
  exec wine "$@"
fi
command -v xvfb-run >/dev/null || { echo "error: no DISPLAY and xvfb-run is missing (Debian: xvfb)" >&2; exit 1; }
# The prefix's wineserver must not outlive this private display.
exec xvfb-run -a bash -c 'wine "$@"; rc=$?; wineserver -k 2>/dev/null || true; exit $rc' wine-run "$@"
