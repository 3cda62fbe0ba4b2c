#!/usr/bin/env bash
# teclado.sh: a match set up, played to its victory screen and left with the keys alone, in the
# real window, with the build of the program whose frames pass at once: no click, and the
# pointer never moves. A key held down counts once.
# Arguments: the program, its data file, the close tool, the screen checker, the quick program.
DATOS="$2" CIERRA="$3" MIRA="$4" RAPIDO="$5"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia

H=30 O=33 IND=34 # labels: person, computer, single mode

# The checks of the labels of buttons 1 to 5 (the focus may be drawn round any picture), but
# under the pointer, which the title draws where the mouse rests.
rotulos_con() {
    local v="-p" k=0 r
    for r in "$@"; do
        v="$v objeto:$r:294:$((184 + 35 * k))"
        k=$((k + 1))
    done
    echo $v
}

# Taps each key given, a tenth of a second apart, as a person types.
tecla() {
    local k
    for k in "$@"; do
        xdotool key --window "$W" "$k"
        sleep 0.1
    done
}

arranca "$RAPIDO" -s0
xdotool windowfocus --sync "$W" 2>/dev/null
tecla space
ve "Space on the title brings the menu up" -t 10 letras:200:40:0 $(rotulos_con $H $H $H $H $IND)
tecla Return
tecla Return
ve "Enter shows the focus, Enter again gives colour 0 to the computer" -t 3 \
    $(rotulos_con $O $H $H $H $IND)
xdotool keydown Down
sleep 0.8
xdotool keyup Down
sleep 0.1
tecla Return
ve "Down held counts once: Enter gives colour 1 to the computer" -t 3 \
    $(rotulos_con $O $O $H $H $IND)
tecla Down
tecla Return
ve "colour 2 to the computer; colour 3 stays a person's" -t 3 $(rotulos_con $O $O $O $H $IND)
tecla Down Down Down
tecla Return

# colour 3 plays with Enter (a throw, or the first candidate shown) and Tab (the next one), the
# screen looked at after every key so that no key is pressed on the victory screen
visto=1
for _ in $(seq 3000); do
    for k in Return Tab Return; do
        xdotool key --window "$W" $k
        if "$MIRA" "$DATOS" ventana:Tarvico victoria:0 >/dev/null 2>&1; then
            visto=0
            break 2
        fi
    done
done
comprueba "the match is played to its victory screen with the keys alone" [ "$visto" -eq 0 ]
ve "the victory screen waits" -t 2 victoria:0
tecla Return
ve "Enter on the victory screen returns to the title" -t 10 letras:200:180:0
tecla space
ve "Space brings the menu up again with its settings kept" -t 10 letras:200:40:0 \
    $(rotulos_con $O $O $O $H $IND)
tecla Down
tecla Return
acaba_rapido "Down and Enter on the exit button end the program with status 0" 15
