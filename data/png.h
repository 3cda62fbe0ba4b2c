// png.h: writes an 8-bit palette picture as a PNG file.
#ifndef PNG_H
#define PNG_H

#include <stdint.h>

// Pixels one byte each, row by row; the palette's components are 0..63. With transparente,
// colour 0 is see-through.
bool guarda_png(const char *nombre, int w, int h, const uint8_t *pixeles, const uint8_t rgb[256][3],
                bool transparente);

#endif
