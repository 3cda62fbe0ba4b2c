// letras.h: text drawn from a TrueType font into a sample mask.
#ifndef LETRAS_H
#define LETRAS_H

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

#endif
