#!/usr/bin/env bash
# Undo in the real window: rows are typed and saved, then a name is typed, a row pasted
# over two rows and a row deleted, and saved again. Ctrl+Z three times brings back the
# first file byte for byte, Ctrl+Y three times the second; back at the saved state, the
# program closes without asking.
TABRIX=$1
source "$(dirname "$0")/xvfb-session.sh"

start_tabrix_with main CreateRowOnEdit=1 IncrementGroupAddress=1
window=$(wait_window "Marvane Tabrix - Untitled1")
sleep 3.2 # the splash screen gone

# Each row: address, name, type, direction, index, COIL/REG and rule, the lists' values
# by their first letters.
number=0
for name in Hall Attic Cellar Garage; do
    number=$((number + 1))
    go_to "$window" "$number" 1
    for value in "1/0/$number" "$name" b i "$number" c n; do
        type_text "$window" "$value"
        keys "$window" Tab
    done
done
save_as "$window" "$work/start.xml"

go_to "$window" 1 2
type_text "$window" "Kitchen"
keys "$window" Return
go_to "$window" 1 1
keys "$window" shift+End ctrl+c # row 1, whole
go_to "$window" 2 1
keys "$window" shift+Down ctrl+v # over rows 2 and 3
go_to "$window" 4 1
keys "$window" ctrl+Delete
save_as "$window" "$work/changed.xml"
cmp -s "$work/start.xml" "$work/changed.xml" && fail "the edits changed nothing"

keys "$window" ctrl+z ctrl+z ctrl+z
save_as "$window" "$work/undone.xml"
cmp "$work/start.xml" "$work/undone.xml" || fail "after three undos the table differs from the start: $(cat "$work/undone.xml")"

keys "$window" ctrl+y ctrl+y ctrl+y
save_as "$window" "$work/redone.xml"
cmp "$work/changed.xml" "$work/redone.xml" || fail "after three redos the table differs: $(cat "$work/redone.xml")"

# Back to a saved state: the close asks nothing.
keys "$window" ctrl+z ctrl+y alt+f x
ended "$last_pid" || fail "the program asked before closing a document at its saved state"
echo "1 passed, 0 failed"
