// persona.cpp: a person's decisions at this machine: the throw with a click or a key, and the
// choice of token with the mouse or the keys.
#include "recursos.h"
#include "teclado.h"
#include "plataforma.h"
#include "reglas.h"
#include "tablero.h"
#include "bucle.h"
#include "persona.h"
#include "pantalla.h"
#include "pausa.h"

static int esperada = ESPERA_NADA; // what the person is asked for now

int persona_espera(void)
{
    return esperada;
}

// What the person is asked for while one of the waits below runs.
struct Pide {
    explicit Pide(int que) { esperada = que; }
    ~Pide() { esperada = ESPERA_NADA; }
};

// Where the destination marker goes for token k of the colour on turn: centred on the
// landing square, or in the middle of the goal square for a move into the goal.
static void calcula_marca(const Partida &p, int k, int *mx, int *my)
{
    int f = calcula_destino(p.turno, p.color[p.turno].pos[k], p.tirada);
    if (f == meta_de(p.turno)) { // before any cell is read: colour 0's goal is past the table
        *mx = 224;
        *my = 224;
        return;
    }
    int cx = origenes[f].x, cy = origenes[f].y;
    if (en_vertical(f)) {
        *mx = cx + 8;
        *my = cy - 4;
    } else {
        *mx = cx - 4;
        *my = cy + 8;
    }
}

// True while the pointer is strictly inside token k's 24 by 24 box.
static int apunta_a(const Partida &p, int k)
{
    const Color &c = p.color[p.turno];
    return c.x[k] < mouse_x && mouse_x < c.x[k] + 24 && c.y[k] < mouse_y && mouse_y < c.y[k] + 24;
}

// Puts back on the screen the 32 by 32 rectangle at (x, y) as scrvr holds it.
static void restaura(int x, int y)
{
    blit(scrvr, screen, x, y, x, y, 32, 32);
}

// The candidate p steps from candidate i, round the list of fmov.
static int sigue(const Partida &partida, int i, int p)
{
    return (i + p + partida.nmov) % partida.nmov;
}

// The choice with the keys from candidate i on, shown as the pointer on a token shows it: the
// colour's pointer on the token, the marker on its landing square. The arrows and Tab step
// through fmov, Space or Enter chooses. Returns 1 with the token in *ficha, or 0 once the pointer moves
// or its button goes down.
static int elige_con_teclas(const Partida &partida, int i, int *ficha)
{
    BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
    int rx = mouse_x, ry = mouse_y;
    show_mouse(NULL);
    for (;;) {
        int c = partida.turno, k = partida.fmov[i], mx, my;
        int cx = partida.color[c].x[k] + 12, cy = partida.color[c].y[k] + 12;
        calcula_marca(partida, k, &mx, &my);
        restaura(mx, my);
        int p = 0, elige = 0;
        while (!p && !elige) {
            late_anillos(partida);
            draw_sprite(screen, dado[c].cursor, cx, cy);
            draw_sprite(screen, marca, mx, my);
            espera_retrazo();
            if (mouse_x != rx || mouse_y != ry || (mouse_b & 1))
                break;
            elige = tecla_acepta();
            p = tecla_paso(KEY_LEFT, KEY_RIGHT);
        }
        restaura(cx, cy);
        restaura(mx, my);
        if (elige)
            *ficha = k;
        if (elige || !p)
            return elige;
        i = sigue(partida, i, p);
    }
}

// The first key of a choice with the keys: the candidate it shows first, or -1 for none.
static int primera_tecla(const Partida &p)
{
    int paso = tecla_paso(KEY_LEFT, KEY_RIGHT);
    if (paso < 0)
        return p.nmov - 1;
    return paso > 0 || tecla_acepta() ? 0 : -1;
}

void senala_ficha(const Partida &p, int ficha, int cuadros)
{
    BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
    int c = p.turno, mx, my;
    int cx = p.color[c].x[ficha] + 12, cy = p.color[c].y[ficha] + 12;
    calcula_marca(p, ficha, &mx, &my);
    show_mouse(NULL);
    for (int i = 0; i < cuadros; i++) {
        draw_sprite(screen, dado[c].cursor, cx, cy);
        draw_sprite(screen, marca, mx, my);
        espera_retrazo();
    }
    restaura(cx, cy);
    restaura(mx, my);
}

int espera_movimiento(const Partida &p, int *ficha)
{
    BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
    int elegido = 0;
    int px = 0, py = 0, puntero = 0;
    Pide pide(ESPERA_FICHA);
    show_mouse(screen);
    while (!elegido && p.fin == SIGUE) {
        for (int i = 0; i < p.nmov; i++) {
            int k = p.fmov[i];
            int mx, my;
            calcula_marca(p, k, &mx, &my);
            espera_retrazo();
            show_mouse(screen);
            scare_mouse();
            late_anillos(p);
            unscare_mouse();
            int j = elegido || pausa_abierta() ? -1 : primera_tecla(p);
            if (j >= 0)
                elegido = elige_con_teclas(p, j, ficha);
            if (!apunta_a(p, k) || elegido)
                continue;
            espera_retrazo();
            show_mouse(NULL);
            restaura(mx, my);
            draw_sprite(screen, marca, mx, my);
            while (apunta_a(p, k) && !elegido && p.fin == SIGUE) {
                espera_retrazo();
                if (puntero)
                    restaura(px, py);
                px = mouse_x;
                py = mouse_y;
                puntero = 1;
                late_anillos(p);
                draw_sprite(screen, dado[p.turno].cursor, px, py);
                draw_sprite(screen, marca, mx, my);
                if (pausa_abierta()) {
                    // across machines the match goes on under the panel, but the person waits
                } else if ((mouse_b & 1) || tecla_acepta()) {
                    *ficha = k;
                    elegido = 1;
                } else if (int q = tecla_paso(KEY_LEFT, KEY_RIGHT)) {
                    restaura(px, py);
                    restaura(mx, my);
                    elegido = elige_con_teclas(p, sigue(p, i, q), ficha);
                }
            }
            if (puntero)
                restaura(px, py);
            restaura(mx, my);
        }
    }
    while (mouse_b & 1)
        espera_sondeo();
    show_mouse(NULL);
    quita_anillos(p);
    if (!elegido)
        *ficha = p.fmov[0];
    return p.fin == SIGUE ? DECIDE_ELIGE : DECIDE_SALE;
}


// ---------------------------------------------------------------- the throw

enum { PIDE_NADA, PIDE_TIRAR, PIDE_SALIR };

// What the person on turn asks for now: a left click throws, or quits on the quit button;
// Space or Enter throws, ESC quits.
static int pide_persona(void)
{
    if (pausa_abierta())
        return PIDE_NADA;
    if (mouse_b & 1)
        return en_salir(mouse_x, mouse_y) ? PIDE_SALIR : PIDE_TIRAR;
    if (tecla_acepta())
        return PIDE_TIRAR;
    if (tecla_pulsada(KEY_ESC))
        return PIDE_SALIR;
    return PIDE_NADA;
}

void prepara_tirada(int color)
{
    set_mouse_sprite(dado[color].cursor);
    show_mouse(screen);
}

int espera_clic(const Partida &p)
{
    Pide pide(ESPERA_TIRADA);
    for (;;) {
        espera_retrazo();
        show_mouse(screen);
        if (p.fin != SIGUE)
            return DECIDE_SALE;
        int pide = pide_persona();
        if (pide != PIDE_NADA) {
            while (mouse_b & 1)
                espera_sondeo();
            return pide == PIDE_SALIR ? DECIDE_SALE : DECIDE_TIRA;
        }
    }
}
