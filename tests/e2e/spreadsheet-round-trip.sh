#!/usr/bin/env bash
# Spreadsheet round trip in the real window: a block of cells as a spreadsheet copies it
# (tab-separated, CR LF, one value the table refuses) is pasted into row 1, and the refusal
# is listed in a message that leaves the window usable; File > Export table... writes the
# CSV, File > Import table... takes it into a new document (Yes to the question, No to
# saving the old one), and the saved file must equal the expected project file byte for
# byte. File > Export PDF... then writes the printout. With a folder as second argument,
# the PDF's first page is kept there as a picture where pdftoppm is at hand.
TABRIX=$1
shots=${2:-}
tests=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/xvfb-session.sh"

start_tabrix_with main CreateRowOnEdit=1
window=$(wait_window "Marvane Tabrix - Untitled1")
sleep 3.2 # the splash screen gone

printf '1/0/1\tHall "north", left\tBoolean\tIN\t1\tCoil\tNone\t\r\n1/0/2\tK\xc3\xbcche\tFloat 16 bitt\tOUT\t2\tRegister\tMultiply\t10\r\n3/7/255\tCellar\tSigned 16 bit\tIN\t10001\tRegister\tDivide\t32767\r\n' |
    xclip -i -selection clipboard
go_to "$window" 1 1
keys "$window" ctrl+v
notice=$(wait_window "Paste")
xdotool windowfocus --sync "$notice"
xdotool key Return

keys "$window" alt+f e
choose_file "$window" "$work/table.csv"
wait_file "$work/table.csv"
cmp "$tests/e2e/expected/table.csv" "$work/table.csv" ||
    fail "the exported CSV differs from the expected one: $(cat -A "$work/table.csv")"

keys "$window" alt+f t
choose_file "$window" "$work/table.csv"
question=$(wait_window "Import table")
xdotool windowfocus --sync "$question"
xdotool key Return # Yes: a new document
prompt=$(wait_window "Modified document")
xdotool windowfocus --sync "$prompt"
xdotool key n # No: the pasted table need not be saved
wait_window "Marvane Tabrix - Untitled2" >/dev/null

save_as "$window" "$work/round-trip.xml"
cmp "$tests/e2e/expected/round-trip.xml" "$work/round-trip.xml" ||
    fail "the imported table differs from the expected file: $(cat "$work/round-trip.xml")"

keys "$window" alt+f p
choose_file "$window" "$work/table.pdf"
wait_file "$work/table.pdf"
[ "$(head -c 5 "$work/table.pdf")" = "%PDF-" ] || fail "no PDF was written"
if [ -n "$shots" ] && command -v pdftoppm >/dev/null; then
    mkdir -p "$shots"
    pdftoppm -png -r 70 -f 1 -l 1 "$work/table.pdf" "$shots/printout"
fi
echo "1 passed, 0 failed"
