// persona.h: a person's decisions at this machine, with the mouse or the keys.
#ifndef PERSONA_H
#define PERSONA_H

#include "bucle.h"

// What a person at this machine is asked for at this moment.
enum { ESPERA_NADA, ESPERA_TIRADA, ESPERA_FICHA };
int persona_espera(void);

void prepara_tirada(int color);                      // the colour's pointer shown for the throw
int espera_clic(const Partida &p);                   // DECIDE_TIRA, or DECIDE_SALE (quit button, ESC)
int espera_movimiento(const Partida &p, int *ficha); // DECIDE_ELIGE with the token chosen
// The choice of a token shown for some frames as the keys show it: the colour's pointer on it, the
// marker on its landing square.
void senala_ficha(const Partida &p, int ficha, int cuadros);

#endif
