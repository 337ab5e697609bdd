#!/usr/bin/env bash
# The speed anchors' figures for this tree's lexer, on the project's own
# generated text: Scintilla's HTML lexer and the minimal walk beside the
# Release library, on the cheap document and on Scintilla's own.
#
#   bash scripts/anchor-figures.sh [REPS]
#
# Needs the anchor kit beside the source tree (../shared/bench-anchors); it
# is built into build/anchor-kit once. Prints the kit's report for the whole
# code base (8.8 MB), its largest page and the tag-dense lines. Quote the
# medians of the per-repetition ratios (b/a, b/n), not single runs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
native=$build_root/native-build
kit_source=${BRINDLEWICK_ANCHOR_KIT:-$root/../shared/bench-anchors}
kit=$build_root/anchor-kit
reps=${1:-7}

if [[ ! -f $kit_source/build.sh ]]; then
  echo "anchor-figures: no anchor kit at $kit_source" >&2
  exit 1
fi
if [[ ! -f $native/CMakeCache.txt ]]; then
  bash "$root/scripts/build.sh" native
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$native/CMakeCache.txt"; then
  echo "anchor-figures: $native is not a Release tree; the figures are for the Release library" >&2
  exit 1
fi
cmake --build "$native" --target Brindlewick write_bench_corpus
mkdir -p "$kit"
if [[ ! -x $kit/anchor-bench ]]; then
  OUT=$kit bash "$kit_source/build.sh"
fi
python3 "$kit_source/keywords-from-xml.py" "$root/data/Brindlewick.xml" "$kit/keywords.txt"
"$native/tools/write_bench_corpus" "$kit"
for text in corpus.cfm largest-page.cfm tag-dense.cfm; do
  "$kit/anchor-bench" --so "$native/Brindlewick.so" --keywords "$kit/keywords.txt" --reps "$reps" "$kit/$text"
done
