#!/usr/bin/env bash
# Builds Orvanta for 64-bit Windows with MinGW-w64, runs every test under Wine, and makes what a
# Windows user receives: a zip and an installer, in the build folder.
# Qt for Windows comes into the cache folder once: unpacked from the ready-built archive when
# ../shared/windows holds it (a minute), otherwise built (about 1.5 hours on 2 cores, see
# scripts/windows/build-qt.sh); later runs reuse it and build only Orvanta.
#   ORVANTA_WIN_CACHE       the cache folder (default: ~/.cache/orvanta-win)
#   ORVANTA_WIN_QT_ARCHIVE_DIR  where the ready-built archive and its SHA256SUMS are
#                               (default: ../shared/windows beside this clone)
#   ORVANTA_WIN_BUILD_DIR   the build folder (default: build-win)
# Arguments are passed on to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

export ORVANTA_WIN_CACHE="${ORVANTA_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-win}"
cache="$ORVANTA_WIN_CACHE"
build="${ORVANTA_WIN_BUILD_DIR:-build-win}"
toolchain="$PWD/cmake/mingw-w64.cmake"

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    mingw-w64-tools binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 nsis unzip
mkdir -p "$cache"

shared="${ORVANTA_WIN_QT_ARCHIVE_DIR:-$(cd .. && pwd)/shared/windows}"
bash scripts/windows/unpack-qt.sh "$cache" "$shared" || bash scripts/windows/build-qt.sh "$cache"

if [ ! -f "$cache/gtest/lib/libgtest.a" ]; then
    echo "GoogleTest for Windows: building"
    rm -rf "$cache/gtest-build"
    env -u ORVANTA_WIN_CACHE cmake -S /usr/src/googletest -B "$cache/gtest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$cache/gtest" >/dev/null
    nice -n 19 cmake --build "$cache/gtest-build" >/dev/null
    cmake --install "$cache/gtest-build" >/dev/null
    rm -rf "$cache/gtest-build"
fi

# Runs a Windows program under Wine, finding the cross-built Qt and the MinGW runtime; CTest runs
# every test through it.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
mingw_dll_folder() { dirname "$(realpath -s "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")"; }
runtime="$(mingw_dll_folder libstdc++-6.dll)"
pthread="$(mingw_dll_folder libwinpthread-1.dll)"
cat >"$cache/wine-run.sh.new" <<EOF
#!/bin/sh
export WINEPREFIX="$cache/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH='$(winpath "$cache/qt/bin");$(winpath "$runtime");$(winpath "$pthread")'
# The Wine server outlives the program that starts it. Started apart from the program's output,
# which CTest reads to its end, so that no test waits for the server to quit.
wineserver </dev/null >/dev/null 2>&1 || true
exec wine "\$@"
EOF
chmod +x "$cache/wine-run.sh.new"
mv "$cache/wine-run.sh.new" "$cache/wine-run.sh"
if [ ! -f "$cache/wineprefix/system.reg" ]; then
    echo "Wine: making the prefix"
    "$cache/wine-run.sh" wineboot -i >/dev/null 2>&1
fi

if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DZLIB_USE_STATIC_LIBS=ON "$@" >/dev/null
nice -n 19 cmake --build "$build"

# Wine now and then fails to start a program, or hangs in one: a test is run a second time
# before it counts as failed.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)" \
    --timeout 600 --repeat until-pass:2

(cd "$build" && nice -n 19 cpack -G "ZIP;NSIS" >/dev/null)
bash scripts/windows/check-package.sh "$build"
echo "Windows: $build/$(cd "$build" && ls orvanta-*-win64.zip)"
echo "Windows: $build/$(cd "$build" && ls orvanta-*-win64-setup.exe)"
