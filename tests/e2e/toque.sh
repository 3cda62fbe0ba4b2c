#!/usr/bin/env bash
# toque.sh: a tap on a token at factor 2: in a match of four persons started from a record of its
# set-up alone (seed 250), the persons' first eight throws move their only movable token, and at
# the ninth Rojo must choose between two; with the pointer elsewhere, one move of the pointer
# onto a ringed token that clicks at once (as a touch screen, a tablet or a remote desktop
# sends it) moves that token, and the rings go.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia 1920x1080
CARPETA="$(carpeta_con_datos)"
CARPETAS="$CARPETA"
printf 'tarvico-registro 1\nsemilla 250\nmodo individual\ncolores humano humano humano humano\n' \
    >"$CARPETA/puesta.txt"

# A look at the window halved (factor 2 from its corner), retried for up to 20 s.
ve2() {
    local nombre="$1"
    shift
    VENTANA="ventana:id:$W" ve "$nombre" -t 20 -p -k 2:0:0 "$@"
}

arranca "$TARVICO" -s0 -rpuesta.txt
ve2 "the match of seed 250 is laid out" partida:250:250
comprueba "its first colour is Rojo, who throws a 5" [ "$(dato turno)" = 2 -a "$(dato tirada)" = 5 ]

# Each throw a click on the panel once its colour is asked to throw, seen stopped on its face;
# the token that alone can move glides on by itself.
for t in 2:5 3:3 0:5 1:3 2:4 3:5 0:2 1:3 2:2; do
    c="${t%%:*}" f="${t##*:}"
    ve2 "colour $c is asked to throw" tira:"$c"
    clic 1260 600
    ve2 "colour $c's die stops on $f" -q 100 cara:"$c":"$f"
done
ROJO=10 # Rojo's token picture
# Rojo's token 1 on its exit square (360, 180) and token 0 at (276, 168) may each move by 2
apunta 1200 900
ve2 "Rojo is asked to choose between two ringed tokens" anillos:2 objeto:$ROJO:360:180
xdotool mousemove --window "$W" $((2 * 372)) $((2 * 192)) click 1
apunta 1200 900
ve2 "the tap on token 1 moves it two squares on, and the rings go" objeto:$ROJO:312:180 anillos:0

"$CIERRA" Tarvico
espera_fin "$PID" 10
comprueba "the close button ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
termina
