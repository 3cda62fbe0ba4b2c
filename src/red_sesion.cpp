// red_sesion.cpp: the network session: opening and joining, the service, the joined side, the menu's traffic.
// The host gives every joined machine a place, 1 to 3 (red_anfitrion.cpp), and tells them its
// menu; in a match only the persons' decisions travel (red_paso.cpp).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <deque>
#include "recursos.h"
#include "escala.h"
#include "red.h"
#include "red_interno.h"
#include "red_guarda.h"
#include "red_reintentos.h"
#include "experto.h"
#include "partida.h"

// ---------------------------------------------------------------- the session

enum { SIN_RED, ANFITRION, UNIDO };

static const int TIEMPO_ANFITRION = 6000; // ms without an answer before the host is lost
static const int TOPE_SERVICIO = 4;       // ms one service call may spend reading what came
static const int TIEMPO_AVISO = 2000;     // ms of silence in a match before the host is said to be awaited
static const size_t MAX_COLA = 4096;      // messages from the host waiting to be applied

static int papel = SIN_RED;
static ENetHost *nodo;           // this machine's end
static ENetPeer *par_anfitrion;  // joined: the host
static int mi_hueco;             // joined: this machine's place, 1..3
static int remoto[4];            // per colour: 0 this host's mouse, or the place that plays it
static std::deque<RedMensaje> cola;     // joined: from the host, not applied yet
static int ultimo_menu[6] = {-1};       // host: the menu as last sent
static const char *aviso;        // notice shown on the title screen
static int aviso_marcos;         // frames it stays there
static unsigned long enviados_partida;  // bytes this machine sent from the match's start
static enet_uint32 oido;         // joined: when the host was last heard, as the last service left it

const char *const RED_PERDIDO = "Se ha perdido la conexión con el anfitrión";
const char *const RED_SEPARADAS_TXT = "Las partidas se han separado";

int red_activa(void)
{
    return papel != SIN_RED;
}

int red_anfitrion(void)
{
    return papel == ANFITRION;
}

int red_unido(void)
{
    return papel == UNIDO;
}

int red_hueco(void)
{
    return mi_hueco;
}

const char *red_aviso(void)
{
    return aviso;
}

unsigned long red_bytes_partida(void)
{
    return nodo ? nodo->totalSentData - enviados_partida : 0;
}

void cuenta_bytes(void)
{
    enviados_partida = nodo->totalSentData;
}

int remoto_de(int k)
{
    return remoto[k];
}

int dueno_de(int k)
{
    if (es_ordenador(k) == EXPERTO)
        return RED_EXPERTO;
    return es_ordenador(k) ? RED_ORDENADOR : remoto[k] ? RED_REMOTO + remoto[k] - 1 : RED_HUMANO;
}

int red_dueno(int k)
{
    return dueno_de(k);
}

void pon_dueno(int k, int d)
{
    pon_ordenador(k, d == RED_EXPERTO ? (int)EXPERTO : d == RED_ORDENADOR);
    remoto[k] = d >= RED_REMOTO && d != RED_EXPERTO ? d - RED_REMOTO + 1 : 0;
}

void olvida_hueco(int h)
{
    for (int k = 0; k < 4; k++)
        if (remoto[k] == h)
            remoto[k] = 0;
}

int red_mio(int k)
{
    if (papel == SIN_RED || es_ordenador(k))
        return !es_ordenador(k);
    return papel == ANFITRION ? remoto[k] == 0 : remoto[k] == mi_hueco;
}

void envia(ENetPeer *p, const RedMensaje *m)
{
    unsigned char buf[16];
    int n = red_codifica(m, buf, sizeof buf);
    if (n < 0 || !p)
        return;
    ENetPacket *paquete = enet_packet_create(buf, n, ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(p, 0, paquete) < 0)
        enet_packet_destroy(paquete);
}

void despacha(void)
{
    enet_host_flush(nodo);
}

void al_anfitrion(const RedMensaje *m)
{
    envia(par_anfitrion, m);
    enet_host_flush(nodo);
}

void dice(const char *texto)
{
    printf("%s\n", texto);
    fflush(stdout);
}

void pon_aviso(const char *texto)
{
    dice(texto);
    aviso = texto;
    aviso_marcos = 60 * 6;
    avisa_partida(texto);
}

ENetHost *nodo_red(void)
{
    return nodo;
}

void vuelve_unido(ENetPeer *p, int hueco)
{
    par_anfitrion = p;
    mi_hueco = hueco;
    enet_peer_timeout(p, 32, red_tiempo_en_partida, red_tiempo_en_partida);
}

