// pantalla.cpp: the board display: token redraw, the glide, the die panel and the throws.
#include <stdlib.h>
#include "tarvico.h"

void dibuja_fichas(void) {}
void centrar_ficha(int player, int token)
{
    ply[player].ox[token] = ply[player].x[token];
    ply[player].oy[token] = ply[player].y[token];
}
void dibuja_numero(int) {}
void espera_tirada(void) { tirada = random() % 6 + 1; }
void tirada_comp(void) { tirada = random() % 6 + 1; }
