#!/usr/bin/env bash
# The integrator's day in the real window, by keyboard only: an export of the KNX project
# tool imported with the preview's defaults, a direction filled down a column (Ctrl+D),
# indexes counted on from 10 (Ctrl+Shift+D), a rule and its value set for a column
# (Ctrl+Enter), a floor renamed by Replace all, the rows sorted by group address, and the
# file saved; it must equal the expected project file byte for byte. Then every step is
# undone and redone once, and the file saved again must be the same.
TABRIX=$1
tests=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/xvfb-session.sh"

start_tabrix_with main CreateRowOnEdit=1
window=$(wait_window "Marvane Tabrix - Untitled1")
sleep 3.2 # the splash screen gone

keys "$window" alt+f i
choose_file "$window" "$tests/e2e/input/plant-export.csv"
preview=$(wait_window "Import group addresses")
sleep 0.5
xdotool windowfocus --sync "$preview"
xdotool key Return
sleep 0.5

# A column from its first row to the last row of data: Ctrl+Up, then Ctrl+Shift+Down.
select_column() {
    keys "$window" ctrl+Up ctrl+shift+Down
}

go_to "$window" 1 4 # IN/OUT
type_text "$window" i
keys "$window" Return
select_column
keys "$window" ctrl+d

keys "$window" Escape ctrl+Up Right # Index
type_text "$window" 10
keys "$window" Return
select_column
keys "$window" ctrl+shift+d

keys "$window" Escape Right Right # Conversion Rule
select_column
type_text "$window" m # Multiply
keys "$window" ctrl+Return
keys "$window" Right # Conversion Value
select_column
type_text "$window" 10
keys "$window" ctrl+Return

keys "$window" ctrl+h
dialog=$(wait_window "Find and replace")
sleep 0.3
type_text "$dialog" "Floor 1"
xdotool key Tab
type_text "$dialog" "Ground floor"
xdotool key alt+a
sleep 0.3
xdotool key Escape
xdotool windowfocus --sync "$window"

keys "$window" alt+e g # Sort rows by group address
save_as "$window" "$work/plant.xml"
cmp "$tests/e2e/expected/day-job.xml" "$work/plant.xml" ||
    fail "the day's table differs from the expected file: $(cat "$work/plant.xml")"

# Ten steps: the import, IN, Fill down, 10, Fill series, the rule picked and set for the
# column, its value, Replace all and the sort. Twelve Undos take them all back (more than
# there are change nothing), and the table is empty again; twelve Redos bring the day back.
for _ in $(seq 12); do keys "$window" ctrl+z; done
keys "$window" alt+f a
type_text "$(dialog_focus "$window")" "$work/undone.xml"
xdotool key Return
wait_file "$work/undone.xml"
grep -q "<DatapointName>" "$work/undone.xml" &&
    fail "the Undos left rows behind: $(cat "$work/undone.xml")"
for _ in $(seq 12); do keys "$window" ctrl+y; done
save_as "$window" "$work/redone.xml"
cmp "$tests/e2e/expected/day-job.xml" "$work/redone.xml" ||
    fail "the Redos did not bring the day back: $(cat "$work/redone.xml")"
echo "1 passed, 0 failed"
