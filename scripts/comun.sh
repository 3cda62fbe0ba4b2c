# comun.sh: what the set-up scripts share: the Debian packages, installed when missing.

# Packages to build and play the game.
PAQUETES_JUEGO="g++ cmake make pkg-config liballegro4-dev libx11-dev libasound2-dev libenet-dev libfreetype-dev zlib1g-dev fonts-dejavu-core"
# ... and to ask a home router for a port across the internet (UPnP IGD, NAT-PMP).
PAQUETES_JUEGO="$PAQUETES_JUEGO libminiupnpc-dev libnatpmp-dev"
# Packages the tests add: the unit test framework and a virtual X display to drive.
PAQUETES_PRUEBAS="googletest libgtest-dev xvfb xdotool x11-utils imagemagick sox lintian appstream desktop-file-utils"
# ... and a home router's daemon with its firewall's tool, run in a network namespace by the port
# mapping test.
PAQUETES_PRUEBAS="$PAQUETES_PRUEBAS miniupnpd nftables"

# Installs the named Debian packages that are not installed yet (apt-get as root, sudo otherwise).
instala_paquetes() {
    local faltan=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan="$faltan $p"
    done
    [ -z "$faltan" ] && return 0
    echo "Installing:$faltan"
    local como="" registro
    [ "$(id -u)" -ne 0 ] && como="sudo"
    registro="$(mktemp)"
    if ! { $como apt-get update -qq && DEBIAN_FRONTEND=noninteractive $como apt-get install -y -qq $faltan; } >"$registro" 2>&1; then
        cat "$registro"
        rm -f "$registro"
        echo "Could not install:$faltan" >&2
        return 1
    fi
    rm -f "$registro"
}

# Configures and builds the project out of tree in $1.
construye() {
    local dir="$1"
    shift
    cmake -S "$RAIZ" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

# The program before its picture was enlarged (commit 2fe0519), the benchmarks' reference: its
# sources from git into $1, built in $1/build with the targets that follow; the build's messages
# in $1/construye, printed when it fails.
VIEJO_COMMIT=2fe0519
construye_viejo() {
    local dir="$1"
    shift
    mkdir -p "$dir"
    git -C "$RAIZ" archive "$VIEJO_COMMIT" | tar -x -C "$dir"
    { cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVICO_TESTS=ON &&
        cmake --build "$dir/build" -j 6 --target "$@"; } >"$dir/construye" 2>&1 ||
        { cat "$dir/construye"; return 1; }
}
