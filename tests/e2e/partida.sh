#!/usr/bin/env bash
# partida.sh: a match of persons in the real window: the board laid out with the sixteen tokens
# at their start places, the quit button and the first colour's panel; the line above the log
# says whose throw it is; a person's throw rolls the die and leaves the thrown face; the quit
# button asks, and its Abandonar returns to the title; the window's close button ends the
# program in a match.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia

# a match of four persons; T0 is the clock second before the click on the play button
arranca "$TARVICO" -s0
clic 320 300
ve "the menu comes up" -t 10 -q 300 $(palabra 40 10)
T0=$(date +%s)
boton 6
apunta 630 300
ve "the board shows the tokens at their start places, the quit button and the panel" \
    -t 10 -p partida:$((T0 - 1)):$((T0 + 30))
COLOR="$(dato turno)" CARA="$(dato tirada)"
if [ -n "$COLOR" ]; then
    sleep 0.5
    ve "nothing moves before the person throws" -p partida:"$(dato hora)":"$(dato hora)"
    ve "the line above the log says the person's colour throws" -t 5 tira:"$COLOR"
    clic 630 300
    ve "a click rolls the die and it stops on the face thrown" -t 10 -q 100 -p \
        rueda:"$COLOR" cara:"$COLOR":"$CARA"
fi

sleep 3 # the token moved and the next throw is awaited
titulo_de_nuevo
clic 620 460
ve "the quit button asks first" -t 5 -p marco:128:156:224:168
clic 291 248
apunta 600 450
ve "its Abandonar returns to the title, its word in the middle" -t 10 -q 300 $(palabra 180 10) ovnis:5
sleep 1
ve "the title waits for a click again" -t 3 -q 300 $(palabra 180 3)

# the window's close button in a match, while a person is asked to throw
clic 320 300
ve "the menu comes up again" -t 10 -q 300 $(palabra 40 10)
T0=$(date +%s)
boton 6
apunta 630 300
ve "a second match is laid out afresh" -t 10 -p partida:$((T0 - 1)):$((T0 + 30))
"$CIERRA" Tarvico
espera_fin "$PID" 10
comprueba "the close button in a match ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
termina
