#!/usr/bin/env bash
# arranque.sh: the real program's start-up: its texts, statuses and failures, and its window.
# Arguments: the program, its data file, the close tool.
TARVICO="$1" DATOS="$2" CIERRA="$3"
. "$(dirname "$0")/comun.sh"

AYUDA=$'Formato: Tarvico [-s(0..4)]\n         Tarvico [-?]'
ERR_PANTALLA="Error: No se ha podido abrir la pantalla..."
CLASE="$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../dist/tarvico.desktop")"
# The data file error for folder $1, which has a data file when $2 is "sola"; else the folder
# installed with the program is named too.
INSTALADA="$(cd "$(dirname "$TARVICO")/.." && pwd -P)/share/games/tarvico"
err_datos() {
    local buscado
    buscado="$(cd "$1" && pwd -P)"
    [ "${2:-}" = sola ] || buscado="$buscado y en $INSTALADA"
    echo "Error: No se ha podido cargar el fichero tarvico.dat (buscado en $buscado)..."
}

# Runs the program in folder $1 with the words that follow; sets SALIDA and ESTADO.
corre() {
    local d="$1"
    shift
    SALIDA="$(cd "$d" && timeout 20 "$TARVICO" "$@" 2>/dev/null)"
    ESTADO=$?
}

D="$(carpeta_con_datos)"
corre "$D" -?
comprueba "-? prints the help" [ "${SALIDA%%$'\n\n'*}" = "$AYUDA" ]
comprueba "-? ends with 1" [ "$ESTADO" -eq 1 ]
corre "$D" x
comprueba "a bad word prints the usage" [ "$SALIDA" = "$USO" ]
comprueba "a bad word ends with 1" [ "$ESTADO" -eq 1 ]
corre "$D" -m2 -s3
comprueba "-m before -s prints the usage" [ "$SALIDA" = "$USO" ]
corre "$D" -?
acaba_en() { case "$1" in *"$2") return 0 ;; esac; return 1; }
comprueba "the help ends with the lines of -zN and -f, of the network, of the records, of -e, of the help and of the keys" \
    acaba_en "$SALIDA" "$LINEA"$'\n'"$LINEA_RED"$'\n'"$LINEA_REG"$'\n'"$LINEA_EXPERTO"$'\n'"$LINEA_AYUDA"$'\n'"$LINEA_TECLAS"
AYUDA_ENTERA="$SALIDA"
for palabras in --help -h "-s2 --help" "x y z -h"; do
    corre "$D" $palabras
    comprueba "$palabras prints the help, status 0" [ "$ESTADO" -eq 0 -a "$SALIDA" = "$AYUDA_ENTERA" ]
done
for palabras in --version "-f --version"; do
    corre "$D" $palabras
    comprueba "$palabras prints the version, status 0" [ "$ESTADO" -eq 0 -a "$SALIDA" = "Tarvico 1.0" ]
done
for palabra in -hx --helpx --versio; do
    corre "$D" "$palabra"
    comprueba "a malformed $palabra prints the usage, status 1" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$USO" ]
done
for palabra in -z -z0 -z9 -zx -fx -ex; do
    corre "$D" -s2 "$palabra"
    comprueba "a malformed $palabra prints the usage, status 1" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$USO" ]
done

VACIA="$(mktemp -d)"
corre "$VACIA"
comprueba "no data file is reported with the folders looked in" [ "$SALIDA" = "$(err_datos "$VACIA")" ]
comprueba "no data file ends with 1" [ "$ESTADO" -eq 1 ]
ERRORES="$(cd "$VACIA" && timeout 20 "$TARVICO" 2>&1 >/dev/null)"
comprueba "the error line goes to standard error too" [ "$ERRORES" = "$(err_datos "$VACIA")" ]
ERRORES="$(cd "$D" && timeout 20 "$TARVICO" -? 2>&1 >/dev/null)"
comprueba "the help goes to standard output alone" [ -z "$ERRORES" ]
corre "$VACIA" -?
comprueba "the help needs no data file" [ "$ESTADO" -eq 1 -a "${SALIDA:0:8}" = "Formato:" ]

CORTA="$(mktemp -d)"
head -c 5000 "$DATOS" >"$CORTA/tarvico.dat"
corre "$CORTA"
comprueba "a cut data file is reported with its folder alone" [ "$SALIDA" = "$(err_datos "$CORTA" sola)" ]
comprueba "a cut data file ends with 1" [ "$ESTADO" -eq 1 ]
head -c 12 "$DATOS" >"$CORTA/tarvico.dat"
corre "$CORTA"
comprueba "a data file cut after its header is reported" [ "$SALIDA" = "$(err_datos "$CORTA" sola)" ]

