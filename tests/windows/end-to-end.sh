#!/usr/bin/env bash
# The Windows program as a user gets it, under Wine, in the X server that DISPLAY names:
# a silent install for the current user into a fresh Wine prefix, the program started
# with a project file, saved (the same bytes), a setting changed through the Settings menu
# (a REG_DWORD in the registry), two rows copied (the Linux program's row document on the
# X clipboard), closed, and a silent uninstall that leaves nothing the installer made
# but the user's settings. Usage: end-to-end.sh SETUP.EXE WORK_FOLDER
set -euo pipefail
setup=$1
work=$2
tests=$(cd "$(dirname "$0")/.." && pwd)
source "$tests/e2e/x-helpers.sh"
source "$tests/../tools/windows/wine.sh"

rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home # where winemenubuilder would have written, were it not off
use_wine_prefix "$work/prefix"
drive=$WINEPREFIX/drive_c
user_key='HKCU\Software'
uninstall_key="$user_key\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Marvane Tabrix"
settings_key="$user_key\\Marvane\\Tabrix"

# reg_value KEY NAME: prints "TYPE DATA" of the value, or fails.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); print; found = 1 } END { exit !found }'
}
reg_key_exists() { wine reg query "$1" >/dev/null 2>&1; }
files_of_prefix() {
    (cd "$drive" && find . -path './windows' -prune -o -path './users/*/Temp' -prune -o \
        -path './ProgramData' -prune -o -print | sort)
}

files_of_prefix >"$work/files-before"
wine "$setup" /S
programs=$(find "$drive/users" -maxdepth 5 -path '*/AppData/Local/Programs/Marvane Tabrix' -type d)
[ -n "$programs" ] && [ -f "$programs/tabrix.exe" ] || fail "the installer put no tabrix.exe under AppData\\Local\\Programs"
for file in platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll uninstall.exe; do
    [ -f "$programs/$file" ] || fail "the installed program lacks $file"
done
shortcut=$(find "$drive/users" -path '*/Start Menu/Programs/Marvane Tabrix.lnk')
[ -n "$shortcut" ] || fail "no Start menu shortcut \"Marvane Tabrix\""
[ "$(reg_value "$uninstall_key" DisplayName)" = "REG_SZ Marvane Tabrix" ] || fail "no uninstall entry"
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "REG_SZ 1.0.0.0" ] || fail "wrong DisplayVersion"
[ "$(reg_value "$uninstall_key" Publisher)" = "REG_SZ Marvane" ] || fail "wrong Publisher"
reg_value "$uninstall_key" EstimatedSize | grep -q '^REG_DWORD 0x' || fail "no EstimatedSize"
reg_value "$uninstall_key" InstallLocation >/dev/null || fail "no InstallLocation"
reg_value "$uninstall_key" DisplayIcon >/dev/null || fail "no DisplayIcon"
reg_value "$user_key\\Classes\\.xml\\OpenWithProgids" Marvane.Tabrix.xml >/dev/null ||
    fail "not offered in Open with for .xml files"
reg_key_exists "$user_key\\Classes\\Applications\\tabrix.exe\\shell\\open\\command" ||
    fail "no Applications\\tabrix.exe key"
if reg_value "$user_key\\Classes\\.xml" "" 2>/dev/null | grep -q Marvane; then
    fail "the installer took .xml's default program"
fi
echo "installed: files, shortcut and keys"

# Open, save: the same bytes as the file had.
cp "$tests/core/golden/two-rows.xml" "$work/plant.xml"
touch -d '2001-01-01' "$work/plant.xml"
wine "$programs/tabrix.exe" "Z:${work//\//\\}\\plant.xml" >"$work/tabrix.log" 2>&1 &
pid=$!
window=$(wait_window "Marvane Tabrix - .*plant\\.xml")
sleep 3.5 # the splash screen gone
keys "$window" ctrl+s
for _ in $(seq 50); do
    [ "$(stat -c %Y "$work/plant.xml")" -gt "$(date -d 2001-01-02 +%s)" ] && break
    sleep 0.1
done
[ "$(stat -c %Y "$work/plant.xml")" -gt "$(date -d 2001-01-02 +%s)" ] || fail "Ctrl+S did not save"
cmp "$work/plant.xml" "$tests/core/golden/two-rows.xml" || fail "the saved file differs"
echo "opened and saved: the same bytes"

# A setting through the Settings menu: a DWORD 0 or 1 under the original's key and name.
reg_value "$settings_key" IncrementGroupAddress >/dev/null 2>&1 && fail "a setting was written before any change"
keys "$window" alt+s g
sleep 0.5
[ "$(reg_value "$settings_key" IncrementGroupAddress)" = "REG_DWORD 0x1" ] ||
    fail "Settings > Auto increment group address wrote: $(reg_value "$settings_key" IncrementGroupAddress || true)"
echo "setting written: REG_DWORD 0x1"

# Two rows copied: the Linux program's row document (Wine hands CR LF over as LF).
keys "$window" Escape ctrl+Home shift+Down shift+End ctrl+c
sleep 0.5
copied=$(xclip -o -selection clipboard | tr -d '\r')
[ "$copied" = "$(cat "$tests/e2e/expected/two-rows-copied.txt")" ] || fail "the clipboard holds: $copied"
echo "copied: the same row document as on Linux"

keys "$window" alt+f x
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "File > Exit did not end the program"
wait "$pid" || fail "the program ended with exit code $?"

# Uninstall: the uninstaller copies itself away and returns at once; wait for its work.
wine "$programs/uninstall.exe" /S
for _ in $(seq 300); do
    [ -e "$programs" ] || break
    sleep 0.1
done
[ -e "$programs" ] && fail "the program folder is still there: $(find "$programs")"
[ -e "$shortcut" ] && fail "the Start menu shortcut is still there"
for key in "$uninstall_key" "$user_key\\Classes\\Marvane.Tabrix.xml" "$user_key\\Classes\\Applications\\tabrix.exe"; do
    reg_key_exists "$key" && fail "the key $key is still there"
done
reg_value "$user_key\\Classes\\.xml\\OpenWithProgids" Marvane.Tabrix.xml >/dev/null 2>&1 &&
    fail "the Open with entry is still there"
[ "$(reg_value "$settings_key" IncrementGroupAddress)" = "REG_DWORD 0x1" ] || fail "the user's settings were removed"
files_of_prefix >"$work/files-after"
diff "$work/files-before" "$work/files-after" || fail "files left after uninstalling (above)"
echo "uninstalled: nothing left but the user's settings"
echo "1 passed, 0 failed"
