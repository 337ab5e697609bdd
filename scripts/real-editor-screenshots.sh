#!/usr/bin/env bash
# Photographs docs/samples/orders.cfm in the real Notepad++ 8.9.7 (64-bit, from
# the real-hosts folder, under Wine) with the x64 release installed as Plugins
# Admin installs it, once in the editor's light mode and once in its dark mode
# (dark mode on and its theme, DarkModeDefault.xml, chosen in config.xml before
# the first start, so the first start installs the palette for that mode).
# Writes docs/npp-light.png and docs/npp-dark.png. CI does not run it.
# Usage: real-editor-screenshots.sh      (after scripts/build-package.sh)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
hosts=${BRINDLEWICK_REAL_HOSTS_DIR:-$root/../shared/real-hosts}
editor=$hosts/notepad++/v8.9.7-64
version=$(sed -n 's/^project(Brindlewick VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
zip=$root/dist/Brindlewick-$version-x64.zip
work=$build_root/real-editor-shots
export NPP_WINEPREFIX=${NPP_WINEPREFIX:-$build_root/win64-build/npp-wineprefix}

[[ -f $editor/notepad++.exe ]] || { echo "error: no editor at $editor" >&2; exit 1; }
[[ -f $zip ]] || { echo "error: no $zip (bash scripts/build-package.sh)" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cp "$root/docs/samples/orders.cfm" "$work/orders.cfm"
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
  cat >"$work/$mode.probe" <<EOF
open $work/orders.cfm
wait 800
shot $work/$mode.raw.png
quit
EOF
  bash "$hosts/notepad++/run.sh" "$copy" "$work/$mode.probe" || {
    echo "error: the $mode start failed (see $work/$mode.probe.log)" >&2
    exit 1
  }
  # The probe writes stored (uncompressed) blocks; the copy under docs/ is compressed.
  python3 - "$work/$mode.raw.png" "$root/docs/npp-$mode.png" <<'PY'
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
  echo "docs/npp-$mode.png"
done
