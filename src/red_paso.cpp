// red_paso.cpp: the lockstep of one match across machines: the numbered decisions, as the host deals them.
// The host plays the match from its own stream, and puts every decision into one numbered sequence
// that it sends to all: the persons' throws and choices, each throw's face, the computer's choices,
// the places lost. A joined machine sends its persons' decisions to the host and applies decisions
// only as they come back in that sequence; its own stream draws only what is for the eye.
// The only network code that reads or writes the game's state.
#include <stdio.h>
#include <deque>
#include <vector>
#include "plataforma.h"
#include "reglas.h"
#include "tablero.h"
#include "red.h"
#include "pausa.h"
#include "bucle.h"
#include "partida.h"
#include "pantalla.h"
#include "cronica.h"
#include "texto.h"
#include "recursos.h"
#include "red_interno.h"

static int en_partida;           // a match is in play
static unsigned siguiente;       // number of the next decision of the sequence
static int salida_enviada;       // host: the end of the match has gone out
static int salida_recibida;      // joined: the host ended the match
static int vuelta_hecha;         // joined again after an outage: the match here ends for the host's
static std::deque<RedMensaje> cedidas;  // host: places lost, to apply at the next decision
static RedMensaje inicio;        // the match's start as the host dealt it: first colour, owners
static std::vector<RedMensaje> historial; // host: every decision of the match so far, in order
static int cedido[3];            // host: the colours of each place are with the computer now
static unsigned repaso_hasta;    // joined again: the first decision that comes live
static int repasando;            // joined again: the match so far is being replayed, unseen
static int cara_dada;            // joined: the face of the throw in play has come with its decision
static int esperando_a[4];       // the host's (0) or each place's machine has gone silent, as the log
                                 // said last
static unsigned long enviadas;   // joined: decisions sent to the host
static int pedida;               // the decision asked for now, of this machine's person or another's

// ---------------------------------------------------------------- the game's state


// The computer plays the colour: in a match as the match says, else as the menu does.
int es_ordenador(int k)
{
    return partida_en_mesa() ? partida_en_mesa()->color[k].ordenador : eleccion.ordenador[k];
}

// The menu's choice, and the match's while one is in play.
void pon_ordenador(int k, int si)
{
    eleccion.ordenador[k] = si;
    if (partida_en_mesa())
        partida_en_mesa()->color[k].ordenador = si;
}

int modo_juego(void)
{
    return eleccion.modo;
}

void pon_modo_juego(int m)
{
    eleccion.modo = m;
}

// The match in play has ended on this machine.
static int acabada(void)
{
    return partida_en_mesa() && partida_en_mesa()->fin != SIGUE;
}

static void acaba(void)
{
    if (partida_en_mesa())
        partida_en_mesa()->fin = ACABA;
}

// ---------------------------------------------------------------- the match

int partida_en_juego(void)
{
    return en_partida;
}

static void aplica_cedidas(void);
static unsigned resumen_punto(int clase);

// Host: a numbered decision of the sequence goes to every machine in the match. A throw or a
// choice carries the digest of the match at its point, with every place lost before it in the
// sequence already applied, as every other machine applies them before it.
static RedMensaje ordena(int clase, int color, int valor)
{
    RedMensaje m = {};
    if (clase == RED_TIRA || clase == RED_ELIGE) {
        aplica_cedidas();
        m.resumen = resumen_punto(clase);
    }
    m.tipo = RED_DECISION;
    m.secuencia = siguiente++;
    m.clase = clase;
    m.color = color;
    m.valor = valor;
    a_todos(&m, 1);
    historial.push_back(m);
    return m;
}

void cede_hueco(int h)
{
    cedido[h - 1] = 1;
    cedidas.push_back(ordena(RED_CEDE, 0, h));
}

int fue_cedido(int h)
{
    return cedido[h - 1];
}

// Host: the machine back in place h gets the start and every decision so far, which it replays
// unseen up to the live ones; its colours, if the computer took them, come back at the next
// decision, as a decision of the sequence.
void reanuda_hueco(int h)
{
    RedMensaje r = {};
    r.tipo = RED_REANUDA;
    r.secuencia = siguiente;
    a_hueco(h, &r);
    a_hueco(h, &inicio);
    for (const RedMensaje &m : historial)
        a_hueco(h, &m);
    despacha();
    if (cedido[h - 1]) {
        cedido[h - 1] = 0;
        cedidas.push_back(ordena(RED_VUELVE, 0, h));
    }
}

