#!/usr/bin/env bash
# Builds Ovrin optimised and measures importing a generated 5 MB text into a new ovrin file
# through ovrin-cli, against the split-and-count baseline on the same text.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRIN_BUILD_TESTS=OFF \
    -DOVRIN_BUILD_BENCH=ON
cmake --build "$build" -j2 --target bench_cli_import
"$build/bench_cli_import" "$@"
