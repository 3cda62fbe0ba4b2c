# ventana.sh: what the end-to-end tests that play the game share: a virtual display of their
# own, the game started in it, the player's clicks, and looks at its window with mira.
# Sourced after comun.sh, with MIRA (the screen checker) set as well.

# The game's process, its window, and where failed looks keep their captures.
PID=""
W=""
CAPTURAS="${CAPTURAS:-$PWD/capturas/$(basename "$0" .sh)}"
CARPETAS=""

limpia() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null
    [ -n "$CARPETAS" ] && rm -rf $CARPETAS
}

# Starts a virtual display of this test's own (800 by 600, or the size given as WxH), so that its
# pointer and windows meet no other test's, and points DISPLAY at it.
pantalla_propia() {
    command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
    local f
    f="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${1:-800x600}x24" -nolisten tcp 3>"$f" 2>/dev/null &
    XPID=$!
    trap limpia EXIT
    for _ in $(seq 100); do
        [ -s "$f" ] && break
        sleep 0.1
    done
    [ -s "$f" ] || { echo "the virtual display did not start"; exit 1; }
    export DISPLAY=":$(head -n1 "$f")"
    rm -f "$f"
    # the number is told once the display listens; under load it may answer later
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "the virtual display does not answer"; exit 1; }
    mkdir -p "$CAPTURAS"
}

# Starts program $1 with the words that follow in a fresh folder holding the data file (or in
# $CARPETA when set), and waits for its window: sets PID and W. Without a window the test ends.
arranca() {
    local programa
    programa="$(readlink -f "$1")"
    shift
    local d="${CARPETA:-}"
    if [ -z "$d" ]; then
        d="$(carpeta_con_datos)"
        CARPETAS="$CARPETAS $d"
    fi
    titulo_de_nuevo
    (cd "$d" && exec "$programa" "$@" >"$d/salida.txt" 2>&1) &
    PID=$!
    W="$(espera_ventana Tarvico 20)"
    comprueba "the window opens ($(basename "$programa") $*)" [ -n "$W" ]
    if [ -z "$W" ]; then
        cat "$d/salida.txt"
        termina
        exit 1
    fi
}

# The title is laid out afresh from now on (the program starts, or a match is about to end).
titulo_de_nuevo() {
    T_TITULO=$(date +%s)
}

# The check of the title word resting at height $1, bobbing as in a frame the title can have
# reached by the end of a look of up to $2 seconds (default 10).
palabra() {
    echo "letras:200:$1:$(($(date +%s) - T_TITULO + ${2:-10} + 1))"
}

# Puts the pointer at (x, y) of the window and leaves it there a moment.
apunta() {
    xdotool mousemove --window "$W" "$1" "$2"
    sleep 0.15
}

# A click at (x, y) as a person makes it: the pointer comes to rest, then the left button goes
# down and up, each held for several frames.
clic() {
    apunta "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.15
}

# Clicks menu button k (1 to 7) in the middle of its spinning picture.
boton() {
    clic 272 $((192 + 35 * ($1 - 1)))
}

# A look at the window: the name of the check, then mira's options and checks. The report goes
# to MIRADO; a failed look is printed and its capture kept in CAPTURAS.
ve() {
    local nombre="$1"
    shift
    local g
    g="$CAPTURAS/$(echo "$nombre" | tr -c 'a-zA-Z0-9\n' '_' | cut -c1-60).ppm"
    MIRADO="$("$MIRA" "$DATOS" "${VENTANA:-ventana:Tarvico}" -g "$g" "$@")"
    local r=$?
    if [ $r -eq 0 ]; then
        rm -f "$g"
    else
        echo "$MIRADO"
        echo "capture kept in $g"
    fi
    comprueba "$nombre" [ $r -eq 0 ]
}

# The value after word $1 in mira's last report ("hora 1700000000 turno 2 tirada 5").
dato() {
    echo "$MIRADO" | tr ' ' '\n' | grep -A1 -x "$1" | tail -n1
}

# The checks of the title screen's menu with buttons 1 to 5 labelled by the words given: five
# label objects, then each spinning picture, label and the two fixed labels.
menu_con() {
    local imagenes=(8 11 10 9 31 31 36) rotulos=("$@" 32 35) v="" k
    for k in 0 1 2 3 4 5 6; do
        v="$v giro:${imagenes[$k]}:260:$((180 + 35 * k)) objeto:${rotulos[$k]}:294:$((184 + 35 * k))"
    done
    echo $v
}

# The end of a test of the quick program: it has ended with status 0 within $2 seconds (the
# check named $1), and no invariant broke on its way.
acaba_rapido() {
    espera_fin "$PID" "$2"
    comprueba "$1" [ "$ESTADO" -eq 0 ]
    PID=""
    local roto
    roto="$(grep "broken invariant" $CARPETAS/salida.txt)"
    comprueba "no invariant broke $roto" [ -z "$roto" ]
    termina
}
