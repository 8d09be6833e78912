#!/usr/bin/env bash
# Checks what a Windows user receives, each in a brand-new Wine prefix with nothing else on the
# path: the zip unpacked into an empty folder, and the installer run silently. In both, the
# command-line program answers and reads a ROM from standard input byte for byte, and the editor
# opens its window, titled "Orvanta", on a virtual display.
# Usage: check-package.sh BUILD_DIR (holding orvanta-*-win64.zip and orvanta-*-win64-setup.exe)
set -euo pipefail
# Everything runs on one virtual display: a prefix made without a display never shows a window.
if [ -z "${ORVANTA_CHECK_DISPLAY:-}" ]; then
    ORVANTA_CHECK_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x900x24" bash "$0" "$@"
fi
build="$(cd "$1" && pwd)"
zip="$(ls "$build"/orvanta-*-win64.zip)"
installer="$(ls "$build"/orvanta-*-win64-setup.exe)"
version="$(basename "$zip" | sed 's/^orvanta-\(.*\)-win64\.zip$/\1/')"

work="$(mktemp -d)"
trap 'for p in "$work"/prefix-*; do WINEPREFIX="$p" wineserver -k 2>/dev/null || true; done; rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_QPA_PLATFORM QT_PLUGIN_PATH

fail() { echo "Windows package: $*" >&2; exit 1; }

# A ROM image with the bytes a text-mode stream would change: 0x1A in its header, 0x0A, 0x0D.
rom="$work/game.nes"
{ printf 'NES\032'; head -c $((0x60010 - 4)) /dev/urandom; } >"$rom"
printf '\n\r\n' | dd of="$rom" bs=1 seek=16 conv=notrunc status=none
crc="$(gzip -c "$rom" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' ')"
md5="$(md5sum "$rom" | cut -d' ' -f1)"

# A new prefix, its server kept running apart from the output read below until the end.
new_prefix() {
    export WINEPREFIX="$work/prefix-$1"
    mkdir -p "$WINEPREFIX"  # the server starts only in an existing folder
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot -i >/dev/null 2>&1
}

# check_programs FOLDER: the two programs installed in FOLDER.
check_programs() {
    local folder="$1" answer info
    answer="$(wine "$folder/orvanta-cli.exe" --version)"
    [ "$answer" = "orvanta-cli $version" ] || fail "orvanta-cli --version said: $answer"
    info="$(wine "$folder/orvanta-cli.exe" info - <"$rom")"
    grep -q "^CRC32: *$crc\$" <<<"$info" || fail "info - gave another CRC32 than $crc: $info"
    grep -q "^MD5: *$md5\$" <<<"$info" || fail "info - gave another MD5 than $md5"
    wine "$folder/orvanta-cli.exe" patch apply - "$(winepath -w "$work/empty.ips")" -o - \
        <"$rom" >"$work/copy.nes"
    cmp -s "$rom" "$work/copy.nes" || fail "a ROM piped through patch apply came out changed"

    answer="$(wine "$folder/orvanta.exe" --version)"
    [ "$answer" = "Orvanta $version" ] || fail "orvanta --version said: $answer"
    wine "$folder/orvanta.exe" "$(winepath -w "$rom")" &
    local shown=""
    for _ in $(seq 120); do
        shown="$(xwininfo -root -tree | grep "\"Orvanta\": ")" && break
        sleep 0.5
    done
    wineserver -k
    wineserver -w
    [ -n "$shown" ] || fail "orvanta.exe showed no window titled Orvanta within a minute"
    echo "$shown"
    wineserver -p </dev/null >/dev/null 2>&1
}

printf 'PATCH' >"$work/empty.ips"
printf 'EOF' >>"$work/empty.ips"

echo "Windows package: the zip, unpacked into an empty folder"
new_prefix zip
mkdir "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
check_programs "$work/unpacked/orvanta-$version-win64"

echo "Windows package: the installer, run silently"
new_prefix installer
wine "$installer" /S
installed="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")/Programs/Orvanta"
[ -f "$installed/orvanta.exe" ] || fail "the installer put no orvanta.exe in $installed"
wine reg query 'HKCU\Software\Classes\Orvanta.Rom\shell\open\command' | grep -q orvanta.exe ||
    fail "the installer did not make .nes files open with Orvanta"
check_programs "$installed"
wine "$installed/Uninstall.exe" /S
for _ in $(seq 20); do [ -e "$installed/orvanta.exe" ] || break; sleep 0.5; done
[ ! -e "$installed/orvanta.exe" ] || fail "the uninstaller left orvanta.exe behind"
echo "Windows package: both start from a clean Wine prefix"
