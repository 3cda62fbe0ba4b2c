// paleta.h: the game's 256-colour palette, its ramps, and the mapping of any colour onto it.
#ifndef PALETA_H
#define PALETA_H

#include <stdint.h>
#include <unordered_map>
#include "lienzo.h"

// The ramps, each from its darkest shade (t = 0) to its lightest (t = 1).
enum Rampa {
    R_AMARILLO, R_AZUL, R_ROJO, R_VERDE, // the four colours, in colour order
    R_CREMA,                             // warm neutrals: board, wood, ivory
    R_GRIS,                              // black to white
    R_ORO,                               // gold for ornaments
    R_PIZARRA,                           // cool neutrals: safe squares, shadows
    NUM_RAMPAS
};

Rgba tono(int rampa, double t); // a colour of a ramp; the palette holds steps of every ramp

class Paleta {
public:
    Paleta(void);
    uint8_t indice(Rgba c) const;         // nearest colour, never 0 (kept for transparency)
    Rgba color(int i) const;              // as the screen shows it
    uint8_t rgb[256][3];                  // components 0..63
private:
    mutable std::unordered_map<uint32_t, uint8_t> memoria;
    double lab[256][3];
};

#endif
