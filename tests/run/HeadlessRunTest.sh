#!/usr/bin/env bash
# Starts Orvanta as the run command does on a machine without a display, waits for the
# screenshot it announces, checks that the picture is the main window's, and stops the program:
#   HeadlessRunTest.sh RUN-HEADLESS-SCRIPT PROGRAM WINDOW-SHOT-TOOL
set -euo pipefail

run_headless=$1
program=$2
shot_tool=$3
work=$(mktemp -d)
screenshot=$work/main-window.png
output=$work/output.txt

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XAUTHORITY=$work/Xauthority  # lets this test reach the virtual display
setsid bash "$run_headless" "$program" "$shot_tool" "$screenshot" >"$output" 2>&1 &
session=$!
# shellcheck disable=SC2317  # run by the trap
stop() {
    kill -TERM -- "-$session" 2>/dev/null || true
    wait "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT

fail() {
    echo "FAIL: $*"
    echo "--- output of the run command:"
    cat "$output"
    exit 1
}

for _ in $(seq 600); do
    grep -q '^Stop it with' "$output" && break
    kill -0 "$session" 2>/dev/null || fail "the run command ended early"
    sleep 0.1
done
grep -q '^No display' "$output" || fail "no word about the missing display"
grep -qxF "Screenshot of the main window: $screenshot" "$output" || fail "no screenshot path"
grep -qE '^Orvanta is running as process [0-9]+ on virtual display :[0-9]+\.$' "$output" ||
    fail "no process and display"
[ -s "$screenshot" ] || fail "no screenshot file"
kill -0 "$session" 2>/dev/null || fail "the program did not keep running"

# Width and height of the PNG (big-endian in its header) against the window on the display.
read -r -a header < <(od -An -tu1 -j16 -N8 "$screenshot")
png_width=$(((header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3]))
png_height=$(((header[4] << 24) | (header[5] << 16) | (header[6] << 8) | header[7]))
display=$(sed -nE 's/^Orvanta is running as process [0-9]+ on virtual display (:[0-9]+)\.$/\1/p' "$output")
info=$(DISPLAY=$display xwininfo -name Orvanta)
window_width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
window_height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
echo "screenshot ${png_width}x${png_height}, main window ${window_width}x${window_height}"
if [ "$png_width" -ne "$window_width" ] || [ "$png_height" -ne "$window_height" ]; then
    fail "the screenshot is not the main window's size"
fi
# The main window is much wider than tall (708 x 306 dialog units and a menu bar).
if [ "$png_width" -le "$png_height" ] || [ "$png_height" -le 200 ]; then
    fail "not the main window's shape"
fi

# Stopping the program as the run command says ends the whole run.
pid=$(sed -nE 's/^Stop it with Ctrl\+C, or from another terminal: kill ([0-9]+)$/\1/p' "$output")
kill "$pid"
for _ in $(seq 100); do
    kill -0 "$session" 2>/dev/null || exit 0
    sleep 0.1
done
fail "the run did not end after kill $pid"
