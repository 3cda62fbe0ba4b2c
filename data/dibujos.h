// dibujos.h: every picture of the data file, drawn from code.
#ifndef DIBUJOS_H
#define DIBUJOS_H

#include <stdint.h>
#include <vector>
#include "lienzo.h"
#include "paleta.h"

// A picture in palette colours, one byte a pixel, row by row.
struct Imagen {
    int w, h;
    std::vector<uint8_t> p;
};

Imagen a_imagen(const Lienzo &l, const Paleta &pal, bool recorte);

// The shade t (0 darkest, 1 lightest) of colour 0..3.
Rgba de_color(int color, double t);
// The mark that tells colour 0..3 apart without its hue: star, dot, cross, diamond; r is its reach.
Figura marca(int color, double cx, double cy, double r);
// The mark with a dark rim, in the colour's light shade: what tokens, corners and panels carry.
void pinta_marca(Lienzo &l, int color, double cx, double cy, double r, Rgba relleno, Rgba borde, double canto);

// A token of colour 0..3 with its centre at (cx, cy) and radius r.
void pinta_ficha(Lienzo &l, int color, double cx, double cy, double r);

extern const char *const nombre_color[4]; // "AMARILLO", "AZUL", "ROJO", "VERDE"

Imagen dibuja_tablero(const Paleta &pal);
Imagen dibuja_ficha(const Paleta &pal, int color);
Imagen dibuja_punto(const Paleta &pal, int color);
Imagen dibuja_puntero(const Paleta &pal, int color);
Imagen dibuja_panel(const Paleta &pal, int color);
Imagen dibuja_destino(const Paleta &pal);
Imagen dibuja_victoria(const Paleta &pal);
Imagen dibuja_icono(const Paleta &pal);
Imagen dibuja_salir(const Paleta &pal);
Imagen dibuja_letra(const Paleta &pal, int letra);   // 0..6 the word left to right, 7 the ornament
Imagen dibuja_rotulo(const Paleta &pal, const char *texto);
// The victory screen's big letters, one picture a character: light lettering with a dark rim and
// a shadow, in cells of one height with one baseline.
std::vector<Imagen> dibuja_letras_grandes(const Paleta &pal, const std::vector<unsigned long> &caracteres);

#endif
