#!/usr/bin/env bash
# Writes a test image for trying Orvanta (by default build/test-image-not-the-game.nes). It is NOT
# the game: random bytes laid out as the game's tables, built as the tests build their images.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m -- "${1:-$root/build/test-image-not-the-game.nes}")"
cd "$root"

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orvanta_make_test_rom
build/tools/test_rom/orvanta_make_test_rom "$out"
