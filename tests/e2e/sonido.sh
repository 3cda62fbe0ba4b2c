#!/usr/bin/env bash
# sonido.sh: what the game plays, caught where a player's speakers would get it: the default
# sound device of a home of its own goes to a WAV file. The title is quiet, a throw and the glide
# that follows are heard, and -s0 (or a music volume of 0) starts no sound at all.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
command -v sox >/dev/null || { echo "no sox: skipped"; exit 77; }
pantalla_propia

# A fresh home whose default sound device writes to $HOME/salida.wav; sets CASA and WAV.
casa_con_wav() {
    CASA="$(mktemp -d)"
    CARPETAS="$CARPETAS $CASA"
    WAV="$CASA/salida.wav"
    cat >"$CASA/.asoundrc" <<EOF
pcm.!default {
    type file
    slave.pcm "null"
    file "$WAV"
    format "wav"
}
EOF
}

# A little-endian number of $2 bytes at byte $1 of the WAV file.
cabecera() {
    od -An -t u"$2" -j "$1" -N "$2" --endian=little "$WAV" | tr -d ' '
}

# Bytes of sound written so far, after the 44 of the header, at a whole frame.
escrito() {
    local n
    n=$(stat -c %s "$WAV" 2>/dev/null || echo 44)
    echo $(((n - 44) / MARCO * MARCO))
}

# The largest step between two samples from byte $1 to byte $2 read as $3 (signed or
# unsigned), on the scale of 1: 0 for silence, even one that holds a constant offset.
paso_mayor() {
    tail -c +$((45 + $1)) "$WAV" | head -c $(($2 - $1)) |
        sox -t raw -r "$TASA" -e "$3" -b "$BITS" -c "$CANALES" - -n stat 2>&1 |
        awk '/Maximum delta/{print $3}'
}

# The variation of the sound from byte $1 to byte $2. The library hands the device unsigned
# samples under a header that says signed, so that silence reads as a constant offset: of the
# two readings the true one is the smaller, since the other jumps across the wrap-around.
variacion() {
    local a b
    a="$(paso_mayor "$1" "$2" signed)"
    b="$(paso_mayor "$1" "$2" unsigned)"
    awk -v a="${a:-0}" -v b="${b:-0}" 'BEGIN{print (a < b ? a : b)}'
}

oido() { awk -v v="$1" 'BEGIN{exit !(v > 0.001)}'; }
quieto() { awk -v v="$1" 'BEGIN{exit !(v == 0)}'; }

# Sound on (no option): the file fills from the start.
casa_con_wav
HOME="$CASA" arranca "$TARVICO"
for _ in $(seq 50); do [ -s "$WAV" ] && break; sleep 0.1; done
comprueba "the game's sound goes to the default device" [ -s "$WAV" ]
CANALES=$(cabecera 22 2) TASA=$(cabecera 24 4) BITS=$(cabecera 34 2)
MARCO=$((CANALES * BITS / 8))
[ "$MARCO" -gt 0 ] || MARCO=4

A=$(escrito)
sleep 1
B=$(escrito)
comprueba "the sound keeps flowing" [ "$B" -gt "$A" ]
V="$(variacion "$A" "$B")"
comprueba "the title is quiet while nobody clicks ($V)" quieto "$V"

clic 320 300
ve "the menu comes up" -t 10 letras:200:40
T0=$(date +%s)
boton 6
apunta 630 300
ve "a match of persons starts" -t 10 -p partida:$((T0 - 1)):$((T0 + 30))
COLOR="$(dato turno)" CARA="$(dato tirada)"
sleep 1.5
A=$(escrito)
sleep 1
B=$(escrito)
V="$(variacion "$A" "$B")"
comprueba "the board is quiet before the throw ($V)" quieto "$V"

# The roll ends on the thrown face, and the token starts to glide a frame later: what is
# written by the time the face has stood for 50 ms is the throw's, what follows the glide's.
clic 630 300
ve "the die rolls and stops" -t 10 -q 50 -p rueda:"$COLOR" cara:"$COLOR":"$CARA"
C=$(escrito)
sleep 3
D=$(escrito)
V="$(variacion "$B" "$C")"
comprueba "the throw is heard ($V)" oido "$V"
V="$(variacion "$C" "$D")"
comprueba "the glide is heard ($V)" oido "$V"

"$CIERRA" Tarvico
espera_fin "$PID" 10
comprueba "the close button ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
comprueba "the file is a finished WAV of $TASA Hz" [ "$(soxi -r "$WAV" 2>/dev/null)" = "$TASA" ]

# -s0, and a music volume of 0: the same play starts no sound at all.
for palabras in "-s0" "-s3 -m0"; do
    casa_con_wav
    HOME="$CASA" arranca "$TARVICO" $palabras
    clic 320 300
    ve "the menu comes up ($palabras)" -t 10 letras:200:40
    boton 1
    boton 1
    boton 6
    apunta 630 300
    sleep 2
    clic 630 300
    sleep 3
    "$CIERRA" Tarvico
    espera_fin "$PID" 10
    comprueba "the program ends with status 0 ($palabras)" [ "$ESTADO" -eq 0 ]
    PID=""
    comprueba "$palabras opens no sound device" [ ! -e "$WAV" ]
done
termina
