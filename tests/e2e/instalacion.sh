#!/usr/bin/env bash
# instalacion.sh: the installed game starts from any folder; the Debian package installs, runs
# and is removed leaving nothing behind.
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
    [ "$SALIDA" = "Error: No se ha podido cargar el fichero tarvico.dat..." ]
rm -rf "$PREFIJO" "$OTRA"

# The Debian package: only as root on a machine that does not have the game installed already.
if [ "$(id -u)" -eq 0 ] && command -v dpkg >/dev/null && ! dpkg -s tarvico >/dev/null 2>&1; then
    PAQ="$(mktemp -d)"
    (cd "$PAQ" && cpack --config "$CONSTRUCCION/CPackConfig.cmake" -G DEB >/dev/null)
    DEB="$(ls "$PAQ"/*.deb 2>/dev/null | head -n1)"
    comprueba "the package is built" [ -n "$DEB" ]
    comprueba "the package declares the library it needs" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q liballegro4.4"
    comprueba "the package installs" dpkg -i "$DEB" >/dev/null
    FICHEROS="$(dpkg -L tarvico | while read -r f; do [ -f "$f" ] && echo "$f"; done)"
    comprueba "the package holds the program, data, entry, manual and icon" [ "$(echo "$FICHEROS" |
        grep -cE '^/usr/games/tarvico$|/usr/share/games/tarvico/tarvico.dat$|/usr/share/applications/tarvico.desktop$|/usr/share/man/man6/tarvico.6.gz$|/usr/share/icons/hicolor/64x64/apps/tarvico.png$')" -eq 5 ]
    OTRA="$(mktemp -d)"
    abre_y_cierra /usr/games/tarvico "$OTRA"
    comprueba "the packaged game starts from any folder and ends with 0" [ "$ESTADO" -eq 0 ]
    comprueba "the package is removed" dpkg --purge tarvico >/dev/null
    QUEDA=""
    for f in $FICHEROS; do [ -e "$f" ] && QUEDA="$QUEDA $f"; done
    comprueba "removing the package leaves nothing behind" [ -z "$QUEDA" ]
    comprueba "no data folder is left" [ ! -e /usr/share/games/tarvico ]
    rm -rf "$PAQ" "$OTRA"
else
    echo "package check skipped: needs root and no installed game"
fi
termina
