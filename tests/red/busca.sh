#!/usr/bin/env bash
# busca.sh: looking for a host on the local network, in network namespaces over a bridge that
# this test makes and removes: two hosts and a joining machine, each in a namespace of its own,
# their links on one bridge in a fourth. The joining machine finds a host and joins it; of two
# hosts it tries each in turn until one takes its code; with no code of theirs, each says why;
# with no host on that port, it says so within a few seconds. Then each refusal of joining by
# name or address, a line that names the host and port: a name that no one knows, no answer, a
# match already started (by name and found). Skipped (77) where namespaces cannot be made.
# Arguments: the test program tests/red/casa.cpp.
CASA="$(readlink -f "$1")"
N="tvb$$"
PIDS=""
fallos=0 bien=0
limpia() {
    for p in $PIDS; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    for n in u a b p; do ip netns del "$N$n" 2>/dev/null; done
    rm -rf "$TMP"
}
TMP="$(mktemp -d)"
trap limpia EXIT
ip netns add "${N}p" 2>/dev/null || { echo "no network namespaces here: skipped"; exit 77; }
ip netns add "${N}a" && ip netns add "${N}b" && ip netns add "${N}u" || exit 77
ip -n "${N}p" link add br0 type bridge || exit 77
ip -n "${N}p" link set br0 up
i=1
for n in a b u; do
    ip -n "${N}p" link add "v$n" type veth peer name eth0 netns "$N$n" || exit 77
    ip -n "${N}p" link set "v$n" master br0 up
    ip -n "$N$n" addr add "10.77.0.$i/24" brd + dev eth0
    ip -n "$N$n" link set eth0 up
    ip -n "$N$n" link set lo up
    i=$((i + 1))
done

comprueba() {
    local que="$1"
    shift
    if "$@"; then echo "ok: $que"; bien=$((bien + 1)); else echo "FAILED: $que"; fallos=$((fallos + 1)); fi
}

# A host in namespace $1 on port $2 (7777), its output in $TMP/$1; its code in CODIGO.
hospeda() {
    ip netns exec "$N$1" timeout 60 "$CASA" anfitrion "${2:-7777}" 50 $3 >"$TMP/$1" 2>&1 &
    PIDS="$PIDS $!"
    CODIGO=""
    for _ in $(seq 50); do
        CODIGO="$(grep -o '^Código para unirse: [0-9]*' "$TMP/$1" | grep -o '[0-9]*$')"
        [ -n "$CODIGO" ] && break
        sleep 0.1
    done
}

# The joining machine with a code on a port (and a host): its output in SALIDA, its status in ESTADO.
une() {
    SALIDA="$(ip netns exec "${N}u" timeout 30 "$CASA" une "$@" 2>&1)"
    ESTADO=$?
}

hospeda a
CA="$CODIGO"
comprueba "the host prints its code" [ -n "$CA" ]
comprueba "and the words to join it from its network" grep -qx "Para unirse: tarvico -u10.77.0.1/$CA" "$TMP/a"
une 7777 "$CA"
comprueba "a host alone on the network is found and joined" \
    [ "$ESTADO" -eq 0 -a "$SALIDA" = "Unido a 10.77.0.1 (puerto 7777)" ]

hospeda b
CB="$CODIGO"
une 7777 "$CB"
comprueba "of two hosts, the one that takes the code is joined" \
    [ "$ESTADO" -eq 0 -a "$SALIDA" = "Unido a 10.77.0.2 (puerto 7777)" ]
OTRO=$(( (CA + CB) % 900000 + 100000 ))
while [ "$OTRO" = "$CA" ] || [ "$OTRO" = "$CB" ]; do OTRO=$((OTRO % 999999 + 1)); done
une 7777 "$OTRO"
comprueba "no host takes the code: status 1" [ "$ESTADO" -eq 1 ]
comprueba "and each says why in its own line" [ "$(printf '%s\n' "$SALIDA" | sort)" = \
"Error: El anfitrión 10.77.0.1 (puerto 7777) no acepta ese código...
Error: El anfitrión 10.77.0.2 (puerto 7777) no acepta ese código..." ]

T0=$(date +%s)
une 7001 "$CA"
T1=$(date +%s)
comprueba "no host on the port: one line, status 1" [ "$ESTADO" -eq 1 -a \
    "$SALIDA" = "Error: No se ha encontrado ningún anfitrión en la red local (puerto 7001)..." ]
comprueba "said within 5 seconds" [ $((T1 - T0)) -le 5 ]

# the refusals, each its own line naming the host and its port
une 7777 "$CA" nohay.invalid
comprueba "a name that no one knows" [ "$ESTADO" -eq 1 -a \
    "$SALIDA" = "Error: No se encuentra el anfitrión nohay.invalid (puerto 7777)..." ]
une 7003 "$CA" 10.77.0.1
comprueba "no answer" [ "$ESTADO" -eq 1 -a \
    "$SALIDA" = "Error: No se ha podido conectar con el anfitrión 10.77.0.1 (puerto 7003)..." ]
hospeda a 7002 en_juego
une 7002 "$CODIGO" 10.77.0.1
EMPEZADA="Error: La partida del anfitrión 10.77.0.1 (puerto 7002) ya ha empezado..."
comprueba "a match already started" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$EMPEZADA" ]
une 7002 "$CODIGO"
comprueba "a match already started, the host found" [ "$ESTADO" -eq 1 -a "$SALIDA" = "$EMPEZADA" ]

echo "$bien passed, $fallos failed"
[ "$fallos" -eq 0 ]
