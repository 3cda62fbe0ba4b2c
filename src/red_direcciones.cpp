// red_direcciones.cpp: the host's join words: the exact command, one for each of its addresses.
// The local network's addresses are read once the port is open; the router's public one is added
// when the router grants a port (red_router.cpp).
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "red.h"
#include "red_interno.h"

struct Direccion {
    std::string texto;      // dotted, "192.168.1.20"
    int puerto;             // the port the joining machines give
};

static std::vector<Direccion> direcciones;  // host: local ones first, then the public one

int direccion_para_unirse(unsigned ip)
{
    unsigned a = ip >> 24, b = ip >> 16 & 255;
    if (a == 0 || a == 127 || a >= 224)
        return 0; // nowhere, this machine alone, multicast and beyond
    return !(a == 169 && b == 254); // a link without a server of addresses gives no lasting one
}

int direccion_publica(unsigned ip)
{
    unsigned a = ip >> 24, b = ip >> 16 & 255;
    int privada = a == 10 || (a == 172 && (b & 0xf0) == 16) || (a == 192 && b == 168) ||
                  (a == 100 && (b & 0xc0) == 64); // the homes' ranges and the providers' shared one
    return direccion_para_unirse(ip) && !privada;
}

void palabras_para_unirse(const char *direccion, int puerto, unsigned codigo, char *out, size_t cabe)
{
    if (puerto == RED_PUERTO)
        snprintf(out, cabe, "tarvico -u%s/%06u", direccion, codigo);
    else
        snprintf(out, cabe, "tarvico -u%s:%d/%06u", direccion, puerto, codigo);
}

// The IPv4 addresses of this machine's interfaces that are up, as other machines reach them;
// 127.0.0.1 when it has none, so that the words still join from this machine.
static std::vector<std::string> direcciones_locales(void)
{
    std::vector<std::string> v;
    struct ifaddrs *lista = NULL;
    if (getifaddrs(&lista) == 0)
        for (struct ifaddrs *i = lista; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
                continue;
            struct in_addr a = ((const struct sockaddr_in *)i->ifa_addr)->sin_addr;
            char t[INET_ADDRSTRLEN];
            if (!direccion_para_unirse(ntohl(a.s_addr)) || !inet_ntop(AF_INET, &a, t, sizeof t))
                continue;
            int visto = 0;
            for (const std::string &s : v)
                visto |= s == t;
            if (!visto)
                v.push_back(t);
        }
    if (lista)
        freeifaddrs(lista);
    if (v.empty())
        v.push_back("127.0.0.1");
    return v;
}

static void dice_palabras(size_t desde)
{
    for (size_t i = desde; i < direcciones.size(); i++) {
        char p[96];
        palabras_para_unirse(direcciones[i].texto.c_str(), direcciones[i].puerto, red_codigo(), p, sizeof p);
        printf("Para unirse: %s\n", p);
    }
    fflush(stdout);
}

void anota_direcciones(int puerto)
{
    direcciones.clear();
    for (const std::string &s : direcciones_locales())
        direcciones.push_back(Direccion{s, puerto});
    dice_palabras(0);
}

void anota_publica(const char *direccion, int puerto)
{
    struct in_addr a;
    if (inet_pton(AF_INET, direccion, &a) != 1 || !direccion_publica(ntohl(a.s_addr))) {
        // another router stands between this one and the internet: its words would reach no one
        char t[160];
        snprintf(t, sizeof t, "El router ha abierto el puerto, pero su dirección %.40s no es pública", direccion);
        dice(t);
        return;
    }
    direcciones.push_back(Direccion{direccion, puerto});
    dice_palabras(direcciones.size() - 1);
}

void olvida_direcciones(void)
{
    direcciones.clear();
}

int red_palabras(void)
{
    return red_anfitrion() ? (int)direcciones.size() : 0;
}

const char *red_palabra(int i)
{
    static char p[96];
    if (i < 0 || i >= red_palabras())
        return "";
    palabras_para_unirse(direcciones[i].texto.c_str(), direcciones[i].puerto, red_codigo(), p, sizeof p);
    return p;
}
