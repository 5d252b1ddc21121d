#!/usr/bin/env bash
# Group-address import in the real window: after one typed row, an XML export of the KNX
# project tool is imported through File > Import group addresses... and its preview
# accepted with Enter; the imported rows get the preview's defaults (indexes counting on
# from the table's highest, COIL/REG from the type, the rule None), so the table saves at
# once, and the saved file must equal the expected project file byte for byte. One Undo
# takes the whole import back. With a folder as second
# argument, the preview is kept there as a screenshot.
TABRIX=$1
shots=${2:-}
tests=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/xvfb-session.sh"

start_tabrix_with main CreateRowOnEdit=1 IncrementVariableIndex=1
window=$(wait_window "Marvane Tabrix - Untitled1")
sleep 3.2 # the splash screen gone

go_to "$window" 1 1
for value in "1/0/9" "Stairs" b i 1 c n; do
    type_text "$window" "$value"
    keys "$window" Tab
done
save_as "$window" "$work/start.xml"

keys "$window" alt+f i
choose_file "$window" "$tests/core/group-addresses/export.xml"
preview=$(wait_window "Import group addresses")
sleep 0.5
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    import -window "$preview" "$shots/import-preview.png"
fi
xdotool windowfocus --sync "$preview"
xdotool key Return
for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus)" = "$window" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the preview did not close on Enter"

save_as "$window" "$work/imported.xml"
cmp "$tests/e2e/expected/imported.xml" "$work/imported.xml" ||
    fail "the imported table differs from the expected file: $(cat "$work/imported.xml")"

keys "$window" ctrl+z
save_as "$window" "$work/undone.xml"
cmp "$work/start.xml" "$work/undone.xml" ||
    fail "one Undo did not take the import back: $(cat "$work/undone.xml")"
echo "1 passed, 0 failed"
