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

// In a match across machines the host deals: its faces and its computer's choices are told to
// the joined machines, which take them as dealt.
struct DeRed : Reparto {
    void cara(Partida &) override { red_tirada(); }
    int elige(Partida &p) override { return red_eleccion(red_reparte() ? elige_ordenador(p) : -1); }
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
// hands to the computer while it is asked is answered by the computer.
struct PorRed : Fuente {
    int tira(Partida &p) override
    {
        prepara_tirada(p.turno);
        int d = red_decision(RED_TIRA, NULL);
        if (d == RED_AQUI)
            d = red_decide(espera_clic(p) == DECIDE_SALE || p.fin != SIGUE ? RED_SALE : RED_TIRA, 0);
        return d == RED_SALE || p.fin != SIGUE ? DECIDE_SALE : DECIDE_TIRA;
    }
    int elige(Partida &p, int *ficha) override
    {
        int d = red_decision(RED_ELIGE, ficha);
        if (d == RED_CEDE)
            *ficha = reparto_red.elige(p);
        if (d == RED_SALE)
            return DECIDE_SALE;
        if (d != RED_AQUI)
            return DECIDE_ELIGE;
        int r = espera_movimiento(p, ficha);
        return red_decide(r == DECIDE_SALE ? RED_SALE : RED_ELIGE, *ficha) == RED_SALE ? DECIDE_SALE : r;
    }
};

static int esc_entre_turnos(void)
{
    return key[KEY_ESC];
}

// Draws the winners' tokens large on scrvr and says where the victory picture is centred.
static void dibuja_ganadores(const Partida &p, int *cx, int *cy)
{
    if (p.modo == 0) {
        stretch_sprite(scrvr, imagen_ficha[p.ganador - 1], 80, 80, 320, 320);
        *cx = 240;
        *cy = 240;
        return;
    }
    int detras = p.ganador == 1 ? 2 : 1, delante = p.ganador == 1 ? 0 : 3;
    stretch_sprite(scrvr, imagen_ficha[detras], 240, 80, 320, 320);
    stretch_sprite(scrvr, imagen_ficha[delante], 80, 80, 320, 320);
    *cx = 320;
    *cy = 240;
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
// Space or Enter.
static void muestra_victoria(const Partida &p)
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
    while (!(mouse_b & 1) && !tecla_acepta())
        espera_sondeo();
    while (mouse_b & 1)
        espera_sondeo();
}

void juego(Partida &p)
{
    static PorRed persona;
    static TableroEnRed tablero_oye;
    static Cronica cronica_oye;
    inicia_partida(p, (unsigned)semilla_partida(), eleccion.modo);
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
    m.corta = esc_entre_turnos;
    m.tras_accion = tras_accion;
    EnMesa en(p);
    dibuja_tablero(p);
    inicia_cronica();
    funde_entrada((const RGB *)gfx[OB_PALETA].dat, 3);
    juega_partida(p, m);
    if (p.ganador != 0)
        muestra_victoria(p);
    red_termina_partida();
    azar_programa = p.azar;
}
