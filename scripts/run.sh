#!/usr/bin/env bash
# Installs what is missing, builds Corvanta and starts it, optionally with a map to open:
#   bash scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel "$(nproc)" --target corvanta
exec "$root/build/src/corvanta" "$@"
