#!/usr/bin/env bash
# Cross-builds Qt 6.4.2 (qtbase) for 64-bit Windows into "$1"/qt, once, from Debian's own qt6-base
# source with the Debian security patches applied. Runs niced; takes about 1.5 hours on 2 cores.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cache="$1"
[ -f "$cache/qt/lib/cmake/Qt6/Qt6Config.cmake" ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work="$cache/qt-work"
mkdir -p "$work"

# The source package, through a deb-src entry made from this machine's own Debian sources and
# removed again whatever happens.
if ! ls "$work"/qt6-base_*.orig.tar.xz >/dev/null 2>&1; then
    bash "$here/scripts/install-deps.sh" dpkg-dev
    entry=/etc/apt/sources.list.d/orvanta-deb-src.sources
    trap '"${sudo[@]}" rm -f "$entry"; "${sudo[@]}" apt-get update -qq || true' EXIT
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo[@]}" tee "$entry" >/dev/null
    "${sudo[@]}" apt-get update -qq
    (cd "$work" && apt-get source --download-only -qq qt6-base)
    "${sudo[@]}" rm -f "$entry"
    "${sudo[@]}" apt-get update -qq
    trap - EXIT
fi

src="$work/qtbase-everywhere-src-6.4.2"
if [ ! -f "$src/.orvanta-patched" ]; then
    rm -rf "$src" "$work/debian"
    echo "Qt for Windows: unpacking the source"
    tar -C "$work" -xf "$work"/qt6-base_*.orig.tar.xz
    tar -C "$work" -xf "$work"/qt6-base_*.debian.tar.xz
    # Debian's security fixes apply to every platform; its other patches are about Debian's own
    # layout and are left out of a Windows build.
    grep -E '^cve' "$work/debian/patches/series" | while read -r patch; do
        echo "Qt for Windows: applying $patch"
        patch -d "$src" -p1 --quiet <"$work/debian/patches/$patch"
    done
    touch "$src/.orvanta-patched"
fi

build="$work/build"
mkdir -p "$build"
cd "$build"
if [ ! -f build.ninja ]; then
    echo "Qt for Windows: configuring"
    env -u ORVANTA_WIN_CACHE nice -n 19 "$src/configure" -prefix "$cache/qt" -release -shared \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
        -qt-host-path /usr -nomake examples -nomake tests \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype \
        -no-opengl -no-dbus -no-icu -no-feature-sql -no-feature-network \
        -no-feature-printsupport -no-feature-concurrent -no-feature-xml \
        -no-feature-tabletevent -no-feature-zstd \
        -- -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
        { tail -n 40 configure.log; exit 1; }
fi
echo "Qt for Windows: building (about 1.5 hours on 2 cores; progress as [step/total])"
nice -n 19 cmake --build . --parallel "$(nproc)" 2>&1 | tee build.log |
    awk '/^\[[0-9]+\/[0-9]+\]/ { split(substr($1, 2), n, "/"); if (n[1] % 50 == 0 || n[1] == n[2]) { print "Qt for Windows: " $1; fflush() } }'
[ "${PIPESTATUS[0]}" -eq 0 ] || { grep -B2 -A10 -m3 'error' build.log; echo "Qt for Windows: the build failed; rerun to continue"; exit 1; }
cmake --install . >/dev/null
cd /
rm -rf "$work"
echo "Qt for Windows: installed in $cache/qt"
