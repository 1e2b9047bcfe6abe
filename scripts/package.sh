#!/usr/bin/env bash
# Builds the Debian package build/package/ovrin_VERSION_ARCH.deb, in Release with Debian's
# hardening flags, and checks it with lintian. Install it with:
#   apt-get install ./build/package/ovrin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package

build=build/package
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRIN_BUILD_TESTS=OFF \
    -DOVRIN_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j2
rm -f "$build"/ovrin_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/ovrin_*.deb)
lintian --fail-on error "$package"
echo "Built $package"
