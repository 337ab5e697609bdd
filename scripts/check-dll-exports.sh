#!/usr/bin/env bash
# Checks the Windows DLL's tables: the exports are exactly the names in the
# list file (undecorated: no @N, no leading underscore), and every imported
# DLL is one that ships with Windows. Given the 32-bit static core library too,
# it checks that the functions marked stdcall in the list are compiled as
# stdcall (their @N suffix is visible there, before the link drops it).
# Usage: check-dll-exports.sh DLL LIST [CORE-LIBRARY]
# OBJDUMP and NM override the tools used.
set -euo pipefail

dll=${1:?usage: check-dll-exports.sh DLL LIST}
list=${2:?usage: check-dll-exports.sh DLL LIST}
core=${3:-}
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

dump=$("$objdump" -p "$dll")

expected=$(sed -e 's/#.*//' "$list" | awk 'NF {print $1}' | sort)
actual=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^[[:space:]]*$/p' \
  | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort)

status=0
if [[ $actual != "$expected" ]]; then
  echo "FAIL: exports of $dll differ from $list (- expected, + actual)"
  diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | tail -n +4 | sed 's/^/  /' || true
  status=1
fi
if printf '%s\n' "$actual" | grep -Eq '@[0-9]+$|^_'; then
  echo "FAIL: decorated export names:"
  printf '%s\n' "$actual" | grep -E '@[0-9]+$|^_' | sed 's/^/  /'
  status=1
fi

system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|shlwapi|comctl32|comdlg32|ole32|oleaut32|uxtheme|version|msvcrt|ws2_32|bcrypt|ntdll)\.dll$'
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' | sort -u)
foreign=$(printf '%s\n' "$imports" | grep -viE "$system_dlls" || true)
if [[ -n $foreign ]]; then
  echo "FAIL: $dll imports DLLs that do not ship with Windows:"
  printf '%s\n' "$foreign" | sed 's/^/  /'
  status=1
fi

if [[ -n $core ]]; then
  symbols=$("${NM:-i686-w64-mingw32-nm}" -g --defined-only "$core" 2>/dev/null)
  for name in $(sed -e 's/#.*//' "$list" | awk '$2 == "stdcall" {print $1}'); do
    if ! printf '%s
' "$symbols" | grep -Eq " T _${name}@[0-9]+$"; then
      echo "FAIL: $name is not compiled as stdcall in $(basename "$core")"
      status=1
    fi
  done
fi

if [[ $status -eq 0 ]]; then
  echo "OK: $(basename "$dll") exports $(printf '%s\n' "$actual" | wc -l) undecorated names; imports: $(printf '%s ' $imports)"
fi
exit $status
