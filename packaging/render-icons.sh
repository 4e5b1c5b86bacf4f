#!/usr/bin/env bash
# Renders the icon (packaging/icons/kestrum.svg) into the PNG sizes of the
# hicolor icon theme, packaging/icons/hicolor/NxN/apps/kestrum.png. Run it
# after changing the drawing and commit the PNGs (it needs librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
    out="$here/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$out"
    rsvg-convert --width "$size" --height "$size" "$here/icons/kestrum.svg" --output "$out/kestrum.png"
done
