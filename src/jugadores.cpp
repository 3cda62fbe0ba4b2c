// jugadores.cpp: the players: a person's choice of token with the mouse or the keys, and the
// computer's.
#include <stdlib.h>
#include "tarvico.h"
#include "red.h"

// ---------------------------------------------------------------- the person

// Where the destination marker goes for token k of the colour on turn: centred on the
// landing square, or in the middle of the goal square for a move into the goal.
static void calcula_marca(int k, int *mx, int *my)
{
    const Jugador *p = &ply[turno];
    int f = calcula_destino(turno, p->pos[k], tirada);
    if (f == p->pasillo + 7) { // before any cell is read: colour 0's goal is past the table
        *mx = 224;
        *my = 224;
        return;
    }
    int cx = casilla[f].x, cy = casilla[f].y;
    int tumbada = (f >= 0 && f <= 7) || (f >= 25 && f <= 41) || (f >= 59 && f <= 74) ||
                  (f >= 82 && f <= 88);
    if (tumbada) {
        *mx = cx + 8;
        *my = cy - 4;
    } else {
        *mx = cx - 4;
        *my = cy + 8;
    }
}

// True while the pointer is strictly inside token k's 24 by 24 box.
static int apunta_a(int k)
{
    const Jugador *p = &ply[turno];
    return p->x[k] < mouse_x && mouse_x < p->x[k] + 24 && p->y[k] < mouse_y &&
           mouse_y < p->y[k] + 24;
}

// Puts back on the screen the 32 by 32 rectangle at (x, y) as scrvr holds it.
static void restaura(int x, int y)
{
    blit(scrvr, screen, x, y, x, y, 32, 32);
}

// The candidate p steps from candidate i, round the list of fmov.
static int sigue(int i, int p)
{
    return (i + p + nmov) % nmov;
}

