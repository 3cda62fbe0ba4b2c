// generador.cpp: draws every picture and makes every sound of the game, and writes tarvico.dat.
#include <stdio.h>
#include "escritor.h"
#include "tarvico.h"

static Objeto lleno(int w, int h, uint8_t color)
{
    return objeto_imagen(w, h, std::vector<uint8_t>(w * h, color));
}

// A plain disc of one colour on transparent black.
static Objeto disco(int lado, uint8_t color)
{
    std::vector<uint8_t> p(lado * lado, 0);
    for (int y = 0; y < lado; y++)
        for (int x = 0; x < lado; x++) {
            int dx = 2 * x + 1 - lado, dy = 2 * y + 1 - lado;
            if (dx * dx + dy * dy <= lado * lado)
                p[y * lado + x] = color;
        }
    return objeto_imagen(lado, lado, p);
}

// The board: every square's rectangle filled, with a border where rectangles meet.
static Objeto tablero_liso(void)
{
    std::vector<uint8_t> p(480 * 480, 15);
    posiciones();
    for (int s = 0; s < 96; s++) {
        int w = 48, h = 24;
        int vertical = (s <= 7) || (s >= 25 && s <= 41) || (s >= 59 && s <= 74) || (s >= 82 && s <= 88);
        if (!vertical) {
            w = 24;
            h = 48;
        }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                p[(casilla[s].y + y) * 480 + casilla[s].x + x] =
                    (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 16 : 17;
    }
    return objeto_imagen(480, 480, p);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: generador tarvico.dat\n");
        return 2;
    }
    uint8_t pal[256][3] = {};
    const uint8_t base[18][3] = {{0, 0, 0},    {63, 56, 0},  {0, 24, 63},  {56, 0, 0},
                                 {0, 44, 8},   {63, 63, 63}, {40, 40, 40}, {20, 20, 20},
                                 {63, 63, 40}, {30, 50, 63}, {63, 30, 30}, {30, 63, 30},
                                 {10, 10, 10}, {50, 50, 50}, {60, 60, 60}, {48, 44, 36},
                                 {16, 16, 16}, {62, 60, 54}};
    for (int i = 0; i < 18; i++)
        for (int c = 0; c < 3; c++)
            pal[i][c] = base[i][c];
    const int colores[4] = {1, 2, 3, 4};
    std::vector<Objeto> o(NUM_OBJETOS);
    std::vector<uint8_t> silencio(2205, 128);
    for (int i = 0; i < 4; i++) {
        o[OB_PUNTERO + i] = disco(16, colores[i]);
        o[OB_PANEL + i] = lleno(140, 140, colores[i]);
        o[OB_PUNTO + i] = disco(20, 5);
    }
    o[OB_FICHA_0] = disco(24, colores[0]);
    o[OB_FICHA_1] = disco(24, colores[1]);
    o[OB_FICHA_2] = disco(24, colores[2]);
    o[OB_FICHA_3] = disco(24, colores[3]);
    o[OB_NADA] = Objeto{"DATA", {0}};
    o[OB_PALETA] = objeto_paleta(pal);
    o[OB_VICTORIA] = disco(200, 8);
    for (int s : {OB_SON_DADO, OB_SON_SALE, OB_SON_LLEGA, OB_SON_META, OB_SON_VICTORIA, OB_SON_COLOR,
                  OB_SON_MODO, OB_SON_JUGAR, OB_SON_ADIOS})
        o[s] = objeto_muestra(22050, silencio);
    o[OB_MARCA] = disco(32, 13);
    for (int l = 0; l < 8; l++)
        o[OB_LETRA + l] = lleno(40, 60, 5);
    for (int r : {OB_ROT_PAREJAS, OB_ROT_HUMANO, OB_ROT_JUGAR, OB_ROT_ORDENADOR, OB_ROT_INDIVIDUAL, OB_ROT_SALIR})
        o[r] = lleno(80, 16, 6);
    o[OB_ICONO] = disco(24, 9);
    o[OB_SALIR] = disco(24, 10);
    o[OB_TABLERO] = tablero_liso();
    return escribe_datos(argv[1], o) ? 0 : 1;
}
