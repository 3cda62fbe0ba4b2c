#!/usr/bin/env bash
# menu.sh: the title screen and its menu in the real window: the word and the flying tokens, the
# slide, the seven buttons, the colour and team switches, and the exit button.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia

H=30 O=33 IND=34 PAR=29 # labels: person, computer, single mode, teams

arranca "$TARVICO" -s0
apunta 600 450
ve "the title word bobs in the middle over flying tokens" -t 10 -q 300 $(palabra 180 10) ovnis:5
sleep 1
ve "with no click the word stays in the middle" -t 3 -q 300 $(palabra 180 3) ovnis:5

clic 320 300
apunta 560 440
ve "a click slides the word up and shows the seven buttons" -t 10 \
    $(palabra 40 10) ovnis:3 $(menu_con $H $H $H $H $IND) puntero:560:440
apunta 450 150
ve "the title draws its own pointer where the mouse is" -t 3 puntero:450:150

for k in 1 2 3 4; do boton $k; done
apunta 560 440
ve "buttons 1 to 4 give the colours to the computer" -t 3 $(menu_con $O $O $O $O $IND)
boton 1
apunta 560 440
ve "button 1 again gives colour 0 back to a person" -t 3 $(menu_con $H $O $O $O $IND)
boton 5
apunta 560 440
ve "button 5 turns team mode on and colour 2 follows colour 0" -t 3 $(menu_con $H $O $H $O $PAR)
boton 2
apunta 560 440
ve "in teams button 2 switches colours 1 and 3 together" -t 3 $(menu_con $H $H $H $H $PAR)
boton 5
apunta 560 440
ve "button 5 again turns team mode off" -t 3 $(menu_con $H $H $H $H $IND)

clic 300 192
clic 284 192
clic 272 204
apunta 560 440
ve "a press on a label or on the edge of a box does nothing" -t 3 $(menu_con $H $H $H $H $IND)

boton 7
espera_fin "$PID" 15
comprueba "button 7 ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
termina
