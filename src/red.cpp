// red.cpp: one match on two to four machines in lockstep: the messages, the state digest, the session.
// Every machine runs the same match from the same seed; only the persons' decisions travel. The host
// puts every decision into one numbered sequence and sends it to all; a joined machine sends its
// persons' decisions to the host and applies decisions only as they come back in that sequence.
#include <enet/enet.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <deque>
#include "tarvico.h"
#include "partida.h"
#include "cronica.h"

// ---------------------------------------------------------------- the messages

// Exact length of each kind of message, by its first byte.
static const int largo_de[RED_NUM_TIPOS] = {0, 7, 4, 2, 7, 10, 12};

static void pon16(unsigned char *p, unsigned v)
{
    p[0] = (unsigned char)(v >> 8);
    p[1] = (unsigned char)v;
}

static void pon32(unsigned char *p, unsigned v)
{
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

static unsigned saca16(const unsigned char *p)
{
    return (unsigned)p[0] << 8 | p[1];
}

static unsigned saca32(const unsigned char *p)
{
    return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

// True when the four owners are valid menu states and, in teams, partners share theirs.
static int duenos_validos(const int d[4], int modo_m)
{
    for (int k = 0; k < 4; k++)
        if (d[k] < RED_HUMANO || d[k] > RED_REMOTO + 2)
            return 0;
    return !modo_m || (d[0] == d[2] && d[1] == d[3]);
}

// True when every field of the message lies in its range.
static int campos_validos(const RedMensaje *m)
{
    switch (m->tipo) {
    case RED_HOLA:
        return m->codigo <= 999999;
    case RED_BIENVENIDA:
        return m->hueco >= 1 && m->hueco <= 3;
    case RED_RECHAZO:
        return m->motivo >= RED_MAL_CODIGO && m->motivo <= RED_SEPARADAS;
    case RED_MENU:
        return (m->modo == 0 || m->modo == 1) && m->unidos >= 0 && m->unidos <= 3 &&
               duenos_validos(m->dueno, m->modo);
    case RED_EMPIEZA:
        return (m->modo == 0 || m->modo == 1) && duenos_validos(m->dueno, m->modo);
    case RED_DECISION:
        if (m->secuencia == 0 || m->color < 0 || m->color > 3)
            return 0;
        if (m->clase == RED_ELIGE)
            return m->valor >= 0 && m->valor <= 3;
        if (m->clase == RED_CEDE)
            return m->valor >= 1 && m->valor <= 3;
        return (m->clase == RED_TIRA || m->clase == RED_SALE) && m->valor == 0;
    }
    return 0;
}

int red_codifica(const RedMensaje *m, unsigned char *buf, int cabe)
{
    if (m->tipo <= 0 || m->tipo >= RED_NUM_TIPOS || !campos_validos(m) || cabe < largo_de[m->tipo])
        return -1;
    buf[0] = (unsigned char)m->tipo;
    switch (m->tipo) {
    case RED_HOLA:
        pon16(buf + 1, m->version);
        pon32(buf + 3, m->codigo);
        break;
    case RED_BIENVENIDA:
        pon16(buf + 1, m->version);
        buf[3] = (unsigned char)m->hueco;
        break;
    case RED_RECHAZO:
        buf[1] = (unsigned char)m->motivo;
        break;
    case RED_MENU:
        buf[1] = (unsigned char)m->modo;
        for (int k = 0; k < 4; k++)
            buf[2 + k] = (unsigned char)m->dueno[k];
        buf[6] = (unsigned char)m->unidos;
        break;
    case RED_EMPIEZA:
        pon32(buf + 1, m->semilla);
        buf[5] = (unsigned char)m->modo;
        for (int k = 0; k < 4; k++)
            buf[6 + k] = (unsigned char)m->dueno[k];
        break;
    case RED_DECISION:
        pon32(buf + 1, m->secuencia);
        pon32(buf + 5, m->resumen);
        buf[9] = (unsigned char)m->clase;
        buf[10] = (unsigned char)m->color;
        buf[11] = (unsigned char)m->valor;
        break;
    }
    return largo_de[m->tipo];
}

int red_descodifica(const unsigned char *buf, size_t largo, RedMensaje *m)
{
    memset(m, 0, sizeof *m);
    if (largo < 1 || buf[0] == 0 || buf[0] >= RED_NUM_TIPOS || largo != (size_t)largo_de[buf[0]])
        return 0;
    m->tipo = buf[0];
    switch (m->tipo) {
    case RED_HOLA:
        m->version = saca16(buf + 1);
        m->codigo = saca32(buf + 3);
        break;
    case RED_BIENVENIDA:
        m->version = saca16(buf + 1);
        m->hueco = buf[3];
        break;
    case RED_RECHAZO:
        m->motivo = buf[1];
        break;
    case RED_MENU:
        m->modo = buf[1];
        for (int k = 0; k < 4; k++)
            m->dueno[k] = buf[2 + k];
        m->unidos = buf[6];
        break;
    case RED_EMPIEZA:
        m->semilla = saca32(buf + 1);
        m->modo = buf[5];
        for (int k = 0; k < 4; k++)
            m->dueno[k] = buf[6 + k];
        break;
    case RED_DECISION:
        m->secuencia = saca32(buf + 1);
        m->resumen = saca32(buf + 5);
        m->clase = buf[9];
        m->color = buf[10];
        m->valor = buf[11];
        break;
    }
    return campos_validos(m);
}

// ---------------------------------------------------------------- the command line

// Reads a port of 1 to 5 digits, 1..65535, from p up to fin.
static int lee_puerto(const char *p, const char *fin, int *puerto)
{
    long n = fin - p, v = 0;
    if (n < 1 || n > 5)
        return 0;
    for (const char *c = p; c < fin; c++) {
        if (*c < '0' || *c > '9')
            return 0;
        v = v * 10 + (*c - '0');
    }
    *puerto = (int)v;
    return v >= 1 && v <= 65535;
}

int red_lee_palabra(const char *w, RedOpcion *o)
{
    if (w[0] != '-' || (w[1] != 'a' && w[1] != 'u'))
        return 0;
    memset(o, 0, sizeof *o);
    o->puerto = RED_PUERTO;
    const char *p = w + 2;
    if (w[1] == 'a') {
        o->abre = 1;
        return !*p || lee_puerto(p, p + strlen(p), &o->puerto) ? 1 : -1;
    }
    // -uHOST[:PORT]/CODE: the host's name or address, then the code of 4 to 6 digits
    o->une = 1;
    const char *barra = strrchr(p, '/');
    if (!barra)
        return -1;
    size_t cifras = strlen(barra + 1);
    if (cifras < 4 || cifras > 6 || strspn(barra + 1, "0123456789") != cifras)
        return -1;
    o->codigo = (unsigned)atol(barra + 1);
    const char *dos = (const char *)memchr(p, ':', barra - p);
    const char *fin = dos ? dos : barra;
    size_t n = fin - p;
    if (n == 0 || n >= sizeof o->anfitrion || strspn(p, "abcdefghijklmnopqrstuvwxyz"
                                                       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") < n)
        return -1;
    memcpy(o->anfitrion, p, n);
    o->anfitrion[n] = 0;
    if (dos && !lee_puerto(dos + 1, barra, &o->puerto))
        return -1;
    return 1;
}

// ---------------------------------------------------------------- the session

enum { SIN_RED, ANFITRION, UNIDO };

static const int TIEMPO_UNIDO = 10000;    // ms without an answer before a joined machine is lost
static const int TIEMPO_ANFITRION = 6000; // ms without an answer before the host is lost
static const int TIEMPO_HOLA = 3000;      // ms a new connection has to give the code
static const int MAX_EVENTOS = 64;        // events taken in one service call
static const size_t MAX_COLA = 4096;      // messages from the host waiting to be applied

static int papel = SIN_RED;
static Partida *P;               // the match in play on this machine, while there is one
static ENetHost *nodo;           // this machine's end
static ENetPeer *par_anfitrion;  // joined: the host
static ENetPeer *par[3];         // host: the machine in each place, NULL when free
static int en_juego[3];          // host: that machine takes part in the match in play
static RedMensaje pendiente[3];  // host: the decision that machine sent and is not applied yet
static int hay_pendiente[3];
static ENetPeer *nuevos[8];      // host: connections that have not given the code yet
static enet_uint32 llegada[8];   // when each of them came
static unsigned codigo;          // the code that joining machines must give
static int mi_hueco;             // joined: this machine's place, 1..3
static int remoto[4];            // per colour: 0 this host's mouse, or the place that plays it
static int en_partida;           // a match is in play
static unsigned siguiente;       // number of the next decision of the sequence
static int salida_enviada;       // host: the end of the match has gone out
static int salida_recibida;      // joined: the host ended the match
static std::deque<RedMensaje> cola;     // joined: from the host, not applied yet
static std::deque<RedMensaje> cedidas;  // host: places lost, to apply at the next decision
static int semilla_lista;        // the agreed seed waits for the match's clock
static unsigned semilla;
static int ultimo_menu[6] = {-1};       // host: the menu as last sent
static const char *aviso;        // notice shown on the title screen
static int aviso_marcos;         // frames it stays there
static unsigned long enviados_partida;  // bytes this machine sent from the match's start
static unsigned long enviadas;   // joined: decisions sent to the host

const char *const RED_PERDIDO = "Se ha perdido la conexión con el anfitrión";
const char *const RED_SEPARADAS_TXT = "Las partidas se han separado";

void red_juega(Partida *p)
{
    P = p;
}

// The computer plays the colour: in a match as the match says, else as the menu does.
static int juega_ordenador(int k)
{
    return P ? P->color[k].ordenador : eleccion.ordenador[k];
}

// The match in play has ended on this machine.
static int acabada(void)
{
    return P && P->fin != SIGUE;
}

static void acaba(void)
{
    if (P)
        P->fin = ACABA;
}

int red_activa(void)
{
    return papel != SIN_RED;
}

int red_unido(void)
{
    return papel == UNIDO;
}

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

int red_hueco(void)
{
    return mi_hueco;
}

unsigned long red_bytes_partida(void)
{
    return nodo ? nodo->totalSentData - enviados_partida : 0;
}

// The menu's state of colour k as it travels.
static int dueno_de(int k)
{
    return juega_ordenador(k) ? RED_ORDENADOR : remoto[k] ? RED_REMOTO + remoto[k] - 1 : RED_HUMANO;
}

int red_dueno(int k)
{
    return dueno_de(k);
}

static void pon_dueno(int k, int d)
{
    eleccion.ordenador[k] = d == RED_ORDENADOR;
    if (P)
        P->color[k].ordenador = eleccion.ordenador[k];
    remoto[k] = d >= RED_REMOTO ? d - RED_REMOTO + 1 : 0;
}

int red_mio(int k)
{
    if (papel == SIN_RED || juega_ordenador(k))
        return !juega_ordenador(k);
    return papel == ANFITRION ? remoto[k] == 0 : remoto[k] == mi_hueco;
}

static void envia(ENetPeer *p, const RedMensaje *m)
{
    unsigned char buf[16];
    int n = red_codifica(m, buf, sizeof buf);
    if (n < 0 || !p)
        return;
    ENetPacket *paquete = enet_packet_create(buf, n, ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(p, 0, paquete) < 0)
        enet_packet_destroy(paquete);
}

static void a_todos(const RedMensaje *m, int solo_en_juego)
{
    for (int i = 0; i < 3; i++)
        if (par[i] && (!solo_en_juego || en_juego[i]))
            envia(par[i], m);
    enet_host_flush(nodo);
}

static void dice(const char *texto)
{
    printf("%s\n", texto);
    fflush(stdout);
}

// A notice across the middle of the board, straight on the screen.
static void avisa_en_tablero(const char *texto)
{
    if (!screen)
        return;
    rectfill(screen, 24, 226, 456, 252, makecol(0, 0, 0));
    escribe_texto(screen, 240 - ancho_texto(texto) / 2, 232, makecol(255, 255, 255), texto);
}

static void pon_aviso(const char *texto)
{
    dice(texto);
    aviso = texto;
    aviso_marcos = 60 * 6;
    if (en_partida) {
        avisa_en_tablero(texto);
        acaba();
    }
}

static void cierra_nodo(void)
{
    if (nodo)
        enet_host_destroy(nodo);
    nodo = NULL;
    par_anfitrion = NULL;
    papel = SIN_RED;
    for (int k = 0; k < 4; k++)
        remoto[k] = 0;
    cola.clear();
}

// Joined: the network play ends on this machine, with a notice when there is one.
static void deja_anfitrion(const char *texto)
{
    if (par_anfitrion) {
        enet_peer_disconnect_now(par_anfitrion, 0);
        enet_host_flush(nodo);
    }
    cierra_nodo();
    if (texto)
        pon_aviso(texto);
}

// Host: a numbered decision of the sequence goes to every machine in the match.
static RedMensaje ordena(int clase, int color, int valor, unsigned resumen)
{
    RedMensaje m = {};
    m.tipo = RED_DECISION;
    m.secuencia = siguiente++;
    m.resumen = resumen;
    m.clase = clase;
    m.color = color;
    m.valor = valor;
    a_todos(&m, 1);
    return m;
}

// Host: the machine in place h is gone; in a match its colours go to the computer at the next
// decision, on every machine; in the menu at once.
static void pierde(int h, const char *por_que)
{
    if (!par[h - 1])
        return;
    enet_peer_disconnect_later(par[h - 1], 0);
    par[h - 1]->data = NULL;
    par[h - 1] = NULL;
    hay_pendiente[h - 1] = 0;
    if (por_que)
        dice(por_que);
    if (en_partida) {
        // the colours change hands at the same point of the match on every machine
        if (en_juego[h - 1])
            cedidas.push_back(ordena(RED_CEDE, 0, h, 0));
        en_juego[h - 1] = 0;
        return;
    }
    for (int k = 0; k < 4; k++)
        if (remoto[k] == h)
            pon_dueno(k, RED_ORDENADOR);
}

static void rechaza(ENetPeer *p, int motivo)
{
    RedMensaje m = {};
    m.tipo = RED_RECHAZO;
    m.motivo = motivo;
    envia(p, &m);
    enet_peer_disconnect_later(p, 0);
}

static int hueco_de(ENetPeer *p)
{
    for (int i = 0; i < 3; i++)
        if (par[i] == p)
            return i + 1;
    return 0;
}

static int nuevo_de(ENetPeer *p)
{
    for (int i = 0; i < 8; i++)
        if (nuevos[i] == p)
            return i;
    return -1;
}

// Host: a new connection gives its version and code; it gets a place or is refused.
static void recibe_hola(ENetPeer *p, const RedMensaje *m)
{
    nuevos[nuevo_de(p)] = NULL;
    if (m->tipo != RED_HOLA) {
        enet_peer_disconnect_now(p, 0);
        return;
    }
    if (m->version != RED_VERSION)
        return rechaza(p, RED_OTRA_VERSION);
    if (m->codigo != codigo)
        return rechaza(p, RED_MAL_CODIGO);
    int h = 0;
    for (int i = 3; i >= 1; i--)
        if (!par[i - 1])
            h = i;
    if (!h)
        return rechaza(p, RED_COMPLETA);
    par[h - 1] = p;
    en_juego[h - 1] = 0;
    hay_pendiente[h - 1] = 0;
    enet_peer_timeout(p, 32, TIEMPO_UNIDO, TIEMPO_UNIDO);
    RedMensaje b = {};
    b.tipo = RED_BIENVENIDA;
    b.version = RED_VERSION;
    b.hueco = h;
    envia(p, &b);
    ultimo_menu[0] = -1;
}

// Host: a decision from the machine in place h, kept until the match reaches it.
static void recibe_decision(int h, const RedMensaje *m)
{
    if (m->tipo != RED_DECISION || !en_partida || !en_juego[h - 1]) {
        pierde(h, NULL);
        return;
    }
    if (m->secuencia < siguiente)
        return; // overtaken by a decision of the host's: the machine sends it again
    if (hay_pendiente[h - 1] && pendiente[h - 1].secuencia < siguiente)
        hay_pendiente[h - 1] = 0; // kept, then overtaken: this is the one sent again
    int propia = m->clase == RED_TIRA || m->clase == RED_ELIGE;
    if (m->secuencia != siguiente || hay_pendiente[h - 1] || !propia || remoto[m->color] != h) {
        pierde(h, NULL);
        return;
    }
    pendiente[h - 1] = *m;
    hay_pendiente[h - 1] = 1;
}

static void atiende_en_anfitrion(ENetEvent *e)
{
    switch (e->type) {
    case ENET_EVENT_TYPE_CONNECT: {
        int libre = nuevo_de(NULL);
        if (libre < 0) {
            enet_peer_disconnect_now(e->peer, 0);
            break;
        }
        nuevos[libre] = e->peer;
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
        if (!bueno || m.tipo == RED_HOLA || m.tipo == RED_BIENVENIDA || cola.size() >= MAX_COLA) {
            deja_anfitrion(RED_PERDIDO);
            return;
        }
        if (m.tipo == RED_RECHAZO) {
            deja_anfitrion(m.motivo == RED_SEPARADAS ? RED_SEPARADAS_TXT : RED_PERDIDO);
            return;
        }
        if (m.tipo == RED_DECISION && m.clase == RED_SALE && en_partida && !empieza_en_cola()) {
            // the host ended the match in play: what is still queued of it will never be needed
            cola.clear();
            salida_recibida = 1;
            acaba();
            return;
        }
        cola.push_back(m);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
        par_anfitrion = NULL;
        deja_anfitrion(RED_PERDIDO);
        break;
    default:
        break;
    }
}

// True when nothing at all, not even the network's own keep-alive, came from p for ms.
static int callado(ENetPeer *p, int ms)
{
    return (int)(enet_time_get() - p->lastReceiveTime) > ms;
}

// Host: connections that came and never gave the code are let go; joined machines that said
// nothing for 10 seconds are lost.
static void despide_callados(void)
{
    enet_uint32 ahora = enet_time_get();
    for (int i = 0; i < 8; i++)
        if (nuevos[i] && ahora - llegada[i] > (enet_uint32)TIEMPO_HOLA) {
            enet_peer_disconnect_now(nuevos[i], 0);
            nuevos[i] = NULL;
        }
    for (int h = 1; h <= 3; h++)
        if (par[h - 1] && callado(par[h - 1], TIEMPO_UNIDO))
            pierde(h, NULL);
}

void red_servicio(void)
{
    if (!nodo)
        return;
    ENetEvent e;
    for (int n = 0; n < MAX_EVENTOS && nodo && enet_host_service(nodo, &e, 0) > 0; n++) {
        if (papel == ANFITRION)
            atiende_en_anfitrion(&e);
        else
            atiende_en_unido(&e);
    }
    if (papel == ANFITRION)
        despide_callados();
    else if (papel == UNIDO && par_anfitrion && callado(par_anfitrion, TIEMPO_ANFITRION))
        deja_anfitrion(RED_PERDIDO);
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

int red_abre(int puerto, const char **texto)
{
    if (!arranca_enet()) {
        *texto = "Error: No se ha podido iniciar la red...\n";
        return 0;
    }
    ENetAddress dir;
    dir.host = ENET_HOST_ANY;
    dir.port = (enet_uint16)puerto;
    nodo = enet_host_create(&dir, 8, 1, 0, 0);
    if (!nodo) {
        *texto = "Error: No se ha podido abrir el puerto de la red...\n";
        return 0;
    }
    papel = ANFITRION;
    codigo = sortea_codigo();
    printf("Código para unirse: %06u\n", codigo);
    fflush(stdout);
    return 1;
}

// Joined: waits, at most ms, for the host's answer, taking it from the service; 0 when none.
static int espera_evento(ENetEvent *e, int ms)
{
    enet_uint32 hasta = enet_time_get() + ms;
    while ((int)(hasta - enet_time_get()) > 0) {
        int r = enet_host_service(nodo, e, 50);
        if (r < 0)
            return 0;
        if (r > 0)
            return 1;
    }
    return 0;
}

int red_une(const char *anfitrion, int puerto, unsigned cod, const char **texto)
{
    static const char NO_LLEGA[] = "Error: No se ha podido conectar con el anfitrión...\n";
    *texto = NO_LLEGA;
    if (!arranca_enet()) {
        *texto = "Error: No se ha podido iniciar la red...\n";
        return 0;
    }
    ENetAddress dir;
    if (enet_address_set_host(&dir, anfitrion) != 0)
        return 0;
    dir.port = (enet_uint16)puerto;
    nodo = enet_host_create(NULL, 1, 1, 0, 0);
    if (!nodo)
        return 0;
    papel = UNIDO;
    par_anfitrion = enet_host_connect(nodo, &dir, 1, 0);
    ENetEvent e;
    if (!par_anfitrion || !espera_evento(&e, 4000) || e.type != ENET_EVENT_TYPE_CONNECT) {
        cierra_nodo();
        return 0;
    }
    RedMensaje m = {};
    m.tipo = RED_HOLA;
    m.version = RED_VERSION;
    m.codigo = cod;
    envia(par_anfitrion, &m);
    enet_host_flush(nodo);
    RedMensaje r;
    int bueno = espera_evento(&e, 4000) && e.type == ENET_EVENT_TYPE_RECEIVE;
    if (bueno) {
        bueno = red_descodifica(e.packet->data, e.packet->dataLength, &r);
        enet_packet_destroy(e.packet);
    }
    if (bueno && r.tipo == RED_RECHAZO)
        *texto = r.motivo == RED_MAL_CODIGO ? "Error: El anfitrión no acepta ese código...\n"
                 : r.motivo == RED_COMPLETA ? "Error: La partida del anfitrión ya está completa...\n"
                                            : "Error: El anfitrión tiene otra versión del programa...\n";
    else if (bueno && r.tipo == RED_BIENVENIDA && r.version != RED_VERSION)
        *texto = "Error: El anfitrión tiene otra versión del programa...\n";
    if (!bueno || r.tipo != RED_BIENVENIDA || r.version != RED_VERSION) {
        deja_anfitrion(NULL);
        return 0;
    }
    mi_hueco = r.hueco;
    enet_peer_timeout(par_anfitrion, 32, TIEMPO_ANFITRION, TIEMPO_ANFITRION);
    return 1;
}

void red_cierra(void)
{
    if (papel == ANFITRION)
        for (int i = 0; i < 3; i++)
            if (par[i])
                enet_peer_disconnect_now(par[i], 0);
    if (papel == UNIDO && par_anfitrion)
        enet_peer_disconnect_now(par_anfitrion, 0);
    if (nodo)
        enet_host_flush(nodo);
    for (int i = 0; i < 3; i++)
        par[i] = NULL;
    cierra_nodo();
}

// ---------------------------------------------------------------- the title and the menu

// Host: what the menu shows goes to the joined machines whenever it changes.
static int anuncia_menu(void)
{
    RedMensaje m = {};
    m.tipo = RED_MENU;
    m.modo = eleccion.modo;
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
        for (int k = 2; k < 4 && eleccion.modo; k++)
            if (remoto[k] != remoto[k - 2] || eleccion.ordenador[k] != eleccion.ordenador[k - 2]) {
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
        if (m.tipo == RED_MENU || m.tipo == RED_EMPIEZA) {
            eleccion.modo = m.modo;
            for (int k = 0; k < 4; k++)
                pon_dueno(k, m.dueno[k]);
            cambio = 1;
        }
        if (m.tipo == RED_EMPIEZA) {
            semilla = m.semilla;
            semilla_lista = 1;
            return RED_JUGAR;
        }
    }
    return cambio;
}

int red_cambia_color(int k)
{
    if (papel != ANFITRION || red_unidos() == 0)
        return 0;
    // Humano, Ordenador, then each joined machine's place in turn
    int d = dueno_de(k);
    for (;;) {
        d = d + 1 > RED_REMOTO + 2 ? RED_HUMANO : d + 1;
        if (d < RED_REMOTO || par[d - RED_REMOTO])
            break;
    }
    pon_dueno(k, d);
    if (eleccion.modo)
        pon_dueno((k + 2) % 4, d);
    return 1;
}

int red_rotulo(int k)
{
    return remoto[k] && !juega_ordenador(k) ? OB_ROT_REMOTO + remoto[k] - 1 : OB_ROT_HUMANO;
}

// Lines of text at the foot of the title screen, on scrvr and copied to the screen.
static void escribe_pie(int y, const char *texto)
{
    int w = ancho_texto(texto) + 8, x = 320 - w / 2;
    rectfill(scrvr, x, y - 2, x + w - 1, y + 13, makecol(0, 0, 0));
    escribe_texto(scrvr, x + 4, y, makecol(255, 255, 255), texto);
    blit(scrvr, screen, x, y - 2, x, y - 2, w, 16);
}

void red_dibuja_titulo(int en_menu)
{
    char linea[80];
    if (papel == ANFITRION) {
        snprintf(linea, sizeof linea, "Código: %06u   Unidos: %d de 3", codigo, red_unidos());
        escribe_pie(424, linea);
    } else if (papel == UNIDO) {
        snprintf(linea, sizeof linea, "Unido como Remoto %d: el anfitrión elige y empieza", mi_hueco);
        escribe_pie(424, linea);
        // this machine's colours framed on the menu
        for (int k = 0; k < 4 && en_menu; k++)
            if (remoto[k] == mi_hueco && !juega_ordenador(k)) {
                rect(scrvr, men[k].x + 31, men[k].y, men[k].x + 119, men[k].y + 23, makecol(255, 255, 255));
                blit(scrvr, screen, men[k].x, men[k].y, men[k].x, men[k].y, 120, 24);
            }
    }
    if (aviso)
        escribe_pie(446, aviso);
}

// ---------------------------------------------------------------- the match

int red_semilla(time_t *s)
{
    if (!semilla_lista)
        return 0;
    semilla_lista = 0;
    *s = (time_t)semilla;
    return 1;
}

void red_empieza_partida(void)
{
    if (papel == SIN_RED)
        return;
    en_partida = 1;
    siguiente = 1;
    salida_enviada = 0;
    salida_recibida = 0;
    cedidas.clear();
    enviados_partida = nodo->totalSentData;
    if (papel != ANFITRION)
        return;
    RedMensaje m = {};
    m.tipo = RED_EMPIEZA;
    m.semilla = (unsigned)reloj();
    m.modo = eleccion.modo;
    for (int k = 0; k < 4; k++)
        m.dueno[k] = dueno_de(k);
    for (int i = 0; i < 3; i++) {
        en_juego[i] = par[i] != NULL;
        hay_pendiente[i] = 0;
    }
    a_todos(&m, 1);
    semilla = m.semilla;
    semilla_lista = 1;
}

static int hay_ganador(void)
{
    return P && P->ganador != 0;
}

void red_termina_partida(void)
{
    if (!en_partida)
        return;
    en_partida = 0;
    if (papel == ANFITRION && !hay_ganador() && !salida_enviada)
        ordena(RED_SALE, P->turno, 0, 0);
    // ESC on a joined machine leaves the host's game
    if (papel == UNIDO && !hay_ganador() && !salida_recibida)
        deja_anfitrion(NULL);
    // the colours of machines that left during the match stay with the computer
    for (int k = 0; k < 4 && papel == ANFITRION; k++)
        if (remoto[k] && !en_juego[remoto[k] - 1])
            pon_dueno(k, RED_ORDENADOR);
    if (aviso && screen)
        for (int i = 0; i < 120; i++) // the notice stays on the board for two seconds
            espera_retrazo();
}

// The colours of place h go to the computer, and the match's log says so.
static void aplica_cesion(int h)
{
    for (int k = 0; k < 4; k++)
        if (remoto[k] == h && !juega_ordenador(k)) {
            pon_dueno(k, RED_ORDENADOR);
            char linea[48];
            snprintf(linea, sizeof linea, "%s: Remoto %d se fue, juega el ordenador", nombre_colores[k], h);
            anota(k, linea);
            if (screen)
                dibuja_cronica();
        }
    for (int k = 0; k < 4; k++)
        if (remoto[k] == h)
            remoto[k] = 0;
}

// The colour on turn no longer plays where it did: the match on this machine ends with the
// notice, the same on every machine that sees it.
static void separa(void)
{
    pon_aviso(RED_SEPARADAS_TXT);
    if (papel == UNIDO)
        deja_anfitrion(NULL);
}

// The digest at the point of the decision: the match before the decision is applied.
static unsigned resumen_punto(void)
{
    return resume_partida(*P);
}

// The quit button or ESC while another machine's person is on turn.
static int quiere_salir(void)
{
    return key[KEY_ESC] || ((mouse_b & 1) && mouse_x > 605 && mouse_x <= 636 && mouse_y > 445 && mouse_y <= 476);
}

// Checks a decision of the sequence against the point the match is at.
static int decision_cabe(const RedMensaje *m, int clase)
{
    if (m->clase != clase || m->color != P->turno)
        return 0;
    if (clase != RED_ELIGE)
        return 1;
    for (int i = 0; i < P->nmov; i++)
        if (P->fmov[i] == m->valor)
            return 1;
    return 0;
}

// Joined: the next decision of the sequence, or 0 while none has come (or the host is gone).
static int toma_de_cola(RedMensaje *m)
{
    if (cola.empty() || cola.front().tipo != RED_DECISION)
        return 0;
    *m = cola.front();
    cola.pop_front();
    if (m->clase == RED_SALE) {
        salida_recibida = 1;
        acaba();
        return 0;
    }
    if (m->secuencia != siguiente) {
        separa();
        return 0;
    }
    siguiente++;
    return 1;
}

// Applies the places lost that the sequence holds before this decision.
static void aplica_cedidas(void)
{
    if (papel == ANFITRION) {
        while (!cedidas.empty()) {
            aplica_cesion(cedidas.front().valor);
            cedidas.pop_front();
        }
        return;
    }
    while (papel == UNIDO && !acabada() && !cola.empty() && cola.front().tipo == RED_DECISION &&
           (cola.front().clase == RED_CEDE || cola.front().clase == RED_SALE)) {
        RedMensaje m;
        if (toma_de_cola(&m))
            aplica_cesion(m.valor);
    }
}

// Joined: waits for the next decision of the sequence for the colour on turn. With reenvia, a
// place lost before it comes answers OTRA_VEZ: the host has dropped this machine's decision.
static const int OTRA_VEZ = -1;
static int espera_de_anfitrion(int clase, int *valor, int reenvia)
{
    for (;;) {
        unsigned antes = siguiente;
        aplica_cedidas();
        if (reenvia && siguiente != antes && papel == UNIDO && !acabada() && !P->color[P->turno].ordenador)
            return OTRA_VEZ;
        if (papel != UNIDO || acabada())
            return RED_SALE;
        if (P->color[P->turno].ordenador)
            return RED_CEDE;
        if (quiere_salir()) {
            // this machine leaves the host's game: its colours go to the computer on the others
            deja_anfitrion(NULL);
            return RED_SALE;
        }
        RedMensaje m;
        if (toma_de_cola(&m)) {
            if (m.resumen != resumen_punto() || !decision_cabe(&m, clase)) {
                separa();
                return RED_SALE;
            }
            if (valor)
                *valor = m.valor;
            return clase;
        }
        if (papel != UNIDO)
            return RED_SALE;
        espera_retrazo();
    }
}

// Host: waits for the decision of the machine that plays the colour on turn, and orders it.
static int espera_de_unido(int clase, int *valor)
{
    int h = remoto[P->turno];
    for (;;) {
        aplica_cedidas();
        if (P->color[P->turno].ordenador)
            return RED_CEDE;
        if (quiere_salir()) {
            salida_enviada = 1;
            ordena(RED_SALE, P->turno, 0, 0);
            return RED_SALE;
        }
        if (hay_pendiente[h - 1]) {
            RedMensaje m = pendiente[h - 1];
            hay_pendiente[h - 1] = 0;
            if (m.secuencia < siguiente)
                continue; // a place lost came first: the machine sends it again
            if (m.secuencia == siguiente && m.resumen != resumen_punto()) {
                dice(RED_SEPARADAS_TXT);
                rechaza(par[h - 1], RED_SEPARADAS);
                pierde(h, NULL);
            } else if (m.secuencia != siguiente || !decision_cabe(&m, clase))
                pierde(h, NULL);
            else {
                ordena(clase, P->turno, m.valor, m.resumen);
                if (valor)
                    *valor = m.valor;
                return clase;
            }
            continue;
        }
        espera_retrazo();
    }
}

int red_decision(int clase, int *valor)
{
    if (!en_partida)
        return RED_AQUI;
    aplica_cedidas();
    if (acabada() && papel != ANFITRION)
        return RED_SALE;
    if (P->color[P->turno].ordenador)
        return RED_CEDE;
    if (red_mio(P->turno))
        return RED_AQUI;
    return papel == ANFITRION ? espera_de_unido(clase, valor) : espera_de_anfitrion(clase, valor, 0);
}

int red_decide(int clase, int valor)
{
    if (!en_partida)
        return clase;
    if (papel == ANFITRION) {
        if (clase == RED_SALE)
            salida_enviada = 1;
        ordena(clase, P->turno, clase == RED_ELIGE ? valor : 0, clase == RED_SALE ? 0 : resumen_punto());
        return clase;
    }
    if (papel != UNIDO || clase == RED_SALE) {
        // this machine's quit leaves the host's game, its colours to the computer on the others;
        // the host's end of the match, or the host lost, leaves nothing more to do
        if (papel == UNIDO && !salida_recibida)
            deja_anfitrion(NULL);
        return RED_SALE;
    }
    // sent to the host, then applied only as it comes back in the sequence; a place lost on
    // the way changes the state, and the decision goes again with its new number and digest
    int r;
    do {
        RedMensaje m = {};
        m.tipo = RED_DECISION;
        m.secuencia = siguiente;
        m.resumen = resumen_punto();
        m.clase = clase;
        m.color = P->turno;
        m.valor = clase == RED_ELIGE ? valor : 0;
        envia(par_anfitrion, &m);
        enet_host_flush(nodo);
        enviadas++;
        r = espera_de_anfitrion(clase, NULL, 1);
    } while (r == OTRA_VEZ);
    return r;
}

unsigned red_secuencia(void)
{
    return siguiente;
}

unsigned long red_enviadas(void)
{
    return enviadas;
}

int red_esperando(void)
{
    return en_partida && papel != SIN_RED;
}
