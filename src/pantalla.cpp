// pantalla.cpp: the board display: token redraw, the glide, the die panel and the throws.
#include <math.h>
#include <stdlib.h>
#include "recursos.h"
#include "texto.h"
#include "prisa.h"
#include "plataforma.h"
#include "reglas.h"
#include "cronica.h"
#include "bucle.h"
#include "pantalla.h"
#include "red.h"

// ---------------------------------------------------------------- tokens

// Copies a square of the clean board onto the off-screen bitmap, erasing what was drawn there.
static void borra_cuadro(int x, int y, int lado)
{
    blit(tablero, scrvr, x, y, x, y, lado, lado);
}

// Copies a square of the off-screen bitmap to the same place on the screen.
static void muestra_cuadro(int x, int y, int lado)
{
    blit(scrvr, screen, x, y, x, y, lado, lado);
}

int dibujada_x[4][4], dibujada_y[4][4];

void dibuja_fichas(const Partida &p)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            borra_cuadro(dibujada_x[j][k], dibujada_y[j][k], 24);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            draw_sprite(scrvr, imagen_ficha[j], p.color[j].x[k], p.color[j].y[k]);
    espera_retrazo();
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) {
            muestra_cuadro(dibujada_x[j][k], dibujada_y[j][k], 24);
            muestra_cuadro(p.color[j].x[k], p.color[j].y[k], 24);
        }
}

// Erases from the off-screen bitmap every token but the one that glides.
static void borra_otras(int player, int token)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            if (j != player || k != token)
                borra_cuadro(dibujada_x[j][k], dibujada_y[j][k], 24);
}

// Draws on a bitmap every token but the one that glides, each where it is shown now.
static void pinta_otras(BITMAP *donde, int player, int token)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            if (j != player || k != token)
                draw_sprite(donde, imagen_ficha[j], dibujada_x[j][k], dibujada_y[j][k]);
}

// Frames of a glide, unrounded: about 2 pixels a frame, or 3 beyond 100 pixels.
static double pasos_planeo(int dx, int dy)
{
    double dist = sqrt((double)dx * dx + (double)dy * dy);
    return dist > 100 ? dist / 3 : dist / 2;
}

// A swollen token at the board's right edge would reach past it, where the clean board cannot
// erase it again: while a token glides, scrvr is drawn on within the board alone.
static void limita_al_tablero(int *recorte)
{
    get_clip_rect(scrvr, &recorte[0], &recorte[1], &recorte[2], &recorte[3]);
    set_clip_rect(scrvr, 0, 0, tablero->w - 1, tablero->h - 1);
}

// One frame of a glide: the token, swollen by g pixels, at its place now, over its picture of
// the previous frame (swollen by g0 at px, py); every other token where it is shown.
static void pinta_paso(int player, int token, int px, int py, int g0, int g)
{
    int h0 = g0 / 2, h = g / 2;
    int ox = dibujada_x[player][token], oy = dibujada_y[player][token];
    borra_otras(player, token);
    borra_cuadro(px - h0, py - h0, 24 + g0);
    pinta_otras(scrvr, player, token);
    stretch_sprite(scrvr, imagen_ficha[player], ox - h, oy - h, 24 + g, 24 + g);
    espera_retrazo();
    pinta_otras(screen, player, token);
    muestra_cuadro(px - h0, py - h0, 24 + g0);
    muestra_cuadro(ox - h, oy - h, 24 + g);
}

// The landing: the last picture (swollen by g) erased, the token drawn at its place.
static void aterriza(int player, int token, int x, int y, int g)
{
    int h = g / 2;
    int px = dibujada_x[player][token], py = dibujada_y[player][token];
    dibujada_x[player][token] = x;
    dibujada_y[player][token] = y;
    borra_cuadro(px - h, py - h, 24 + g);
    draw_sprite(scrvr, imagen_ficha[player], x, y);
    muestra_cuadro(px - h, py - h, 24 + g);
    muestra_cuadro(x, y, 24);
}

