#!/usr/bin/env bash
# Makes (or removes) a folder that nobody can write into, for the checks of
# what the plug-in does with one. Root writes through permission bits, so as
# root the folder is made immutable instead, where the file system allows it;
# where it does not, the folder stays writable and the checks skip that case.
# Usage: read-only-folder.sh make|remove FOLDER
set -euo pipefail

action=${1:?make or remove}
folder=${2:?folder}

release() {
  [[ -d $folder ]] || return 0
  chattr -i "$folder" 2>/dev/null || true
  chmod u+w "$folder"
  rm -rf "$folder"
}

case $action in
  make)
    release
    mkdir -p "$folder"
    if [[ $(id -u) -eq 0 ]]; then
      chattr +i "$folder" 2>/dev/null || echo "note: $folder could not be made immutable; it stays writable" >&2
    else
      chmod a-w "$folder"
    fi ;;
  remove) release ;;
  *) echo "error: unknown action '$action' (make, remove)" >&2; exit 2 ;;
esac
