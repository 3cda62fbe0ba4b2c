// texto.h: the game's text in the data file's font, and the colours' names.
#ifndef TEXTO_H
#define TEXTO_H

#include <allegro.h>

extern const char *const nombre_colores[4]; // "Amarillo", "Azul", "Rojo", "Verde": colours 0..3


// text: strings are UTF-8 (the library's default format), drawn in the data file's font, whose
// cells are text_height rows high; the font holds printable ASCII and all of Latin-1
void escribe_texto(BITMAP *b, int x, int y, int color, const char *texto); // top-left at x, y; no background
int ancho_texto(const char *texto);            // pixels the string takes across
int tinta_color(int color);                    // palette index of colour 0..3's shade for text on black

#endif
