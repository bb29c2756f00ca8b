#!/usr/bin/env bash
# The window and start-up figures on a real X server: Xvfb with the xcb platform, so the X
# server's share of every frame is in them. Installs Xvfb when it is missing; any other options
# go to the benchmark:
#   bash bench/run-xcb.sh --sizes 10000,100000 --runs 5
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

missing=()
for p in xvfb xauth; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/bench/corvanta_bench" --suites window,startup "$@"
