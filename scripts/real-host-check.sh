#!/usr/bin/env bash
# Styles a few pages with the DLL inside the real editing components (the host
# programs of the real-hosts folder, under Wine) and checks that every host
# gives the same styles, fold levels and line states, and the same as our own
# test host (wine_interfaces_check --dump) through each of its ways.
#   win32: host.exe with Scintilla 2.29, 3.4.3, 3.7.5 and 4.4.6; host5.exe (5.5.2)
#   win64: host5.exe (5.5.2)
# The keyword sets are those the editor sends for data/Brindlewick.xml, as our
# test host derives them (wine_interfaces_check --keyword-sets);
# BRINDLEWICK_REAL_HOSTS_KEYWORDS names another keyword file. Exits 77
# (skipped) when the real-hosts folder is missing.
# Usage: real-host-check.sh win32|win64 REAL-HOSTS-DIR DLL OUR-HOST.exe OUT-DIR
set -euo pipefail

arch=${1:?usage: real-host-check.sh win32|win64 REAL-HOSTS-DIR DLL OUR-HOST.exe OUT-DIR}
hosts=${2:?}
dll=${3:?}
ours=${4:?}
out=${5:?}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [[ ! -d $hosts ]]; then
  echo "skipped: no real hosts at $hosts (set BRINDLEWICK_REAL_HOSTS_DIR)"
  exit 77
fi
hosts=$(cd "$hosts" && pwd)

# name|program|arguments before the lexer's
runs=()
if [[ $arch == win32 ]]; then
  runs+=("scintilla-2.29|$hosts/scintilla3/host.exe|--scilexer $hosts/scintilla3/sci-2.29/SciLexer.dll")
  runs+=("scintilla-3.4.3|$hosts/scintilla3/host.exe|--scilexer $hosts/scintilla3/sci-3.4.3/SciLexer.dll")
  runs+=("scintilla-3.7.5|$hosts/scintilla3/host.exe|")
  runs+=("scintilla-4.4.6|$hosts/scintilla3/host.exe|--scilexer $hosts/scintilla3/sci-4.4.6/SciLexer.dll")
  runs+=("scintilla-5.5.2|$hosts/scintilla5/win32/host5.exe|")
else
  runs+=("scintilla-5.5.2|$hosts/scintilla5/win64/host5.exe|")
fi
for run in "${runs[@]}"; do
  IFS='|' read -r _ program _ <<<"$run"
  if [[ ! -f $program ]]; then
    echo "skipped: $program is missing"
    exit 77
  fi
done

rm -rf "$out"
mkdir -p "$out"
# wine-run.sh makes a crash inside a component end its run with Wine's status.
wine_run() {
  bash "$root/scripts/wine-run.sh" "$@"
}

keywords=${BRINDLEWICK_REAL_HOSTS_KEYWORDS:-}
if [[ -z $keywords ]]; then
  keywords=$out/keywords.txt
  wine_run "$ours" --keyword-sets "Z:$root/data/Brindlewick.xml" "Z:$keywords" \
    >"$out/keywords.out" 2>"$out/keywords.err" || {
    echo "FAIL: no keyword sets from our host ($(head -c 300 "$out/keywords.err"))"
    exit 1
  }
fi

status=0
checked=0
for page in "$root"/tests/windows/pages/*; do
  name=$(basename "$page")
  reference=
  results=()
  for run in "${runs[@]}"; do
    IFS='|' read -r host program options <<<"$run"
    results+=("$host|$out/$name.$host.out")
    # Wine's output goes to files: a wineserver started by the run can hold a pipe open.
    # shellcheck disable=SC2086
    wine_run "$program" $options "$dll" ColdFusion "$keywords" "$page" \
      >"$out/$name.$host.out" 2>"$out/$name.$host.err" || {
      echo "FAIL [$name] $host exited with $? ($(head -c 300 "$out/$name.$host.err"))"
      status=1
    }
  done
  for way in factory-old factory-new create; do
    results+=("ours-$way|$out/$name.ours-$way.out")
    wine_run "$ours" --dump "$way" "Z:$dll" "Z:$keywords" "Z:$page" \
      >"$out/$name.ours-$way.out" 2>"$out/$name.ours-$way.err" || {
      echo "FAIL [$name] our host ($way) exited with $?"
      status=1
    }
  done
  for result in "${results[@]}"; do
    IFS='|' read -r host file <<<"$result"
    if [[ ! -s $file ]]; then
      echo "FAIL [$name] $host printed nothing"
      status=1
      continue
    fi
    if [[ -z $reference ]]; then
      reference=$result
      continue
    fi
    IFS='|' read -r first firstFile <<<"$reference"
    if cmp -s "$firstFile" "$file"; then
      echo "ok   [$name] $host gives what $first gives"
    else
      echo "FAIL [$name] $host differs from $first:"
      diff "$firstFile" "$file" | head -n 12 | sed 's/^/       /'
      status=1
    fi
    checked=$((checked + 1))
  done
done

if [[ $checked -eq 0 ]]; then
  echo "FAIL: nothing was compared"
  status=1
fi
exit $status
