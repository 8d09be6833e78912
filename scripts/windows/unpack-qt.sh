#!/usr/bin/env bash
# Puts the ready-built Qt for Windows (and GoogleTest beside it) into the cache folder "$1" from
# the archive in "$2", when the cache has no Qt yet and the archive matches its SHA256SUMS entry.
# Exits 0 when Qt is in the cache afterwards; 1 (having said why) when it must be built instead.
set -euo pipefail
cache="$1"
shared="$2"
archive_name=qt-6.4.2-win64-cache.tar.xz
[ -f "$cache/qt/lib/cmake/Qt6/Qt6Config.cmake" ] && exit 0
[ -f "$shared/$archive_name" ] || exit 1

if ! (cd "$shared" && grep -E "^[0-9a-f]{64}  $archive_name\$" SHA256SUMS | sha256sum --check --strict --quiet -) >/dev/null 2>&1; then
    echo "Qt for Windows: $shared/$archive_name does not match its SHA256SUMS entry; building Qt instead"
    exit 1
fi

echo "Qt for Windows: unpacking $shared/$archive_name"
# Unpacked beside the cache and moved in whole, so that an interrupted unpack never looks like a
# complete Qt to the next run.
unpack="$cache/unpack.partial"
rm -rf "$unpack"
mkdir -p "$unpack"
tar -xJf "$shared/$archive_name" -C "$unpack"
[ -f "$unpack/qt/lib/cmake/Qt6/Qt6Config.cmake" ] || { echo "Qt for Windows: $archive_name holds no qt/ folder; building Qt instead"; rm -rf "$unpack"; exit 1; }
rm -rf "$cache/qt"
mv "$unpack/qt" "$cache/qt"
if [ -d "$unpack/gtest" ] && [ ! -f "$cache/gtest/lib/libgtest.a" ]; then
    rm -rf "$cache/gtest"
    mv "$unpack/gtest" "$cache/gtest"
fi
rm -rf "$unpack"
echo "Qt for Windows: installed in $cache/qt"
