#!/usr/bin/env bash
# How long the game takes from its start to the first window the player acts
# in (the centre, Kestrumセンター), as the display server sees it: the time
# until that window is mapped and viewable.
# Run by hand, with a display server (Xvfb needs no desktop):
#
#   Xvfb :99 & bench/first_window.sh build/kestrum/kestrum :99 [runs]
#
# Each run starts the game with an empty player folder of its own and ends it
# once the centre is there.
set -u
exe="$(realpath "$1")" display=$2 runs=${3:-5}
tmp="$(mktemp -d)"
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

viewable() { xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

for ((i = 1; i <= runs; i++)); do
    start=$(now_ms)
    "$exe" >/dev/null 2>&1 &
    pid=$!
    centre=""
    while [[ -z "$centre" ]]; do
        t=$(now_ms)
        ((t - start > 20000)) && { echo "run $i: no centre window after 20 s" >&2; exit 1; }
        viewable "Kestrumセンター" && centre=$((t - start))
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
    echo "run $i: the centre after ${centre} ms"
done
