#!/usr/bin/env bash
# instalacion.sh: the game installed under a prefix of one's own starts from any folder, from the
# PATH and from its desktop entry; the Debian package holds what it should, as it should, passes
# the desktop's and Debian's checkers, and its game runs from any folder, all without installing
# anything into the system.
# Arguments: the build folder, the close tool.
CONSTRUCCION="$1" CIERRA="$2"
DATOS="$CONSTRUCCION/tarvico.dat"
FUENTES="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/comun.sh"
TAMANOS="16 32 48 64 128 256"

# Starts program $1 from folder $2, waits for its window, closes it; sets ESTADO.
abre_y_cierra() {
    (cd "$2" && exec "$1" >/dev/null 2>&1) &
    local pid=$!
    local w
    w="$(espera_ventana Tarvico 10)"
    [ -n "$w" ] && sleep 0.5 && "$CIERRA" Tarvico
    espera_fin "$pid" 10
}

# True when file $1 is a PNG picture $2 pixels square.
png_de() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] &&
        [ "$(od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' ')" = " $2 $2" ]
}

# A prefix of one's own, as "cmake --install build --prefix ~/.local" makes it.
PREFIJO="$(mktemp -d)"
OTRA="$(mktemp -d)"
cmake --install "$CONSTRUCCION" --prefix "$PREFIJO" >/dev/null
comprueba "installs the program in bin/ under a prefix of one's own" [ -x "$PREFIJO/bin/tarvico" ]
comprueba "installs no games/ folder there" [ ! -e "$PREFIJO/games" ]
comprueba "installs the data file" cmp -s "$DATOS" "$PREFIJO/share/games/tarvico/tarvico.dat"
ENTRADA="$PREFIJO/share/applications/tarvico.desktop"
comprueba "the desktop entry starts the installed program by its whole path" \
    grep -qxF "Exec=\"$PREFIJO/bin/tarvico\"" "$ENTRADA"
comprueba "the desktop entry is valid" desktop-file-validate "$ENTRADA"
comprueba "installs the manual page" [ -s "$PREFIJO/share/man/man6/tarvico.6.gz" ]
for n in $TAMANOS; do
    comprueba "installs the ${n}x$n icon" png_de "$PREFIJO/share/icons/hicolor/${n}x$n/apps/tarvico.png" "$n"
done
comprueba "installs the metainfo" [ -s "$PREFIJO/share/metainfo/io.github.tarvico.tarvico.metainfo.xml" ]
comprueba "installs the copyright file" cmp -s "$FUENTES/dist/copyright" "$PREFIJO/share/doc/tarvico/copyright"
abre_y_cierra "$PREFIJO/bin/tarvico" "$OTRA"
comprueba "the installed game starts from another folder and ends with 0" [ "$ESTADO" -eq 0 ]
PATH="$PREFIJO/bin:$PATH" abre_y_cierra tarvico "$OTRA"
comprueba "with its bin/ on the PATH, tarvico starts the game from another folder" [ "$ESTADO" -eq 0 ]
ORDEN="$(sed -n 's/^Exec=//p' "$ENTRADA")"
eval "set -- $ORDEN"
abre_y_cierra "$1" "$OTRA"
comprueba "the desktop entry's Exec starts the game from another folder" [ "$ESTADO" -eq 0 ]
head -c 100 "$DATOS" >"$OTRA/tarvico.dat"
SALIDA="$(cd "$OTRA" && timeout 20 "$PREFIJO/bin/tarvico" 2>/dev/null)"
comprueba "a data file in the current folder comes first" \
    [ "$SALIDA" = "Error: No se ha podido cargar el fichero tarvico.dat (buscado en $(cd "$OTRA" && pwd -P))..." ]
rm -f "$OTRA/tarvico.dat" "$PREFIJO/share/games/tarvico/tarvico.dat"
SALIDA="$(cd "$OTRA" && timeout 20 "$PREFIJO/bin/tarvico" 2>/dev/null)"
comprueba "without a data file the error names the current and the installed folder" \
    [ "$SALIDA" = "Error: No se ha podido cargar el fichero tarvico.dat (buscado en $(cd "$OTRA" && pwd -P) y en $PREFIJO/share/games/tarvico)..." ]
rm -rf "$PREFIJO" "$OTRA"

