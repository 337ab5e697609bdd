#!/usr/bin/env bash
# Photographs docs/samples/orders.cfm in the real Notepad++ (from the
# real-hosts folder, under Wine; 8.9.7 64-bit unless EDITOR names another of
# its folders) with the release installed as Plugins Admin installs it, once in
# the editor's light mode and once in its dark mode (dark mode on and its
# theme, DarkModeDefault.xml, chosen in config.xml before the first start, so
# the first start installs the palette for that mode). Writes
# docs/npp-light.png and docs/npp-dark.png (EDITOR set: into the work folder
# only), then checks that in dark mode every style of the page has a dark
# background, as the editor reports it (SCI_STYLEGETBACK); exits 1 when not.
# CI does not run it.
# Usage: [EDITOR=v8.3.3-32] real-editor-screenshots.sh    (after scripts/build-package.sh)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
hosts=${BRINDLEWICK_REAL_HOSTS_DIR:-$root/../shared/real-hosts}
name=${EDITOR:-v8.9.7-64}
editor=$hosts/notepad++/$name
version=$(sed -n 's/^project(Brindlewick VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
work=$build_root/real-editor-shots/$name
docs=$root/docs
[[ -n ${EDITOR:-} ]] && docs=$work
case $name in
  *-64) zip=$root/dist/Brindlewick-$version-x64.zip tree=win64-build ;;
  *) zip=$root/dist/Brindlewick-$version-x86.zip tree=win32-build ;;
esac
export NPP_WINEPREFIX=${NPP_WINEPREFIX:-$build_root/$tree/npp-wineprefix}

[[ -f $editor/notepad++.exe ]] || { echo "error: no editor at $editor" >&2; exit 1; }
[[ -f $zip ]] || { echo "error: no $zip (bash scripts/build-package.sh)" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cp "$root/docs/samples/orders.cfm" "$work/orders.cfm"
# line_start N: the byte offset of line N (from 1) of the page.
line_start() {
  python3 -c 'import sys; print(sum(len(l) for l in open(sys.argv[1], "rb").readlines()[:int(sys.argv[2]) - 1]))' \
    "$work/orders.cfm" "$1"
}
for mode in light dark; do
  copy=$work/$mode
  cp -r "$editor" "$copy"
  chmod -R u+w "$copy"
  # A released editor ships plugins\Config; these copies lack it.
  mkdir -p "$copy/plugins/Config" "$copy/plugins/Brindlewick"
  unzip -q "$zip" -d "$copy/plugins/Brindlewick"
  if [[ $mode == dark ]]; then
    theme="Z:${copy//\//\\}\\themes\\DarkModeDefault.xml"
    sed -i 's/<GUIConfig name="DarkMode" enable="no"/<GUIConfig name="DarkMode" enable="yes"/' "$copy/config.xml"
    sed -i "s|</GUIConfigs>|    <GUIConfig name=\"stylerTheme\" path=\"${theme//\\/\\\\}\" />\n    </GUIConfigs>|" "$copy/config.xml"
    grep -q 'DarkMode" enable="yes"' "$copy/config.xml" || { echo "error: dark mode not set in config.xml" >&2; exit 1; }
  fi
  {
    echo "open $work/orders.cfm"
    echo "wait 800"
    echo "shot $work/$mode.raw.png"
    # The background of the editor's default style, then of each of the lexer's styles.
    for style in 32 0 1 2 6 7 9 10 12 13 14 15 16 21 22 23; do
      echo "sci 2482 $style 0"
    done
    if [[ $mode == light ]]; then
      # The empty line after </cfquery> first, then the one after <cfset>,
      # so that what is typed leaves the second place where it was.
      echo "caret $(line_start 12)"
      echo 'type <cfset due = dateAdd("d", 30, '
      echo "wait 500"
      echo "shot $work/tip.raw.png"
      echo "key Escape"
      echo "caret $(line_start 4)"
      echo "type <cfquery "
      echo "wait 500"
      echo "shot $work/list.raw.png"
      echo "key Escape"
    fi
    echo "quit"
  } >"$work/$mode.probe"
  bash "$hosts/notepad++/run.sh" "$copy" "$work/$mode.probe" || {
    echo "error: the $mode start failed (see $work/$mode.probe.log)" >&2
    exit 1
  }
  shots=("$mode")
  [[ $mode == light ]] && shots+=(tip list)
  for shot in "${shots[@]}"; do
  # The probe writes stored (uncompressed) blocks; the copy under docs/ is compressed.
  python3 - "$work/$shot.raw.png" "$docs/npp-$shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, chunks = 8, []
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    chunks.append((kind, data[pos + 8:pos + 8 + length]))
    pos += 12 + length
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
idat = zlib.compress(zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT")), 9)
out = data[:8] + chunk(b"IHDR", dict(chunks)[b"IHDR"]) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(out)
PY
  echo "$docs/npp-$shot.png"
  done
done

# Every style's background in dark mode, from the probe's log (sci 2482 STYLE -> BGR).
python3 - "$work/dark.probe.log" <<'PY'
import re, sys
backs = {}
last = None
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    m = re.search(r"> sci 2482 (\d+) 0", line)
    if m:
        last = int(m.group(1))
    m = re.search(r"sci 2482 -> (-?\d+)", line)
    if m and last is not None:
        backs[last] = int(m.group(1))
def luminance(bgr):
    r, g, b = bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255
light = {s: b for s, b in backs.items() if luminance(b) > 0.5}
print("dark mode backgrounds: " + ", ".join("%d=%06X" % (s, b) for s, b in sorted(backs.items())))
if not backs or light:
    print("error: light backgrounds in dark mode for styles %s" % sorted(light))
    sys.exit(1)
PY
