#!/usr/bin/env bash
# registro.sh: match records in the real window. Broken records are refused with one line and
# status 1, writing nothing. A match played by clicks (and Enter for the choices) with -g, with
# the quick program, is closed halfway by the window's close button; -r of its record, with -g of
# the same file, catches up to the very board that was left, and the match is finished by clicks:
# its record goes on from the one left and ends with the victory.
# Arguments: the program, its data file, the close tool, the screen checker, the quick program.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4" RAPIDO="$5"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia
CARPETA="$(carpeta_con_datos)"
CARPETAS="$CARPETA"

# ---------------------------------------------------------------- broken records

# Runs the program in CARPETA with the words given: SALIDA and ESTADO.
corre() {
    SALIDA="$(cd "$CARPETA" && timeout 20 "$TARVICO" "$@" 2>/dev/null)"
    ESTADO=$?
}
printf 'tarvico-registro 3\n' >"$CARPETA/otra.txt"
printf 'tarvico-registro 1\nsemilla 5\nmodo individual\ncolores humano humano humano humano\n0 4 4' >"$CARPETA/cortado.txt"
for caso in "otra.txt|linea 1: version 3 desconocida (esta es la 2)" \
    "cortado.txt|linea 5: linea cortada" "no-esta.txt|no se puede leer"; do
    f="${caso%%|*}" linea="${caso#*|}"
    corre -s0 "-r$f" -gnueva.txt
    comprueba "-r of $f ends with status 1" [ "$ESTADO" -eq 1 ]
    comprueba "-r of $f prints one line naming the file and the line" [ "$SALIDA" = "Error: $f: $linea" ]
    comprueba "-r of $f writes nothing" [ ! -e "$CARPETA/nueva.txt" ]
done
corre -s0 -r -gnueva.txt
comprueba "-r without a file prints the usage" [ "$ESTADO" -eq 1 -a "${SALIDA%%$'\n'*}" = "Formato: Tarvico [-s(0..4) [-m(0..4)] ]" ]

# ---------------------------------------------------------------- a match left and carried on

REG="$CARPETA/partida.txt"
# One action of the person on turn: a click throws, Enter twice picks the first token offered.
# A press is shown held for up to 0.2 s, and a press at a choice takes it from the keys, so the
# keys wait until the click has gone.
actua() {
    case "$1" in
    clic) xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.25 ;;
    *) xdotool key --window "$W" Return; sleep 0.12 ;;
    esac
}
turnos() {
    grep -c '^[0-3][1-6]' "$REG" 2>/dev/null || echo 0
}

arranca "$RAPIDO" -s0 -gpartida.txt
clic 320 300
ve "the menu comes up" -t 10 letras:200:40:0
boton 2
boton 4
boton 6
apunta 630 300
ve "the match is laid out" -t 10 objeto:36:605:445
for _ in $(seq 400); do
    [ "$(turnos)" -ge 120 ] && break
    for a in clic enter enter; do actua $a; done
done
comprueba "the record grows turn by turn as the match is played" [ "$(turnos)" -ge 120 ]
# left at a person's throw, where no ring pulses round the tokens that may move
en_tirada() {
    for c in 0 1 2 3; do
        "$MIRA" "$DATOS" ventana:Tarvico tira:$c >/dev/null 2>&1 && return 0
    done
    return 1
}
for _ in $(seq 12); do
    en_tirada && break
    actua enter
done
apunta 630 320 # a choice being made with the keys is left for the pointer: no marker shows
sleep 1
"$MIRA" "$DATOS" ventana:Tarvico -g "$CARPETA/antes.ppm" objeto:36:605:445 >/dev/null
ve "the board stands still while the person is awaited" -t 5 -q 500 -p tablero:"$CARPETA/antes.ppm"
"$CIERRA" Tarvico
espera_fin "$PID" 10
comprueba "the close button ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
comprueba "the record says the window was closed" grep -q '^fin cerrada [0-9a-f]\{8\}$' "$REG"
cp "$REG" "$CARPETA/dejada.txt"

arranca "$RAPIDO" -s0 -rpartida.txt -gpartida.txt
apunta 630 320
ve "-r catches up to the board that was left" -t 30 -q 500 -p tablero:"$CARPETA/antes.ppm"
for _ in $(seq 1500); do
    grep -q '^fin gana' "$REG" && break
    for a in clic enter enter; do
        actua $a
        grep -q '^fin gana' "$REG" && break
    done
done
comprueba "the match carried on live is finished by clicks" grep -q '^fin gana [0-3] [0-9a-f]\{8\}$' "$REG"
ve "its victory screen shows" -t 10 victoria:0
# the record left, but for its end and its last turn (which goes on), begins the new one
comun="$(grep -v '^fin' "$CARPETA/dejada.txt" | sed '$d')"
comprueba "the record goes on from the one left" [ "$(head -c ${#comun} "$REG")" = "$comun" ]
clic 600 450
ve "a click on the victory screen leaves to the title" -t 10 letras:200:180:0
"$CIERRA" Tarvico
acaba_rapido "the close button ends the program with status 0" 10
