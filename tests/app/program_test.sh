#!/usr/bin/env bash
# End-to-end tests of the built program under Qt's offscreen platform.
#
#   program_test.sh names <kestrum> <program folder>
#       Runs copies and links of the program under developer and ordinary
#       names; only "Project1" and "PROJECT1" start in developer mode. A copy
#       without its data folders still starts.
#   program_test.sh second-copy <kestrum> <program folder>
#       A lock file left behind (empty or garbage) locks nobody out. A
#       second copy on the same data folder, with a runtime folder of its own,
#       refuses to start while the first runs, changes nothing and leaves the
#       first alone; after the first one was killed, the program starts again.
#
# The program reports its state after start-up to $KESTRUM_TEST_REPORT and
# ends there (a switch for these tests only, see the README).
set -u
mode=$1 exe="$(realpath "$2")" progdir="$(realpath "$3")"

tmp="$(mktemp -d)"
first_pid=""
cleanup() {
    [[ -n "$first_pid" ]] && kill -9 "$first_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data" HOME="$tmp/home"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A folder with the program's data folders and the program under `name`, as a
# copy or a link; "bare" is a copy without any data folder beside it.
install_as() {
    local dir=$1 name=$2 how=$3
    mkdir -p "$dir"
    if [[ $how != bare ]]; then
        for sub in map img wav help; do cp -r "$progdir/$sub" "$dir/"; done
    fi
    if [[ $how == link ]]; then ln -s "$exe" "$dir/$name"; else cp "$exe" "$dir/$name"; fi
}

# Runs a program with the report switch; prints the report.
run_reporting() {
    local program=$1 report=$2
    rm -f "$report"
    KESTRUM_TEST_REPORT="$report" timeout 60 "$program" >/dev/null 2>&1
    local rc=$?
    [[ -f $report ]] && cat "$report"
    return $rc
}

case $mode in
names)
    i=0
    while read -r name how expected; do
        i=$((i + 1))
        dir="$tmp/p$i"
        install_as "$dir" "$name" "$how"
        report="$(run_reporting "$dir/$name" "$dir/report")"
        if ! grep -qx "DebugMode=$expected" <<<"$report"; then
            fail "$name ($how): expected DebugMode=$expected, the report was: $report"
            continue
        fi
        grep -qx "GameMode=0" <<<"$report" || fail "$name ($how) did not reach the mode loop"
        grep -qx "Version=Ver. 2.06" <<<"$report" || fail "$name ($how) has no version text"
        if [[ $how != link ]] && ! grep -qx "Program=$dir" <<<"$report"; then
            fail "$name (copy) did not take its own folder as the program folder: $report"
        fi
        echo "ok: $name ($how) DebugMode=$expected"
    done <<'CASES'
Project1 copy -1
Project1 link -1
PROJECT1 copy -1
project1 copy 0
project1 link 0
Project2 copy 0
Project1x link 0
kestrum copy 0
kestrum bare 0
CASES
    ;;
second-copy)
    install_as "$tmp/p" kestrum copy
    data="$XDG_DATA_HOME/kestrum"
    lock="$data/kestrum.lock"
    mkdir -p "$data"
    # A lock file left behind, empty or of any content, locks nobody out.
    for content in empty garbage; do
        if [[ $content == empty ]]; then : >"$lock"; else printf '12345\nelsewhere\n\377\000' >"$lock"; fi
        report="$(run_reporting "$tmp/p/kestrum" "$tmp/$content")"
        grep -qx "GameMode=0" <<<"$report" || fail "an $content lock file kept the program from starting: $report"
    done
    echo "ok: an empty or garbage lock file does not lock anyone out"
    # Nor does a start that may write nothing at all (a file-size limit of 0).
    rm -f "$lock"
    # (The report itself cannot be written then: the exit code tells.)
    (ulimit -f 0 && run_reporting "$tmp/p/kestrum" "$tmp/nospace" >/dev/null)
    rc=$?
    [[ $rc -eq 0 ]] || fail "a start under ulimit -f 0 ended with $rc: the lock kept it out"
    [[ -f $lock ]] || fail "the start under ulimit -f 0 made no lock file"
    echo "ok: a start that can write nothing still takes the lock"

    "$tmp/p/kestrum" >/dev/null 2>&1 &
    first_pid=$!
    for _ in $(seq 100); do
        flock -n "$lock" true 2>/dev/null || break
        sleep 0.1
    done
    flock -n "$lock" true 2>/dev/null && fail "the first copy took no lock on the data folder"
    sleep 0.5

    # The second copy has a runtime folder of its own: the data folder decides.
    before="$(find "$data" -printf '%p %y %s %T@\n' | sort)"
    mkdir -p -m 700 "$tmp/run2"
    report="$(XDG_RUNTIME_DIR="$tmp/run2" run_reporting "$tmp/p/kestrum" "$tmp/second")"
    rc=$?
    [[ $rc -eq 1 ]] || fail "the second copy ended with $rc, not 1"
    grep -qx "message: Kestrum: Kestrumの二重起動は危険なのでできません>_<" <<<"$report" ||
        fail "the second copy did not show the refusal: $report"
    [[ $(wc -l <<<"$report") -eq 1 ]] || fail "the second copy did more than refuse: $report"
    after="$(find "$data" -printf '%p %y %s %T@\n' | sort)"
    [[ "$before" == "$after" ]] || fail "the second copy changed the data folder: $before / $after"
    kill -0 "$first_pid" 2>/dev/null || fail "the first copy did not survive the second"
    echo "ok: the second copy (another runtime folder) refused, changed nothing, and the first runs on"

    # A copy that was killed leaves its lock file behind; the kernel dropped the lock.
    kill -9 "$first_pid"
    wait "$first_pid" 2>/dev/null
    first_pid=""
    report="$(run_reporting "$tmp/p/kestrum" "$tmp/third")"
    grep -qx "GameMode=0" <<<"$report" || fail "after a kill the program did not start again: $report"
    echo "ok: a killed copy does not block the next start"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

exit $((failures > 0))
