# Sourced by tools/windows.sh: Qt 6.4.2 for 64-bit Windows, built from Debian's own
# qt6-base source with MinGW-w64 (POSIX threads) and the host tools of Debian's
# qt6-base-dev-tools, which must be the same version. Only what the program and its widget
# tests use: Core, Gui, Widgets, Test, the windows platform plugin, the Windows Vista style
# and the GIF reader (the splash screen).

qt_kit_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF
    -DFEATURE_freetype=OFF -DFEATURE_gif=ON -DFEATURE_testlib=ON
    # Debian's source has no wintab headers; Direct2D compiles the platform plugin twice;
    # the DirectWrite 3 font database is built into Gui only with FreeType, yet the
    # platform plugin would use it (the fonts come through GDI, drawn with DirectWrite).
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
)

# build_qt_kit WORK TOOLCHAIN: source, build and install under WORK (the result in
# WORK/install).
build_qt_kit() {
    local work=$1 toolchain=$2 version=$3
    # Each step checked: set -e does not reach a function run where its status is tested.
    local source
    source=$(debian_source "$work" qt6-base "$version") || return 1
    cmake -G Ninja -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$work/install" "${qt_kit_options[@]}" || return 1
    cat "$work/build/config.summary"
    cmake --build "$work/build" -j2 || return 1
    cmake --install "$work/build" || return 1
    rm -rf "$work/build" "$source"
}

# Prints the kit's folder, building it first when the cache has none for these options.
qt_kit() {
    local toolchain=$1 version name target
    enable_debian_sources >&2
    version=$(source_version qt6-base)
    case "$version" in
    6.4.2*) ;;
    *)
        echo "Debian offers qt6-base $version; the Windows build needs 6.4.2" >&2
        return 1
        ;;
    esac
    name=$(cache_item_name qt "$version" "$toolchain" "${qt_kit_options[@]}")
    target=$(windows_cache_root)/$name
    build_cached "$target" build_qt_kit "$toolchain" "$version" >&2
    echo "$target"
}