# Without a display the words are still read: the help and the usage come as with one, and only
# a start that would open the window reports the display.
sin_pantalla() {
    SALIDA="$(cd "$D" && env -u DISPLAY timeout 20 "$TARVICO" "$@" 2>/dev/null)"
    ESTADO=$?
}
sin_pantalla
comprueba "no display is reported on one line" [ "$SALIDA" = "$ERR_PANTALLA" ]
comprueba "no display ends with 1" [ "$ESTADO" -eq 1 ]
ERRORES="$(cd "$D" && env -u DISPLAY timeout 20 "$TARVICO" 2>&1 >/dev/null)"
comprueba "no display is reported on standard error too" [ "$ERRORES" = "$ERR_PANTALLA" ]
sin_pantalla --help
comprueba "--help without a display prints the help, status 0" [ "$ESTADO" -eq 0 -a "$SALIDA" = "$AYUDA_ENTERA" ]
sin_pantalla -?
comprueba "-? without a display prints the help, status 1" [ "$ESTADO" -eq 1 -a "${SALIDA%%$'\n\n'*}" = "$AYUDA" ]
for palabras in x "-m2 -s3" -s5; do
    sin_pantalla $palabras
    comprueba "$palabras without a display prints the usage, status 1" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$USO" ]
done
for palabras in -s2 "-s1 -m3" "a b c"; do
    sin_pantalla $palabras
    comprueba "$palabras without a display reports the display" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$ERR_PANTALLA" ]
done

# The window's size follows the desktop's: what follows runs on a virtual display of 800 by 600 of
# its own, where the window is 640 by 480 at the top-left corner.
XPROPIO=""
if command -v Xvfb >/dev/null; then
    F="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$F" 2>/dev/null &
    XPROPIO=$!
    trap 'kill $XPROPIO 2>/dev/null' EXIT
    for _ in $(seq 100); do [ -s "$F" ] && break; sleep 0.1; done
    [ -s "$F" ] && export DISPLAY=":$(head -n1 "$F")"
    rm -f "$F"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

# With no option the window opens, 640 by 480, and its close button ends the program with 0.
for palabras in "" "-s0" "-s49999999999"; do
    (cd "$D" && exec "$TARVICO" $palabras >/dev/null 2>&1) &
    PID=$!
    W="$(espera_ventana Tarvico 10)"
    comprueba "the window opens ($palabras)" [ -n "$W" ]
    if [ -n "$W" ]; then
        sleep 0.5
        TAM="$(xwininfo -id "$W" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
        comprueba "the window is 640x480 ($palabras)" [ "$TAM" = "640x480" ]
        comprueba "the window's class is the program's, as the desktop entry says ($palabras)" \
            [ "$(xprop -id "$W" WM_CLASS)" = "WM_CLASS(STRING) = \"tarvico\", \"$CLASE\"" ]
        "$CIERRA" Tarvico
    fi
    espera_fin "$PID" 10
    comprueba "the close button ends with 0 ($palabras)" [ "$ESTADO" -eq 0 ]
done

# With sound on and no sound device the game plays silently and the terminal stays quiet; the
# sound library's own messages come through only when TARVICO_DEPURA asks for them.
# A home of its own whose default sound device is a card that does not exist, whatever this
# machine has.
SIN_SONIDO="$(mktemp -d)"
printf 'pcm.!default { type hw card ninguna }\nctl.!default { type hw card ninguna }\n' >"$SIN_SONIDO/.asoundrc"
for depura in "" 1; do
    ERRORES="$(mktemp)"
    (cd "$D" && HOME="$SIN_SONIDO" TARVICO_DEPURA="$depura" exec "$TARVICO" >"$ERRORES" 2>&1) &
    PID=$!
    W="$(espera_ventana Tarvico 10)"
    [ -n "$W" ] && sleep 1 && "$CIERRA" Tarvico
    espera_fin "$PID" 10
    comprueba "no sound device: the game still runs and ends with 0 (TARVICO_DEPURA=$depura)" \
        [ -n "$W" -a "$ESTADO" -eq 0 ]
    if [ -z "$depura" ]; then
        comprueba "no sound device: nothing is written on the terminal" [ ! -s "$ERRORES" ]
    else
        comprueba "TARVICO_DEPURA lets the sound library's messages through" grep -q '^ALSA lib ' "$ERRORES"
    fi
    rm -f "$ERRORES"
done

# A tap quicker than a frame still counts: one brings up the menu, one more presses "Salir".
(cd "$D" && exec "$TARVICO" -s0 >/dev/null 2>&1) &
PID=$!
if [ -n "$(espera_ventana Tarvico 10)" ]; then
    sleep 0.5
    xdotool mousemove 320 300 sleep 0.2 click 1 sleep 2 mousemove 272 402 sleep 0.2 click 1
fi
espera_fin "$PID" 10
comprueba "quick taps bring up the menu and leave it with 0" [ "$ESTADO" -eq 0 ]

# A termination from outside leaves as the close button does, on the title and in a match.
for donde in titulo partida; do
    (cd "$D" && exec "$TARVICO" -s0 >/dev/null 2>&1) &
    PID=$!
    if [ -n "$(espera_ventana Tarvico 10)" ]; then
        sleep 0.5
        [ "$donde" = partida ] &&
            xdotool mousemove 320 300 sleep 0.2 click 1 sleep 2 mousemove 272 367 sleep 0.2 click 1 sleep 2
        kill -TERM "$PID"
    fi
    espera_fin "$PID" 10
    comprueba "a termination on the $donde ends with 0" [ "$ESTADO" -eq 0 ]
done

rm -rf "$D" "$VACIA" "$CORTA" "$SIN_SONIDO"
termina
