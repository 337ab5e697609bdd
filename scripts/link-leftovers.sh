#!/usr/bin/env bash
# Makes (or removes) configuration folders holding links where the first-run
# copy and the settings file write, for the Wine checks of what the plug-in does with them (a
# Windows program under Wine cannot make a Unix link itself):
#   outside/document.txt    a file that must stay as it is
#   link/                   Brindlewick.xml.tmp -> outside/document.txt
#   dangling/               Brindlewick.xml.tmp -> outside/made-through-the-link.xml (missing)
#   folder-link/            Brindlewick.xml.tmp -> outside/
#   dangling-data/          Brindlewick.xml -> outside/nowhere.xml (missing)
# and for the settings file:
#   settings-outside/document.txt, settings.ini   files that must stay as they are
#   settings-link/          Brindlewick.ini.tmp -> settings-outside/document.txt
#   settings-file-link/     Brindlewick.ini -> settings-outside/settings.ini
# Usage: link-leftovers.sh make|remove FOLDER
set -euo pipefail

action=${1:?make or remove}
folder=${2:?folder}

case $action in
  make)
    rm -rf "$folder"
    mkdir -p "$folder/outside" "$folder/link" "$folder/dangling" "$folder/folder-link" "$folder/dangling-data"
    printf "someone else's document" >"$folder/outside/document.txt"
    ln -s ../outside/document.txt "$folder/link/Brindlewick.xml.tmp"
    ln -s ../outside/made-through-the-link.xml "$folder/dangling/Brindlewick.xml.tmp"
    ln -s ../outside "$folder/folder-link/Brindlewick.xml.tmp"
    ln -s ../outside/nowhere.xml "$folder/dangling-data/Brindlewick.xml"
    mkdir -p "$folder/settings-outside" "$folder/settings-link" "$folder/settings-file-link"
    printf "someone else's document" >"$folder/settings-outside/document.txt"
    printf 'CallTips=0\r\n' >"$folder/settings-outside/settings.ini"
    ln -s ../settings-outside/document.txt "$folder/settings-link/Brindlewick.ini.tmp"
    ln -s ../settings-outside/settings.ini "$folder/settings-file-link/Brindlewick.ini" ;;
  remove) rm -rf "$folder" ;;
  *) echo "error: unknown action '$action' (make, remove)" >&2; exit 2 ;;
esac
