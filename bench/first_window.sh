#!/usr/bin/env bash
# How long the game takes from its start to the first window the player acts
# in, as the display server sees it (the window mapped and viewable):
#
#   - on a fresh data folder, the player selection (プレイヤー選択), where the
#     new player registers;
#   - on a folder with one player, the player selection too; then, after one
#     OK there (Return, its default button), the centre (Kestrumセンター).
#
# Run by hand, with a display server and a window manager (Xvfb and openbox
# need no desktop); it needs xwininfo (x11-utils) and xdotool:
#
#   Xvfb :99 & DISPLAY=:99 openbox & bench/first_window.sh build/kestrum/kestrum :99 [runs]
#
# Each run starts the game on a data folder of its own and ends it once the
# window is there. The folder with one player is made once, before the runs,
# through the game's own windows (a player named "bench"), and copied for
# each run.
set -u
exe="$(realpath "$1")" display=$2 runs=${3:-5}
for tool in xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "first_window.sh needs $tool" >&2; exit 2; }
done
tmp="$(mktemp -d)"
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display XDG_RUNTIME_DIR="$tmp/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

Selection="プレイヤー選択" Entry="プレイヤーの登録" Centre="Kestrumセンター"

viewable() { xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the game on the data folder $1.
start() {
    XDG_DATA_HOME="$1" "$exe" >/dev/null 2>&1 &
    pid=$!
}
# Ends the game, and waits until its windows are gone, so that the next run
# does not see them.
stop() {
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
    local tries
    for ((tries = 0; tries < 1000; tries++)); do
        viewable "$Selection" || viewable "$Centre" || return 0
    done
}
# Waits until the window named $1 is viewable; prints the ms since $2.
wait_for() {
    local name=$1 since=$2 t
    while :; do
        t=$(now_ms)
        ((t - since > 20000)) && { echo "no window \"$name\" after 20 s" >&2; return 1; }
        viewable "$name" && { echo $((t - since)); return 0; }
    done
}
# Gives the window named $1 the keyboard.
focus() {
    xdotool windowfocus --sync "$(xdotool search --name "$1" | head -n 1)"
}

# The folder with one player: registered as a player would, then left.
mkdir -p "$tmp/one-player"
start "$tmp/one-player"
wait_for "$Selection" "$(now_ms)" >/dev/null || exit 1
focus "$Selection" && xdotool key Return # ---新しいプレイヤー---
wait_for "$Entry" "$(now_ms)" >/dev/null || exit 1
focus "$Entry" && xdotool type --delay 20 bench
xdotool key Tab space Return # 女, then OK
wait_for "$Centre" "$(now_ms)" >/dev/null || exit 1
stop
[[ -f "$tmp/one-player/kestrum/meibo1.dat" ]] || { echo "the player was not registered" >&2; exit 1; }

for ((i = 1; i <= runs; i++)); do
    rm -rf "$tmp/fresh" "$tmp/run-one"
    mkdir -p "$tmp/fresh"
    begin=$(now_ms)
    start "$tmp/fresh"
    fresh=$(wait_for "$Selection" "$begin") || exit 1
    stop

    cp -r "$tmp/one-player" "$tmp/run-one"
    begin=$(now_ms)
    start "$tmp/run-one"
    selection=$(wait_for "$Selection" "$begin") || exit 1
    focus "$Selection"
    pressed=$(now_ms)
    xdotool key Return
    centre=$(wait_for "$Centre" "$pressed") || exit 1
    stop
    echo "run $i: fresh folder: the player selection after ${fresh} ms;" \
        "one player: the selection after ${selection} ms, the centre ${centre} ms after its OK"
done
