#!/usr/bin/env bash
# Two rows of a project file copied in the real program reach the X clipboard as the row
# document that tests/e2e/expected/two-rows-copied.txt holds; the Windows program's
# end-to-end run under Wine checks its copy against the same file. With a folder as
# second argument, the check list beside the grid is kept there as a picture, after a
# type and an index were emptied.
TABRIX=$1
shots=${2:-}
source "$(dirname "$0")/xvfb-session.sh"

cp "$(dirname "$0")/../core/golden/two-rows.xml" "$work/two-rows.xml"
start_tabrix main "$work/two-rows.xml"
window=$(wait_window "Marvane Tabrix - $work/two-rows.xml")
sleep 3.2 # the splash screen gone
keys "$window" Escape ctrl+Home shift+Down shift+End ctrl+c
sleep 0.3
copied=$(xclip -o -selection clipboard)
[ "$copied" = "$(cat "$(dirname "$0")/expected/two-rows-copied.txt")" ] ||
    fail "the clipboard holds: $copied"

if [ -n "$shots" ]; then
    go_to "$window" 2 1
    type_text "$window" "1/0/1"
    keys "$window" Return Right Right Delete Right Right Delete F7
    sleep 1
    mkdir -p "$shots"
    import -window "$window" "$shots/check-table.png"
fi
echo "1 passed, 0 failed"
