// red_anfitrion.cpp: the host's places: who joins, who is refused, the decisions each machine sends.
#include <stdio.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>
#include "red_interno.h"
#include "red_guarda.h"
#include "red_limite.h"

static const int TIEMPO_UNIDO = 10000;    // ms without an answer before a joined machine is lost
static const int TIEMPO_HOLA = 3000;      // ms a new connection has to give the code
static const int MAX_VIEJAS = 3;          // decisions overtaken in a row that a machine may send
static const int TIEMPO_AVISO = 2000;     // ms of silence before the others are told a machine is awaited

static ENetPeer *par[3];         // the machine in each place, NULL when free
static int en_juego[3];          // that machine takes part in the match in play
static int de_partida[3];        // the place took part in the match in play from its start
static RedMensaje pendiente[3];  // the decision that machine sent and is not applied yet
static int hay_pendiente[3];
static int viejas[3];            // decisions overtaken that machine sent since its last good one
static int callado_ya[3];        // that machine is silent, and the others have been told
static unsigned pase[3];         // what the machine in each place was given to show when it comes back
static ENetPeer *nuevos[RED_PLAZAS];    // connections that have not proved the code yet
static enet_uint32 llegada[RED_PLAZAS]; // when each of them came
static uint64_t reto[RED_PLAZAS];       // the challenge each was sent, 0 before its greeting
static unsigned codigo;          // the code that joining machines must prove they know
static Intentos intentos;        // the wrong codes, per address and overall

// ---------------------------------------------------------------- the places

unsigned red_codigo(void)
{
    return codigo;
}

int red_unidos(void)
{
    int n = 0;
    for (int i = 0; i < 3; i++)
        n += par[i] != NULL;
    return n;
}

int hueco_ocupado(int h)
{
    return par[h - 1] != NULL;
}

// A code of six digits from the system's own source, so that the game's random stream is
// left as it is.
static unsigned sortea_codigo(void)
{
    unsigned v = 0;
    if (getrandom(&v, sizeof v, 0) != (ssize_t)sizeof v) {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        v = (unsigned)t.tv_nsec ^ (unsigned)getpid() << 16;
    }
    return 100000 + v % 900000;
}

void nuevo_codigo(void)
{
    codigo = sortea_codigo();
    intentos_vacia(&intentos);
}

unsigned red_intentos_fallidos(void)
{
    return intentos.total;
}

// A challenge of 64 bits from the system's source, never 0.
static uint64_t sortea_reto(void)
{
    uint64_t v = 0;
    if (getrandom(&v, sizeof v, 0) != (ssize_t)sizeof v) {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        v = (uint64_t)t.tv_sec << 32 ^ (uint64_t)t.tv_nsec ^ (uint64_t)getpid() << 48 ^ (uint64_t)(size_t)&t;
    }
    return v ? v : 1;
}

void a_todos(const RedMensaje *m, int solo_en_juego)
{
    for (int i = 0; i < 3; i++)
        if (par[i] && (!solo_en_juego || en_juego[i]))
            envia(par[i], m);
    despacha();
}

// The machine in place h is let go; dato goes with the leaving (RED_FUERA_CALLADO: for its silence).
static void pierde_con(int h, const char *por_que, enet_uint32 dato)
{
    if (!par[h - 1])
        return;
    enet_peer_disconnect_later(par[h - 1], dato);
    par[h - 1]->data = NULL;
    par[h - 1] = NULL;
    hay_pendiente[h - 1] = 0;
    if (por_que)
        dice(por_que);
    if (partida_en_juego()) {
        // the colours change hands at the same point of the match on every machine
        if (en_juego[h - 1])
            cede_hueco(h);
        en_juego[h - 1] = 0;
        return;
    }
    for (int k = 0; k < 4; k++)
        if (remoto_de(k) == h)
            pon_dueno(k, RED_ORDENADOR);
}

void pierde(int h, const char *por_que)
{
    pierde_con(h, por_que, 0);
}

static void rechaza(ENetPeer *p, int motivo)
{
    RedMensaje m = {};
    m.tipo = RED_RECHAZO;
    m.motivo = motivo;
    envia(p, &m);
    enet_peer_disconnect_later(p, 0);
}

void rechaza_en(int h, int motivo)
{
    rechaza(par[h - 1], motivo);
}

void empieza_huecos(void)
{
    for (int i = 0; i < 3; i++) {
        en_juego[i] = de_partida[i] = par[i] != NULL;
        hay_pendiente[i] = 0;
    }
}

int sigue_en_juego(int h)
{
    return en_juego[h - 1];
}

