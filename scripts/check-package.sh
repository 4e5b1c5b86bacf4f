#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built:
#
#   scripts/check-package.sh build/kestrum_<version>_<arch>.deb
#
# lintian finds no error and no warning in it; the menu entry and the AppStream
# metadata it installs are valid; unpacked into a scratch root (dpkg -x), the
# game finds its data there, and under a private X server (Xvfb) shows the
# player selection in a window of the entry's class with the icon on it,
# writing nothing but the players' files and its lock; the map tool and the
# simulator run from there; the manual pages read without a warning; and apt
# resolves every dependency of the package. The test command runs it after the
# tests (it needs the packages of scripts/test-packages.txt).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="$(realpath "${1:?the .deb to check}")"
version="$(dpkg-deb -f "$deb" Version)"

tmp="$(mktemp -d)"
game_pid="" xvfb_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# lintian's own word on each tag; the informational ones are listed too.
if lintian --fail-on error,warning --display-info "$deb" >"$tmp/lintian" 2>&1; then
    ok "lintian: no error, no warning ($(grep -c '^I: ' "$tmp/lintian") notes)"
else
    cat "$tmp/lintian"
    fail "lintian"
fi

sysroot="$tmp/root"
dpkg -x "$deb" "$sysroot"
games="$sysroot/usr/games" share="$sysroot/usr/share"
desktop="$share/applications/org.kestrum.kestrum.desktop"
metainfo="$share/metainfo/org.kestrum.kestrum.metainfo.xml"
desktop-file-validate "$desktop" && ok "desktop-file-validate" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream" 2>&1 && ok "appstreamcli validate" ||
    { cat "$tmp/appstream"; fail "appstreamcli validate $metainfo"; }
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/kestrum.png"
    [[ "$(file -b "$png")" == "PNG image data, $size x $size,"* ]] || fail "no $size px icon: $png"
done
[[ -f "$share/icons/hicolor/scalable/apps/kestrum.svg" ]] || fail "no scalable icon"

# Every shipped data file is installed, unchanged.
data="$share/games/kestrum"
for folder in "$root"/data/*/; do
    name="$(basename "$folder")"
    diff -r -x .keep "$folder" "$data/$name" >/dev/null || fail "data/$name differs from $data/$name"
done
ok "the data of data/ is installed in /usr/share/games/kestrum"

for program in kestrum kestrum-map kestrum-sim; do
    [[ "$("$games/$program" --version)" == "$program $version" ]] || fail "$program --version"
    "$games/$program" --help >/dev/null || fail "$program --help"
    [[ "$(file -b "$games/$program")" == *", stripped" ]] || fail "$program is not stripped"
    MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man6/$program.6.gz" >/dev/null 2>"$tmp/man" &&
        [[ ! -s "$tmp/man" ]] || { cat "$tmp/man"; fail "the manual page of $program"; }
done
ok "--version, --help and the manual pages"

# The game, started from its installed path, takes the installed data.
export XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data" HOME="$tmp/home"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
QT_QPA_PLATFORM=offscreen KESTRUM_TEST_REPORT="$tmp/report" "$games/kestrum" >/dev/null 2>&1
grep -qx "Program=$data" "$tmp/report" 2>/dev/null && ok "the installed game finds its data in $data" ||
    fail "the installed game did not take $data: $(cat "$tmp/report" 2>/dev/null)"
rm -f "$tmp/report"

# On a display: the player selection, in a window of the class the menu entry
# names, with the icon. The game runs until its window is there, or it ends;
# a game still without a window after five minutes has hung, and fails.
touch "$tmp/before"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
while [[ ! -s "$tmp/display" ]] && kill -0 "$xvfb_pid" 2>/dev/null; do sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
unset QT_QPA_PLATFORM
mkdir "$tmp/cwd"
(cd "$tmp/cwd" && exec "$games/kestrum") >"$tmp/game.log" 2>&1 &
game_pid=$!
window=""
give_up=$((SECONDS + 300))
while [[ -z "$window" ]] && kill -0 "$game_pid" 2>/dev/null && ((SECONDS < give_up)); do
    sleep 0.2
    window="$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "プレイヤー選択": .*/\1/p' | head -n 1)"
done
if [[ -n "$window" ]]; then
    ok "the installed game shows the player selection"
    class="$(grep '^StartupWMClass=' "$desktop" | cut -d= -f2)"
    xprop -id "$window" WM_CLASS | grep -q "\"$class\"\$" && ok "its window is of the class $class" ||
        fail "the window's class is not $class: $(xprop -id "$window" WM_CLASS)"
    icons="$(xprop -id "$window" _NET_WM_ICON)"
    grep -q "Icon (16 x 16)" <<<"$icons" && grep -q "Icon (48 x 48)" <<<"$icons" &&
        ok "the window carries the icon" || fail "the window carries no icon"
else
    fail "the installed game showed no player selection: $(cat "$tmp/game.log")"
fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
written="$(find "$sysroot" "$tmp/cwd" -mindepth 1 -newer "$tmp/before")"
[[ -z "$written" ]] && ok "nothing written beside the program or in the current folder" ||
    fail "the game wrote: $written"
unset DISPLAY

out="$("$games/kestrum-map" check --stage 1 "$data/map/1.map")" && [[ "$out" == *"問題ありません。" ]] &&
    ok "kestrum-map check runs from $games" || fail "kestrum-map check: $out"
out="$("$games/kestrum-sim" play --stage 1 --runs 10 2>/dev/null)" && [[ "$out" == *"クリア率"* ]] &&
    ok "kestrum-sim play --stage 1 --runs 10 runs from $games" || fail "kestrum-sim play: $out"

if apt-get install --simulate "$deb" >"$tmp/apt" 2>&1; then
    ok "apt-get install --simulate resolves every dependency"
else
    cat "$tmp/apt"
    fail "apt-get install --simulate"
fi

exit $((failures > 0))
