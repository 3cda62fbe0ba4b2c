// pantalla.cpp: the board display: token redraw, the glide, the die panel and the throws.
#include <math.h>
#include <stdlib.h>
#include "tarvico.h"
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

void dibuja_fichas(void)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            borra_cuadro(ply[j].ox[k], ply[j].oy[k], 24);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            draw_sprite(scrvr, ply[j].ficha, ply[j].x[k], ply[j].y[k]);
    espera_retrazo();
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) {
            muestra_cuadro(ply[j].ox[k], ply[j].oy[k], 24);
            muestra_cuadro(ply[j].x[k], ply[j].y[k], 24);
        }
}

// Erases from the off-screen bitmap every token but the one that glides.
static void borra_otras(int player, int token)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            if (j != player || k != token)
                borra_cuadro(ply[j].ox[k], ply[j].oy[k], 24);
}

// Draws on a bitmap every token but the one that glides, each where it is shown now.
static void pinta_otras(BITMAP *donde, int player, int token)
{
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            if (j != player || k != token)
                draw_sprite(donde, ply[j].ficha, ply[j].ox[k], ply[j].oy[k]);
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
    Jugador *p = &ply[player];
    int h0 = g0 / 2, h = g / 2;
    int ox = p->ox[token], oy = p->oy[token];
    borra_otras(player, token);
    borra_cuadro(px - h0, py - h0, 24 + g0);
    pinta_otras(scrvr, player, token);
    stretch_sprite(scrvr, p->ficha, ox - h, oy - h, 24 + g, 24 + g);
    espera_retrazo();
    pinta_otras(screen, player, token);
    muestra_cuadro(px - h0, py - h0, 24 + g0);
    muestra_cuadro(ox - h, oy - h, 24 + g);
}

// The landing: the last picture (swollen by g) erased, the token drawn at its place.
static void aterriza(int player, int token, int g)
{
    Jugador *p = &ply[player];
    int h = g / 2;
    int px = p->ox[token], py = p->oy[token];
    p->ox[token] = p->x[token];
    p->oy[token] = p->y[token];
    borra_cuadro(px - h, py - h, 24 + g);
    draw_sprite(scrvr, p->ficha, p->x[token], p->y[token]);
    muestra_cuadro(px - h, py - h, 24 + g);
    muestra_cuadro(p->x[token], p->y[token], 24);
}

void centrar_ficha(int player, int token)
{
    Jugador *p = &ply[player];
    int recorte[4];
    limita_al_tablero(recorte);
    toca(OB_SON_SALE, 255);
    int sx = p->ox[token], sy = p->oy[token];
    int dx = p->x[token] - sx, dy = p->y[token] - sy;
    double q = pasos_planeo(dx, dy);
    int n = (int)q;
    double px_paso = dx != 0 ? dx / q : 0;
    double py_paso = dy != 0 ? dy / q : 0;
    int g = 0;
    permite_prisa(1);
    for (int i = 0; i < n; i++) {
        int g0 = g;
        int px = p->ox[token], py = p->oy[token];
        if (i <= 3)
            g += 2;
        if (i >= n - 3)
            g -= 2;
        if (dx != 0)
            p->ox[token] = (int)(sx + px_paso * i);
        if (dy != 0)
            p->oy[token] = (int)(sy + py_paso * i);
        pinta_paso(player, token, px, py, g0, g);
    }
    permite_prisa(0);
    aterriza(player, token, g);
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

void dibuja_numero(int face)
{
    Dado *d = &dado[turno];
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

// Rolls the die through its faces for 5 to 9 cycles, a fresh bound drawn before every cycle.
static void rueda_dado(void)
{
    for (int k = 0;; k++) {
        int b = random() % 5 + 5;
        if (k >= b)
            return;
        toca(OB_SON_DADO, 128);
        for (int face = 1; face <= 6; face++) {
            espera_retrazo();
            dibuja_numero(face);
        }
    }
}

// True on the quit button, short of its first column and row.
static int en_salir(int x, int y)
{
    return x > 605 && x <= 636 && y > 445 && y <= 476;
}

enum { PIDE_NADA, PIDE_TIRAR, PIDE_SALIR };

// What the person on turn asks for now: a left click throws, or quits on the quit button;
// Space or Enter throws, ESC quits.
static int pide_tirada(void)
{
    if (mouse_b & 1)
        return en_salir(mouse_x, mouse_y) ? PIDE_SALIR : PIDE_TIRAR;
    if (tecla_acepta())
        return PIDE_TIRAR;
    if (tecla_pulsada(KEY_ESC))
        return PIDE_SALIR;
    return PIDE_NADA;
}

// Waits for the click or key that throws, or quits.
static void espera_clic(void)
{
    for (;;) {
        espera_retrazo();
        show_mouse(screen);
        if (yata)
            return;
        int pide = pide_tirada();
        if (pide != PIDE_NADA) {
            if (pide == PIDE_SALIR)
                yata = 1;
            while (mouse_b & 1)
                espera_sondeo();
            return;
        }
    }
}

void espera_tirada(void)
{
    set_mouse_sprite(dado[turno].cursor);
    show_mouse(screen);
    tirada = random() % 6 + 1;
    int d = red_decision(RED_TIRA, NULL);
    if (d == RED_AQUI) {
        espera_clic();
        d = red_decide(yata ? RED_SALE : RED_TIRA, 0);
    }
    if (d == RED_SALE)
        yata = 1;
    if (yata)
        return;
    show_mouse(NULL);
    rueda_dado();
    espera_retrazo();
    toca(OB_SON_DADO, 128);
    dibuja_numero(tirada);
}

void tirada_comp(void)
{
    set_mouse_sprite(dado[turno].cursor);
    tirada = random() % 6 + 1;
    permite_prisa(1);
    rueda_dado();
    espera_retrazo();
    permite_prisa(0);
    toca(OB_SON_DADO, 255);
    dibuja_numero(tirada);
}
