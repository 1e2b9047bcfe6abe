#!/usr/bin/env bash
# Builds Ovrin in Release and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRIN_BUILD_TESTS=OFF -DOVRIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2
if [[ -x "$build/ovrin" ]]; then
    exec "$build/ovrin" "$@"
fi
exec "$build/ovrin-cli" "$@"
