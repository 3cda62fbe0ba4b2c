// red_guarda.cpp: the host's end kept from strangers: a socket filter, the limits of the network
// library, every datagram read at each service, and half-made connections let go soon.
#include <linux/filter.h>
#include <sys/socket.h>
#include "red_guarda.h"

static const int MEDIO_ABIERTA_MS = 1500;    // a connection half made is let go after this
static const int BUFFER_RECIBE = 4 << 20;    // what the system keeps waiting, as far as it allows

static enet_uint32 medio_desde[RED_PLAZAS];   // when each half-made connection was first seen

// A datagram of the network library's own protocol starts with a word whose low 12 bits name
// the host's connection, 0xfff when it asks for one, and whose bit 14 says it is compressed
// (never, here); after it come at least one command's four bytes. A question from a machine
// looking for hosts on the local network starts with its own four letters. Anything else, random
// bytes above all, is dropped by the system before it takes room in the socket's buffer. The
// filter sees the datagram from its UDP header, eight bytes before what was sent.
static void filtra_ajenos(ENetHost *n)
{
    struct sock_filter f[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_LEN, 0),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 8 + 6, 0, 9),           // header and one command
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, 8),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0x5452563f, 5, 0),      // "TRV?": a host looked for
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 8),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, 0x4000, 5, 0),         // compressed: no
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, 0x0fff),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0x0fff, 2, 0),          // asks to connect
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, RED_PLAZAS, 2, 0),      // no such connection
        BPF_STMT(BPF_RET | BPF_K, 0xffff),
        BPF_STMT(BPF_RET | BPF_K, 0xffff),
        BPF_STMT(BPF_RET | BPF_K, 0),
    };
    struct sock_fprog programa = {(unsigned short)(sizeof f / sizeof f[0]), f};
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
