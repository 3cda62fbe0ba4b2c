// azar.cpp: the game's own random stream, written from the generator's definition.
#include "azar.h"

// The stream: words o[i] = o[i - 31] + o[i - 3], modulo 2^32, after 31 seed words made by
// multiplying by 16807 modulo 2^31 - 1; the first 310 made words are thrown away, and each
// number given is a word without its lowest bit.
void siembra(Azar &a, unsigned semilla)
{
    int32_t w = semilla == 0 ? 1 : (int32_t)semilla;
    a.r[0] = w;
    for (int i = 1; i < 31; i++) {
        long hi = w / 127773, lo = w % 127773;
        w = (int32_t)(16807 * lo - 2836 * hi);
        if (w < 0)
            w += 2147483647;
        a.r[i] = w;
    }
    a.f = 3;
    a.b = 0;
    for (int i = 0; i < 310; i++)
        saca(a);
}

long saca(Azar &a)
{
    uint32_t v = (uint32_t)a.r[a.f] + (uint32_t)a.r[a.b];
    a.r[a.f] = (int32_t)v;
    a.f = a.f == 30 ? 0 : a.f + 1;
    a.b = a.b == 30 ? 0 : a.b + 1;
    return (long)(v >> 1);
}

int saca_hasta(Azar &a, int n)
{
    return (int)(saca(a) % n);
}
