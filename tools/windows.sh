#!/usr/bin/env bash
# Tabrix for 64-bit Windows, cross-built on Debian 12 with MinGW-w64 and Qt 6.4.2 built
# from Debian's own source, tested under Wine.
#   bash tools/windows.sh test     builds everything and runs every Windows test under Wine
#   bash tools/windows.sh package  builds the program and writes the installer and the ZIP
#                                  into build-windows/package
#   bash tools/windows.sh kit      builds (or finds) only the Qt kit and prints its folder
# What is built once per machine (the Qt kit, libxml2, GoogleTest) is kept in a cache
# outside the checkout (tools/windows/cache.sh). TABRIX_WINDOWS_BUILD_DIR names another
# build folder.
set -euo pipefail

mode=${1:-}
case "$mode" in
test | package | kit) ;;
*)
    echo "usage: $0 test|package|kit" >&2
    exit 2
    ;;
esac

cd "$(dirname "$0")/.."
toolchain=$PWD/cmake/mingw-w64.cmake

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils
    qt6-base-dev-tools googletest wine wine64 fonts-wine xvfb xauth xdotool x11-utils xclip nsis zip unzip)
source tools/install-missing.sh
install_missing "${packages[@]}"

source tools/windows/cache.sh
source tools/windows/qt-kit.sh

kit=$(qt_kit "$toolchain")
echo "Qt for Windows: $kit"
[ "$mode" = kit ] && exit 0

source tools/windows/libraries.sh
source tools/windows/wine.sh
source tools/windows/deploy.sh
source tools/windows/package.sh

mapfile -t libraries < <(windows_libraries "$toolchain")
build=${TABRIX_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
version=$(sed -n 's/^project(Tabrix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

mapfile -t runtime_folders < <(mingw_runtime_folders)
# The tests find Qt's and the C++ runtime's DLLs through Wine's PATH, and Qt finds its
# plugins beside its own DLLs.
export WINEPATH
WINEPATH=$(windows_path_list "$kit/bin" "${runtime_folders[@]}")

cmake -G Ninja -S . -B "$build/program" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$kit;${libraries[0]};${libraries[1]}" \
    -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" -DTABRIX_BUILD_BENCH=OFF \
    -DTABRIX_WERROR="$werror"
if [ "$mode" = package ]; then
    cmake --build "$build/program" -j2 --target tabrix
else
    cmake --build "$build/program" -j2
fi

package=$build/package
mkdir -p "$package"
make_program_folder "$package/Tabrix" "$build/program/src/app/tabrix.exe" "$kit"
setup=$package/Tabrix-$version-setup.exe
zip=$package/Tabrix-$version-windows-x64.zip
make_installer "$package/Tabrix" "$version" "$setup"
make_zip "$package/Tabrix" "$version" "$zip"
echo "Windows package: $setup"
echo "Windows package: $zip"
[ "$mode" = package ] && exit 0

# Every test under Wine, in one X server: the core tests, the platform and widget tests,
# then the installed program end to end.
start_xvfb
use_wine_prefix "$build/wine"
(cd "$build/program" && ctest --output-on-failure --timeout 1800 -V) || {
    grep -h -B1 -A4 '^FAIL!' "$build/program/tests/gui/"*.log >&2 || true
    exit 1
}
bash tests/windows/end-to-end.sh "$setup" "$build/end-to-end"
