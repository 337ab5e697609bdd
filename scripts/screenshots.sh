#!/usr/bin/env bash
# Regenerates the screenshots under docs/: the sample page and the sample
# script component of docs/samples/, styled by brindlewick-render with the
# shipped configuration and database, in the light palette
# (docs/screenshot-<name>.png) and in the one for dark backgrounds
# (docs/screenshot-<name>-dark.png), photographed by headless Chromium
# (Debian's chromium, installed here when missing) at a fixed window size.
# Usage: screenshots.sh        (CI does not run it)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BRINDLEWICK_BUILD_ROOT:-$root/build}
render=$build_root/native-build/tools/brindlewick-render
work=$build_root/screenshots
width=1000 height=840

if ! command -v chromium >/dev/null || ! fc-list 2>/dev/null | grep -q "DejaVu Sans Mono"; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends chromium fonts-dejavu-core
fi
if [[ ! -x $render ]]; then
  bash "$root/scripts/build.sh" native
fi

rm -rf "$work"
mkdir -p "$work"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --hide-scrollbars --user-data-dir="$profile"
  --window-size=$width,$height --force-device-scale-factor=1)
# Chromium's sandbox refuses to run as root; as anyone else it stays on.
[[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)

for palette in light dark; do
  case $palette in
    light) config=$root/data/Brindlewick.xml suffix= ;;
    dark) config=$root/data/Brindlewick.dark.xml suffix=-dark ;;
  esac
  for sample in orders.cfm Invoice.cfc; do
    name=${sample%.*}
    name=${name,,}$suffix
    page=$work/$name.html
    "$render" --html --config "$config" "$root/docs/samples/$sample" > "$page"
    chromium "${flags[@]}" --screenshot="$work/$name.png" "file://$page" 2>"$work/$name.log" >/dev/null || {
      cat "$work/$name.log" >&2
      exit 1
    }
    cp "$work/$name.png" "$root/docs/screenshot-$name.png"
    echo "docs/screenshot-$name.png"
  done
done
