#!/usr/bin/env bash
# partida_rapida.sh: whole matches of the computer in the real window, with a build of the
# program whose frames pass at once: every colour for itself and then teams, each to its victory
# screen, from which a click returns to the title; the match's log is drawn in its column and
# changes as lines are added; the victory screen names the winners; the invariants hold after
# every action.
# Arguments: the program, its data file, the close tool, the screen checker, the quick program.
DATOS="$2" CIERRA="$3" MIRA="$4" RAPIDO="$5"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia

arranca "$RAPIDO" -s0
clic 320 300
ve "the menu comes up" -t 10 letras:200:40:0
for k in 1 2 3 4; do boton $k; done
apunta 560 440
ve "every colour is the computer's" -t 3 $(menu_con 33 33 33 33 34)

for modo in 0 1; do
    if [ "$modo" -eq 1 ]; then
        boton 5
        ve "team mode is on" -t 3 objeto:29:294:324
    fi
    boton 6
    apunta 600 450
    ve "the match's log is drawn in its column (mode $modo)" -t 60 cronica:200
    suma="$(dato suma)"
    cambia=0
    for _ in $(seq 100); do
        "$MIRA" "$DATOS" ventana:Tarvico cronica:200 >"$CAPTURAS/cronica.txt" 2>&1 || break
        MIRADO="$(cat "$CAPTURAS/cronica.txt")"
        [ "$(dato suma)" != "$suma" ] && { cambia=1; break; }
        sleep 0.05
    done
    comprueba "the log's column changes when a line is added, and stays in the column (mode $modo)" [ "$cambia" -eq 1 ]
    ve "an all-computer match in mode $modo reaches its victory screen" -t 120 victoria:$modo
    sleep 0.5
    ve "the victory screen waits for a click (mode $modo)" victoria:$modo
    clic 600 450
    ve "a click on the victory screen returns to the title (mode $modo)" -t 10 letras:200:180:0
    clic 320 300
    apunta 560 440
    ve "the menu keeps its settings after the match (mode $modo)" -t 10 letras:200:40:0 \
        $(menu_con 33 33 33 33 $([ "$modo" -eq 1 ] && echo 29 || echo 34))
done

"$CIERRA" Tarvico
acaba_rapido "the close button ends the program with status 0" 10
