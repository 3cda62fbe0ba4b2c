#!/usr/bin/env bash
# escala.sh: the picture enlarged: the window's size on a 1920 by 1080 and an 800 by 600 screen,
# -z3 lowered to the factor that fits, -f and F11 or Alt+Enter to the full screen and back; at
# factor 2 the window halved shows what factor 1 shows (the menu, the board, the panel), and
# clicks at the window's own coordinates press the buttons, throw the die and quit; on the full
# screen the picture is centred and clicks within its borders land on the buttons.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
command -v convert >/dev/null || { echo "no ImageMagick: skipped"; exit 77; }
pantalla_propia 1920x1080

H=30 O=33 IND=34 # labels: person, computer, single mode

# The window's size, as WxH.
tamano() {
    xdotool getwindowgeometry "$W" | awk '/Geometry/{print $2}'
}

# Waits up to 5 s for the window to be $1 in size.
espera_tamano() {
    for _ in $(seq 50); do
        [ "$(tamano)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "window of $(tamano), not $1"
    return 1
}

cierra() {
    "$CIERRA" Tarvico
    espera_fin "$PID" 10
    comprueba "the close button ends the program with status 0 ($1)" [ "$ESTADO" -eq 0 ]
    PID=""
}

# A look at the window halved, with mira's checks, retried for up to 10 s: each capture is the
# picture at factor 2 (at BX, BY in the window: its borders on the full screen) reduced by 2,
# every other pixel of every other row; the library's pointer, where the last apunta put it, is
# left out.
BX=0 BY=0
ve_mitad() {
    local nombre="$1"
    shift
    set -- -c "$(((APX - BX) / 2)):$(((APY - BY) / 2))" "$@"
    local g="$CAPTURAS/mitad.ppm" r=1
    MIRADO="no capture"
    local hasta=$(($(date +%s) + 10))
    while [ "$(date +%s)" -le "$hasta" ]; do
        import -window "$W" ppm:- 2>/dev/null |
            convert ppm:- -crop "1280x960+$BX+$BY" +repage -sample 50% -depth 8 ppm:"$g" 2>/dev/null &&
            MIRADO="$("$MIRA" "$DATOS" "$g" "$@")" && { r=0; break; }
        sleep 0.05
    done
    [ $r -eq 0 ] && rm -f "$g" || { echo "$MIRADO"; echo "capture kept in $g"; }
    comprueba "$nombre" [ $r -eq 0 ]
}

# Where the pointer was put last, at the window's coordinates.
APX=0 APY=0
apunta() {
    APX="$1" APY="$2"
    xdotool mousemove --window "$W" "$1" "$2"
    sleep 0.15
}

# Clicks menu button k (1 to 7) at the window's coordinates at factor 2.
boton2() {
    clic 544 $((2 * (192 + 35 * ($1 - 1))))
}

# ---------------------------------------------------------------- factor 2, by default
arranca "$TARVICO" -s0
comprueba "on 1920 by 1080 the window is 1280 by 960" espera_tamano 1280x960
clic 640 600
apunta 1240 940
ve_mitad "halved, the menu at factor 2 is the menu at factor 1" $(palabra 40 10) $(menu_con $H $H $H $H $IND)
boton2 1
boton2 3
apunta 1240 940
ve_mitad "clicks at the window's coordinates toggle the buttons" $(menu_con $O $H $O $H $IND)
boton2 1
boton2 3
T0=$(date +%s)
boton2 6
apunta 1260 600
ve_mitad "halved, the board, the tokens and the panel at factor 2 are those at factor 1" \
    partida:$((T0 - 1)):$((T0 + 30))
COLOR="$(dato turno)" CARA="$(dato tirada)"
if [ -n "$COLOR" ]; then
    clic 1260 600
    apunta 1260 700
    ve_mitad "a click at the window's coordinates throws the die" cara:"$COLOR":"$CARA"
fi
sleep 3
titulo_de_nuevo
clic 1240 920
ve_mitad "the quit button at the window's coordinates asks first" marco:128:156:224:168
clic 582 496
apunta 1200 900
ve_mitad "and its Abandonar at the window's coordinates returns to the title" $(palabra 180 10)

# ---------------------------------------------------------------- the full screen and back
apunta 640 480
xdotool key F11
comprueba "F11 gives a window the size of the screen" espera_tamano 1920x1080
xdotool key F11
comprueba "F11 again gives the window back" espera_tamano 1280x960
xdotool key alt+Return
comprueba "Alt+Enter gives the full screen too" espera_tamano 1920x1080
cierra "full screen"

arranca "$TARVICO" -s0 -z3
comprueba "-z3 on 1920 by 1080 is lowered to 1280 by 960" espera_tamano 1280x960
cierra "-z3"
arranca "$TARVICO" -s0 -z1
comprueba "-z1 gives 640 by 480" espera_tamano 640x480
cierra "-z1"
arranca "$TARVICO" -f -s0
comprueba "-f starts on the whole screen" espera_tamano 1920x1080
# the picture at factor 2 in the middle, black borders of 320 and 60 round it
BX=320 BY=60
clic $((BX + 640)) $((BY + 600))
apunta $((BX + 1240)) $((BY + 940))
ve_mitad "on the full screen the picture is centred and a click brings the menu up" \
    $(palabra 40 10) $(menu_con $H $H $H $H $IND)
clic $((BX + 544)) $((BY + 384))
apunta $((BX + 1240)) $((BY + 940))
ve_mitad "clicks on the full screen land on the buttons within its borders" $(menu_con $O $H $H $H $IND)
BX=0 BY=0
apunta 960 540
xdotool key F11
comprueba "F11 from -f gives the window" espera_tamano 1280x960
apunta 1240 940
ve_mitad "back in the window the menu keeps its settings and its colours" $(menu_con $O $H $H $H $IND)
cierra "-f"

# ---------------------------------------------------------------- a small screen
kill "$XPID" 2>/dev/null
wait "$XPID" 2>/dev/null
pantalla_propia 800x600
arranca "$TARVICO" -s0
comprueba "on 800 by 600 the window is 640 by 480" espera_tamano 640x480
cierra "800 by 600"
termina
