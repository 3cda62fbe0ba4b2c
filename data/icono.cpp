// icono.cpp: draws the program's icon for the desktop, the four colours' tokens, into a PNG file.
#include <stdio.h>
#include "dibujos.h"
#include "png.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: icono tarvico.png\n");
        return 2;
    }
    Paleta pal;
    Lienzo l(64, 64, 8);
    // colour order round the board: yellow lower left, blue lower right, red upper right, green upper left
    const double centro[4][2] = {{17, 47}, {47, 47}, {47, 17}, {17, 17}};
    for (int c = 0; c < 4; c++)
        pinta_ficha(l, c, centro[c][0], centro[c][1], 15.5);
    Imagen i = a_imagen(l, pal, true);
    return guarda_png(argv[1], i.w, i.h, i.p.data(), pal.rgb, true) ? 0 : 1;
}
