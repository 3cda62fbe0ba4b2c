#!/usr/bin/env bash
# pausa.sh: the pause in the real window: ESC at a person's throw shows the panel over the board,
# Seguir gives the board back as it was; F1 shows the help; the quit button during a computer's
# turn shows the panel and its Abandonar returns to the title; a person's choice rings the
# tokens that may move, and the rings go once the choice is made.
# Arguments: the program, its data file, the close tool, the screen checker, the quick program.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4" RAPIDO="$5"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia

PANEL=marco:128:156:224:168
AYUDA=marco:16:16:448:448

# a match of four persons: nothing moves before a throw, so the board is the one laid out
arranca "$TARVICO" -s0
clic 320 300
ve "the menu comes up" -t 10 -q 300 $(palabra 40 10)
T0=$(date +%s)
boton 6
apunta 630 300
ve "the match is laid out" -t 10 -p partida:$((T0 - 1)):$((T0 + 30))
xdotool key --window "$W" Escape
ve "ESC at a person's throw shows the panel over the quieter board" -t 5 -p $PANEL velo
xdotool key --window "$W" space
ve "Seguir gives the board back as it was" -t 5 -q 300 -p partida:$((T0 - 1)):$((T0 + 30))
xdotool key --window "$W" F1
ve "F1 shows the help over the board" -t 5 -p $AYUDA velo
xdotool key --window "$W" space
ve "Space turns its page" -t 5 -p $AYUDA velo
xdotool key --window "$W" Escape
ve "ESC leaves it, the board as it was" -t 5 -q 300 -p partida:$((T0 - 1)):$((T0 + 30))
clic 630 300
ve "and the match goes on: a click throws" -t 10 -p rueda:"$(dato turno)"
kill "$PID"
wait "$PID" 2>/dev/null
PID=""

# every colour the computer's: the quit button in the middle of their play
arranca "$TARVICO" -s0
clic 320 300
ve "the menu comes up again" -t 10 -q 300 $(palabra 40 10)
boton 1; boton 2; boton 3; boton 4
boton 6
sleep 3
titulo_de_nuevo
clic 620 460
ve "the quit button during a computer's turn shows the panel" -t 5 -p $PANEL velo
sleep 1
ve "and the match stands still under it" -t 3 -q 500 -p $PANEL velo
clic 291 248
apunta 600 450
ve "Abandonar returns to the title" -t 10 -q 300 $(palabra 180 10)
kill "$PID"
wait "$PID" 2>/dev/null
PID=""

# a person against the computer, with quick frames: Space throws until a choice rings its tokens
arranca "$RAPIDO" -s0
clic 320 300
sleep 1.5
boton 2; boton 3; boton 4
boton 6
apunta 630 300
sleep 1
visto=""
for _ in $(seq 80); do
    xdotool key --window "$W" space
    sleep 0.3
    if "$MIRA" "$DATOS" ventana:Tarvico -p anillos:2 >/dev/null; then
        visto=1
        break
    fi
done
comprueba "a person's choice rings the tokens that may move" [ -n "$visto" ]
if [ -n "$visto" ]; then
    xdotool key --window "$W" space
    sleep 0.2
    xdotool key --window "$W" space
    ve "the rings go once the choice is made" -t 5 anillos:0
fi
termina
