# Sourced by tools/windows.sh: the machine-wide cache of what is built for Windows once
# (the Qt kit, libxml2, GoogleTest), outside every checkout so that a fresh clone finds it.
# TABRIX_WINDOWS_CACHE names another folder.

windows_cache_root() {
    local root=${TABRIX_WINDOWS_CACHE:-}
    if [ -z "$root" ]; then
        if [ "$(id -u)" -eq 0 ]; then
            root=/var/cache/tabrix-windows
        else
            root=${XDG_CACHE_HOME:-$HOME/.cache}/tabrix-windows
        fi
    fi
    mkdir -p "$root"
    echo "$root"
}

# The name of a cached item: what it is, the version of its source, the compiler's version
# and a hash of the toolchain (without its comments) and the options, so that a change of
# any of them builds it afresh in a folder of its own.
cache_item_name() {
    local what=$1 version=$2 toolchain=$3
    shift 3
    local compiler hash
    compiler=$(x86_64-w64-mingw32-g++-posix -dumpversion)
    hash=$({
        grep -v '^#' "$toolchain"
        printf '%s\n' "$@"
    } | sha256sum | cut -c1-12)
    echo "$what-$version-mingw-gcc$compiler-$hash"
}

# Runs the build function $2 into a temporary folder and moves its result to $1 only when
# it ended well, so that a killed build leaves nothing that looks finished. Its output goes
# to $1.log; a failure prints the log's last lines.
build_cached() {
    local target=$1 builder=$2
    shift 2
    [ -f "$target/.complete" ] && return 0
    local work log
    rm -rf "$target".tmp.* # what a killed build left
    work=$(mktemp -d "$target.tmp.XXXXXX")
    log=$target.log
    echo "Building $(basename "$target") (log: $log)"
    # The builders check each step themselves: set -e is off inside a command substitution
    # or a tested call, where this may run.
    if ! "$builder" "$work" "$@" >"$log" 2>&1; then
        echo "Building $(basename "$target") failed; the log's last lines:" >&2
        tail -n 40 "$log" >&2
        rm -rf "$work"
        return 1
    fi
    touch "$work/install/.complete"
    rm -rf "$target"
    mv "$work/install" "$target"
    rm -rf "$work"
}

# Debian's source packages for bookworm, listed for apt-get source.
enable_debian_sources() {
    apt-cache showsrc qt6-base >/dev/null 2>&1 && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    "${sudo[@]}" apt-get update
}

# debian_source WORK PACKAGE VERSION: unpacks Debian's source of the package (with its
# patches) into WORK and prints its folder; fails when there is none.
debian_source() {
    local work=$1 package=$2 version=$3 folder
    (cd "$work" && apt-get source --only-source "$package=$version") >&2 || return 1
    folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
    [ -n "$folder" ] || return 1
    echo "$folder"
}

source_version() {
    apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n1
}
