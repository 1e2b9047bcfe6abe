#!/usr/bin/env bash
# Installs the Debian packages a build needs, skipping those already present.
# Usage: scripts/deps.sh run|test|package
set -euo pipefail

common=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev fonts-dejavu-core)
case "${1:-test}" in
    run) wanted=("${common[@]}") ;;
    test) wanted=("${common[@]}" libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev clang
                  libclang-rt-14-dev desktop-file-utils appstream shared-mime-info man-db
                  bash-completion) ;;
    package) wanted=("${common[@]}" dpkg-dev file lintian) ;;
    *) echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing Debian packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Run as root, or install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
