#!/usr/bin/env bash
# Builds what is missing (the release package too, when it is not of this
# tree), then runs every test:
#   - the native GoogleTest suite (ctest in build/native-build),
#   - the same suite under AddressSanitizer and UBSan (ctest in build/asan-build),
#   - the Windows checks of both widths (ctest in build/win32-build and
#     build/win64-build): the DLL's export and import tables, the test programs
#     that load the DLL under Wine (a 32-bit and a 64-bit prefix), and the
#     real editing components of ../shared/real-hosts when that folder exists.
# Ends with one line adding up the ctest results.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
native=$build_root/native-build
asan=$build_root/asan-build
win32=$build_root/win32-build
win64=$build_root/win64-build
jobs=${JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native asan win32 win64

# The release checks and the real editors test the zips of dist/: they must
# hold what was just built, so a missing or older package is made again.
cmake --build "$native" --target reference_db
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$native/CMakeCache.txt")
if ! python3 "$root/scripts/release.py" fresh --root "$root" --build-root "$build_root" \
    "${BRINDLEWICK_DIST_DIR:-$root/dist}" "${version:-dev}"; then
  echo "== the package is not of this tree: building it again"
  bash "$root/scripts/build-package.sh"
fi

status=0
passed=0
failed=0
skipped=0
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
    # ctest counts a skipped test among the passed ones; the tally does not.
    local skips
    skips=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log" || true)
    passed=$((passed + total - bad - skips))
    failed=$((failed + bad))
    skipped=$((skipped + skips))
  fi
  [[ $rc -eq 0 ]] || status=1
  echo "== ctest $name done in $((SECONDS - started)) s"
}

run_ctest native "$native"
run_ctest native-asan "$asan"

# run_wine_ctest NAME TREE ARCH: the tree's Wine checks in its own prefix, with
# one display and one wineserver for all of them; the server goes before the display.
run_wine_ctest() {
  local name=$1 tree=$2 arch=$3 prefix started=$SECONDS
  prefix=$(sed -n 's/^BRINDLEWICK_WINEPREFIX:PATH=//p' "$tree/CMakeCache.txt")
  prefix=${prefix:-$tree/wineprefix}
  echo "== wine prefix $prefix ($arch)"
  bash "$root/scripts/wine-prefix.sh" "$prefix" "$arch"
  echo "== wine prefix ready in $((SECONDS - started)) s"
  export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all
  if [[ -n ${DISPLAY:-} ]]; then
    run_ctest "$name" "$tree"
  else
    run_ctest "$name" "$tree" xvfb-run -a \
      bash -c '"$@"; rc=$?; wineserver -k 2>/dev/null; exit $rc' wine-session
  fi
}

run_wine_ctest windows "$win32" win32
run_wine_ctest windows-x64 "$win64" win64

echo "tests: $passed passed, $failed failed, $skipped skipped"
exit $status