int toma_pendiente(int h, RedMensaje *m)
{
    if (!hay_pendiente[h - 1])
        return 0;
    *m = pendiente[h - 1];
    hay_pendiente[h - 1] = 0;
    return 1;
}

void corta_huecos(void)
{
    for (int i = 0; i < 3; i++)
        if (par[i])
            enet_peer_disconnect_now(par[i], 0);
}

void vacia_huecos(void)
{
    for (int i = 0; i < 3; i++)
        par[i] = NULL;
}

// ---------------------------------------------------------------- what comes to the host

static int hueco_de(ENetPeer *p)
{
    for (int i = 0; i < 3; i++)
        if (par[i] == p)
            return i + 1;
    return 0;
}

static int nuevo_de(ENetPeer *p)
{
    for (int i = 0; i < RED_PLAZAS; i++)
        if (nuevos[i] == p)
            return i;
    return -1;
}

static void da_bienvenida(ENetPeer *p, int h)
{
    par[h - 1] = p;
    hay_pendiente[h - 1] = 0;
    callado_ya[h - 1] = 0;
    viejas[h - 1] = 0;
    enet_peer_timeout(p, 32, red_tiempo_en_partida, red_tiempo_en_partida);
    RedMensaje b = {};
    b.tipo = RED_BIENVENIDA;
    b.version = RED_VERSION;
    b.hueco = h;
    envia(p, &b);
    // a pass of its own for every machine that takes the place, to show when it comes back
    b = RedMensaje{};
    b.tipo = RED_PASE;
    b.pase = pase[h - 1] = (unsigned)sortea_reto() | 1;
    envia(p, &b);
}

// The place whose pass the answer shows, 0 for none.
static int hueco_del_pase(const RedMensaje *m, uint64_t reto_enviado)
{
    for (int h = 1; h <= 3 && m->tipo == RED_VUELTA && m->pase; h++)
        if (pase[h - 1] && red_prueba_pase(pase[h - 1], reto_enviado) == m->pase)
            return h;
    return 0;
}

void a_hueco(int h, const RedMensaje *m)
{
    envia(par[h - 1], m);
}

// In a match, a machine joins only in a place of the match whose machine is gone (or silent, and
// so taken over): it gets the match so far, and its colours back. A machine that shows the pass
// of a place of the match takes that one, even from its own connection of before that the host
// still holds; one that shows none (started again) takes the first place free.
static void vuelve_a_partida(ENetPeer *p, int propio)
{
    int h = propio && de_partida[propio - 1] ? propio : 0;
    for (int i = 1; i <= 3 && !h; i++)
        if (de_partida[i - 1] && !par[i - 1])
            h = i;
    for (int i = 3; i >= 1 && !h; i--)
        if (de_partida[i - 1] && callado_ya[i - 1])
            h = i;
    if (!h)
        return rechaza(p, RED_EN_CURSO);
    if (par[h - 1])
        pierde(h, NULL);
    da_bienvenida(p, h);
    en_juego[h - 1] = 1;
    reanuda_hueco(h);
}

// A new connection greets with its version and is sent a challenge; it answers with the keyed
// digest of the code over it, and gets a place or is refused. An address that gave too many
// wrong codes, or every address after too many from all, is refused without a look at its answer.
static void recibe_hola(ENetPeer *p, const RedMensaje *m)
{
    int n = nuevo_de(p);
    if (!reto[n] && m->tipo == RED_HOLA && m->version == RED_VERSION) {
        RedMensaje r = {};
        r.tipo = RED_RETO;
        r.reto = reto[n] = sortea_reto();
        envia(p, &r);
        despacha();
        return;
    }
    uint64_t enviado = reto[n];
    nuevos[n] = NULL;
    reto[n] = 0;
    if (!enviado && m->tipo == RED_HOLA)
        return rechaza(p, RED_OTRA_VERSION);
    if (!enviado || (m->tipo != RED_RESPUESTA && m->tipo != RED_VUELTA)) {
        enet_peer_disconnect_now(p, 0);
        return;
    }
    enet_uint32 ahora = enet_time_get();
    if (!intento_admitido(&intentos, p->address.host, ahora))
        return rechaza(p, RED_ESPERA);
    if (m->prueba != red_prueba(codigo, enviado)) {
        intento_fallido(&intentos, p->address.host, ahora);
        char linea[64];
        snprintf(linea, sizeof linea, "Intentos fallidos: %u", intentos.total);
        dice(linea);
        return rechaza(p, RED_MAL_CODIGO);
    }
    intento_acertado(&intentos, p->address.host);
    int propio = hueco_del_pase(m, enviado);
    if (partida_en_juego())
        return vuelve_a_partida(p, propio);
    int h = propio && !par[propio - 1] ? propio : 0;
    for (int i = 1; i <= 3 && !h; i++)
        if (!par[i - 1])
            h = i;
    if (!h)
        return rechaza(p, RED_COMPLETA);
    da_bienvenida(p, h);
    en_juego[h - 1] = 0;
    menu_cambiado();
}

