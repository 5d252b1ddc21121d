#!/usr/bin/env bash
# Cross-builds the Qt-free core and its tests for 64-bit Windows with MinGW-w64 and runs the
# tests under Wine, on Debian 12. libxml2 (from Debian's source package) and GoogleTest
# (from /usr/src/googletest) are built for Windows once, into build-windows/deps, and
# reused while their installed result is there. TABRIX_WINDOWS_BUILD_DIR names another
# build folder. Usage: bash tools/windows-core.sh (ends in ctest's summary line)
set -euo pipefail

cd "$(dirname "$0")/.."
source=$PWD
build=${TABRIX_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps=$build/deps
prefix=$deps/install
toolchain=$source/cmake/mingw-w64.cmake
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

packages=(cmake g++-mingw-w64-x86-64 wine wine64 googletest dpkg-dev xz-utils)
source tools/install-missing.sh
install_missing "${packages[@]}"

# A library built for Windows with CMake from the source folder $2 and installed into the
# prefix; skipped while its stamp, written last, is there (remove build-windows/deps to
# build them again).
built() { [ -f "$prefix/.$1-built" ]; }
build_dependency() {
    local name=$1 from=$2
    shift 2
    rm -rf "$deps/$name-build"
    cmake -S "$from" -B "$deps/$name-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$deps/$name-build" -j2
    cmake --install "$deps/$name-build"
    rm -rf "$deps/$name-build"
    touch "$prefix/.$name-built"
}

# Debian's source packages for bookworm, listed for apt-get source.
source_list='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'

# libxml2 from Debian's source package, with Debian's patches, and only what the core
# uses: no Python, ICU, iconv, zlib, lzma, HTTP or FTP.
if built libxml2; then
    echo "libxml2 for Windows: already built in $prefix"
else
    if ! apt-cache showsrc libxml2 >/dev/null 2>&1; then
        echo "$source_list" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        "${sudo[@]}" apt-get update
    fi
    rm -rf "$deps/libxml2-source"
    mkdir -p "$deps/libxml2-source"
    (cd "$deps/libxml2-source" && apt-get source libxml2)
    libxml2_source=$(find "$deps/libxml2-source" -mindepth 1 -maxdepth 1 -type d -name 'libxml2-*')
    build_dependency libxml2 "$libxml2_source" \
        -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF \
        -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_HTTP=OFF \
        -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_MODULES=OFF -DLIBXML2_WITH_PROGRAMS=OFF \
        -DLIBXML2_WITH_TESTS=OFF
    rm -rf "$deps/libxml2-source"
fi

# GoogleTest from the source that Debian's googletest package installs; the core tests
# need no GoogleMock.
if built googletest; then
    echo "GoogleTest for Windows: already built in $prefix"
else
    build_dependency googletest /usr/src/googletest \
        -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
fi

# Wine keeps its Windows folders in the build folder, asks for no Mono or Gecko and
# prints no debug output.
export WINEPREFIX=$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
fi
# One Wine server for every program of the run, ended with the script. Its helper
# programs (services.exe and others) start with the first program and stay with the
# server: they are started here with no output, or they would hold ctest's output pipe
# open after the test program has ended.
wineserver -k 2>/dev/null || true # one still ending after the first start, or left by a killed run
wineserver -p
trap 'wineserver -k || true' EXIT
"$wine" wineboot >/dev/null 2>&1 </dev/null || {
    echo "Wine does not start programs (WINEPREFIX=$WINEPREFIX)" >&2
    exit 1
}

cmake -S . -B "$build/core" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DTABRIX_CORE_ONLY=ON -DTABRIX_WERROR="$werror"
cmake --build "$build/core" -j2

# The core tests run as one program under Wine; -V shows its failures, its skips with
# their reasons and its counts.
cd "$build/core"
ctest --output-on-failure --timeout 1800 -V -R '^CoreTests$'
