#!/usr/bin/env bash
# Builds Orvanta and orvanta-cli, then starts Orvanta: on a virtual display, with a screenshot,
# when the machine has none.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orvanta orvanta-cli orvanta_window_shot

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec bash scripts/run-headless.sh "$PWD/build/orvanta" "$PWD/build/tools/window_shot/orvanta_window_shot" \
        "$PWD/build/main-window.png"
fi
exec ./build/orvanta
