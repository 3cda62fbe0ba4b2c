// red_router.cpp: the host asks the home router to open its port to the internet, by UPnP, else
// by NAT-PMP, and gives the port back when it stops hosting. It all runs aside, in a thread of its
// own, so that the title comes up at once; the public address found joins the host's join words
// at the next service. Asked only with -a, and not when TARVICO_SIN_ROUTER is set.
#include <arpa/inet.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>
#include <natpmp.h>
#include "red.h"
#include "red_interno.h"

static const int BUSCA_UPNP_MS = 1200;      // how long UPnP routers are looked for
static const int ESPERA_NATPMP_MS = 1500;   // how long a NAT-PMP router has to answer each question
static const int VIDA_S = 3600;             // the port is asked for this long ...
static const int RENUEVA_S = 1200;          // ... and asked again this often while hosting

// What the router granted, and what it takes to give it back.
struct Concesion {
    int por_upnp;
    UPNPUrls urls;
    IGDdatas datos;
    char local[64];          // this machine's address as the router sees it
    char vida[16];           // the lease asked for ("0" where the router grants no other)
    natpmp_t natpmp;
    int puerto;              // the host's own port
    char publica[64];        // the address the internet reaches the router at
    int puerto_publico;
};

static std::thread *hilo;
static std::mutex cerrojo;
static std::condition_variable aviso_hilo;
static int parar;            // the host stops: the port goes back, the thread ends
static int concedido;        // the router opened the port: publica, puerto_publico
static int denegado;         // no router opened it
static int dicho;            // what the router answered has been said
static char publica[64];
static int puerto_publico;

static long ahora_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000;
}

// ---------------------------------------------------------------- UPnP

static int mapea_upnp(Concesion *c)
{
    char p[8];
    snprintf(p, sizeof p, "%d", c->puerto);
    return UPNP_AddPortMapping(c->urls.controlURL, c->datos.first.servicetype, p, p, c->local, "Tarvico", "UDP",
                               NULL, c->vida);
}

static int pide_upnp(Concesion *c)
{
    int error = 0;
    UPNPDev *lista = upnpDiscover(BUSCA_UPNP_MS, NULL, NULL, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
    if (!lista)
        return 0;
    int r = UPNP_GetValidIGD(lista, &c->urls, &c->datos, c->local, sizeof c->local);
    freeUPNPDevlist(lista);
    if (r != 1) {
        if (r)
            FreeUPNPUrls(&c->urls);
        return 0;
    }
    char ext[40] = "";
    snprintf(c->vida, sizeof c->vida, "%d", VIDA_S);
    int e = UPNP_GetExternalIPAddress(c->urls.controlURL, c->datos.first.servicetype, ext);
    if (e == 0 && ext[0]) {
        e = mapea_upnp(c);
        if (e == 725) { // the router keeps no lease but a lasting one
            snprintf(c->vida, sizeof c->vida, "0");
            e = mapea_upnp(c);
        }
    }
    if (e != 0 || !ext[0]) {
        FreeUPNPUrls(&c->urls);
        return 0;
    }
    c->por_upnp = 1;
    snprintf(c->publica, sizeof c->publica, "%s", ext);
    c->puerto_publico = c->puerto;
    return 1;
}

static void devuelve_upnp(Concesion *c)
{
    char p[8];
    snprintf(p, sizeof p, "%d", c->puerto);
    UPNP_DeletePortMapping(c->urls.controlURL, c->datos.first.servicetype, p, "UDP", NULL);
    FreeUPNPUrls(&c->urls);
}

// ---------------------------------------------------------------- NAT-PMP

// The router's answer to the question just sent, asked again as NAT-PMP says, within ms.
static int respuesta_natpmp(natpmp_t *n, natpmpresp_t *r, int ms)
{
    long fin = ahora_ms() + ms;
    for (;;) {
        int e = readnatpmpresponseorretry(n, r);
        if (e != NATPMP_TRYAGAIN)
            return e == 0;
        long queda = fin - ahora_ms();
        if (queda <= 0)
            return 0;
        struct timeval tv;
        getnatpmprequesttimeout(n, &tv);
        long espera = tv.tv_sec * 1000L + tv.tv_usec / 1000 + 1;
        struct pollfd p = {n->s, POLLIN, 0};
        poll(&p, 1, (int)(espera < queda ? espera : queda));
    }
}

static int mapea_natpmp(Concesion *c, int vida)
{
    natpmpresp_t r;
    if (sendnewportmappingrequest(&c->natpmp, NATPMP_PROTOCOL_UDP, (uint16_t)c->puerto,
                                  (uint16_t)(vida ? c->puerto : 0), (uint32_t)vida) < 0 ||
        !respuesta_natpmp(&c->natpmp, &r, ESPERA_NATPMP_MS))
        return 0;
    c->puerto_publico = r.pnu.newportmapping.mappedpublicport;
    return 1;
}

static int pide_natpmp(Concesion *c)
{
    if (initnatpmp(&c->natpmp, 0, 0) < 0)
        return 0;
    natpmpresp_t r;
    int bien = sendpublicaddressrequest(&c->natpmp) >= 0 && respuesta_natpmp(&c->natpmp, &r, ESPERA_NATPMP_MS) &&
               inet_ntop(AF_INET, &r.pnu.publicaddress.addr, c->publica, sizeof c->publica) &&
               mapea_natpmp(c, VIDA_S) && c->puerto_publico > 0;
    if (!bien)
        closenatpmp(&c->natpmp);
    return bien;
}

static void devuelve_natpmp(Concesion *c)
{
    mapea_natpmp(c, 0);
    closenatpmp(&c->natpmp);
}

// ---------------------------------------------------------------- aside

static void trabaja(int puerto)
{
    Concesion c;
    memset(&c, 0, sizeof c);
    c.puerto = puerto;
    int bien = pide_upnp(&c) || pide_natpmp(&c);
    std::unique_lock<std::mutex> l(cerrojo);
    if (!bien) {
        denegado = 1;
        return;
    }
    snprintf(publica, sizeof publica, "%s", c.publica);
    puerto_publico = c.puerto_publico;
    concedido = 1;
    while (!parar)
        if (!aviso_hilo.wait_for(l, std::chrono::seconds(RENUEVA_S), [] { return parar != 0; })) {
            l.unlock();
            if (c.por_upnp)
                mapea_upnp(&c);
            else
                mapea_natpmp(&c, VIDA_S);
            l.lock();
        }
    l.unlock();
    if (c.por_upnp)
        devuelve_upnp(&c);
    else
        devuelve_natpmp(&c);
}

void red_pide_router(int puerto)
{
    const char *no = getenv("TARVICO_SIN_ROUTER");
    if (hilo || (no && *no && strcmp(no, "0") != 0))
        return;
    parar = concedido = denegado = dicho = 0;
    hilo = new std::thread(trabaja, puerto);
}

void atiende_router(void)
{
    if (!hilo || dicho)
        return;
    std::lock_guard<std::mutex> l(cerrojo);
    if (concedido)
        anota_publica(publica, puerto_publico);
    else if (denegado)
        dice("Ningún router ha abierto el puerto hacia internet: se unen las máquinas de esta red");
    dicho = concedido || denegado;
}

void suelta_router(void)
{
    if (!hilo)
        return;
    {
        std::lock_guard<std::mutex> l(cerrojo);
        parar = 1;
    }
    aviso_hilo.notify_all();
    hilo->join();
    delete hilo;
    hilo = NULL;
}
