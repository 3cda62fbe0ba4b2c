// letras.h: text drawn from a TrueType font into a sample mask.
#ifndef LETRAS_H
#define LETRAS_H

#include <stdint.h>
#include <vector>
#include "lienzo.h"

// A piece of text as a mask cut tight around its ink; base is its baseline, in pixels below the
// mask's top edge. Place it by setting the mask's ox and oy.
struct Texto {
    Mascara m;
    double base;
    double ancho(void) const { return (double)m.ancho / m.muestras; }
    double alto(void) const { return (double)m.alto / m.muestras; }
};

bool abre_fuente(const char *archivo);
// alto: the em in pixels; estrecho: horizontal scale of the letters; negrita: extra stroke width in
// pixels; espacio: extra pixels between letters.
Texto escribe(const char *utf8, double alto, double estrecho, double negrita, double espacio, int muestras);

// One character of a font for the game's text, in a cell as high as the font and as wide as the
// character's advance: one flag a pixel, row by row.
struct Glifo {
    int w, h;
    std::vector<uint8_t> tinta;
};

// The characters at an em of ancho by alto pixels, hinted and with no grey, in cells of one
// height whose baseline is base rows below their top (the highest and lowest ink of the set
// decide both).
std::vector<Glifo> glifos(const std::vector<unsigned long> &caracteres, int ancho, int alto, int *base);

#endif
