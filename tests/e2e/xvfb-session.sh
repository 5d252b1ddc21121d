# Shared by the end-to-end tests: a private X server and helpers to drive the real
# program in it. Source it; it sets DISPLAY and cleans up on exit.
set -euo pipefail
export LC_ALL=C.UTF-8 # the texts typed are UTF-8, taken a character at a time

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
# -noreset: by default the server starts over when its last client leaves, and a program
# that connects in that moment is refused the display.
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

source "$(dirname "${BASH_SOURCE[0]}")/x-helpers.sh"

# start_tabrix NAME [ARGUMENT...]: starts the program with its own settings folder and
# these arguments; sets the pid.
start_tabrix() {
    local name=$1
    shift
    mkdir -p "$work/$name-config"
    XDG_CONFIG_HOME="$work/$name-config" "$TABRIX" "$@" >"$work/$name.log" 2>&1 &
    last_pid=$!
    pids+=("$last_pid")
}

# start_tabrix_with NAME SETTING...: as start_tabrix, with these lines (Key=value) in
# the user's settings file.
start_tabrix_with() {
    local name=$1
    shift
    mkdir -p "$work/$name-config/Marvane"
    printf '[General]\n' >"$work/$name-config/Marvane/Tabrix.conf"
    printf '%s\n' "$@" >>"$work/$name-config/Marvane/Tabrix.conf"
    start_tabrix "$name"
}

# map_keysym KEYSYM [SHIFTED]: gives a letter beyond the keyboard a key of its own for
# the rest of the session (once). xdotool would map such a letter to a spare key just
# before the press and undo that right after it, and a busy program that reads the press
# after the undo gets another letter or none.
declare -A mapped_keysyms=()
spare_keycodes=()
map_keysym() {
    local keysym=$1 shifted=${2:-$1}
    [ -n "${mapped_keysyms[$keysym]:-}" ] && return 0
    if ((${#spare_keycodes[@]} == 0)); then
        mapfile -t spare_keycodes < <(xmodmap -pke | awk 'NF == 3 { print $2 }' | sort -rn)
        ((${#spare_keycodes[@]})) || fail "no spare key left for $keysym"
    fi
    xmodmap -e "keycode ${spare_keycodes[0]} = $keysym $shifted"
    spare_keycodes=("${spare_keycodes[@]:1}")
    mapped_keysyms[$keysym]=1
}

# type_text WINDOW TEXT: types the text, each letter beyond the keyboard on a key of its
# own (map_keysym).
type_text() {
    local window=$1 text=$2 i char
    xdotool windowfocus --sync "$window"
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        if [[ $(printf '%s' "$char" | wc -c) -gt 1 ]]; then
            map_keysym "$(printf 'U%04X' "'$char")"
        fi
        xdotool type --delay 30 "$char"
    done
    sleep 0.2
}

# dialog_focus WINDOW: waits until the keyboard has left the window for a dialog and
# prints the dialog's id.
dialog_focus() {
    for _ in $(seq 50); do
        [ "$(xdotool getwindowfocus)" != "$1" ] && break
        sleep 0.1
    done
    xdotool getwindowfocus
}

# choose_file WINDOW FILE: types the file's path into the file dialog that has the
# keyboard and confirms it; returns once the dialog is gone, since the window that follows
# may carry the same title (the import's question is titled for its command, as its
# dialog is).
choose_file() {
    local dialog
    dialog=$(dialog_focus "$1")
    type_text "$dialog" "$2"
    xdotool key Return
    for _ in $(seq 50); do
        xdotool getwindowname "$dialog" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the file dialog stayed open"
}

# save_as WINDOW FILE: File > Save As..., the file's path typed into the dialog.
save_as() {
    keys "$1" alt+f a
    type_text "$(dialog_focus "$1")" "$2"
    xdotool key Return
    wait_window "Marvane Tabrix - $2" >/dev/null
    [ -s "$2" ] || fail "nothing was saved in $2"
}

# wait_file FILE: waits up to 10 s for the file to be there and not empty.
wait_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "nothing was written to $1"
}

# go_to WINDOW ROW COLUMN: the current cell, from the address cell of row 1.
go_to() {
    keys "$1" Escape ctrl+Home
    for ((i = 1; i < $2; i++)); do keys "$1" Down; done
    for ((i = 1; i < $3; i++)); do keys "$1" Right; done
}
