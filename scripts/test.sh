#!/usr/bin/env bash
# Installs what is missing, builds Corvanta and runs every test, then builds the fuzz harnesses
# with clang and the sanitizers and runs each once over its seed inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# A folder of its own: the harnesses need clang and the library instrumented for coverage. Light
# optimisation and line tables only keep this build short.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVANTA_BUILD_FUZZERS=ON -DCORVANTA_BUILD_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake --build build-fuzz --parallel "$(nproc)" --target corvanta_fuzzers
bash fuzz/run-seeds.sh build-fuzz
