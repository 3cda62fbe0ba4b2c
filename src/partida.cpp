// partida.cpp: the match loop: turns, bonus counts, the third six, turn order, victory.
#include "tarvico.h"

void juego(void) {}
