#!/usr/bin/env bash
# Builds Orvanta with its tests and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${ORVANTA_BUILD_DIR:-build}"
bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