void planea_ficha(const Partida &partida, int player, int token)
{
    const Color *p = &partida.color[player];
    int *ox = &dibujada_x[player][token], *oy = &dibujada_y[player][token];
    int recorte[4];
    limita_al_tablero(recorte);
    toca(OB_SON_SALE, 255);
    int sx = *ox, sy = *oy;
    int dx = p->x[token] - sx, dy = p->y[token] - sy;
    double q = pasos_planeo(dx, dy);
    int n = (int)q;
    double px_paso = dx != 0 ? dx / q : 0;
    double py_paso = dy != 0 ? dy / q : 0;
    int g = 0;
    permite_prisa(1);
    for (int i = 0; i < n; i++) {
        int g0 = g;
        int px = *ox, py = *oy;
        if (i <= 3)
            g += 2;
        if (i >= n - 3)
            g -= 2;
        if (dx != 0)
            *ox = (int)(sx + px_paso * i);
        if (dy != 0)
            *oy = (int)(sy + py_paso * i);
        pinta_paso(player, token, px, py, g0, g);
    }
    permite_prisa(0);
    aterriza(player, token, p->x[token], p->y[token], g);
    set_clip_rect(scrvr, recorte[0], recorte[1], recorte[2], recorte[3]);
    toca(OB_SON_LLEGA, 255);
}

// ---------------------------------------------------------------- the die

// Top-left corners of the pips of each face, in the order they are drawn.
static const int pips[7][6][2] = {
    {},
    {{550, 70}},
    {{530, 90}, {570, 50}},
    {{530, 90}, {570, 50}, {550, 70}},
    {{530, 50}, {570, 90}, {530, 90}, {570, 50}},
    {{530, 50}, {570, 90}, {530, 90}, {570, 50}, {550, 70}},
    {{530, 70}, {570, 70}, {530, 50}, {570, 90}, {530, 90}, {570, 50}},
};

void dibuja_numero(int color, int face)
{
    Dado *d = &dado[color];
    blit(d->fondo, screen, 30, 20, 520, 30, 80, 100);
    if (face < 1 || face > 6)
        return;
    for (int i = 0; i < face; i++)
        draw_sprite(screen, d->punto, pips[face][i][0], pips[face][i][1]);
}

void avisa(const char *texto)
{
    if (!screen)
        return;
    rectfill(screen, 24, 226, 456, 252, makecol(0, 0, 0));
    escribe_texto(screen, 240 - ancho_texto(texto) / 2, 232, makecol(255, 255, 255), texto);
}

// ---------------------------------------------------------------- the movable tokens' rings

// The ring's radius through its pulse, a step every RITMO frames: it breathes out and in.
static const int RADIOS[] = {13, 14, 15, 14};
static const int RITMO = 8;
static const int LADO_ANILLO = 2 * (15 + 2) + 2; // the square that holds the widest ring
static int cuadro_anillos;                       // frames of the rings in this choice
static int radio_dibujado;                       // the radius drawn last, 0 when none
// The ring's colour, 0..63 a component: each colour's own hue at its strongest, which stands out
// on the light squares and the dark home areas alike.
static const unsigned char VIVOS[4][3] = {{63, 50, 0}, {6, 26, 63}, {63, 8, 6}, {4, 46, 10}};

// Puts back from scrvr the square round each candidate where its ring is drawn.
static void borra_anillos(const Partida &p)
{
    const Color &c = p.color[p.turno];
    for (int i = 0; i < p.nmov; i++) {
        int k = p.fmov[i], x = c.x[k] + 12 - LADO_ANILLO / 2, y = c.y[k] + 12 - LADO_ANILLO / 2;
        blit(scrvr, screen, x, y, x, y, LADO_ANILLO, LADO_ANILLO);
    }
}

