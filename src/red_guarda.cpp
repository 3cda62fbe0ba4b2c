// red_guarda.cpp: the host's end kept from strangers: a socket filter, the limits of the network
// library, every datagram read at each service, and half-made connections let go soon.
#include <sys/socket.h>
#include "red_guarda.h"
#include "red_filtro.h"

// A connection half made is let go after this. The host's answer to it is tried at once, after
// half a second, and then a second apart at most (red_reintentos): on a link that loses a fifth of
// the datagrams each way a machine misses two tries one time in eight, and three one time in
// twenty; four seconds give it five. A stranger from one address holds no more than
// RED_POR_DIRECCION of the places meanwhile.
static const int MEDIO_ABIERTA_MS = 4000;
static const int BUFFER_RECIBE = 4 << 20;    // what the system keeps waiting, as far as it allows

static enet_uint32 medio_desde[RED_PLAZAS];   // when each half-made connection was first seen

// Random bytes above all are dropped by the system before they take room in the socket's buffer
// (red_filtro.cpp).
static void filtra_ajenos(ENetHost *n)
{
    struct sock_fprog programa = {RED_FILTRO_LARGO, const_cast<struct sock_filter *>(RED_FILTRO)};
    // without the filter (an old system) every datagram is still read and checked
    setsockopt(n->socket, SOL_SOCKET, SO_ATTACH_FILTER, &programa, sizeof programa);
}

void guarda_nodo(ENetHost *n, int anfitrion)
{
    n->maximumPacketSize = RED_MAYOR_MENSAJE;
    n->maximumWaitingData = 64 * RED_MAYOR_MENSAJE * 16;
    if (!anfitrion)
        return;
    n->duplicatePeers = RED_POR_DIRECCION;
    enet_socket_set_option(n->socket, ENET_SOCKOPT_RCVBUF, BUFFER_RECIBE);
    filtra_ajenos(n);
    for (enet_uint32 &t : medio_desde)
        t = 0;
}

int hay_mas(ENetHost *n, enet_uint32 hasta)
{
    if ((int)(hasta - enet_time_get()) <= 0)
        return 0;
    enet_uint32 que = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(n->socket, &que, 0) == 0 && (que & ENET_SOCKET_WAIT_RECEIVE);
}

// A stranger may ask for connections and never finish them; each holds a place until the
// library gives up on it (5 s), so this lets go of it sooner.
void corta_medio_abiertas(ENetHost *n)
{
    enet_uint32 ahora = enet_time_get() | 1;
    for (size_t i = 0; i < n->peerCount && i < RED_PLAZAS; i++) {
        ENetPeer *p = &n->peers[i];
        if (p->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
            medio_desde[i] = 0;
            continue;
        }
        if (!medio_desde[i])
            medio_desde[i] = ahora;
        else if ((int)(ahora - medio_desde[i]) > MEDIO_ABIERTA_MS) {
            enet_peer_reset(p);
            medio_desde[i] = 0;
        }
    }
}
