#!/usr/bin/env bash
# router.sh: the host asks a home router for its port, against Debian's miniupnpd as the router,
# in network namespaces that this test makes and removes: the router's (its home side linked to
# the host's namespace, its internet side a link of its own) and the host's. By UPnP, then by
# NAT-PMP alone: the host shows the public join words, the router holds the mapping while the
# host serves, and it is gone once the host ends. With no router answering, the host says so
# within a few seconds and a machine on its network still joins it. Skipped (77) where
# namespaces, nftables or miniupnpd are not to be had.
# Arguments: the test program tests/red/casa.cpp.
CASA="$(readlink -f "$1")"
N="tvr$$"
PIDS=""
fallos=0 bien=0
TMP="$(mktemp -d)"
limpia() {
    for p in $PIDS; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    for n in r h; do ip netns del "$N$n" 2>/dev/null; done
    rm -rf "$TMP"
}
trap limpia EXIT
command -v miniupnpd >/dev/null || PATH="$PATH:/usr/sbin"
command -v miniupnpd >/dev/null && command -v nft >/dev/null || { echo "no miniupnpd or nft: skipped"; exit 77; }
ip netns add "${N}r" 2>/dev/null || { echo "no network namespaces here: skipped"; exit 77; }
ip netns add "${N}h" || exit 77
R() { ip netns exec "${N}r" "$@"; }
ip -n "${N}r" link add eth0 type veth peer name eth0 netns "${N}h" || exit 77
ip -n "${N}r" link add wan0 type veth peer name wan1
ip -n "${N}r" addr add 10.77.1.1/24 brd + dev eth0
# the router's internet side: an address of its own, reached by nothing outside this namespace
ip -n "${N}r" addr add 44.44.44.44/24 dev wan0
for l in eth0 wan0 wan1 lo; do ip -n "${N}r" link set "$l" up; done
ip -n "${N}h" addr add 10.77.1.2/24 brd + dev eth0
ip -n "${N}h" link set eth0 up
ip -n "${N}h" link set lo up
ip -n "${N}h" route add default via 10.77.1.1
# the router's firewall, with the chains where miniupnpd puts its mappings
cat >"$TMP/reglas.nft" <<'F'
table inet filter {
    chain forward { type filter hook forward priority 0; policy drop; jump miniupnpd; }
    chain miniupnpd { }
    chain prerouting { type nat hook prerouting priority -100; policy accept; jump prerouting_miniupnpd; }
    chain postrouting { type nat hook postrouting priority 100; policy accept; jump postrouting_miniupnpd; }
    chain prerouting_miniupnpd { }
    chain postrouting_miniupnpd { }
}
F
R nft -f "$TMP/reglas.nft" || { echo "no nftables in a namespace here: skipped"; exit 77; }

comprueba() {
    local que="$1"
    shift
    if "$@"; then echo "ok: $que"; bien=$((bien + 1)); else echo "FAILED: $que"; fallos=$((fallos + 1)); fi
}

# miniupnpd on the router's home side, UPnP on or off ($1 yes or no), NAT-PMP on.
arranca_router() {
    rm -f "$TMP/mapeos"
    cat >"$TMP/miniupnpd.conf" <<C
ext_ifname=wan0
listening_ip=eth0
enable_upnp=$1
enable_natpmp=yes
secure_mode=yes
lease_file=$TMP/mapeos
uuid=3f0c2a4e-1b7d-4c55-9a1e-5d2b7c9e0f11
upnp_table_name=filter
upnp_nat_table_name=filter
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
allow 1024-65535 10.77.1.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
C
    ip netns exec "${N}r" timeout 120 miniupnpd -d -f "$TMP/miniupnpd.conf" -P "$TMP/miniupnpd.pid" >"$TMP/router.txt" 2>&1 &
    ROUTER=$!
    PIDS="$PIDS $ROUTER"
    sleep 1
}

# The host in its namespace, asking the router; its output in $TMP/anfitrion.
hospeda() {
    ip netns exec "${N}h" timeout 60 "$CASA" anfitrion 7777 50 router >"$TMP/anfitrion" 2>&1 &
    ANFITRION=$!
    PIDS="$PIDS $ANFITRION"
}

# Waits up to 10 s for a line in the host's output.
espera_linea() {
    for _ in $(seq 100); do
        grep -qx "$1" "$TMP/anfitrion" && return 0
        sleep 0.1
    done
    return 1
}

mapeado() {
    [ -f "$TMP/mapeos" ] && grep -q '^UDP:7777:10\.77\.1\.2:7777:' "$TMP/mapeos" &&
        R nft list chain inet filter prerouting_miniupnpd | grep -q 'dport 7777 dnat ip to 10.77.1.2:7777'
}

termina_anfitrion() {
    kill -TERM "$ANFITRION"
    wait "$ANFITRION"
}

for upnp in yes no; do
    como="by UPnP"
    [ "$upnp" = no ] && como="by NAT-PMP alone"
    arranca_router "$upnp"
    hospeda
    CODIGO=""
    for _ in $(seq 50); do
        CODIGO="$(grep -o '^Código para unirse: [0-9]*' "$TMP/anfitrion" | grep -o '[0-9]*$')"
        [ -n "$CODIGO" ] && break
        sleep 0.1
    done
    comprueba "$como: the host shows the router's public address in its join words" \
        espera_linea "Para unirse: tarvico -u44.44.44.44/$CODIGO"
    comprueba "$como: the router maps the port while the host serves" mapeado
    termina_anfitrion
    comprueba "$como: the host ends" grep -qx Fin "$TMP/anfitrion"
    comprueba "$como: and the mapping is gone" bash -c "! grep -q UDP:7777 '$TMP/mapeos' 2>/dev/null &&
        ! ip netns exec ${N}r nft list chain inet filter prerouting_miniupnpd | grep -q 'dport 7777'"
    kill "$ROUTER"
    wait "$ROUTER" 2>/dev/null
done

# no router: said within a few seconds, and the host still takes a machine of its network
T0=$(date +%s)
hospeda
comprueba "no router: the host says so" \
    espera_linea "Ningún router ha abierto el puerto hacia internet: se unen las máquinas de esta red"
T1=$(date +%s)
comprueba "within 6 seconds" [ $((T1 - T0)) -le 6 ]
CODIGO="$(grep -o '^Código para unirse: [0-9]*' "$TMP/anfitrion" | grep -o '[0-9]*$')"
SALIDA="$(R timeout 30 "$CASA" une 7777 "$CODIGO" 2>&1)"
comprueba "and a machine of its network joins it" [ "$SALIDA" = "Unido a 10.77.1.2 (puerto 7777)" ]
termina_anfitrion

echo "$bien passed, $fallos failed"
[ "$fallos" -eq 0 ]
