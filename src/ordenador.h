// ordenador.h: the computer's player: it scores every movable token and picks one of the best.
#ifndef ORDENADOR_H
#define ORDENADOR_H

#include "reglas.h"

void puntua_jugadas(const Partida &p, int valor[4]); // the final score of each fmov entry
int elige_ordenador(Partida &p);                      // the token it moves, ties drawn from the stream

#endif
