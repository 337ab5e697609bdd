#!/usr/bin/env bash
# Runs a command with every core kept busy beside it: one busy loop per core
# (BRINDLEWICK_BUSY_LOOPS overrides the count), started before the command and
# killed after it, however it ends. Answers the command's exit status.
# Usage: under-load.sh COMMAND [ARG...]
set -euo pipefail

count=${BRINDLEWICK_BUSY_LOOPS:-$(nproc)}
busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${busy[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  busy=()
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < count; ++i)); do
  bash -c 'while :; do :; done' &
  busy+=("$!")
done
echo "== $count busy loops beside: $*"
rc=0
"$@" || rc=$?
stop_busy
exit $rc
