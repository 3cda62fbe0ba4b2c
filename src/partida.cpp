// partida.cpp: one match on this machine: the match set up from the menu's choices, played by
// the loop with the board, the log and the network listening, and the victory screen.
#include "recursos.h"
#include "titulo.h"
#include "teclado.h"
#include "plataforma.h"
#include "espera.h"
#include "reglas.h"
#include "bucle.h"
#include "partida.h"
#include "pantalla.h"
#include "cronica.h"
#include "red.h"
#include "persona.h"
#include "ordenador.h"
#include "pausa.h"
#include "registro_juego.h"

Eleccion eleccion;

static Partida *en_mesa;     // the match in play, while juego plays it
static Partida acabada;      // the last match as it ended

Partida *partida_en_mesa(void)
{
    return en_mesa;
}

const Partida &ultima_partida(void)
{
    return acabada;
}

// The match is on the table while juego plays it, however juego is left.
struct EnMesa {
    explicit EnMesa(Partida &p) : p(p) { en_mesa = &p; }
    ~EnMesa()
    {
        acabada = p;
        en_mesa = nullptr;
    }
    Partida &p;
};

// The match may be paused while the loop plays it, however the loop is left.
struct Pausable {
    explicit Pausable(Partida &p) { arma_pausa(&p); }
    ~Pausable() { arma_pausa(nullptr); }
};

// In a match across machines the host deals: its faces and its computer's choices are told to
// the joined machines, which take them as dealt.
struct DeRed : Reparto {
    void cara(Partida &) override { red_tirada(); }
    int elige(Partida &p) override { return red_eleccion(red_reparte() ? elige_maquina(p) : -1); }
};
static DeRed reparto_red;

// The board, still while a machine back in a match replays the match so far: the network draws
// it as it stands once the replay is over.
struct TableroEnRed : Tablero {
    void turno(const Partida &p) override
    {
        if (!red_repasa())
            Tablero::turno(p);
    }
    void tirada(const Partida &p, int vueltas, int del_ordenador) override
    {
        if (!red_repasa())
            Tablero::tirada(p, vueltas, del_ordenador);
    }
    void cuenta(const Partida &p, const Sucesos &s) override
    {
        if (!red_repasa())
            Tablero::cuenta(p, s);
    }
    void fin_turno(const Partida &p) override
    {
        if (!red_repasa())
            Tablero::fin_turno(p);
    }
};

// A person at this machine, or at another one through the network; a colour that the network
// hands to the computer while it is asked is answered by the computer. The line above the log
// says what is awaited: this machine's person's throw or choice, or another machine's person.
struct PorRed : Fuente {
    int tira(Partida &p) override
    {
        prepara_tirada(p.turno);
        indica_de_otra(p);
        int d = red_decision(RED_TIRA, NULL);
        if (d == RED_AQUI) {
            indica_tirada(p.turno);
            d = red_decide(espera_clic(p) == DECIDE_SALE || p.fin != SIGUE ? RED_SALE : RED_TIRA, 0);
            indica(INDICA_NADA, p.turno);
        } else if (d == RED_CEDE) {
            indica(INDICA_NADA, p.turno);
        }
        return d == RED_SALE || p.fin != SIGUE ? DECIDE_SALE : DECIDE_TIRA;
    }
    int elige(Partida &p, int *ficha) override
    {
        indica_de_otra(p);
        int d = red_decision(RED_ELIGE, ficha);
        if (d == RED_CEDE) {
            indica(INDICA_NADA, p.turno);
            *ficha = reparto_red.elige(p);
        }
        if (d == RED_SALE)
            return DECIDE_SALE;
        if (d != RED_AQUI)
            return DECIDE_ELIGE;
        indica(INDICA_ELIGE, p.turno);
        int r = espera_movimiento(p, ficha);
        indica(INDICA_NADA, p.turno);
        return red_decide(r == DECIDE_SALE ? RED_SALE : RED_ELIGE, *ficha) == RED_SALE ? DECIDE_SALE : r;
    }
    // Another machine's person on turn: this machine waits for them.
    static void indica_de_otra(const Partida &p)
    {
        if (red_esperando() && !red_mio(p.turno))
            indica(INDICA_ESPERA, p.turno);
    }
};