// A decision from the machine in place h, kept until the match reaches it.
static void recibe_decision(int h, const RedMensaje *m)
{
    if (m->tipo != RED_DECISION || !partida_en_juego() || !en_juego[h - 1]) {
        pierde(h, NULL);
        return;
    }
    unsigned siguiente = red_secuencia();
    if (m->secuencia < siguiente) {
        // overtaken by a decision of the host's: the machine sends it again, once for each
        // place lost on the way, never without end
        if (++viejas[h - 1] > MAX_VIEJAS)
            pierde(h, NULL);
        return;
    }
    viejas[h - 1] = 0;
    if (hay_pendiente[h - 1] && pendiente[h - 1].secuencia < siguiente)
        hay_pendiente[h - 1] = 0; // kept, then overtaken: this is the one sent again
    int propia = m->clase == RED_TIRA || m->clase == RED_ELIGE;
    if (m->secuencia != siguiente || hay_pendiente[h - 1] || !propia || remoto_de(m->color) != h) {
        pierde(h, NULL);
        return;
    }
    pendiente[h - 1] = *m;
    hay_pendiente[h - 1] = 1;
}

void atiende_en_anfitrion(ENetEvent *e)
{
    switch (e->type) {
    case ENET_EVENT_TYPE_CONNECT: {
        int libre = nuevo_de(NULL);
        if (libre < 0) {
            enet_peer_disconnect_now(e->peer, 0);
            break;
        }
        nuevos[libre] = e->peer;
        reto[libre] = 0;
        llegada[libre] = enet_time_get();
        enet_peer_timeout(e->peer, 32, TIEMPO_HOLA, TIEMPO_HOLA);
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        RedMensaje m;
        int bueno = red_descodifica(e->packet->data, e->packet->dataLength, &m);
        int h = hueco_de(e->peer);
        if (!bueno) {
            if (h)
                pierde(h, NULL);
            else
                enet_peer_disconnect_now(e->peer, 0);
            if (nuevo_de(e->peer) >= 0)
                nuevos[nuevo_de(e->peer)] = NULL;
        } else if (h)
            recibe_decision(h, &m);
        else if (nuevo_de(e->peer) >= 0)
            recibe_hola(e->peer, &m);
        else
            enet_peer_disconnect_now(e->peer, 0);
        enet_packet_destroy(e->packet);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        int h = hueco_de(e->peer);
        if (h)
            pierde(h, NULL);
        if (nuevo_de(e->peer) >= 0)
            nuevos[nuevo_de(e->peer)] = NULL;
        break;
    }
    default:
        break;
    }
}

// In a match, a machine that has said nothing for two seconds is awaited: every screen says so,
// and says it again once the machine answers; a machine lost meanwhile is not said to answer.
static void avisa_callados(void)
{
    for (int h = 1; h <= 3; h++) {
        int ahora = partida_en_juego() && par[h - 1] && en_juego[h - 1] && callado(par[h - 1], TIEMPO_AVISO);
        if (ahora == callado_ya[h - 1])
            continue;
        if (!ahora && (!par[h - 1] || !en_juego[h - 1])) {
            // not answering again but gone: the log says that its colours changed hands instead
            callado_ya[h - 1] = 0;
            continue;
        }
        callado_ya[h - 1] = ahora;
        RedMensaje m = {};
        m.tipo = RED_AGUARDA;
        m.hueco = h;
        m.callado = ahora;
        for (int i = 0; i < 3; i++)
            if (par[i] && en_juego[i] && i != h - 1)
                envia(par[i], &m);
        despacha();
        anota_espera(h, ahora);
    }
}

// Connections that came and never gave the code are let go; joined machines that said
// nothing for 10 seconds, 30 in a match, are lost.
void despide_callados(void)
{
    enet_uint32 ahora = enet_time_get();
    for (int i = 0; i < RED_PLAZAS; i++)
        if (nuevos[i] && ahora - llegada[i] > (enet_uint32)TIEMPO_HOLA) {
            enet_peer_disconnect_now(nuevos[i], 0);
            nuevos[i] = NULL;
        }
    for (int h = 1; h <= 3; h++)
        if (par[h - 1] && callado(par[h - 1], partida_en_juego() ? red_tiempo_en_partida : TIEMPO_UNIDO))
            pierde_con(h, NULL, RED_FUERA_CALLADO);
    avisa_callados();
}

