// red_vuelta.cpp: a joined machine that has lost the host in a match joins it again by itself, in its own place.
// The link lost for longer than a match waits out (or the host's leaving for that silence), the
// machine tries the host again with the words it joined with, for two minutes at most, and shows
// the pass the host gave its place; back in, the match here ends and is replayed from the host's
// decisions so far, and its colours come back at the next turn, as for a machine started again.
#include <stdio.h>
#include <string.h>
#include "red_interno.h"
#include "partida.h"
#include "cronica.h"
#include "recursos.h"

int red_tiempo_en_partida = 30000;
int red_tiempo_vuelta = 120000;
static const int TIEMPO_INTENTO = 5000; // ms one try is given to be welcome
static const int ENTRE_INTENTOS = 1000; // ms at least from one try to the next

const char *const RED_RECONECTA = "Reconectando con el anfitrión...";
const char *const RED_DE_NUEVO = "De nuevo con el anfitrión";
const char *const RED_SIN_VUELTA = "No se ha podido volver con el anfitrión";

static ENetAddress donde;        // the host, as this machine joined it
static char nombre[256];         // ... the name it was given by
static int puerto_dado;
static unsigned codigo_dado;
static unsigned pase;            // what the host gave this machine's place, 0 none yet
static int volviendo;            // trying to join again
static enet_uint32 desde;        // since when
static enet_uint32 intento;      // when the try under way began
static ENetPeer *par;            // its connection, NULL between tries
static int retado;               // the host's challenge has been answered on it

void recuerda_union(const ENetAddress *dir, const char *anfitrion, int puerto, unsigned codigo)
{
    donde = *dir;
    snprintf(nombre, sizeof nombre, "%s", anfitrion);
    puerto_dado = puerto;
    codigo_dado = codigo;
}

void toma_pase(unsigned p)
{
    pase = p;
}

int red_volviendo(void)
{
    return volviendo;
}

void olvida_vuelta(void)
{
    volviendo = 0;
    par = NULL;
    pase = 0;
}

// The line on the log, in the colour of this machine's person, and on the standard output.
static void cuenta(const char *linea)
{
    dice(linea);
    Partida *p = partida_en_mesa();
    if (!p)
        return;
    int color = p->turno;
    for (int k = 3; k >= 0; k--)
        if (red_mio(k))
            color = k;
    anota(color, linea);
    if (screen)
        dibuja_cronica();
}

static void intenta(void)
{
    if (par)
        enet_peer_reset(par);
    par = enet_host_connect(nodo_red(), &donde, 1, 0);
    intento = enet_time_get();
    retado = 0;
}

void empieza_vuelta(void)
{
    dice(RED_PERDIDO);
    cuenta(RED_RECONECTA);
    vacia_cola();
    // the connection of before, if the library still holds it, leaves the only place for the tries
    for (size_t i = 0; i < nodo_red()->peerCount; i++)
        if (nodo_red()->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_reset(&nodo_red()->peers[i]);
    suelta_anfitrion();
    volviendo = 1;
    desde = enet_time_get();
    par = NULL;
    intenta();
}

// Two minutes without a welcome, or a refusal (its own line first): the network play ends here,
// with one line.
static void renuncia(int motivo)
{
    if (motivo) {
        char linea[400];
        snprintf(linea, sizeof linea, "%s", texto_rechazo(motivo, nombre, puerto_dado));
        linea[strcspn(linea, "\n")] = 0;
        dice(linea);
    }
    volviendo = 0;
    par = NULL;
    deja_anfitrion(RED_SIN_VUELTA);
}

static void responde(const RedMensaje *r)
{
    RedMensaje m = {};
    m.tipo = RED_VUELTA;
    m.prueba = red_prueba(codigo_dado, r->reto);
    m.pase = pase ? red_prueba_pase(pase, r->reto) : 0;
    envia(par, &m);
    despacha();
    retado = 1;
}

static void bienvenido(const RedMensaje *r)
{
    ENetPeer *p = par;
    volviendo = 0;
    par = NULL;
    vacia_cola();
    vuelve_unido(p, r->hueco);
    cuenta(RED_DE_NUEVO);
    vuelve_a_empezar();
}

void atiende_vuelta(ENetEvent *e)
{
    if (e->type == ENET_EVENT_TYPE_RECEIVE) {
        RedMensaje r;
        int bueno = e->peer == par && red_descodifica(e->packet->data, e->packet->dataLength, &r);
        enet_packet_destroy(e->packet);
        if (!bueno)
            return;
        if (r.tipo == RED_RETO && !retado)
            responde(&r);
        else if (r.tipo == RED_BIENVENIDA && retado && r.version == RED_VERSION)
            bienvenido(&r);
        else if (r.tipo == RED_RECHAZO)
            renuncia(r.motivo);
        return;
    }
    if (e->peer != par)
        return;
    if (e->type == ENET_EVENT_TYPE_CONNECT) {
        RedMensaje m = {};
        m.tipo = RED_HOLA;
        m.version = RED_VERSION;
        envia(par, &m);
        despacha();
    } else if (e->type == ENET_EVENT_TYPE_DISCONNECT)
        par = NULL; // this try is over: the next comes at its time
}

void sigue_vuelta(void)
{
    enet_uint32 ahora = enet_time_get();
    if ((int)(ahora - desde) > red_tiempo_vuelta)
        return renuncia(0);
    int pasado = (int)(ahora - intento);
    if ((!par && pasado > ENTRE_INTENTOS) || pasado > TIEMPO_INTENTO)
        intenta();
}
