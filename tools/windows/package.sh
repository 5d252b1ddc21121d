# Sourced by tools/windows.sh: the installer and the portable ZIP, made from the program
# folder (tools/windows/deploy.sh).

# The NSIS lines that install the folder's files and the ones that remove them again,
# generated from the folder so that the two lists cannot differ.
write_file_lists() {
    local program=$1 lists=$2 folder file
    mkdir -p "$lists"
    : >"$lists/install-files.nsh"
    : >"$lists/uninstall-files.nsh"
    while read -r folder; do
        local windows_folder=\$INSTDIR${folder#.}
        windows_folder=${windows_folder//\//\\}
        echo "SetOutPath \"$windows_folder\"" >>"$lists/install-files.nsh"
        while read -r file; do
            echo "File \"$program/${folder#./}/$file\"" >>"$lists/install-files.nsh"
            echo "Delete \"$windows_folder\\$file\"" >>"$lists/uninstall-files.nsh"
        done < <(find "$program/$folder" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | sort)
        [ "$folder" = . ] || echo "RMDir \"$windows_folder\"" >>"$lists/uninstall-files.nsh"
    done < <(cd "$program" && find . -type d | sort -r)
    echo "SetOutPath \"\$INSTDIR\"" >>"$lists/install-files.nsh"
}

# make_installer PROGRAM_FOLDER VERSION OUTFILE
make_installer() {
    local program=$1 version=$2 outfile=$3 lists
    lists=$(dirname "$outfile")/nsis
    write_file_lists "$program" "$lists"
    makensis -V2 -DVERSION="$version" -DPROGRAM="$program" -DFILES="$lists" \
        -DICON="$PWD/resources/tabrix.ico" -DOUTFILE="$outfile" tools/windows/installer.nsi
}

# make_zip PROGRAM_FOLDER VERSION OUTFILE: the program folder under a folder of its own,
# with a short README.txt.
make_zip() {
    local program=$1 version=$2 outfile=$3 stage name
    name=$(basename "$outfile" .zip)
    stage=$(mktemp -d)
    cp -r "$program" "$stage/$name"
    sed "s/@VERSION@/$version/" tools/windows/README.txt | sed 's/$/\r/' >"$stage/$name/README.txt"
    rm -f "$outfile"
    (cd "$stage" && zip -q -r -9 "$outfile" "$name")
    rm -rf "$stage"
}