void toma_repaso(unsigned hasta)
{
    repaso_hasta = hasta;
    repasando = hasta > 1;
}

int red_repasa(void)
{
    return repasando && en_partida;
}

// Joined again: once the replay has reached the live decisions, the board is drawn as the
// match stands.
static void al_dia(void)
{
    if (!repasando || siguiente < repaso_hasta)
        return;
    repasando = 0;
    Partida *p = partida_en_mesa();
    if (!screen || !p)
        return;
    dibuja_tablero(*p);
    draw_sprite(screen, dado[p->turno].fondo, 490, 10);
    dibuja_cronica();
}

void vuelve_a_empezar(void)
{
    if (!en_partida)
        return;
    vuelta_hecha = 1;
    acaba();
}

void recibe_salida(void)
{
    salida_recibida = 1;
    acaba();
}

void avisa_partida(const char *texto)
{
    if (en_partida) {
        avisa(texto);
        acaba();
    }
}

void anota_espera(int h, int callado)
{
    if (callado == esperando_a[h])
        return;
    esperando_a[h] = callado;
    char linea[48];
    if (h == 0)
        snprintf(linea, sizeof linea, callado ? "Esperando al anfitrión" : "El anfitrión responde de nuevo");
    else if (callado)
        snprintf(linea, sizeof linea, "Esperando a Remoto %d", h);
    else
        snprintf(linea, sizeof linea, "Remoto %d responde de nuevo", h);
    dice(linea);
    if (!en_partida || !partida_en_mesa())
        return;
    int color = partida_en_mesa()->turno;
    for (int k = 3; k >= 0; k--)
        if (remoto_de(k) == h)
            color = k;
    anota(color, linea);
    if (screen)
        dibuja_cronica();
}

void toma_inicio(const RedMensaje *m)
{
    inicio = *m;
}

void red_empieza_partida(Partida &p)
{
    if (!red_activa())
        return;
    en_partida = 1;
    siguiente = 1;
    salida_enviada = 0;
    salida_recibida = 0;
    vuelta_hecha = 0;
    cedidas.clear();
    cara_dada = 0;
    for (int &e : esperando_a)
        e = 0;
    cuenta_bytes();
    historial.clear();
    if (!red_anfitrion()) {
        p.turno = inicio.turno;
        return;
    }
    RedMensaje m = {};
    m.tipo = RED_EMPIEZA;
    m.turno = p.turno;
    m.modo = eleccion.modo;
    for (int k = 0; k < 4; k++)
        m.dueno[k] = dueno_de(k);
    for (int h = 0; h < 3; h++)
        cedido[h] = 0;
    empieza_huecos();
    a_todos(&m, 1);
    inicio = m;
}

static int hay_ganador(void)
{
    return partida_en_mesa() && partida_en_mesa()->ganador != 0;
}

void red_termina_partida(void)
{
    if (!en_partida)
        return;
    en_partida = 0;
    repasando = 0;
    repaso_hasta = 0;
    if (red_anfitrion() && !hay_ganador() && !salida_enviada)
        ordena(RED_SALE, partida_en_mesa()->turno, 0);
    // ESC on a joined machine leaves the host's game
    if (red_unido() && !hay_ganador() && !salida_recibida && !vuelta_hecha)
        deja_anfitrion(NULL);
    vuelta_hecha = 0;
    // the colours of machines that left during the match stay with the computer on the menu; the
    // match as it ended is left as every machine played it
    for (int k = 0; k < 4 && red_anfitrion(); k++)
        if (remoto_de(k) && !sigue_en_juego(remoto_de(k)))
            eleccion.ordenador[k] = 1;
    for (int h = 1; h <= 3 && red_anfitrion(); h++)
        if (!sigue_en_juego(h))
            olvida_hueco(h);
    if (red_aviso() && screen)
        for (int i = 0; i < 120; i++) // the notice stays on the board for two seconds
            espera_retrazo();
}

// The colours of place h go to the computer, and the match's log says so.
static void aplica_cesion(int h)
{
    esperando_a[h] = 0; // no longer awaited: the computer plays for it
    for (int k = 0; k < 4; k++)
        if (remoto_de(k) == h && !es_ordenador(k)) {
            pon_dueno(k, RED_ORDENADOR);
            anota_cesion(k, h);
        }
    olvida_hueco(h);
}

// The colour on turn no longer plays where it did: the match on this machine ends with the
// notice, the same on every machine that sees it.
static void separa(void)
{
    pon_aviso(RED_SEPARADAS_TXT);
    if (red_unido())
        deja_anfitrion(NULL);
}

