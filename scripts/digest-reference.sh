#!/usr/bin/env bash
# Records the styling digest tests' results of an earlier commit, so that a
# digest test that fails here says where its results differ from that
# commit's (tests/support/ResultRecord.h). A tree where the tests passed
# before a change has such a record already; a fresh clone has none.
#   digest-reference.sh COMMIT        (e.g. main, or the commit under review's parent)
# The commit's sources are exported (git archive) to a scratch folder and its
# native tests built there; its digest tests then write their rows into
# build/native-build/tests/digest-records. Only a commit whose digest tests
# pass writes a record, and only commits that have the record write one.
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: $0 COMMIT" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
records=$build_root/native-build/tests/digest-records
jobs=${JOBS:-$(nproc)}
commit=$(git -C "$root" rev-parse --verify "$1^{commit}")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-reference-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git -C "$root" archive "$commit" | tar -x -C "$scratch"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$scratch" -B "$scratch/build" "${generator[@]}" >/dev/null
cmake --build "$scratch/build" -j "$jobs" --target brindlewick_tests reference_db
mkdir -p "$records"
BRINDLEWICK_DIGEST_RECORDS=$records "$scratch/build/tests/brindlewick_tests" --gtest_filter='StylingDigest.*'
echo "records of $commit in $records"
