#!/usr/bin/env bash
# instalacion.sh: the installed game starts from any folder; the Debian package holds what it
# should, as it should, and its game runs from any folder, all without installing it anywhere.
# Arguments: the build folder, the close tool.
CONSTRUCCION="$1" CIERRA="$2"
DATOS="$CONSTRUCCION/tarvico.dat"
. "$(dirname "$0")/comun.sh"

# Starts program $1 from folder $2, waits for its window, closes it; sets ESTADO.
abre_y_cierra() {
    (cd "$2" && exec "$1" >/dev/null 2>&1) &
    local pid=$!
    local w
    w="$(espera_ventana Tarvico 10)"
    [ -n "$w" ] && sleep 0.5 && "$CIERRA" Tarvico
    espera_fin "$pid" 10
}

PREFIJO="$(mktemp -d)"
OTRA="$(mktemp -d)"
cmake --install "$CONSTRUCCION" --prefix "$PREFIJO" >/dev/null
comprueba "installs the program in games/" [ -x "$PREFIJO/games/tarvico" ]
comprueba "installs the data file" cmp -s "$DATOS" "$PREFIJO/share/games/tarvico/tarvico.dat"
comprueba "installs the desktop entry" grep -q '^Exec=tarvico$' "$PREFIJO/share/applications/tarvico.desktop"
comprueba "installs the manual page" [ -s "$PREFIJO/share/man/man6/tarvico.6.gz" ]
comprueba "installs the icon" [ -s "$PREFIJO/share/icons/hicolor/64x64/apps/tarvico.png" ]
abre_y_cierra "$PREFIJO/games/tarvico" "$OTRA"
comprueba "the installed game starts from another folder and ends with 0" [ "$ESTADO" -eq 0 ]
head -c 100 "$DATOS" >"$OTRA/tarvico.dat"
SALIDA="$(cd "$OTRA" && timeout 20 "$PREFIJO/games/tarvico" 2>/dev/null)"
comprueba "a data file in the current folder comes first" \
    [ "$SALIDA" = "Error: No se ha podido cargar el fichero tarvico.dat (buscado en $(cd "$OTRA" && pwd -P))..." ]
rm -rf "$PREFIJO" "$OTRA"

# The Debian package, checked without installing it: its contents and metadata as dpkg-deb
# reads them, then the game run from the package's own files unpacked into a temporary folder.
if command -v dpkg-deb >/dev/null; then
    PAQ="$(mktemp -d)"
    (cd "$PAQ" && cpack --config "$CONSTRUCCION/CPackConfig.cmake" -G DEB >/dev/null)
    DEB="$(ls "$PAQ"/*.deb 2>/dev/null | head -n1)"
    comprueba "the package is built" [ -n "$DEB" ]
    comprueba "the package declares the library it needs" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q liballegro4.4"
    comprueba "the package declares the sound library whose messages it quiets" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q libasound2"
    comprueba "the package is a game" [ "$(dpkg-deb -f "$DEB" Package Section)" = $'Package: tarvico\nSection: games' ]
    # mode, owner and path of every entry: ./usr/ and below only, root's, the program alone runnable
    LISTA="$(dpkg-deb -c "$DEB" | awk '{print $1, $2, $6}')"
    for f in usr/games/tarvico usr/share/games/tarvico/tarvico.dat usr/share/applications/tarvico.desktop \
        usr/share/man/man6/tarvico.6.gz usr/share/icons/hicolor/64x64/apps/tarvico.png; do
        modo="-rw-r--r--"
        [ "$f" = usr/games/tarvico ] && modo="-rwxr-xr-x"
        comprueba "the package holds $f as $modo root/root" grep -qxF -e "$modo root/root ./$f" <<<"$LISTA"
    done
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
    OTRA="$(mktemp -d)"
    abre_y_cierra "$RAIZ_PAQ/usr/games/tarvico" "$OTRA"
    comprueba "the packaged game starts from any folder and ends with 0" [ "$ESTADO" -eq 0 ]
    rm -rf "$PAQ" "$RAIZ_PAQ" "$OTRA"
else
    echo "package check skipped: no dpkg-deb"
fi
termina
