#!/usr/bin/env bash
# The cache of what the Windows build makes once (tools/windows/cache.sh): a build whose
# step fails stores nothing, also where bash has set -e switched off (inside a command
# substitution, as tools/windows.sh calls it); one that ends well is stored once and found
# afterwards; what a killed build left is removed.
set -euo pipefail
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
source "$tools/windows/cache.sh"
source "$tools/windows/libraries.sh"
TABRIX_WINDOWS_CACHE=$(mktemp -d)
export TABRIX_WINDOWS_CACHE
trap 'rm -rf "$TABRIX_WINDOWS_CACHE"' EXIT
root=$(windows_cache_root)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

good() {
    mkdir -p "$1/install"
    echo built >"$1/install/file"
}
failing() {
    mkdir -p "$1/install"
    echo half >"$1/install/file"
    false || return 1
    echo "a step after the failure" >"$1/install/file"
}

mkdir -p "$root/item.tmp.killed"
out=$(build_cached "$root/item" good 2>&1) || fail "a good build failed: $out"
[ -f "$root/item/.complete" ] && [ "$(cat "$root/item/file")" = built ] || fail "not stored whole"
[ ! -e "$root/item.tmp.killed" ] || fail "a killed build's leftovers stayed"

# A real builder whose first step fails: its later steps must not make it look whole.
out=$(build_cached "$root/broken" build_cmake_library "$tools/../cmake/mingw-w64.cmake" \
    /nonexistent 2>&1 && echo STORED || true)
case "$out" in *STORED*) fail "a failed build was stored" ;; esac
[ ! -e "$root/broken" ] || fail "a failed build left its folder"
compgen -G "$root/broken.tmp.*" >/dev/null && fail "a failed build left its temporary folder"
case "$out" in *"failed; the log's last lines"*) ;; *) fail "no log lines shown: $out" ;; esac

out=$(build_cached "$root/item" failing 2>&1) || fail "a stored item was built again: $out"
[ "$(cat "$root/item/file")" = built ] || fail "the stored item changed"
echo "1 passed, 0 failed"
