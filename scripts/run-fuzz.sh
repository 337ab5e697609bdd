#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (address and undefined
# behaviour sanitizers) in their own tree and runs each for its share of a
# time budget. Fails on any finding; the input that caused it is kept in the
# tree's artifacts/ folder.
# Usage: run-fuzz.sh [TOTAL-SECONDS]   (default 60)
# BRINDLEWICK_FUZZ_BUILD_DIR moves the tree (default build/fuzz-build).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
budget=${1:-60}
dir=${BRINDLEWICK_FUZZ_BUILD_DIR:-${BRINDLEWICK_BUILD_ROOT:-$root/build}/fuzz-build}
jobs=${JOBS:-$(nproc)}

shopt -s nullglob
sources=("$root"/tests/fuzz/*.cpp)
shopt -u nullglob
if [[ ${#sources[@]} -eq 0 ]]; then
  echo "run-fuzz: no fuzz targets in tests/fuzz"
  exit 0
fi

started=$SECONDS
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f $dir/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_FUZZ=ON -DBRINDLEWICK_TESTS=OFF
else
  cmake -S "$root" -B "$dir" >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target fuzz_targets
echo "== fuzz build done in $((SECONDS - started)) s"

targets=()
for source in "${sources[@]}"; do
  name=$(basename "$source" .cpp)
  [[ $name == fuzz* ]] || name=fuzz_$name
  targets+=("$name")
done
per_target=$((budget / ${#targets[@]}))
((per_target > 0)) || per_target=1

status=0
for name in "${targets[@]}"; do
  corpus=$dir/corpus/$name
  mkdir -p "$corpus" "$dir/artifacts"
  seeds=()
  [[ -d $root/tests/fuzz/corpus/$name ]] && seeds=("$root/tests/fuzz/corpus/$name")
  options=(-max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$dir/artifacts/$name-")
  [[ -f $root/tests/fuzz/$name.dict ]] && options+=(-dict="$root/tests/fuzz/$name.dict")
  echo "== fuzz $name for $per_target s"
  if ! "$dir/tests/fuzz/$name" "${options[@]}" "$corpus" "${seeds[@]}" >"$dir/$name.log" 2>&1; then
    echo "FAIL: fuzz target $name found a problem (log $dir/$name.log, artifacts $dir/artifacts):"
    tail -n 60 "$dir/$name.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$dir/$name.log" | tail -n 2 || true
  fi
done
echo "== fuzzing done in $((SECONDS - started)) s"
exit $status
