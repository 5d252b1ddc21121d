# Shared by the end-to-end runs of the Linux and the Windows program: waiting for windows
# and processes and pressing keys, through xdotool, in the X server that DISPLAY names.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ended PID: true once the process has ended, waiting up to 5 s for it.
ended() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# wait_window TITLE: prints the id of the window with exactly this title.
wait_window() {
    local title=$1 id
    for _ in $(seq 100); do
        id=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$title'"
}

# keys WINDOW KEY...: focuses the window and presses the keys one after another.
keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.15
    done
}

