// prueba_red_reintentos.cpp: the waits between tries of a message kept within their bound, and the
// connection's next look at its messages with them.
#include <gtest/gtest.h>
#include <vector>
#include "red_reintentos.h"

namespace {

struct Enviado {
    enet_uint32 cuando, espera; // when it was sent last, and the wait before it is tried again
};

struct Caso {
    const char *que;
    std::vector<Enviado> enviados;
    enet_uint32 proxima;        // the connection's next look, as the library left it
    std::vector<enet_uint32> esperas; // each wait after the bound
    enet_uint32 proxima_luego;
};

TEST(RedReintentos, LaEsperaYLaProximaMiradaQuedanEnElTope)
{
    const enet_uint32 casi = 0xfffffe00u; // the library's clock wraps
    const Caso casos[] = {
        {"doubled past the bound: the next look comes in too", {{5000, 2000}}, 7000, {1000}, 6000},
        {"within the bound: nothing changes", {{5000, 300}}, 5300, {300}, 5300},
        {"far past it", {{5000, 16000}}, 21000, {1000}, 6000},
        {"a message behind the first waits no longer than its own wait",
         {{5000, 4000}, {5600, 200}}, 9000, {1000, 200}, 5800},
        {"the next look already sooner stays", {{5000, 2000}}, 5500, {1000}, 5500},
        {"across the clock's wrap", {{casi, 2000}}, casi + 2000, {1000}, casi + 1000},
        {"nothing sent: the next look stays", {}, 1234, {}, 1234},
    };
    for (const Caso &c : casos) {
        ENetPeer par = {};
        enet_list_clear(&par.sentReliableCommands);
        std::vector<ENetOutgoingCommand> o(c.enviados.size());
        for (size_t i = 0; i < o.size(); i++) {
            o[i] = ENetOutgoingCommand{};
            o[i].sentTime = c.enviados[i].cuando;
            o[i].roundTripTimeout = c.enviados[i].espera;
            enet_list_insert(enet_list_end(&par.sentReliableCommands), &o[i]);
        }
        par.nextTimeout = c.proxima;
        ENetHost nodo = {};
        nodo.peers = &par;
        nodo.peerCount = 1;
        acota_reintentos(&nodo, 1000);
        for (size_t i = 0; i < o.size(); i++)
            EXPECT_EQ(o[i].roundTripTimeout, c.esperas[i]) << c.que << ", message " << i;
        EXPECT_EQ(par.nextTimeout, c.proxima_luego) << c.que;
    }
}

} // namespace
