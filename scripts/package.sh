#!/usr/bin/env bash
# Builds the Debian package ovrin_VERSION_ARCH.deb in Release (build/release, the folder
# ./run.sh builds) and checks it with lintian. Install it with: apt-get install ./ovrin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRIN_BUILD_TESTS=OFF \
    -DOVRIN_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j2
(cd "$build" && cpack -G DEB)
package=$(ls -t "$build"/ovrin_*.deb | head -n 1)
lintian --fail-on error "$package"
echo "Built $package"
