// sin_pantalla.h: the game ready headless, as the program leaves it before the title: the
// library without a display, memory bitmaps for the screen, the data file loaded, the board's
// geometry and the records filled; and the menu's clicks queued as input states. For the test
// programs that play whole matches.
#ifndef SIN_PANTALLA_H
#define SIN_PANTALLA_H
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <deque>
#include "prueba.h"
#include "inicio.h"
#include "partida.h"
#include "titulo.h"

static inline int prepara_sin_pantalla(const char *datos)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 0;
    set_color_depth(8);
    sonido = midi = 200;
    if (!prepara_juego(datos, PREPARA_TITULO)) {
        if (!gfx)
            printf("cannot load %s\n", datos);
        return 0;
    }
    return 1;
}

// The match in play, or the last one once it has ended.
static inline Partida &partida(void)
{
    return partida_en_mesa() ? *partida_en_mesa() : const_cast<Partida &>(ultima_partida());
}

static std::deque<Paso> cola; // input states still to give, one a wait

// A click on (x, y) as the menu takes it: the pointer rests, the button is down two frames and
// up two frames.
static inline void pulsa(int x, int y)
{
    for (int b : {0, 1, 1, 0, 0})
        cola.push_back({x, y, b, 0});
}

// A click on the menu's button k, 1 to 7.
static inline void pulsa_boton(int k)
{
    pulsa(272, 192 + 35 * (k - 1));
}

#endif
