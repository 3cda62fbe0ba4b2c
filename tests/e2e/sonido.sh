#!/usr/bin/env bash
# sonido.sh: what the game plays, caught where a player's speakers would get it: the default
# sound device of a home of its own goes to a WAV file. The title is quiet, a throw and the glide
# that follows are heard, and -s0 (or a music volume of 0) starts no sound at all.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$1" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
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

# The sound from byte $1 to byte $2, frame by frame, against silence: the value of the file's
# first sample, written while the title was quiet (the device may take unsigned samples under
# a header that says signed, so silence need not be 0). Prints the frames that hold sound, and
# the sounds that start after a pause of 200 silent frames within the stretch (one cut at its
# start does not count).
escucha() {
    local silencio
    silencio=$(od -An -v -t u2 -j 44 -N 2 "$WAV" | tr -d ' ')
    tail -c +$((45 + $1)) "$WAV" | head -c $(($2 - $1)) | od -An -v -t u2 -w"$MARCO" |
        awk -v s="$silencio" '
            { suena = 0; for (i = 1; i <= NF; i++) if ($i != s) suena = 1 }
            suena { n++; if (pausa >= 200) m++; pausa = 0 }
            !suena { pausa++ }
            END { print n + 0, m + 0 }'
}

# Sound on (no option): the file fills from the start.
casa_con_wav
HOME="$CASA" arranca "$TARVICO"
for _ in $(seq 50); do [ "$(stat -c %s "$WAV" 2>/dev/null || echo 0)" -gt 44 ] && break; sleep 0.1; done
comprueba "the game's sound goes to the default device" [ -s "$WAV" ]
MARCO=$(($(cabecera 22 2) * $(cabecera 34 2) / 8))
comprueba "the file holds 16-bit samples" [ "$(cabecera 34 2)" -eq 16 ]
[ "$MARCO" -gt 0 ] || MARCO=4

A=$(escrito)
sleep 1
B=$(escrito)
comprueba "the sound keeps flowing" [ "$B" -gt "$A" ]
read -r SUENA SONIDOS <<<"$(escucha "$A" "$B")"
comprueba "the title is quiet while nobody clicks ($SUENA frames of sound)" [ "$SUENA" -eq 0 ]

clic 320 300
ve "the menu comes up" -t 10 -q 300 $(palabra 40 10)
T0=$(date +%s)
boton 6
apunta 630 300
ve "a match of persons starts" -t 10 -p partida:$((T0 - 1)):$((T0 + 30))
COLOR="$(dato turno)" CARA="$(dato tirada)"
sleep 1.5
A=$(escrito)
sleep 1
B=$(escrito)
read -r SUENA SONIDOS <<<"$(escucha "$A" "$B")"
comprueba "the board is quiet before the throw ($SUENA frames of sound)" [ "$SUENA" -eq 0 ]

# The roll sounds the die at each of its five cycles or more and ends on the thrown face with
# the die's last sound; the glide starts a frame later with its own sound, and its landing
# sound comes after a pause as long as the glide.
clic 630 300
ve "the die rolls and stops" -t 10 -q 50 -p rueda:"$COLOR" cara:"$COLOR":"$CARA"
C=$(escrito)
sleep 3
D=$(escrito)
read -r SUENA SONIDOS <<<"$(escucha "$B" "$C")"
comprueba "the roll is heard (sounds: $SONIDOS)" [ "$SONIDOS" -ge 5 ]
read -r SUENA SONIDOS <<<"$(escucha "$C" "$D")"
comprueba "the glide is heard, its landing after a pause (sounds: $SONIDOS)" [ "$SONIDOS" -ge 1 ]

"$CIERRA" Tarvico
espera_fin "$PID" 10
comprueba "the close button ends the program with status 0" [ "$ESTADO" -eq 0 ]
PID=""
comprueba "the file is a finished WAV" [ "$(cabecera 40 4)" -eq $(($(stat -c %s "$WAV") - 44)) ]

# -s0, and a music volume of 0: the same play starts no sound at all.
for palabras in "-s0" "-s3 -m0"; do
    casa_con_wav
    HOME="$CASA" arranca "$TARVICO" $palabras
    clic 320 300
    ve "the menu comes up ($palabras)" -t 10 -q 300 $(palabra 40 10)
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
