// red_limite.h: how many wrong join codes the host takes, from one address and from all of them.
// Pure: the time comes in as milliseconds of a clock that may wrap (the network library's).
#ifndef RED_LIMITE_H
#define RED_LIMITE_H

#include <stdint.h>

enum {
    LIMITE_POR_DIRECCION = 3,     // wrong codes from one address, then it is refused ...
    LIMITE_BLOQUEO_MS = 60000,    // ... for a minute from the last of them
    LIMITE_EN_TODAS = 30,         // wrong codes from all addresses in one minute, then none is taken ...
    LIMITE_VENTANA_MS = 60000,    // ... until that minute is over
    LIMITE_DIRECCIONES = 64       // addresses remembered; the oldest is forgotten first
};

struct Intentos {
    struct Direccion {
        uint32_t dir;             // the address, as the network library holds it
        unsigned fallos;          // its wrong codes, forgotten a minute after the last one
        uint32_t ultimo;          // when the last one came
    } d[LIMITE_DIRECCIONES];
    unsigned total;               // wrong codes since the host opened: the title counts them
    unsigned en_ventana;          // wrong codes from all addresses in the minute from ventana
    uint32_t ventana;
};

void intentos_vacia(Intentos *t);
int intento_admitido(const Intentos *t, uint32_t dir, uint32_t ahora); // 0: the address, or all, wait
void intento_fallido(Intentos *t, uint32_t dir, uint32_t ahora);      // a wrong code from dir
void intento_acertado(Intentos *t, uint32_t dir);                    // the right code: dir forgiven

#endif
