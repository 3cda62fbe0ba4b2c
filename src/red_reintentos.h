// red_reintentos.h: the network library's waits between tries of a message kept within a bound.
#ifndef RED_REINTENTOS_H
#define RED_REINTENTOS_H

#include <enet/enet.h>

enum { RED_MAX_REINTENTO = 1000 }; // ms between two tries of a message, at most

void acota_reintentos(ENetHost *n, enet_uint32 tope); // every connection's waits kept within tope ms

#endif
