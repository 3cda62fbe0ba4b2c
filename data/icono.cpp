// icono.cpp: draws the program's icon for the desktop, the four colours' tokens, as PNG files at
// every size the desktop's icon theme holds.
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include "dibujos.h"
#include "png.h"

// The icon n pixels square: the tokens of the 64-pixel drawing, scaled.
static Imagen dibuja_icono_escritorio(const Paleta &pal, int n)
{
    double k = n / 64.0;
    Lienzo l(n, n, 8);
    // colour order round the board: yellow lower left, blue lower right, red upper right, green upper left
    const double centro[4][2] = {{17, 47}, {47, 47}, {47, 17}, {17, 17}};
    for (int c = 0; c < 4; c++)
        pinta_ficha(l, c, centro[c][0] * k, centro[c][1] * k, 15.5 * k);
    return a_imagen(l, pal, true);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: icono CARPETA (escribe CARPETA/NxN/apps/tarvico.png)\n");
        return 2;
    }
    Paleta pal;
    const int tamanos[] = {16, 32, 48, 64, 128, 256};
    for (int n : tamanos) {
        std::string carpeta = std::string(argv[1]) + "/" + std::to_string(n) + "x" + std::to_string(n);
        mkdir(argv[1], 0755);
        mkdir(carpeta.c_str(), 0755);
        carpeta += "/apps";
        mkdir(carpeta.c_str(), 0755);
        Imagen i = dibuja_icono_escritorio(pal, n);
        if (!guarda_png((carpeta + "/tarvico.png").c_str(), i.w, i.h, i.p.data(), pal.rgb, true))
            return 1;
    }
    return 0;
}
