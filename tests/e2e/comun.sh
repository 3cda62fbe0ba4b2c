# comun.sh: what the end-to-end tests share: running the real program in a real window.
# Sourced with TARVICO (the program), DATOS (its data file) and CIERRA (the close tool) set.

set -u
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }

FALLOS=0
PASADAS=0

# Records one check: its name, then the command that must succeed.
comprueba() {
    local nombre="$1"
    shift
    if "$@"; then
        PASADAS=$((PASADAS + 1))
    else
        FALLOS=$((FALLOS + 1))
        echo "FAILED: $nombre"
    fi
}

# A fresh folder holding the data file, to run the program from.
carpeta_con_datos() {
    local d
    d="$(mktemp -d)"
    cp "$DATOS" "$d/tarvico.dat"
    echo "$d"
}

# Waits up to $2 seconds (default 10) for a window called $1; prints its id.
espera_ventana() {
    local limite=$(( ${2:-10} * 10 ))
    for _ in $(seq "$limite"); do
        local w
        w="$(xdotool search --name "^$1\$" 2>/dev/null | head -n1)"
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for process $1 to end; its status goes to ESTADO.
espera_fin() {
    local limite=$(( ${2:-10} * 10 ))
    for _ in $(seq "$limite"); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            ESTADO=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    ESTADO=124
    return 1
}

termina() {
    echo "$PASADAS passed, $FALLOS failed"
    [ "$FALLOS" -eq 0 ]
}
