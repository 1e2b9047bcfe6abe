#!/usr/bin/env bash
# Builds Ovrin with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOVRIN_SANITIZE=ON -DOVRIN_WERROR=ON \
    -DOVRIN_BUILD_TESTS=ON -DOVRIN_BUILD_BENCH=ON
cmake --build "$build" -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j2

# The installed layout: desktop entry, catalogue entry, file type, manuals, and the installed
# programs finding their files in share/ovrin.
scripts/check-install.sh "$build"

# The file reader's fuzzer, built with clang: once over its seed corpus (the committed files
# and freshly written ones), then about 30 seconds of fuzzing. A crash fails the run.
fuzz=build/fuzz
cmake -S fuzz -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++
cmake --build "$fuzz" -j2 --target ovn_reader_fuzzer ovn_seed_corpus
rm -rf "$fuzz/seeds" "$fuzz/work"
mkdir -p "$fuzz/seeds" "$fuzz/work"
"$fuzz/ovn_seed_corpus" "$fuzz/seeds"
unset ASAN_OPTIONS UBSAN_OPTIONS
"$fuzz/ovn_reader_fuzzer" -runs=0 fuzz/corpus "$fuzz/seeds"
"$fuzz/ovn_reader_fuzzer" -max_total_time=30 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$fuzz/" "$fuzz/work" fuzz/corpus "$fuzz/seeds"
