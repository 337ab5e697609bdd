#!/usr/bin/env bash
# Builds what is missing, then runs every test:
#   - the native GoogleTest suite (ctest in build/native-build),
#   - the Windows checks (ctest in build/win32-build): the DLL's export and
#     import tables, and the test programs that load the DLL under Wine,
#   - the export check of the x86_64 DLL when that tree has been built.
# Ends with one line adding up the ctest results.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
native=$build_root/native-build
win32=$build_root/win32-build
win64=$build_root/win64-build
jobs=${JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native win32

status=0
passed=0
failed=0
# run_ctest NAME DIR [WRAPPER...]: ctest's output is shown and kept for the tally.
run_ctest() {
  local name=$1 dir=$2 started=$SECONDS rc=0 log=$2/Testing/ctest-output.log
  shift 2
  echo "== ctest $name"
  mkdir -p "$dir/Testing"
  "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" 2>&1 | tee "$log" || rc=$?
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n1 || true)
  if [[ -z $summary ]]; then
    echo "error: ctest $name printed no summary" >&2
    status=1
  else
    local total bad
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  [[ $rc -eq 0 ]] || status=1
  echo "== ctest $name done in $((SECONDS - started)) s"
}

run_ctest native "$native"

if [[ -f $win64/Brindlewick.dll ]]; then
  echo "== x86_64 DLL export check"
  OBJDUMP=x86_64-w64-mingw32-objdump bash "$root/scripts/check-dll-exports.sh" \
    "$win64/Brindlewick.dll" "$root/cmake/dll-exports.txt" || status=1
fi

prefix=$(sed -n 's/^BRINDLEWICK_WINEPREFIX:PATH=//p' "$win32/CMakeCache.txt")
prefix=${prefix:-$win32/wineprefix}
echo "== wine prefix $prefix"
started=$SECONDS
bash "$root/scripts/wine-prefix.sh" "$prefix"
echo "== wine prefix ready in $((SECONDS - started)) s"

# One display and one wineserver for all Wine checks; the server goes before the display.
export WINEPREFIX=$prefix WINEDEBUG=-all
if [[ -n ${DISPLAY:-} ]]; then
  run_ctest windows "$win32"
else
  run_ctest windows "$win32" xvfb-run -a \
    bash -c '"$@"; rc=$?; wineserver -k 2>/dev/null; exit $rc' wine-session
fi

echo "tests: $passed passed, $failed failed"
exit $status
