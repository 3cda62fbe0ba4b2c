#!/usr/bin/env bash
# escala.sh: the picture enlarged: the window's size on a 1920 by 1080, an 800 by 600 and a 1366
# by 768 screen, -z3 lowered to the factor that fits, -f and F11 or Alt+Enter to the full screen
# and back; at factor 2 the window halved shows what factor 1 shows (the menu, the board, the
# panel), and clicks at the window's own coordinates press the buttons, throw the die and quit;
# with -z2 on the full screen the picture is centred and clicks within its borders land on the
# buttons; a window resized shows the picture fitted and centred, its buttons answering there;
# without -z the full screen is filled from top to bottom, and at 2.25 the middle of every block
# is the pixel at factor 1; a tap that moves the pointer and clicks at once presses the button
# where it lands; the display ended under the game ends it with one line and status 1.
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
# picture at factor 2 (at BX, BY in the window: its borders on the full screen) taken live from
# the window, every other pixel of every other row; the library's pointer is left out.
BX=0 BY=0
ve_mitad() {
    local nombre="$1" g="$CAPTURAS/mitad.ppm"
    shift
    if MIRADO="$("$MIRA" "$DATOS" "ventana:id:$W" -t 10 -p -k "2:$BX:$BY" -g "$g" "$@")"; then
        rm -f "$g"
        comprueba "$nombre" true
    else
        echo "$MIRADO"
        echo "capture kept in $g"
        comprueba "$nombre" false
    fi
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
arranca "$TARVICO" -f -z2 -s0
comprueba "-f starts on the whole screen" espera_tamano 1920x1080
# -z2 keeps the picture at factor 2 in the middle, black borders of 320 and 60 round it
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

# ---------------------------------------------------------------- a window of any size
# The window resized shows the picture at the largest 4:3 size that fits, centred: 1500 by 960
# holds it at factor 2, 110 pixels from the left; clicks land on the buttons there.
arranca "$TARVICO" -s0
espera_tamano 1280x960
xdotool windowsize "$W" 1500 960
comprueba "the window takes the size it is given" espera_tamano 1500x960
sleep 0.5
BX=110 BY=0
clic $((BX + 640)) 600
apunta $((BX + 1240)) 940
ve_mitad "the window resized shows the picture fitted and centred" $(palabra 40 10) $(menu_con $H $H $H $H $IND)
clic $((BX + 544)) $((2 * 227))
apunta $((BX + 1240)) 940
ve_mitad "clicks in the window resized land on the buttons" $(menu_con $H $O $H $H $IND)
BX=0
cierra "resized"

# The full screen is filled from top to bottom: the picture 1440 by 1080, 240 black columns on
# each side; reduced to 640 by 480, one pixel in the middle of each block, it is the picture at
# factor 1 (the board of a match as it starts, the pointer off it).
negro() { # the mean of the rectangle WxH+X+Y of capture $1 is black
    [ "$(convert "$1" -crop "$2" +repage -format '%[fx:int(255*maxima)]' info:)" = 0 ]
}
tablero_de() { # the board of capture $1 (the picture WxH+X+Y in it) at 640 by 480, into $2
    convert "$1" -crop "$3" +repage -sample '640x480!' -crop 480x480+0+0 +repage "$2"
}
arranca "$TARVICO" -f -s0
comprueba "-f without -z fills the screen" espera_tamano 1920x1080
clic $((240 + 720)) 900
sleep 2
clic $((240 + 612)) 826 # play, at 2.25 times its place
apunta $((240 + 1350)) 1000
sleep 3
import -window root "$CAPTURAS/completa.png"
comprueba "the borders of the full screen are black" negro "$CAPTURAS/completa.png" 240x1080+0+0
comprueba "the right border too" negro "$CAPTURAS/completa.png" 240x1080+1680+0
comprueba "the picture fills the height" [ "$(convert "$CAPTURAS/completa.png" -crop 1440x1080+240+0 +repage -format '%[fx:int(255*maxima)]' info:)" -gt 0 ]
tablero_de "$CAPTURAS/completa.png" "$CAPTURAS/tablero_225.png" 1440x1080+240+0
cierra "full screen filled"
arranca "$TARVICO" -z1 -s0
clic 320 300
sleep 2
clic 272 367
apunta 600 450
sleep 3
import -window "$W" "$CAPTURAS/uno.png"
tablero_de "$CAPTURAS/uno.png" "$CAPTURAS/tablero_1.png" 640x480+0+0
# the cross of the board (the tokens at home are placed at random)
cruz() {
    local a r=0
    for zona in 480x140+0+170 140x480+170+0; do
        convert "$CAPTURAS/tablero_225.png" -crop $zona +repage "$CAPTURAS/a.png"
        convert "$CAPTURAS/tablero_1.png" -crop $zona +repage "$CAPTURAS/b.png"
        a="$(compare -metric AE -fuzz 4% "$CAPTURAS/a.png" "$CAPTURAS/b.png" null: 2>&1)"
        r=$((r + ${a%% *}))
    done
    rm -f "$CAPTURAS/a.png" "$CAPTURAS/b.png"
    echo $r
}
DIFIEREN="$(cruz)"
comprueba "at 2.25 the middle of every block is the pixel at factor 1 ($DIFIEREN differ)" [ "$DIFIEREN" = 0 ]
[ "$DIFIEREN" = 0 ] && rm -f "$CAPTURAS"/completa.png "$CAPTURAS"/uno.png "$CAPTURAS"/tablero_*.png
cierra "factor 1"

# ---------------------------------------------------------------- a small screen
otra_pantalla() {
    kill "$XPID" 2>/dev/null
    wait "$XPID" 2>/dev/null
    pantalla_propia "$1"
}
otra_pantalla 800x600
arranca "$TARVICO" -s0
comprueba "on 800 by 600 the window is 640 by 480" espera_tamano 640x480
# a tap (the pointer moved and the button pressed and let go at once) acts where it is made
clic 320 300
sleep 2
for k in 1 2 3 4 5; do
    xdotool mousemove --window "$W" 272 $((192 + 35 * (k - 1))) click 1
    sleep 0.5
done
PAR=29
apunta 560 440
ve "a tap on each button presses that button" $(menu_con $O $O $O $O $PAR)
cierra "800 by 600"

# ---------------------------------------------------------------- a laptop's screen
otra_pantalla 1366x768
arranca "$TARVICO" -s0
comprueba "on 1366 by 768 the window is 921 by 691" espera_tamano 921x691
cierra "1366 by 768"

# ---------------------------------------------------------------- the desktop going away
arranca "$TARVICO" -s0
sleep 1
kill "$XPID"
espera_fin "$PID" 10
comprueba "the display gone, the program ends with status 1" [ "$ESTADO" -eq 1 ]
SALIDA="$(cat "${CARPETAS##* }/salida.txt")"
comprueba "it says so in one line, with no abort ($SALIDA)" \
    [ "$SALIDA" = "Error: Se ha perdido la conexión con el escritorio..." ]
PID=""
XPID=""
termina
