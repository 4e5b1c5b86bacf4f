#!/bin/sh
# Starts or ends a private sound server whose only output is a null sink, for
# the tests of the real players: null_sink.sh start|stop <folder>
# The sink runs at 44.1 kHz, twice the rate of the game's effects, so that the
# tests that record it can set the effects against the recording sample by sample.
set -eu
dir=$2
case $1 in
start)
    "$0" stop "$dir" # a server left over from an interrupted run
    rm -f "$dir/native"
    mkdir -p "$dir/runtime" "$dir/state"
    export XDG_RUNTIME_DIR="$dir/runtime" PULSE_RUNTIME_PATH="$dir/runtime" PULSE_STATE_PATH="$dir/state"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
        --load="module-null-sink sink_name=kestrum_null rate=44100" \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/log" 2>&1 &
    echo $! >"$dir/pid"
    i=0
    until PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -gt 50 ]; then
            echo "the sound server did not start:" >&2
            cat "$dir/log" >&2
            exit 1
        fi
        sleep 0.1
    done
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        pid=$(cat "$dir/pid")
        # Only the server this script started for this folder.
        if grep -q "socket=$dir/native" "/proc/$pid/cmdline" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
        fi
        rm -f "$dir/pid"
    fi
    ;;
esac
