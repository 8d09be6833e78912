#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets with clang and runs each for a bounded time over a copy
# of its saved corpus. A crash, a sanitizer report, a violated property or a hang fails the run;
# the input that caused it is kept in <build dir>/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ORVANTA_FUZZ_SECONDS:-60}"
build_dir="${ORVANTA_FUZZ_BUILD_DIR:-build-fuzz}"
targets=(hex_text rom_records linked_fields edit_files)

bash scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTA_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for target in "${targets[@]}"; do
    cp -r "fuzz/corpus/$target" "$work/$target"
    echo "fuzz_$target: ${seconds}s over $(ls "$work/$target" | wc -l) saved inputs"
    if ! "$build_dir/fuzz/fuzz_$target" "$work/$target" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$artifacts/${target}-" \
        >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log"
        echo "fuzz_$target failed; the input is in $artifacts" >&2
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' "$work/$target.log"
done
