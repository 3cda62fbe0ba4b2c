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

# The lines the usage and help texts end with, and the whole usage text.
LINEA="Opciones: -z(1..8) imagen N veces mayor, -f pantalla completa"
LINEA_RED="En red:   -a[puerto] abre una partida, -u[anfitrion][:puerto]/codigo se une a ella o la busca en la red local"
LINEA_REG="Partidas: -gfichero guarda cada partida, -rfichero la repite y sigue la que no acabo"
LINEA_EXPERTO="Experto:  -e el menu ofrece tambien el ordenador Experto"
LINEA_AYUDA="Ayuda:    -h, --help esta ayuda (estado 0), --version la version del programa"
LINEA_TECLAS="Teclas:   Esc o P pausa la partida, F1 o H muestran la ayuda"
USO=$'Formato: Tarvico [-s(0..4) [-m(0..4)] ]\n         Tarvico [-?]\n'"$LINEA"$'\n'"$LINEA_RED"$'\n'"$LINEA_REG"$'\n'"$LINEA_EXPERTO"$'\n'"$LINEA_AYUDA"$'\n'"$LINEA_TECLAS"
