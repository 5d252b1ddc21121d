# Sourced by tools/windows.sh: the program folder as it is shipped. Debian has no
# windeployqt: the DLLs are found from the imports of the program and of each DLL taken,
# in the folders given; Qt's plugins are not imports and are copied by name.

# The DLLs that come with Windows itself (compared in lower case); an import outside this
# list must be shipped.
windows_system_dll() {
    case "$1" in
    advapi32.dll | authz.dll | bcrypt.dll | comctl32.dll | comdlg32.dll | crypt32.dll | d3d9.dll | d3d11.dll | \
        d3d12.dll | dwmapi.dll | dwrite.dll | dxgi.dll | gdi32.dll | imm32.dll | kernel32.dll | \
        msvcrt.dll | mpr.dll | netapi32.dll | ntdll.dll | ole32.dll | oleaut32.dll | setupapi.dll | \
        shcore.dll | shell32.dll | shlwapi.dll | user32.dll | userenv.dll | uxtheme.dll | \
        version.dll | winmm.dll | ws2_32.dll | wtsapi32.dll | api-ms-win-*.dll) return 0 ;;
    *) return 1 ;;
    esac
}

dll_imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# collect_dlls FOLDER SEARCH_FOLDER...: copies into FOLDER every DLL that the programs and
# DLLs already there import, and theirs in turn, from the first search folder that has it.
collect_dlls() {
    local folder=$1
    shift
    local queue=() file name lower from found
    mapfile -t queue < <(find "$folder" -type f \( -name '*.exe' -o -name '*.dll' \))
    while ((${#queue[@]})); do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r name; do
            lower=${name,,}
            windows_system_dll "$lower" && continue
            [ -e "$folder/$name" ] && continue
            found=
            for from in "$@"; do
                if [ -f "$from/$name" ]; then
                    found=$from/$name
                    break
                fi
            done
            [ -n "$found" ] || {
                echo "$(basename "$file") imports $name, which is in none of: $*" >&2
                return 1
            }
            cp "$found" "$folder/$name"
            queue+=("$folder/$name")
        done < <(dll_imports "$file")
    done
}

# check_imports FOLDER: every import of every program and DLL in the folder (sub-folders
# too) is a DLL of the folder itself or of Windows; prints each one that is neither.
check_imports() {
    local folder=$1 file name missing=0
    while read -r file; do
        while read -r name; do
            windows_system_dll "${name,,}" && continue
            [ -e "$folder/$name" ] && continue
            echo "${file#"$folder"/} imports $name, which the package lacks" >&2
            missing=1
        done < <(dll_imports "$file")
    done < <(find "$folder" -type f \( -name '*.exe' -o -name '*.dll' \))
    return "$missing"
}

# The folders of the MinGW C++ runtime's DLLs (libstdc++-6, libgcc_s_seh-1,
# libwinpthread-1), one per line.
mingw_runtime_folders() {
    echo "/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion)"
    echo /usr/x86_64-w64-mingw32/lib
}

# make_program_folder FOLDER EXE KIT: the program, the plugins it needs and every DLL
# that they import; Windows looks for a plugin's DLLs beside the program.
make_program_folder() {
    local folder=$1 exe=$2 kit=$3 runtime_folders
    rm -rf "$folder"
    mkdir -p "$folder/platforms" "$folder/styles" "$folder/imageformats"
    x86_64-w64-mingw32-strip -o "$folder/tabrix.exe" "$exe"
    cp "$kit/plugins/platforms/qwindows.dll" "$folder/platforms/"
    cp "$kit/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
    cp "$kit/plugins/imageformats/qgif.dll" "$folder/imageformats/" # the splash screen
    mapfile -t runtime_folders < <(mingw_runtime_folders)
    collect_dlls "$folder" "$kit/bin" "${runtime_folders[@]}"
    check_imports "$folder"
}
