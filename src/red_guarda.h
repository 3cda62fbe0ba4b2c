// red_guarda.h: the host's end kept from strangers: its limits, what it reads, half-open connections.
#ifndef RED_GUARDA_H
#define RED_GUARDA_H

#include <enet/enet.h>

enum {
    RED_PLAZAS = 32,              // the host's connections: joined machines and those joining
    RED_POR_DIRECCION = 6,        // connections from one address (friends behind one router)
    RED_MAYOR_MENSAJE = 64        // the largest message taken: every message is a few bytes
};

void guarda_nodo(ENetHost *n, int anfitrion); // the limits; the host's socket drops what is no message
int hay_mas(ENetHost *n, enet_uint32 hasta);  // a datagram waits and the service may still read it
void corta_medio_abiertas(ENetHost *n);       // lets go of connections half made for too long

#endif
