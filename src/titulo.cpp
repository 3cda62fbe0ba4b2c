// titulo.cpp: the title screen and its menu: the program's outer loop.
#include "tarvico.h"

Letra letra[8];
Ovni ovni[35];
Boton men[7];
int LX = 200, LY = 180;

void inicia_titulo(void) {}

// Until the title exists: the board with the tokens of a fresh match, until a click or ESC.
void titulo(void)
{
    inicia_globales();
    blit((BITMAP *)gfx[OB_TABLERO].dat, screen, 0, 0, 0, 0, 480, 480);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            draw_sprite(screen, ply[j].ficha, ply[j].x[k], ply[j].y[k]);
    while (!(mouse_b & 1) && !key[KEY_ESC] && !cierre_pedido())
        espera_retrazo();
}
