#!/usr/bin/env bash
# Renders the application icon data/icons/ovrin.svg to the PNG sizes the desktop's icon theme
# and the program's windows use (data/icons/ovrin-N.png). Run it after changing the SVG, and
# commit the PNGs with it. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" ovrin.svg --output "ovrin-$size.png"
done
