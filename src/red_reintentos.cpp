// red_reintentos.cpp: the network library's waits between tries of a message kept within a bound.
// A message that went unanswered is sent again after twice the wait of the time before; past the
// bound the wait stops growing, so that once an outage or a run of losses is over the link
// carries on within that time, while an outage of up to a match's 30 seconds never ends it.
// The library looks at a connection's messages again only at the time it set for the first of
// them, from the wait as it was before the bound: that time is brought in too, or the bound would
// hold only from the try after next, and every message behind the first would wait as long.
#include "red_reintentos.h"

static void acota_par(ENetPeer *p, enet_uint32 tope)
{
    ENetList *l = &p->sentReliableCommands;
    for (ENetListIterator c = enet_list_begin(l); c != enet_list_end(l); c = enet_list_next(c)) {
        ENetOutgoingCommand *o = (ENetOutgoingCommand *)c;
        if (o->roundTripTimeout > tope)
            o->roundTripTimeout = tope;
        enet_uint32 vence = o->sentTime + o->roundTripTimeout;
        if ((int)(vence - p->nextTimeout) < 0)
            p->nextTimeout = vence;
    }
}

void acota_reintentos(ENetHost *n, enet_uint32 tope)
{
    for (size_t i = 0; i < n->peerCount; i++)
        acota_par(&n->peers[i], tope);
}