# The Debian package, checked without installing it: its contents and metadata as dpkg-deb
# reads them, the checkers, then the game run from the package's own files unpacked into a
# temporary folder.
if command -v dpkg-deb >/dev/null; then
    PAQ="$(mktemp -d)"
    (cd "$PAQ" && cpack --config "$CONSTRUCCION/CPackConfig.cmake" -G DEB >/dev/null)
    DEB="$(ls "$PAQ"/*.deb 2>/dev/null | head -n1)"
    comprueba "the package is built" [ -n "$DEB" ]
    comprueba "the package declares the library it needs" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q liballegro4.4"
    comprueba "the package declares the sound library whose messages it quiets" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q libasound2"
    comprueba "the package declares the libraries that ask a router for a port" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q 'libminiupnpc17, libnatpmp1'"
    comprueba "the package is a game" [ "$(dpkg-deb -f "$DEB" Package Section)" = $'Package: tarvico\nSection: games' ]
    # mode, owner and path of every entry: ./usr/ and below only, root's, the program alone runnable
    LISTA="$(dpkg-deb -c "$DEB" | awk '{print $1, $2, $6}')"
    FICHEROS="usr/games/tarvico usr/share/games/tarvico/tarvico.dat usr/share/applications/tarvico.desktop
        usr/share/man/man6/tarvico.6.gz usr/share/metainfo/io.github.tarvico.tarvico.metainfo.xml
        usr/share/doc/tarvico/copyright usr/share/doc/tarvico/changelog.gz"
    for n in $TAMANOS; do FICHEROS="$FICHEROS usr/share/icons/hicolor/${n}x$n/apps/tarvico.png"; done
    for f in $FICHEROS; do
        modo="-rw-r--r--"
        [ "$f" = usr/games/tarvico ] && modo="-rwxr-xr-x"
        comprueba "the package holds $f as $modo root/root" grep -qxF -e "$modo root/root ./$f" <<<"$LISTA"
    done
    comprueba "the package holds those files and no other" \
        [ "$(grep -v '^d' <<<"$LISTA" | wc -l)" -eq "$(wc -w <<<"$FICHEROS")" ]
    comprueba "every entry lies under /usr and belongs to root" \
        [ -z "$(grep -vE '^[-d]r[-w]xr-xr-x root/root \./(usr/.*)?$|^-rw-r--r-- root/root \./usr/' <<<"$LISTA")" ]
    comprueba "no folder or file but the program is runnable" \
        [ "$(grep -E '^-..x' <<<"$LISTA" | awk '{print $3}')" = "./usr/games/tarvico" ]
    # with no maintainer scripts dpkg removes exactly the files it lists, so removing the package
    # leaves nothing behind
    comprueba "the package runs no maintainer scripts" \
        [ "$(dpkg-deb --ctrl-tarfile "$DEB" | tar -t | sort | tr '\n' ' ')" = "./control ./md5sums " ]
    RAIZ_PAQ="$(mktemp -d)"
    dpkg-deb -x "$DEB" "$RAIZ_PAQ"
    dpkg-deb --ctrl-tarfile "$DEB" | tar -x -O ./md5sums >"$PAQ/md5sums"
    comprueba "the unpacked files match the package's sums" \
        sh -c "cd '$RAIZ_PAQ' && md5sum --quiet -c '$PAQ/md5sums'"
    comprueba "the packaged data file is the built one" cmp -s "$DATOS" "$RAIZ_PAQ/usr/share/games/tarvico/tarvico.dat"
    comprueba "the packaged desktop entry starts tarvico from the PATH" \
        grep -qx 'Exec=tarvico' "$RAIZ_PAQ/usr/share/applications/tarvico.desktop"

    # The checkers. lintian's one allowed finding is the default maintainer's made-up address
    # (bogus-mail-host, in the control file and the changelog): who hands out a package names
    # themselves with -DTARVICO_MAINTAINER.
    comprueba "desktop-file-validate passes the packaged desktop entry" \
        desktop-file-validate "$RAIZ_PAQ/usr/share/applications/tarvico.desktop"
    comprueba "appstreamcli passes the packaged tree, metainfo, desktop entry and icons" \
        sh -c "appstreamcli validate-tree --no-net '$RAIZ_PAQ' >/dev/null"
    cmake -DENTRADA="$FUENTES/dist/tarvico.metainfo.xml.in" -DSALIDA="$PAQ/web.metainfo.xml" \
        -DWEB=https://tarvico.example/ -P "$FUENTES/dist/metainfo.cmake"
    comprueba "appstreamcli passes the metainfo with a web page and its screenshots" \
        sh -c "grep -q '<caption>' '$PAQ/web.metainfo.xml' && appstreamcli validate --no-net '$PAQ/web.metainfo.xml' >/dev/null"
    HALLAZGOS="$(HOME="$PAQ" TMPDIR="$PAQ" lintian --tag-display-limit 0 "$DEB" 2>/dev/null | grep -E '^[EW]: ')"
    [ "$(dpkg-deb -f "$DEB" Maintainer)" = "Tarvico <tarvico@localhost>" ] &&
        HALLAZGOS="$(grep -vE '^E: tarvico: bogus-mail-host(-in-debian-changelog)? .*tarvico@localhost' <<<"$HALLAZGOS")"
    comprueba "lintian finds no error and no warning" [ -z "$HALLAZGOS" ]
    [ -n "$HALLAZGOS" ] && echo "$HALLAZGOS"

    OTRA="$(mktemp -d)"
    abre_y_cierra "$RAIZ_PAQ/usr/games/tarvico" "$OTRA"
    comprueba "the packaged game starts from any folder and ends with 0" [ "$ESTADO" -eq 0 ]
    rm -rf "$PAQ" "$RAIZ_PAQ" "$OTRA"
else
    echo "package check skipped: no dpkg-deb"
fi
termina
