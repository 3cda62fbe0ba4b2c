// azar.h: the game's own random stream: the additive feedback generator of the C library's
// random(), with the same numbers from the same seed on every C library.
#ifndef AZAR_H
#define AZAR_H

#include <stdint.h>

struct Azar {
    int32_t r[31];          // the last 31 words of the stream
    int f, b;               // the word about to be made, and the one 31 - 3 places behind it
};

void siembra(Azar &a, unsigned semilla);  // as srandom(semilla)
long saca(Azar &a);                       // as random(): 0 to 2^31 - 1
int saca_hasta(Azar &a, int n);           // as random() % n: 0 to n - 1

#endif