// A pair's tokens on the victory screen: their size, the left one's corner, and how far right of
// it the other stands, far enough that the left one, drawn last, leaves the other's mark clear.
static const int PAREJA_LADO = 216, PAREJA_X = 52, PAREJA_Y = 112, PAREJA_PASO = 160;

// Draws the winners' tokens large on scrvr and says where the victory picture is centred: on
// the board. A pair stands side by side, smaller than a single winner.
static void dibuja_ganadores(const Partida &p, int *cx, int *cy)
{
    *cx = 240;
    *cy = 240;
    if (p.modo == 0) {
        stretch_sprite(scrvr, imagen_ficha[p.ganador - 1], 80, 80, 320, 320);
        return;
    }
    int detras = p.ganador == 1 ? 2 : 1, delante = p.ganador == 1 ? 0 : 3;
    stretch_sprite(scrvr, imagen_ficha[detras], PAREJA_X + PAREJA_PASO, PAREJA_Y, PAREJA_LADO, PAREJA_LADO);
    stretch_sprite(scrvr, imagen_ficha[delante], PAREJA_X, PAREJA_Y, PAREJA_LADO, PAREJA_LADO);
}

// Once the victory picture has grown: the board, the winners' tokens and the picture drawn once
// again, so that the smaller copies of the growth leave nothing in the picture's open middle,
// and the winners named above it.
static void nombra_victoria(const Partida &p, BITMAP *fondo, int cx, int cy)
{
    if (fondo) {
        blit(fondo, scrvr, 0, 0, 0, 0, 640, 480);
        dibuja_ganadores(p, &cx, &cy);
        stretch_sprite(scrvr, Vict, cx - Vict->w / 2, cy - Vict->h / 2, Vict->w, Vict->h);
    }
    int caja[4];
    escribe_ganadores(scrvr, p.modo, p.ganador, cx, cy, caja);
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
}

// The winners' tokens, the victory picture growing over 30 frames, its sound, and a click or
// Space or Enter; or R, which asks for another match with the same set-up (on one machine).
static int muestra_victoria(const Partida &p)
{
    int cx, cy;
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    BITMAP *fondo = create_bitmap(640, 480); // the board as the match left it
    if (fondo)
        blit(scrvr, fondo, 0, 0, 0, 0, 640, 480);
    dibuja_ganadores(p, &cx, &cy);
    int w = Vict->w, h = Vict->h;
    for (int n = 30; n >= 1; n--) {
        espera_retrazo();
        stretch_sprite(scrvr, Vict, cx - w / (2 * n), cy - h / (2 * n), w / n, h / n);
        blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    }
    nombra_victoria(p, fondo, cx, cy);
    if (fondo)
        destroy_bitmap(fondo);
    toca(OB_SON_VICTORIA, 255);
    int otra = 0;
    while (!(mouse_b & 1) && !tecla_acepta() && !otra) {
        espera_sondeo();
        otra = tecla_pulsada(KEY_R) && !red_activa();
    }
    while (mouse_b & 1)
        espera_sondeo();
    return otra;
}

int juego(Partida &p)
{
    static PorRed persona;
    static TableroEnRed tablero_oye;
    static Cronica cronica_oye;
    unsigned semilla = (unsigned)semilla_partida();
    inicia_partida(p, semilla, eleccion.modo);
    for (int j = 0; j < 4; j++)
        p.color[j].ordenador = eleccion.ordenador[j];
    red_empieza_partida(p);
    Mesa m;
    if (red_esperando())
        m.reparto = &reparto_red;
    for (int j = 0; j < 4; j++)
        m.fuente[j] = &persona;
    m.oyente[0] = &tablero_oye;
    m.oyente[1] = &cronica_oye;
    m.corta = pausa_entre_turnos;
    m.tras_accion = tras_accion;
    Registrada registrada(p, m, semilla);
    EnMesa en(p);
    dibuja_tablero(p);
    inicia_cronica();
    funde_entrada((const RGB *)gfx[OB_PALETA].dat, 3);
    {
        Pausable pausable(p);
        juega_partida(p, m);
    }
    int parada = registrada.termina(p);
    oculta_cronica();
    int otra = p.ganador != 0 && !parada && muestra_victoria(p);
    red_termina_partida();
    azar_programa = p.azar;
    return otra;
}
