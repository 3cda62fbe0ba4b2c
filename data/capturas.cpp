// capturas.cpp: renders pictures of the game from the built data file into PNG files, headless:
// the board at the start of a match; on request also every picture, the title, a match in play
// and the victory.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include "png.h"
#include "recursos.h"
#include "titulo.h"
#include "inicio.h"
#include "reglas.h"
#include "pantalla.h"

// Writes an 8-bit bitmap as a PNG with the palette.
static bool guarda_png(const char *nombre, BITMAP *b, const RGB *pal)
{
    uint8_t rgb[256][3];
    for (int i = 0; i < 256; i++) {
        rgb[i][0] = pal[i].r;
        rgb[i][1] = pal[i].g;
        rgb[i][2] = pal[i].b;
    }
    std::vector<uint8_t> p;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            p.push_back(getpixel(b, x, y));
    return guarda_png(nombre, b->w, b->h, p.data(), rgb, false);
}

static BITMAP *imagen(int objeto)
{
    return (BITMAP *)gfx[objeto].dat;
}

// The board as a match begins: every token at its start place, a colour's panel with a face
// of the die, and the quit button.
static Partida P; // the match pictured

static void pinta_partida(BITMAP *b, int color, int cara)
{
    clear(b);
    blit(tablero, b, 0, 0, 0, 0, 480, 480);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            draw_sprite(b, imagen_ficha[j], P.color[j].x[k], P.color[j].y[k]);
    draw_sprite(b, dado[color].fondo, 490, 10);
    // the face as the game draws it, on this picture instead of the screen
    BITMAP *pantalla = screen;
    screen = b;
    dibuja_numero(color, cara);
    screen = pantalla;
    draw_sprite(b, imagen(OB_SALIR), 605, 445);
}

// The palette colour nearest to a grey.
static int gris(const RGB *pal, int v)
{
    int mejor = 1, menor = 1 << 30;
    for (int i = 1; i < 256; i++) {
        int d = (pal[i].r * 4 - v) * (pal[i].r * 4 - v) + (pal[i].g * 4 - v) * (pal[i].g * 4 - v) +
                (pal[i].b * 4 - v) * (pal[i].b * 4 - v);
        if (d < menor) {
            menor = d;
            mejor = i;
        }
    }
    return mejor;
}

// Every picture of the data file but the board side by side on a neutral ground, the small ones
// enlarged.
static BITMAP *pinta_hoja(const RGB *pal)
{
    BITMAP *h = create_bitmap(1280, 900);
    clear_to_color(h, gris(pal, 128));
    int x = 8, y = 8, alto = 0;
    for (int i = 0; i < NUM_OBJETOS; i++) {
        if (gfx[i].type != DAT_BITMAP || i == OB_TABLERO)
            continue;
        BITMAP *b = imagen(i);
        int k = b->w <= 32 && b->h <= 32 ? 4 : b->w <= 100 ? 2 : 1;
        if (x + b->w * k > h->w - 8) {
            x = 8;
            y += alto + 12;
            alto = 0;
        }
        rectfill(h, x - 2, y - 2, x + b->w * k + 1, y + b->h * k + 1, 0);
        stretch_sprite(h, b, x, y, b->w * k, b->h * k);
        x += b->w * k + 12;
        alto = b->h * k > alto ? b->h * k : alto;
    }
    return h;
}

