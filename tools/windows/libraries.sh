# Sourced by tools/windows.sh: libxml2 (from Debian's source package, with Debian's patches)
# and GoogleTest (from the source Debian's googletest package installs), built for Windows
# as static libraries into the machine-wide cache.

libxml2_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    # Only what the core uses: no Python, ICU, iconv, zlib, lzma, HTTP or FTP.
    -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF
    -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_HTTP=OFF
    -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_MODULES=OFF -DLIBXML2_WITH_PROGRAMS=OFF
    -DLIBXML2_WITH_TESTS=OFF
)
googletest_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
)

# build_cmake_library WORK TOOLCHAIN SOURCE OPTION...: the result in WORK/install.
build_cmake_library() {
    local work=$1 toolchain=$2 from=$3
    shift 3
    # Each step checked: set -e does not reach a function run where its status is tested.
    cmake -S "$from" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$work/install" "$@" || return 1
    cmake --build "$work/build" -j2 || return 1
    cmake --install "$work/build" || return 1
    rm -rf "$work/build"
}

build_libxml2() {
    local work=$1 toolchain=$2 version=$3
    local from
    from=$(debian_source "$work" libxml2 "$version") || return 1
    build_cmake_library "$work" "$toolchain" "$from" "${libxml2_options[@]}" || return 1
    rm -rf "$from"
}

build_googletest() {
    build_cmake_library "$1" "$2" /usr/src/googletest "${googletest_options[@]}"
}

# Prints the folders of libxml2 and GoogleTest, one per line, building what is missing.
windows_libraries() {
    local toolchain=$1 root version target
    root=$(windows_cache_root)
    enable_debian_sources >&2
    version=$(source_version libxml2)
    target=$root/$(cache_item_name libxml2 "$version" "$toolchain" "${libxml2_options[@]}")
    build_cached "$target" build_libxml2 "$toolchain" "$version" >&2
    echo "$target"
    version=$(dpkg-query -W -f='${Version}' googletest)
    target=$root/$(cache_item_name googletest "$version" "$toolchain" "${googletest_options[@]}")
    build_cached "$target" build_googletest "$toolchain" >&2
    echo "$target"
}
