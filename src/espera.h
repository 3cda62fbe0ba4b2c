// espera.h: what the game does at every wait of the platform layer, and the seed of a match.
#ifndef ESPERA_H
#define ESPERA_H

#include <time.h>

void atiende_espera(void);   // each layer calls it last in every wait: the key edges, then the network
time_t semilla_partida(void); // the seed of a match's stream, or the title's: the clock

#endif
