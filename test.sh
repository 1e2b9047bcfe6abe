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
