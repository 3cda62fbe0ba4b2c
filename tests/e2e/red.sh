#!/usr/bin/env bash
# red.sh: a match across two machines in the real program: a host and a joined machine, two
# windows side by side on one display, talking over 127.0.0.1. The host shows the words to join
# it on its title and prints them; the joined machine opens on the host's menu as the host sets
# it, labelled as it sees it (its own persons Humano, the host's Anfitrión); a click in the joined
# machine's window throws, and both windows roll the die to the face the host deals; the host's quit
# button ends the match on both; the host gone, the joined machine says so. The joined machine
# stopped a few seconds in the match, the host's log says that it awaits it, then that it
# answers. Before that, the refusals, each naming the host and port: no host, a wrong code, a
# malformed word.
# No router is asked for a port: the host runs with TARVICO_SIN_ROUTER.
# Arguments: the program, its data file, the close tool, the screen checker.
TARVICO="$(readlink -f "$1")" DATOS="$2" CIERRA="$3" MIRA="$4"
. "$(dirname "$0")/comun.sh"
. "$(dirname "$0")/ventana.sh"
pantalla_propia 1400x600
PH="" PU=""
trap '[ -n "$PH" ] && kill "$PH" 2>/dev/null; [ -n "$PU" ] && kill "$PU" 2>/dev/null; limpia' EXIT
PUERTO=$((20000 + $$ % 20000))
export TARVICO_SIN_ROUTER=1
NO_LLEGA="Error: No se ha podido conectar con el anfitrión 127.0.0.1 (puerto $PUERTO)..."

# A program of this test's own run to its end: its output in SALIDA, its status in ESTADO, what
# it wrote on standard error in ERRORES.
corre() {
    local d
    d="$(carpeta_con_datos)"
    CARPETAS="$CARPETAS $d"
    SALIDA="$(cd "$d" && timeout 20 "$TARVICO" "$@" 2>"$d/errores.txt")"
    ESTADO=$?
    ERRORES="$(cat "$d/errores.txt")"
}

corre -s0 -u127.0.0.1:$PUERTO/4821
comprueba "no host: one line, status 1" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$NO_LLEGA" ]
comprueba "no host: the line on standard error too" [ "$ERRORES" = "$NO_LLEGA" ]
corre -s0 -u127.0.0.1:0/4821
comprueba "a malformed port prints the usage" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$USO" ]
corre -a -a
comprueba "two network words print the usage" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$USO" ]

# the host, its code on standard output
CARPETA="$(carpeta_con_datos)"
CARPETAS="$CARPETAS $CARPETA"
arranca "$TARVICO" -s0 -a$PUERTO
WH="$W" PH="$PID" DH="$CARPETA"
CODIGO=""
for _ in $(seq 50); do
    CODIGO="$(grep -o '[0-9]\{6\}' "$DH/salida.txt" | head -n1)"
    [ -n "$CODIGO" ] && break
    sleep 0.1
done
comprueba "the host prints its code" [ -n "$CODIGO" ]
corre -s0 -u127.0.0.1:$PUERTO/000000
comprueba "a wrong code is refused: one line, status 1" \
    [ "$ESTADO" -eq 1 -a "$SALIDA" = "Error: El anfitrión 127.0.0.1 (puerto $PUERTO) no acepta ese código..." ]
# the words to join, one line for each of the host's addresses, printed and on its title
mapfile -t PALABRAS < <(sed -n 's/^Para unirse: //p' "$DH/salida.txt")
comprueba "the host prints the words to join it" [ "${#PALABRAS[@]}" -ge 1 ]
comprueba "with its port and code" [ -n "$(printf '%s\n' "${PALABRAS[@]}" | grep -x "tarvico -u[0-9.]*:$PUERTO/$CODIGO")" ]

# the joined machine: its window is the other one of that name
CARPETA="$(carpeta_con_datos)"
CARPETAS="$CARPETAS $CARPETA"
DU="$CARPETA"
(cd "$DU" && exec "$TARVICO" -s0 -u127.0.0.1:$PUERTO/$CODIGO >"$DU/salida.txt" 2>&1) &
PU=$!
WU=""
for _ in $(seq 100); do
    WU="$(xdotool search --name '^Tarvico$' 2>/dev/null | grep -vx "$WH" | head -n1)"
    [ -n "$WU" ] && break
    sleep 0.1
done
comprueba "the joined machine's window opens" [ -n "$WU" ]
[ -n "$WU" ] || { cat "$DU/salida.txt"; kill "$PU"; termina; exit 1; }
# each window moved once it has taken its size
for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$WU" | awk '/Geometry/{print $2}')" = 640x480 ] && break
    sleep 0.1
done
sleep 0.3
xdotool windowmove "$WH" 0 0 windowmove "$WU" 700 0
sleep 0.3

