#!/usr/bin/env bash
# experto.sh: the strong player in the real window: with -e a colour's button goes round Humano,
# Ordenador and Experto, its label drawn like the others; a match of one Experto against three
# computers, the fast key held, reaches its victory screen with the log drawn in its column, and
# a click returns to the title with the menu as it was.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia

H=30 O=33 E=52 IND=34
arranca "$TARVICO" -e -s0
clic 320 300
apunta 560 440
ve "the menu comes up" -t 10 letras:200:40:0 $(menu_con $H $H $H $H $IND)
boton 1
apunta 560 440
ve "a click gives colour 0 to the computer" -t 3 $(menu_con $O $H $H $H $IND)
boton 1
apunta 560 440
ve "a second click gives it to the Experto, its label drawn like the others" -t 3 \
    $(menu_con $E $H $H $H $IND)
boton 1
apunta 560 440
ve "a third click gives it back to a person" -t 3 $(menu_con $H $H $H $H $IND)
for k in 1 1 2 3 4; do boton $k; done
apunta 560 440
ve "colour 0 the Experto's, the others the computer's" -t 3 $(menu_con $E $O $O $O $IND)

boton 6
apunta 600 450
xdotool windowfocus --sync "$W" 2>/dev/null
xdotool keydown f
ve "the match's log is drawn in its column" -t 60 cronica:200
ve "the match reaches its victory screen with the fast key held" -t 900 victoria:0
xdotool keyup f
sleep 0.5
clic 600 450
ve "a click on the victory screen returns to the title" -t 10 letras:200:180:0
clic 320 300
apunta 560 440
ve "the menu keeps the Experto after the match" -t 10 letras:200:40:0 $(menu_con $E $O $O $O $IND)

"$CIERRA" Tarvico
espera_fin "$PID" 10
comprueba "the close button ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
termina
