#!/usr/bin/env bash
# Builds the release twice from scratch, in two fresh build trees at different
# places, and compares the zips byte for byte. Slow (every tree is built
# twice); CI relies on the checks of scripts/release.py instead.
# Usage: check-reproducible.sh [WORK-DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"

for run in first second-elsewhere; do
  echo "== $run build in $work/$run"
  BRINDLEWICK_BUILD_ROOT=$work/$run/build BRINDLEWICK_DIST_DIR=$work/$run/dist \
    bash "$root/scripts/build-package.sh" > "$work/$run.log" 2>&1 || { tail -n 30 "$work/$run.log" >&2; exit 1; }
done

status=0
for zip in "$work"/first/dist/*.zip; do
  name=$(basename "$zip")
  if cmp -s "$zip" "$work/second-elsewhere/dist/$name"; then
    echo "same bytes: $name"
  else
    echo "DIFFERENT: $name" >&2
    status=1
  fi
done
exit $status