# both menus: the host's after a click, the joined machine's at once, the host's persons
# Anfitrión there; the host gives three colours to the joined machine (Humano, Ordenador,
# Remoto 1), then the fourth
W="$WH" VENTANA="ventana:id:$WH"
Y=$((404 - 18 * ${#PALABRAS[@]} + 18))
ve "the host's title shows the words to join it" -t 10 -q 300 texto:12:$Y:"${PALABRAS[0]}" \
    texto:12:$((404 - 18 * ${#PALABRAS[@]})):"Para unirse desde otra máquina:"
clic 320 300
ve "the host's menu comes up" -t 10 -q 300 $(palabra 40 10)
W="$WU" VENTANA="ventana:id:$WU"
ve "the joined machine's menu is up at once, every colour the host's" -t 10 -q 300 $(palabra 40 10) \
    $(menu_con 51 51 51 51 34)
W="$WH" VENTANA="ventana:id:$WH"
for k in 1 2 3; do
    boton $k
    boton $k
done
apunta 600 450
ve "the host's menu gives three colours to Remoto 1" -t 5 -q 300 $(menu_con 47 47 47 30 34)
W="$WU" VENTANA="ventana:id:$WU"
ve "the joined machine calls them Humano, the fourth Anfitrión" -t 5 -q 300 $(menu_con 30 30 30 51 34)
W="$WH" VENTANA="ventana:id:$WH"
boton 4
boton 4
apunta 600 450
ve "the host's menu gives the four colours to Remoto 1" -t 5 -q 300 $(menu_con 47 47 47 47 34)
W="$WU" VENTANA="ventana:id:$WU"
ve "the joined machine's menu follows the host's" -t 5 -q 300 $(menu_con 30 30 30 30 34)

# the match: the joined machine's click throws on both machines
W="$WH" VENTANA="ventana:id:$WH"
T0=$(date +%s)
boton 6
apunta 630 300
ve "the host lays the match out" -t 10 -p partida:$((T0 - 1)):$((T0 + 30))
COLOR="$(dato turno)" CARA="$(dato tirada)"
W="$WU" VENTANA="ventana:id:$WU"
# the host deals: the joined machine's tokens at home stand where its own clock put them, its
# first colour and every face are the host's
ve "the joined machine lays out the match with the host's first colour" -t 10 -p \
    partida:$((T0 - 1)):$((T0 + 30)):${COLOR:-0}
if [ -n "$COLOR" ]; then
    clic 630 300
    # the joined machine watched at the same time as the host: its die may stop sooner, and its
    # turn pass on, while the host's still rolls
    "$MIRA" "$DATOS" "ventana:id:$WU" -t 10 -q 50 cara:"$COLOR":"$CARA" >/dev/null &
    PJ=$!
    VENTANA="ventana:id:$WH"
    ve "a click in the joined machine's window rolls the host's die to the face thrown" -t 10 -q 100 -p \
        rueda:"$COLOR" cara:"$COLOR":"$CARA"
    wait "$PJ"
    comprueba "and the joined machine's die shows the face the host dealt" [ $? -eq 0 ]
    VENTANA="ventana:id:$WU"
fi
sleep 2

# the joined machine stopped while the match waits for its person: the host's log says that it
# is awaited, and once it goes on, that it answers again
if [ -n "$COLOR" ]; then
    W="$WH" VENTANA="ventana:id:$WH"
    kill -STOP "$PU"
    ve "the joined machine stopped, the host's log awaits it" -t 20 -q 300 -p "nota:Esperando a Remoto 1"
    kill -CONT "$PU"
    ve "the joined machine going on, the host's log says it answers again" -t 20 -q 300 -p \
        "nota:Remoto 1 responde de nuevo"
fi

# the host's quit button asks while the match goes on, and its Abandonar ends the match on both
W="$WH" VENTANA="ventana:id:$WH"
titulo_de_nuevo
clic 620 460
ve "the host's quit button shows the panel" -t 5 -p marco:128:156:224:168
clic 291 248
apunta 600 450
ve "the panel's Abandonar returns the host to the title" -t 10 -q 300 $(palabra 180 10)
W="$WU" VENTANA="ventana:id:$WU"
ve "and the joined machine to its menu, the host's still" -t 10 -q 300 $(palabra 40 10) $(menu_con 30 30 30 30 34)

# the host gone: the joined machine says so within 10 seconds
kill -KILL "$PH"
wait "$PH" 2>/dev/null
PH=""
PERDIDO=""
for _ in $(seq 100); do
    grep -q "^Se ha perdido la conexión con el anfitrión$" "$DU/salida.txt" && PERDIDO=1 && break
    sleep 0.1
done
comprueba "the host killed, the joined machine reports it within 10 s" [ -n "$PERDIDO" ]
[ -n "$PERDIDO" ] || cat "$DU/salida.txt"
PID="$PU"
"$CIERRA" Tarvico
espera_fin "$PU" 10
PU=""
comprueba "the joined machine, alone, still closes with status 0" [ "$ESTADO" -eq 0 ]
PID=""
termina