// The choice with the keys from candidate i on, shown as the pointer on a token shows it: the
// colour's pointer on the token, the marker on its landing square. The arrows and Tab step
// through fmov, Space or Enter chooses. Returns 1 with ultima set, or 0 once the pointer moves
// or its button goes down.
static int elige_con_teclas(int i)
{
    BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
    int rx = mouse_x, ry = mouse_y;
    show_mouse(NULL);
    for (;;) {
        int k = fmov[i], mx, my;
        int cx = ply[turno].x[k] + 12, cy = ply[turno].y[k] + 12;
        calcula_marca(k, &mx, &my);
        restaura(mx, my);
        int p = 0, elige = 0;
        while (!p && !elige) {
            draw_sprite(screen, dado[turno].cursor, cx, cy);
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
            ultima = k;
        if (elige || !p)
            return elige;
        i = sigue(i, p);
    }
}

// The first key of a choice with the keys: the candidate it shows first, or -1 for none.
static int primera_tecla(void)
{
    int p = tecla_paso(KEY_LEFT, KEY_RIGHT);
    if (p < 0)
        return nmov - 1;
    return p > 0 || tecla_acepta() ? 0 : -1;
}

void espera_movimiento(void)
{
    BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
    int elegido = 0;
    int px = 0, py = 0, puntero = 0;
    int d = red_decision(RED_ELIGE, &ultima);
    if (d == RED_CEDE)
        mueve_comp();
    if (d == RED_SALE) {
        ultima = fmov[0];
        yata = 1;
    }
    if (d != RED_AQUI)
        return;
    show_mouse(screen);
    while (!elegido && !yata) {
        for (int i = 0; i < nmov; i++) {
            int k = fmov[i];
            int mx, my;
            calcula_marca(k, &mx, &my);
            espera_retrazo();
            show_mouse(screen);
            int j = elegido ? -1 : primera_tecla();
            if (j >= 0)
                elegido = elige_con_teclas(j);
            if (!apunta_a(k) || elegido)
                continue;
            espera_retrazo();
            show_mouse(NULL);
            restaura(mx, my);
            draw_sprite(screen, marca, mx, my);
            while (apunta_a(k) && !elegido && !yata) {
                espera_retrazo();
                if (puntero)
                    restaura(px, py);
                px = mouse_x;
                py = mouse_y;
                puntero = 1;
                draw_sprite(screen, dado[turno].cursor, px, py);
                draw_sprite(screen, marca, mx, my);
                if ((mouse_b & 1) || tecla_acepta()) {
                    ultima = k;
                    elegido = 1;
                } else if (int p = tecla_paso(KEY_LEFT, KEY_RIGHT)) {
                    restaura(px, py);
                    restaura(mx, my);
                    elegido = elige_con_teclas(sigue(i, p));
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
    if (!elegido)
        ultima = fmov[0];
    if (red_decide(yata ? RED_SALE : RED_ELIGE, ultima) == RED_SALE)
        yata = 1;
}

// ---------------------------------------------------------------- the computer

// Counts the rival tokens that one throw of theirs would bring onto the square.
static int a_tiro_de(int casilla_buscada)
{
    static const int con_casa[] = {1, 2, 3, 4, 6};
    static const int sin_casa[] = {1, 2, 3, 4, 5, 7};
    int cuenta = 0;
    for (int i = 0; i < 4; i++) {
        if (i == turno)
            continue;
        const int *tiros = ply[i].en_casa ? con_casa : sin_casa;
        int ntiros = ply[i].en_casa ? 5 : 6;
        for (int j = 0; j < 4; j++) {
            int b = ply[i].pos[j];
            if (b < 0)
                continue;
            for (int n = 0; n < ntiros; n++)
                if (calcula_destino(i, b, tiros[n]) == casilla_buscada)
                    cuenta++;
        }
    }
    return cuenta;
}

// The colour whose exit square s is, or -1 when s is no exit square.
static int dueno_salida(int s)
{
    for (int i = 0; i < 4; i++)
        if (ply[i].salida == s)
            return i;
    return -1;
}

// True on a rival's exit square while that rival still has tokens to bring out.
static int salida_rival_abierta(int s)
{
    int d = dueno_salida(s);
    return d >= 0 && d != turno && ply[d].en_casa > 0;
}

static int es_seguro_llano(int s)
{
    return es_seguro(s) && dueno_salida(s) < 0;
}

// The colour of the first token standing on s, or -1 when none does.
static int busca_ocupante(int s)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (ply[i].pos[j] == s)
                return i;
    return -1;
}

static int de_mi_lado(int color)
{
    return color == turno || (modo != 0 && color == comp);
}

// The positional score of one candidate move, from the square it leaves and the one it reaches.
static int puntua_posicion(int src, int dst)
{
    const Jugador *p = &ply[turno];
    int ocupante = busca_ocupante(dst);
    int v = 0;
    if (src == p->salida)
        v--;
    for (int b = 0; b < 8; b++)
        if (barrera[b] == src)
            v--;
    if (salida_rival_abierta(dst) && casilla[dst].fichas == 1)
        v--;
    if (es_seguro_llano(src))
        v--;
    if (!es_seguro(src) && casilla[src].fichas == 2)
        v--;
    if (!es_seguro(dst) && !de_mi_lado(ocupante))
        v -= a_tiro_de(dst);
    if (!es_seguro(src) && casilla[src].fichas <= 1)
        v += a_tiro_de(src);
    if (!es_seguro(dst) && de_mi_lado(ocupante))
        v++;
    if (dst == p->pasillo + 7)
        v++;
    if (salida_rival_abierta(src) && casilla[src].fichas == 2)
        v++;
    if (es_seguro(dst) && ocupante == turno)
        v++;
    if (es_seguro_llano(dst))
        v++;
    return v;
}

// True when the move to dst lands on a lone rival token that it may capture.
static int captura_en(int dst)
{
    int ocupante = busca_ocupante(dst);
    return ocupante != -1 && !(modo != 0 && ocupante == comp) && ocupante != turno &&
           !es_seguro(dst);
}

static int busca_maximo(const int valor[4])
{
    int m = valor[0];
    for (int k = 0; k < nmov; k++)
        if (valor[k] > m)
            m = valor[k];
    return m;
}

void puntua_jugadas(int valor[4])
{
    int destino[4];
    for (int k = 0; k < 4; k++)
        valor[k] = 0;
    for (int k = 0; k < nmov; k++) {
        int src = ply[turno].pos[fmov[k]];
        destino[k] = calcula_destino(turno, src, tirada);
        valor[k] = puntua_posicion(src, destino[k]);
    }
    int m = busca_maximo(valor);
    for (int k = 0; k < nmov; k++)
        if (captura_en(destino[k]))
            valor[k] = m + 1;
}

void mueve_comp(void)
{
    int valor[4];
    puntua_jugadas(valor);
    int m = busca_maximo(valor);
    int k;
    do
        k = random() % nmov;
    while (valor[k] != m);
    ultima = fmov[k];
}