// A match in play: tokens about the board, a pair, a barrier, tokens in the goal, the marker
// on a landing square with the pointer on the token that would go there.
static void pinta_jugada(BITMAP *b)
{
    const int donde[4][4] = {{55, 60, 92, -2}, {4, 4, 30, -1}, {21, 28, 28, -2}, {38, 13, 84, -1}};
    for (int s = 0; s < 96; s++)
        P.fichas[s] = 0;
    for (int j = 0; j < 4; j++) {
        P.color[j].en_casa = P.color[j].en_meta = 0;
        for (int k = 0; k < 4; k++) {
            int s = donde[j][k];
            P.color[j].pos[k] = s;
            if (s >= 0)
                P.fichas[s]++;
            posicion_ficha(P, j, k);
        }
    }
    // the first of each pair moves to the square's first spot
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) {
            int s = P.color[j].pos[k];
            if (s >= 0 && P.fichas[s] == 2 && (P.color[j].x[k] != origenes[s].x + 24 && P.color[j].y[k] != origenes[s].y + 24)) {
                P.color[j].x[k] = origenes[s].x;
                P.color[j].y[k] = origenes[s].y;
            }
        }
    pinta_partida(b, 3, 4);
    int f = 17, mx = origenes[f].x - 4, my = origenes[f].y + 8;
    draw_sprite(b, imagen(OB_MARCA), mx, my);
    draw_sprite(b, dado[3].cursor, P.color[3].x[1] + 12, P.color[3].y[1] + 10);
}

// The victory screen of colour 2, as the match ends.
static void pinta_victoria(BITMAP *b)
{
    stretch_sprite(b, imagen_ficha[2], 80, 80, 320, 320);
    BITMAP *v = Vict;
    for (int n = 30; n >= 1; n--)
        stretch_sprite(b, v, 240 - v->w / (2 * n), 240 - v->h / (2 * n), v->w / n, v->h / n);
}

// The title word at rest with its ornament, and the menu's buttons and labels below it.
static BITMAP *pinta_titulo(void)
{
    BITMAP *b = create_bitmap(640, 480);
    clear(b);
    static const int letras[8][3] = {{26, 0, 0}, {21, 40, 18}, {27, 88, 18}, {22, 110, 18},
                                     {23, 155, -2}, {24, 200, 18}, {28, 210, 18}, {25, 200, -10}};
    const int lx = 200, ly = 40;
    for (int i = 6; i >= 0; i--)
        draw_sprite(b, imagen(letras[i][0]), lx + letras[i][1], ly + letras[i][2]);
    draw_sprite(b, imagen(letras[7][0]), lx + letras[7][1], ly + letras[7][2]);
    const int iconos[7] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3, OB_ICONO, OB_ICONO, OB_SALIR};
    const int rotulos[7] = {OB_ROT_HUMANO, OB_ROT_ORDENADOR, OB_ROT_HUMANO, OB_ROT_ORDENADOR,
                            OB_ROT_INDIVIDUAL, OB_ROT_JUGAR, OB_ROT_SALIR};
    for (int i = 0; i < 7; i++) {
        int y = 180 + 35 * i;
        rotate_sprite(b, imagen(iconos[i]), 260, y, itofix(i * 20));
        draw_sprite(b, imagen(rotulos[i]), 294, y + 4);
    }
    draw_sprite(b, imagen(OB_PUNTERO + 2), 340, 300);
    return b;
}

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 4 && strcmp(argv[3], "--todo") == 0)) {
        fprintf(stderr, "uso: capturas tarvico.dat DIRECTORIO [--todo]\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(8);
    gfx = carga_datos(argv[1]);
    if (!gfx) {
        fprintf(stderr, "capturas: %s no es un fichero de datos valido\n", argv[1]);
        return 1;
    }
    prepara_juego(NULL, PREPARA_FICHAS);
    inicia_partida(P, 1000000000u, 0);
    const RGB *pal = (const RGB *)gfx[OB_PALETA].dat;
    std::string dir = argv[2];
    BITMAP *b = create_bitmap(640, 480);
    pinta_partida(b, 0, 5);
    bool bien = guarda_png((dir + "/tablero.png").c_str(), b, pal);
    if (argc == 4) {
        bien = guarda_png((dir + "/hoja.png").c_str(), pinta_hoja(pal), pal) && bien;
        bien = guarda_png((dir + "/titulo.png").c_str(), pinta_titulo(), pal) && bien;
        pinta_jugada(b);
        bien = guarda_png((dir + "/jugada.png").c_str(), b, pal) && bien;
        pinta_victoria(b);
        bien = guarda_png((dir + "/victoria.png").c_str(), b, pal) && bien;
    }
    return bien ? 0 : 1;
}
