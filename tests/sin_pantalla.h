// sin_pantalla.h: the game ready headless, as the program leaves it before the title: the
// library without a display, memory bitmaps for the screen, the data file loaded, the board's
// geometry and the records filled. For the test programs that play whole matches.
#ifndef SIN_PANTALLA_H
#define SIN_PANTALLA_H
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include "tarvico.h"

static inline int prepara_sin_pantalla(const char *datos)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 0;
    set_color_depth(8);
    gfx = load_datafile(datos);
    if (!gfx) {
        printf("cannot load %s\n", datos);
        return 0;
    }
    posiciones();
    screen = create_bitmap(640, 480);
    scrvr = create_bitmap(640, 480);
    clear(screen);
    clear(scrvr);
    sonido = midi = 200;
    set_palette((RGB *)gfx[OB_PALETA].dat);
    inicia_titulo();
    inicia_fichas();
    inicia_dados();
    return 1;
}

#endif
