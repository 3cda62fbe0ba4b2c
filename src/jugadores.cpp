// jugadores.cpp: the players: a person's choice of token with the mouse, and the computer's.
#include "tarvico.h"

void espera_movimiento(void) { ultima = fmov[0]; }
void mueve_comp(void) { ultima = fmov[0]; }
