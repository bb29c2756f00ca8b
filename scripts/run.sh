#!/usr/bin/env bash
# Installs what is missing, builds Corvanta and starts it, optionally with a map to open:
#   bash scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
file=()
if [ $# -gt 0 ]; then file=("$(realpath -- "$1")"); fi
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target corvanta
exec build/src/corvanta "${file[@]}"
