#!/usr/bin/env bash
# The command line of the real binary: --help and --version print without a display and
# end at once; a file named on the command line opens once the splash has gone (a
# relative path as its absolute one, and one after "--" even when its name looks like an
# option); a missing file and one that is no project file each
# give the open error and leave the first untitled document.
TABRIX=$1
tests=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/xvfb-session.sh"

help=$(env -u DISPLAY -u QT_QPA_PLATFORM "$TABRIX" --help) || fail "--help did not end with 0"
[[ $help == "Usage: tabrix [options] [file]"* ]] || fail "--help printed: $help"
version=$(env -u DISPLAY -u QT_QPA_PLATFORM "$TABRIX" --version) || fail "--version failed"
[ "$version" = "Marvane Tabrix 1.0.0.0" ] || fail "--version printed: $version"
if "$TABRIX" one.xml two.xml 2>"$work/two.err"; then fail "two files were taken"; fi
grep -q "Only one file" "$work/two.err" || fail "two files: $(cat "$work/two.err")"

cp "$tests/core/golden/two-rows.xml" "$work/plant.xml"
pushd "$work" >/dev/null
start_tabrix named plant.xml
popd >/dev/null
window=$(wait_window "Marvane Tabrix - $work/plant.xml")
keys "$window" alt+f x
ended "$last_pid" || fail "the program with a file did not end"

# After "--" a name that looks like one of Qt's own options is a file name too.
cp "$tests/core/golden/two-rows.xml" "$work/-reverse"
pushd "$work" >/dev/null
start_tabrix dashed -- -reverse
popd >/dev/null
window=$(wait_window "Marvane Tabrix - $work/-reverse")
keys "$window" alt+f x
ended "$last_pid" || fail "the program with a file after -- did not end"

printf 'Group address,Name\n1/0/1,Hall\n' >"$work/not-xml.xml"
for file in "$work/missing.xml" "$work/not-xml.xml"; do
    start_tabrix "refused-$(basename "$file")" "$file"
    error=$(wait_window "Error opening file")
    xdotool windowfocus --sync "$error"
    xdotool key Return
    window=$(wait_window "Marvane Tabrix - Untitled1")
    keys "$window" alt+f x
    ended "$last_pid" || fail "the program did not end after $file"
done
echo "1 passed, 0 failed"
