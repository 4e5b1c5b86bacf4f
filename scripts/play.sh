#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No desktop found (DISPLAY is not set): start the game from a desktop session." >&2
    exit 1
fi
exec "$root/build/kestrum/kestrum"
