#!/usr/bin/env bash
# The test image of scripts/make-test-rom.sh: a ROM-sized file that says it is not the game and
# that orvanta-cli reads as a ROM of its tables.
#   TestRomTest.sh MAKE-TEST-ROM-TOOL ORVANTA-CLI
set -euo pipefail

tool=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

"$tool" "$work/test.nes" >"$work/said.txt"
grep -q "NOT the game" "$work/said.txt" || fail "the tool does not say that the image is not the game"
[ "$(stat -c %s "$work/test.nes")" = 393232 ] || fail "the image is not 0x60010 bytes long"
"$cli" export "$work/test.nes" --table monsters --format csv -o "$work/monsters.csv" ||
    fail "orvanta-cli does not read the image"
grep -q '^(80) Blue Slime,' "$work/monsters.csv" || fail "no monster entry in the export"
echo "PASS"