// Drawn again at every frame, over whatever the pointer or the marker put back from scrvr;
// erased first only when the radius changes.
void late_anillos(const Partida &p)
{
    int r = RADIOS[(cuadro_anillos++ / RITMO) % 4];
    if (r != radio_dibujado && radio_dibujado)
        borra_anillos(p);
    radio_dibujado = r;
    const Color &c = p.color[p.turno];
    const unsigned char *v = VIVOS[p.turno];
    int vivo = bestfit_color((const RGB *)gfx[OB_PALETA].dat, v[0], v[1], v[2]);
    int negro = makecol(0, 0, 0), blanco = makecol(255, 255, 255);
    for (int i = 0; i < p.nmov; i++) {
        int k = p.fmov[i], cx = c.x[k] + 12, cy = c.y[k] + 12;
        circle(screen, cx, cy, r + 2, negro);
        circle(screen, cx, cy, r + 1, vivo);
        circle(screen, cx, cy, r, vivo);
        circle(screen, cx, cy, r - 1, blanco);
    }
}

int anillo_visto(void)
{
    return radio_dibujado;
}

void quita_anillos(const Partida &p)
{
    if (radio_dibujado)
        borra_anillos(p);
    radio_dibujado = 0;
    cuadro_anillos = 0;
}

// Rolls the die through its faces for the cycles drawn with the throw.
static void rueda_dado(int color, int vueltas)
{
    for (int k = 0; k < vueltas; k++) {
        toca(OB_SON_DADO, 128);
        for (int face = 1; face <= 6; face++) {
            espera_retrazo();
            dibuja_numero(color, face);
        }
    }
}

void muestra_tirada(const Partida &p, int vueltas, int del_ordenador)
{
    int c = p.turno;
    if (!del_ordenador) {
        show_mouse(NULL);
        rueda_dado(c, vueltas);
        espera_retrazo();
        toca(OB_SON_DADO, 128);
        dibuja_numero(c, p.tirada);
        return;
    }
    set_mouse_sprite(dado[c].cursor);
    permite_prisa(1);
    rueda_dado(c, vueltas);
    espera_retrazo();
    permite_prisa(0);
    toca(OB_SON_DADO, 255);
    dibuja_numero(c, p.tirada);
}

// ---------------------------------------------------------------- the board hears the match

void fija_dibujadas(const Partida &p)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) {
            dibujada_x[j][k] = p.color[j].x[k];
            dibujada_y[j][k] = p.color[j].y[k];
        }
}

void dibuja_tablero(const Partida &p)
{
    fija_dibujadas(p);
    blit(tablero, scrvr, 0, 0, 0, 0, 480, 480);
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    draw_sprite(screen, (BITMAP *)gfx[OB_SALIR].dat, 605, 445);
    dibuja_fichas(p);
}

void desliza_pendientes(const Partida &p)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (dibujada_x[i][j] != p.color[i].x[j] || dibujada_y[i][j] != p.color[i].y[j])
                planea_ficha(p, i, j);
}

void Tablero::turno(const Partida &p)
{
    draw_sprite(screen, dado[p.turno].fondo, 490, 10);
}

void Tablero::tirada(const Partida &p, int vueltas, int del_ordenador)
{
    muestra_tirada(p, vueltas, del_ordenador);
}

// The token that moved glides first (the goal sounds as it sets off); then every other token
// placed anew, and all are drawn again.
void Tablero::cuenta(const Partida &p, const Sucesos &s)
{
    for (int i = 0; i < s.n; i++) {
        const Suceso &e = s.s[i];
        if (e.tipo == SUCESO_META)
            toca(OB_SON_META, 255);
        if (e.tipo == SUCESO_MUEVE || e.tipo == SUCESO_SALE)
            planea_ficha(p, e.color, e.ficha);
    }
    desliza_pendientes(p);
    dibuja_fichas(p);
}

void Tablero::fin_turno(const Partida &p)
{
    show_mouse(NULL);
}
