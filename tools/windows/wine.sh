# Sourced by tools/windows.sh: Wine for the Windows tests, in prefixes of their own, and
# one X server (Xvfb) for the windows they open.

# Ended with the script, in reverse order.
cleanups=()
run_cleanups() {
    local i
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" || true; done
}
trap run_cleanups EXIT

# start_xvfb: a private X server; exports DISPLAY.
start_xvfb() {
    local display_file
    display_file=$(mktemp)
    exec 3>"$display_file"
    # -noreset: by default the server starts over when its last client leaves.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    cleanups+=("kill $!")
    local _
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
    exec 3>&-
}

# use_wine_prefix FOLDER: makes (once) and uses a Wine prefix, asking for no Mono or Gecko,
# making no menu entries on the host, printing no debug output, with Tahoma (the system's
# dialog font) so that widgets are measured with a real font. One Wine server serves every
# program of the run and is ended with the script.
use_wine_prefix() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wine wineboot --init >/dev/null 2>&1 </dev/null || true
    fi
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    # The server's helper programs (services.exe and others) start with the first program
    # and stay with the server: started here with no output, they hold no test's output
    # pipe open after the test has ended.
    wineserver -k 2>/dev/null || true
    wineserver -p
    cleanups+=("WINEPREFIX='$WINEPREFIX' wineserver -k")
    wine wineboot >/dev/null 2>&1 </dev/null || {
        echo "Wine does not start programs (WINEPREFIX=$WINEPREFIX)" >&2
        return 1
    }
}

# windows_path_list FOLDER...: the folders as Wine's PATH for DLLs (WINEPATH).
windows_path_list() {
    local folder list=()
    for folder in "$@"; do list+=("Z:${folder//\//\\}"); done
    local IFS=';'
    echo "${list[*]}"
}
