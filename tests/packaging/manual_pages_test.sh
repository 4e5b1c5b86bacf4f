#!/usr/bin/env bash
# manual_pages_test.sh <folder of the pages> <program>...
#
# For each program, the long options (--name) and the commands that its --help
# names are those that its manual page (<folder>/<program>.6) names, and
# --version prints the program's name and a version.
set -u
pages=$1
shift
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The long options of a text, one a line, sorted.
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }

for program in "$@"; do
    name="$(basename "$program")"
    page="$pages/$name.6"
    help="$("$program" --help)" || fail "$name --help failed"
    # groff writes a minus as \- and keeps font changes (\fB) inside a line.
    text="$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")"
    before=$failures
    differ="$(diff <(options <<<"$help") <(options <<<"$text"))" ||
        fail "$name: --help (<) and the manual page (>) name other options: $differ"
    # Commands: "  name word" in the usage, ".B name word" in the page's synopsis.
    help_commands="$(sed -n "s/^  $name \([a-z][a-z-]*\).*/\1/p" <<<"$help" | sort -u)"
    page_commands="$(sed -n "s/^\.B $name \([a-z][a-z-]*\)\$/\1/p" <<<"$text" | sort -u)"
    [[ "$help_commands" == "$page_commands" ]] ||
        fail "$name: --help names the commands [$(echo $help_commands)], the page [$(echo $page_commands)]"
    [[ "$("$program" --version)" =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version"
    ((failures == before)) && echo "ok: $name"
done
exit $((failures > 0))
