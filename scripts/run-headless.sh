#!/usr/bin/env bash
# Starts Orvanta on a virtual display (Xvfb), for a machine without a display:
#   bash scripts/run-headless.sh PROGRAM WINDOW-SHOT-TOOL SCREENSHOT.png
# Once the main window is shown, writes a screenshot of it to SCREENSHOT.png and says how to
# stop the program; then runs until the program ends or is stopped.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 PROGRAM WINDOW-SHOT-TOOL SCREENSHOT.png" >&2
    exit 2
fi
program=$1
shot_tool=$2
screenshot=$3

if [ -z "${DISPLAY:-}" ]; then
    echo "No display (DISPLAY is not set): starting Orvanta on a virtual X display (Xvfb)."
    # With XAUTHORITY set, the display's key goes there, so other X clients can reach it too.
    auth=()
    [ -z "${XAUTHORITY:-}" ] || auth=(-f "$XAUTHORITY")
    exec xvfb-run -a "${auth[@]}" -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

rm -f "$screenshot"
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' INT TERM

# The main window carries the caption "Orvanta"; the tool writes the file once it is painted.
for _ in $(seq 300); do
    window=$(xwininfo -name Orvanta 2>/dev/null | awk '/Window id:/ { print $4 }') || true
    if [ -n "$window" ]; then
        status=0
        errors=$("$shot_tool" "$window" "$screenshot" 2>&1) || status=$?
        [ -f "$screenshot" ] && break
        if [ "$status" -ne 1 ]; then
            echo "$errors" >&2
            kill "$pid"
            exit 1
        fi
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "Orvanta ended before its main window was shown." >&2
        wait "$pid" || true
        exit 1
    fi
    sleep 0.2
done

if [ -f "$screenshot" ]; then
    echo "Screenshot of the main window: $screenshot"
else
    echo "No screenshot: the main window was not shown within a minute." >&2
fi
echo "Orvanta is running as process $pid on virtual display $DISPLAY."
echo "Stop it with Ctrl+C, or from another terminal: kill $pid"
wait "$pid"