void suelta_anfitrion(void)
{
    par_anfitrion = NULL;
}

void vacia_cola(void)
{
    cola.clear();
}

static void cierra_nodo(void)
{
    olvida_vuelta();
    if (nodo)
        enet_host_destroy(nodo);
    nodo = NULL;
    par_anfitrion = NULL;
    papel = SIN_RED;
    for (int k = 0; k < 4; k++)
        remoto[k] = 0;
    cola.clear();
}

void deja_anfitrion(const char *texto)
{
    if (par_anfitrion) {
        enet_peer_disconnect_now(par_anfitrion, 0);
        enet_host_flush(nodo);
    }
    cierra_nodo();
    if (texto)
        pon_aviso(texto);
}

const RedMensaje *primera_de_cola(void)
{
    return cola.empty() ? NULL : &cola.front();
}

void quita_de_cola(void)
{
    cola.pop_front();
}

// ---------------------------------------------------------------- what comes to a joined machine

static int empieza_en_cola(void)
{
    for (const RedMensaje &m : cola)
        if (m.tipo == RED_EMPIEZA)
            return 1;
    return 0;
}

// Joined: what the host sends waits in order until the title or the match reaches it; the end
// of the match is taken at once.
static void atiende_en_unido(ENetEvent *e)
{
    switch (e->type) {
    case ENET_EVENT_TYPE_RECEIVE: {
        RedMensaje m;
        int bueno = red_descodifica(e->packet->data, e->packet->dataLength, &m);
        enet_packet_destroy(e->packet);
        if (!bueno || m.tipo == RED_HOLA || m.tipo == RED_BIENVENIDA || m.tipo == RED_RETO || m.tipo == RED_RESPUESTA ||
            m.tipo == RED_VUELTA || cola.size() >= MAX_COLA) {
            deja_anfitrion(RED_PERDIDO);
            return;
        }
        if (m.tipo == RED_PASE) {
            toma_pase(m.pase);
            return;
        }
        if (m.tipo == RED_AGUARDA) {
            anota_espera(m.hueco, m.callado);
            return;
        }
        if (m.tipo == RED_RECHAZO) {
            deja_anfitrion(m.motivo == RED_SEPARADAS ? RED_SEPARADAS_TXT : RED_PERDIDO);
            return;
        }
        if (m.tipo == RED_DECISION && m.clase == RED_SALE && partida_en_juego() && !empieza_en_cola()) {
            // the host ended the match in play: what is still queued of it will never be needed
            cola.clear();
            recibe_salida();
            return;
        }
        cola.push_back(m);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
        par_anfitrion = NULL;
        // in a match, a link that timed out, or the host's leaving for this machine's silence, is
        // tried again; the host's closing or its refusal is the end
        if (partida_en_juego() && (e->data == RED_FUERA_CALLADO || (int)(enet_time_get() - oido) > TIEMPO_AVISO))
            empieza_vuelta();
        else
            deja_anfitrion(RED_PERDIDO);
        break;
    default:
        break;
    }
}

// True when nothing at all, not even the network's own keep-alive, came from p for ms.
int callado(ENetPeer *p, int ms)
{
    return (int)(enet_time_get() - p->lastReceiveTime) > ms;
}

void red_servicio(void)
{
    if (!nodo)
        return;
    // every datagram waiting is read (the library reads at most 256 a call), for a few ms at most
    ENetEvent e;
    acota_reintentos(nodo, RED_MAX_REINTENTO);
    enet_uint32 hasta = enet_time_get() + TOPE_SERVICIO;
    for (int r; nodo && (r = enet_host_service(nodo, &e, 0)) >= 0;) {
        if (r == 0 && !hay_mas(nodo, hasta))
            break;
        if (r > 0 && papel == ANFITRION)
            atiende_en_anfitrion(&e);
        else if (r > 0 && red_volviendo())
            atiende_vuelta(&e);
        else if (r > 0)
            atiende_en_unido(&e);
        if (r > 0 && nodo && (int)(hasta - enet_time_get()) < 0)
            break;
    }
    if (papel == ANFITRION) {
        despide_callados();
        corta_medio_abiertas(nodo);
        atiende_router();
    }
    else if (papel == UNIDO && red_volviendo())
        sigue_vuelta();
    else if (papel == UNIDO && par_anfitrion && partida_en_juego() && callado(par_anfitrion, red_tiempo_en_partida))
        empieza_vuelta();
    else if (papel == UNIDO && par_anfitrion && callado(par_anfitrion, TIEMPO_ANFITRION) && !partida_en_juego())
        deja_anfitrion(RED_PERDIDO);
    else if (papel == UNIDO && par_anfitrion)
        anota_espera(0, partida_en_juego() && callado(par_anfitrion, TIEMPO_AVISO));
    if (papel == UNIDO && par_anfitrion)
        oido = par_anfitrion->lastReceiveTime;
    if (aviso_marcos > 0 && --aviso_marcos == 0)
        aviso = NULL;
}

// ---------------------------------------------------------------- opening and joining

static int arranca_enet(void)
{
    static int hecho;
    if (!hecho && enet_initialize() != 0)
        return 0;
    if (!hecho) {
        atexit(enet_deinitialize);
        // a program ended at once (its window closed in a match) still tells the others
        atexit(red_cierra);
    }
    hecho = 1;
    return 1;
}

int red_abre(int puerto, const char **texto)
{
    if (!arranca_enet()) {
        *texto = "Error: No se ha podido iniciar la red...\n";
        return 0;
    }
    ENetAddress dir;
    dir.host = ENET_HOST_ANY;
    dir.port = (enet_uint16)puerto;
    nodo = enet_host_create(&dir, RED_PLAZAS, 1, 0, 0);
    if (!nodo) {
        *texto = "Error: No se ha podido abrir el puerto de la red...\n";
        return 0;
    }
    guarda_nodo(nodo, 1);
    papel = ANFITRION;
    nuevo_codigo();
    printf("Código para unirse: %06u\n", red_codigo());
    fflush(stdout);
    anota_direcciones(puerto);
    atiende_busquedas(nodo);
    return 1;
}

// Joined: waits, at most ms, for the host's answer, taking it from the service; 0 when none.
static int espera_evento(ENetEvent *e, int ms)
{
    enet_uint32 hasta = enet_time_get() + ms;
    while ((int)(hasta - enet_time_get()) > 0) {
        acota_reintentos(nodo, RED_MAX_REINTENTO); // the greeting tried a second apart at most, as later
        int r = enet_host_service(nodo, e, 50);
        if (r < 0)
            return 0;
        if (r > 0)
            return 1;
    }
    return 0;
}

// Joined: the host's next message, at most 4 s away; 0 when none or not well formed.
static int espera_mensaje(RedMensaje *r)
{
    ENetEvent e;
    if (!espera_evento(&e, 4000) || e.type != ENET_EVENT_TYPE_RECEIVE)
        return 0;
    int bueno = red_descodifica(e.packet->data, e.packet->dataLength, r);
    enet_packet_destroy(e.packet);
    return bueno;
}

// Joined: greets the host with this machine's version and answers its challenge with the keyed
// digest of the code, which itself never travels; 1 and the host's last word.
static int saluda(unsigned cod, RedMensaje *r)
{
    RedMensaje m = {};
    m.tipo = RED_HOLA;
    m.version = RED_VERSION;
    envia(par_anfitrion, &m);
    enet_host_flush(nodo);
    if (!espera_mensaje(r))
        return 0;
    if (r->tipo != RED_RETO)
        return r->tipo == RED_RECHAZO; // a host of another version refuses at once
    m = RedMensaje{};
    m.tipo = RED_RESPUESTA;
    m.prueba = red_prueba(cod, r->reto);
    envia(par_anfitrion, &m);
    enet_host_flush(nodo);
    return espera_mensaje(r);
}

int red_une(const char *anfitrion, int puerto, unsigned cod, const char **texto)
{
    *texto = texto_rechazo(RED_SIN_RESPUESTA, anfitrion, puerto);
    if (!arranca_enet()) {
        *texto = "Error: No se ha podido iniciar la red...\n";
        return 0;
    }
    ENetAddress dir;
    if (enet_address_set_host(&dir, anfitrion) != 0) {
        *texto = texto_rechazo(RED_DESCONOCIDO, anfitrion, puerto);
        return 0;
    }
    dir.port = (enet_uint16)puerto;
    nodo = enet_host_create(NULL, 1, 1, 0, 0);
    if (!nodo)
        return 0;
    guarda_nodo(nodo, 0);
    papel = UNIDO;
    par_anfitrion = enet_host_connect(nodo, &dir, 1, 0);
    ENetEvent e;
    if (!par_anfitrion || !espera_evento(&e, 4000) || e.type != ENET_EVENT_TYPE_CONNECT) {
        cierra_nodo();
        return 0;
    }
    RedMensaje r;
    int bueno = saluda(cod, &r);
    if (bueno && r.tipo == RED_RECHAZO)
        *texto = texto_rechazo(r.motivo, anfitrion, puerto);
    else if (bueno && r.tipo == RED_BIENVENIDA && r.version != RED_VERSION)
        *texto = texto_rechazo(RED_OTRA_VERSION, anfitrion, puerto);
    if (!bueno || r.tipo != RED_BIENVENIDA || r.version != RED_VERSION) {
        deja_anfitrion(NULL);
        return 0;
    }
    mi_hueco = r.hueco;
    enet_peer_timeout(par_anfitrion, 32, red_tiempo_en_partida, red_tiempo_en_partida);
    recuerda_union(&dir, anfitrion, puerto, cod);
    oido = enet_time_get();
    return 1;
}

void red_cierra(void)
{
    if (papel == ANFITRION) {
        corta_huecos();
        suelta_router();
        olvida_direcciones();
    }
    if (papel == UNIDO && par_anfitrion)
        enet_peer_disconnect_now(par_anfitrion, 0);
    if (nodo)
        enet_host_flush(nodo);
    vacia_huecos();
    cierra_nodo();
}

// ---------------------------------------------------------------- the title and the menu

void menu_cambiado(void)
{
    ultimo_menu[0] = -1;
}

// Host: what the menu shows goes to the joined machines whenever it changes.
static int anuncia_menu(void)
{
    RedMensaje m = {};
    m.tipo = RED_MENU;
    m.modo = modo_juego();
    m.unidos = red_unidos();
    for (int k = 0; k < 4; k++)
        m.dueno[k] = dueno_de(k);
    int ahora[6] = {m.modo, m.dueno[0], m.dueno[1], m.dueno[2], m.dueno[3], m.unidos};
    if (memcmp(ahora, ultimo_menu, sizeof ahora) == 0)
        return 0;
    memcpy(ultimo_menu, ahora, sizeof ahora);
    a_todos(&m, 0);
    return 1;
}

int red_titulo(void)
{
    if (papel == ANFITRION) {
        int cambio = 0;
        // in teams a partner follows the colour that set it
        for (int k = 2; k < 4 && modo_juego(); k++)
            if (remoto[k] != remoto[k - 2] || es_ordenador(k) != es_ordenador(k - 2)) {
                pon_dueno(k, dueno_de(k - 2));
                cambio = 1;
            }
        return anuncia_menu() || cambio;
    }
    int cambio = 0;
    static int estaba_unido;
    if (estaba_unido && papel != UNIDO)
        cambio = 1;
    estaba_unido = papel == UNIDO;
    while (papel == UNIDO && !cola.empty()) {
        RedMensaje m = cola.front();
        cola.pop_front();
        if (m.tipo == RED_REANUDA) // joined again: what follows is the match so far
            toma_repaso(m.secuencia);
        if (m.tipo == RED_MENU || m.tipo == RED_EMPIEZA) {
            pon_modo_juego(m.modo);
            for (int k = 0; k < 4; k++)
                pon_dueno(k, m.dueno[k]);
            cambio = 1;
        }
        if (m.tipo == RED_EMPIEZA) {
            toma_inicio(&m);
            return RED_JUGAR;
        }
    }
    return cambio;
}

int red_cambia_color(int k)
{
    if (papel != ANFITRION || red_unidos() == 0)
        return 0;
    // Humano, Ordenador, Experto with -e, then each joined machine's place in turn
    int d = dueno_de(k);
    for (;;) {
        if (d == RED_ORDENADOR && con_experto)
            d = RED_EXPERTO;
        else
            d = d == RED_EXPERTO ? RED_REMOTO : d + 1 > RED_REMOTO + 2 ? RED_HUMANO : d + 1;
        if (d < RED_REMOTO || d == RED_EXPERTO || hueco_ocupado(d - RED_REMOTO + 1))
            break;
    }
    pon_dueno(k, d);
    if (modo_juego())
        pon_dueno((k + 2) % 4, d);
    return 1;
}

// The label of a person's colour as this machine sees it: a joined machine calls its own persons
// Humano and the host's Anfitrión.
int red_rotulo(int k)
{
    if (papel == UNIDO && remoto[k] == mi_hueco)
        return OB_ROT_HUMANO;
    if (papel == UNIDO && !remoto[k])
        return OB_ROT_ANFITRION;
    return remoto[k] && !es_ordenador(k) ? OB_ROT_REMOTO + remoto[k] - 1 : OB_ROT_HUMANO;
}
