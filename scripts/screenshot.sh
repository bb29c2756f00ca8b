#!/usr/bin/env bash
# Makes the software centre's screenshot again with the program itself: the main window showing
# data/screenshots/main-window.mindmap, pictured on the offscreen platform into
# data/screenshots/main-window.png. Run after one of the set-up commands (it needs build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake --build "$root/build" --target corvanta
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# A home of its own: nothing of the user's shows, no first-start sheet covers the map, and the
# assistant is the offline one, which needs no warning about a missing model.
mkdir -p "$home/config/Corvanta"
printf '[General]\nonboardingShown=true\nai_provider=demo\n' > "$home/config/Corvanta/Corvanta.conf"
env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  QT_QPA_PLATFORM=offscreen \
  "$root/build/src/corvanta" --screenshot "$root/data/screenshots/main-window.png" \
  "$root/data/screenshots/main-window.mindmap"
