#!/usr/bin/env bash
# Builds Orvanta and its Debian package: build/orvanta_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${ORVANTA_BUILD_DIR:-build}"
# dpkg-shlibdeps (dpkg-dev) and file work out the package's dependencies.
bash scripts/install-deps.sh dpkg-dev file
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB)