// The digest at the point of the decision: the match before the decision is applied. A throw's
// is taken before its face is known: the face drawn there is only the host's.
static unsigned resumen_punto(int clase)
{
    if (clase != RED_TIRA)
        return resume_partida(*partida_en_mesa());
    Partida antes = *partida_en_mesa();
    antes.tirada = 0;
    return resume_partida(antes);
}

// The panel's Abandonar (after the quit button or ESC) while another machine's person is on turn.
static int quiere_salir(void)
{
    return pausa_abandona();
}

// Checks a decision of the sequence against the point the match is at.
static int decision_cabe(const RedMensaje *m, int clase)
{
    if (m->clase != clase || m->color != partida_en_mesa()->turno)
        return 0;
    if (clase == RED_TIRA) // a joined machine throws, the host deals the face
        return red_anfitrion() ? m->valor == 0 : m->valor >= 1 && m->valor <= 6;
    for (int i = 0; i < partida_en_mesa()->nmov; i++)
        if (partida_en_mesa()->fmov[i] == m->valor)
            return 1;
    return 0;
}

// Joined: the next decision of the sequence, or 0 while none has come (or the host is gone).
static int toma_de_cola(RedMensaje *m)
{
    const RedMensaje *primera = primera_de_cola();
    if (!primera || primera->tipo != RED_DECISION)
        return 0;
    *m = *primera;
    quita_de_cola();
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

// Joined: the host's next message is a place lost, or the end of the match.
static int cesion_en_cola(void)
{
    const RedMensaje *primera = primera_de_cola();
    return primera && primera->tipo == RED_DECISION &&
           (primera->clase == RED_CEDE || primera->clase == RED_VUELVE || primera->clase == RED_SALE);
}

// The colours of place h, as the match started, go back to its machine, and the log says so.
static void aplica_vuelta(int h)
{
    for (int k = 0; k < 4; k++)
        if (inicio.dueno[k] == RED_REMOTO + h - 1) {
            pon_dueno(k, inicio.dueno[k]);
            char linea[48];
            snprintf(linea, sizeof linea, "%s: vuelve Remoto %d", nombre_colores[k], h);
            dice(linea);
            anota(k, linea);
            if (screen)
                dibuja_cronica();
        }
}

static void aplica_cambio(const RedMensaje &m)
{
    if (m.clase == RED_VUELVE)
        aplica_vuelta(m.valor);
    else
        aplica_cesion(m.valor);
}

// Applies the places lost that the sequence holds before this decision.
static void aplica_cedidas(void)
{
    if (red_anfitrion()) {
        while (!cedidas.empty()) {
            aplica_cambio(cedidas.front());
            cedidas.pop_front();
        }
        return;
    }
    while (red_unido() && !acabada() && cesion_en_cola()) {
        RedMensaje m;
        if (toma_de_cola(&m))
            aplica_cambio(m);
    }
}

// Joined: waits for the next decision of the sequence for the colour on turn: a person's
// (PERSONA), this machine's person's own as it comes back (REENVIA: a place lost before it comes
// answers OTRA_VEZ, the host has dropped it), or the host's dealing (REPARTO). A throw's face is
// put in tirada.
enum { PERSONA, REENVIA, REPARTO };
static const int OTRA_VEZ = -1;
static int espera_de_anfitrion(int clase, int *valor, int modo)
{
    for (;;) {
        unsigned antes = siguiente;
        aplica_cedidas();
        int del_ordenador = red_unido() && !acabada() && partida_en_mesa()->color[partida_en_mesa()->turno].ordenador;
        if (modo == REENVIA && siguiente != antes && red_unido() && !acabada() && !del_ordenador)
            return OTRA_VEZ;
        if (!red_unido() || acabada())
            return RED_SALE;
        if (modo != REPARTO && del_ordenador)
            return RED_CEDE;
        if (quiere_salir()) {
            // this machine leaves the host's game: its colours go to the computer on the others
            deja_anfitrion(NULL);
            return RED_SALE;
        }
        RedMensaje m;
        if (toma_de_cola(&m)) {
            if (m.resumen != resumen_punto(m.clase) || !decision_cabe(&m, clase)) {
                separa();
                return RED_SALE;
            }
            if (clase == RED_TIRA) {
                partida_en_mesa()->tirada = m.valor;
                cara_dada = 1;
            }
            if (valor)
                *valor = m.valor;
            return clase;
        }
        if (!red_unido())
            return RED_SALE;
        espera_retrazo();
    }
}

// Host: waits for the decision of the machine that plays the colour on turn, and orders it.
static int espera_de_unido(int clase, int *valor)
{
    int h = remoto_de(partida_en_mesa()->turno);
    for (;;) {
        aplica_cedidas();
        if (partida_en_mesa()->color[partida_en_mesa()->turno].ordenador)
            return RED_CEDE;
        if (quiere_salir()) {
            salida_enviada = 1;
            ordena(RED_SALE, partida_en_mesa()->turno, 0);
            return RED_SALE;
        }
        RedMensaje m;
        if (toma_pendiente(h, &m)) {
            if (m.secuencia < siguiente)
                continue; // a place lost came first: the machine sends it again
            if (m.secuencia == siguiente && m.resumen != resumen_punto(m.clase)) {
                dice(RED_SEPARADAS_TXT);
                rechaza_en(h, RED_SEPARADAS);
                pierde(h, NULL);
            } else if (m.secuencia != siguiente || !decision_cabe(&m, clase))
                pierde(h, NULL);
            else {
                // a throw goes out with its face, once it is dealt (red_tirada)
                if (clase == RED_ELIGE)
                    ordena(clase, partida_en_mesa()->turno, m.valor);
                if (valor)
                    *valor = m.valor;
                return clase;
            }
            continue;
        }
        espera_retrazo();
    }
}

// The decision of the colour on turn: RED_AQUI for this machine's person, else as it came.
static int decision_de(int clase, int *valor)
{
    al_dia();
    aplica_cedidas();
    if (acabada() && !red_anfitrion())
        return RED_SALE;
    if (partida_en_mesa()->color[partida_en_mesa()->turno].ordenador)
        return RED_CEDE;
    if (red_mio(partida_en_mesa()->turno) && !repasando)
        return RED_AQUI;
    return red_anfitrion() ? espera_de_unido(clase, valor) : espera_de_anfitrion(clase, valor, PERSONA);
}

int red_decision(int clase, int *valor)
{
    if (!en_partida)
        return RED_AQUI;
    pedida = clase;
    int d = decision_de(clase, valor);
    if (d != RED_AQUI)
        pedida = 0;
    return d;
}

int red_pide(void)
{
    return pedida;
}

int red_decide(int clase, int valor)
{
    pedida = 0;
    if (!en_partida)
        return clase;
    if (red_anfitrion()) {
        if (clase == RED_SALE)
            salida_enviada = 1;
        if (clase != RED_TIRA) // a throw goes out with its face, once it is dealt (red_tirada)
            ordena(clase, partida_en_mesa()->turno, clase == RED_ELIGE ? valor : 0);
        return clase;
    }
    if (!red_unido() || clase == RED_SALE) {
        // this machine's quit leaves the host's game, its colours to the computer on the others;
        // the host's end of the match, or the host lost, leaves nothing more to do
        if (red_unido() && !salida_recibida && !vuelta_hecha)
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
        m.resumen = resumen_punto(clase);
        m.clase = clase;
        m.color = partida_en_mesa()->turno;
        m.valor = clase == RED_ELIGE ? valor : 0;
        al_anfitrion(&m);
        enviadas++;
        r = espera_de_anfitrion(clase, NULL, REENVIA);
    } while (r == OTRA_VEZ);
    return r;
}

// ---------------------------------------------------------------- the host deals

int red_reparte(void)
{
    return !en_partida || red_anfitrion();
}

void red_tirada(void)
{
    if (!en_partida)
        return;
    if (red_anfitrion()) {
        ordena(RED_TIRA, partida_en_mesa()->turno, partida_en_mesa()->tirada);
        return;
    }
    al_dia();
    // a person's throw has its face already, come back with the decision
    if (!cara_dada && espera_de_anfitrion(RED_TIRA, NULL, REPARTO) != RED_TIRA)
        acaba();
    cara_dada = 0;
}

int red_eleccion(int ficha)
{
    if (!en_partida)
        return ficha;
    if (red_anfitrion()) {
        ordena(RED_ELIGE, partida_en_mesa()->turno, ficha);
        return ficha;
    }
    al_dia();
    int dada = partida_en_mesa()->fmov[0];
    if (espera_de_anfitrion(RED_ELIGE, &dada, REPARTO) != RED_ELIGE)
        acaba();
    return dada;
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
    return en_partida && red_activa();
}
