// nitida.h: the sharp enlargement of the 640 by 480 picture to a size that is not a whole
// factor, written only where the picture changed: the tables for one size, and the changed runs
// of a few source rows turned into the enlarged pixels that show them.
#ifndef NITIDA_H
#define NITIDA_H

#include <stdint.h>
#include <vector>
#include "escala.h"

// Runs of pixels of one row, a[i]..b[i] (b excluded), in order, none touching the next.
struct Tramos {
    static constexpr int MAX = 256;
    int n;
    int a[MAX], b[MAX];
};
// a..b taken after the last run (a at or past its start): joined to it where they are at most
// hueco pixels apart; a run past the last room widens the last one.
inline void anade_tramo(Tramos &t, int a, int b, int hueco)
{
    if (a >= b)
        return;
    if (t.n && a <= t.b[t.n - 1] + hueco) {
        if (b > t.b[t.n - 1])
            t.b[t.n - 1] = b;
        return;
    }
    if (t.n == Tramos::MAX) {
        t.b[t.n - 1] = b;
        return;
    }
    t.a[t.n] = a;
    t.b[t.n] = b;
    t.n++;
}


// For n source pixels enlarged by the table t: desde[s] the first enlarged pixel that reads
// source s (or blends it in), hasta[s] the first that shows a source past s - 1 (s = 0..n).
void limites_nitidos(const std::vector<Muestra> &t, int n, std::vector<int> &desde, std::vector<int> &hasta);

// n pixels written into an image that another processor reads, past this one's cache.
void escribe_pixeles(uint32_t *d, const uint32_t *s, int n);
// Columns c0..c1 of the given rows of an image (rows paso pixels apart) read, a word a page:
// the processor looks up many pages at once for reads, where the writes past its cache that
// follow would each wait for their own.
void toca_paginas(const uint32_t *imagen, long paso, int filas, int c0, int c1);

// The sharp enlargement at one size: each pixel of the picture a block of whole pixels, and the
// one pixel where two blocks meet blended by how much of it each covers (as muestras_nitidas),
// first along the rows, then across them.
class Nitida {
public:
    // The tables for the picture shown ancho by alto; with sse2, the processor's wider vectors
    // left unused even where it has them.
    void prepara(int ancho, int alto, bool sse2 = false);
    // Source rows y..y+n of fuente (row pointers of the picture, 480 rows of 640
    // colour indices, shown through color) have changed in the runs cambios[0..n): every pixel of
    // the enlarged picture that reads a changed pixel is written into imagen (row r of the
    // enlarged picture at imagen + r * paso). Returns the rectangle of the enlarged picture
    // written, empty when nothing was.
    Rectangulo escribe(const unsigned char *const *fuente, const uint32_t *color, const Tramos *cambios,
                       int y, int n, uint32_t *imagen, long paso);

    // Eight enlarged columns 8g..8g+7 along a row: the source pixels they read lie within
    // eight from the first, desde; each column's own and the one blended in, as places from
    // desde, and the weights as the blending takes them (each doubled, in the 16-bit lanes of
    // the channels of the columns in the order that unpacking four pixels at a time leaves them).
    struct Grupo {
        int32_t propio[8], otro[8];
        int16_t pesos[2][16];
        // where every weight is even, the weights as pairs of bytes (128 - peso / 2, peso / 2)
        // for each channel in the same order, a column of weight 0 taken as its pixel twice at 64
        int8_t pares[2][32];
        int desde, hasta;           // the source pixels read, desde..hasta (hasta excluded)
        int clase;                  // GRUPO_COPIA, GRUPO_MEZCLA or GRUPO_SUELTO
    };
    enum { GRUPO_COPIA, GRUPO_MEZCLA, GRUPO_SUELTO };

private:
    int ancho = 0, alto = 0;
    bool avx2 = false;                          // the wider vectors used
    bool pares = false;                         // every weight of the columns even
    bool sueltos = false;                       // some group reads more than eight pixels
    uint32_t paleta_dada[256], paleta[256];     // the colours last given, and as the image's
    std::vector<Muestra> filas;                 // per row of the enlarged picture
    std::vector<int> col_desde, col_hasta;      // per source column 0..640: the first enlarged
    std::vector<int> fila_desde, fila_hasta;    // one that reads it, and the first past it
    std::vector<int> col_fuente, col_otra;      // per column: its source pixel, the one blended in
    std::vector<int> col_peso;                  // and its weight
    std::vector<Grupo> grupos;                  // per eight columns, the last ones past the row
    std::vector<uint32_t> lineas;               // two source rows enlarged along
    std::vector<uint32_t> colores;              // a source row's pixels as the image's
    // The lines of the cache in a row of the image, a bit each: bit i the enlarged columns
    // i * unidad - fase..(i + 1) * unidad - fase.
    static constexpr int PALABRAS = 8;
    struct Lineas {
        uint64_t w[PALABRAS];
    };
    int unidad = 16;                            // enlarged columns a bit
    int fase = 0;                               // the columns before the first line's start
    int palabras = PALABRAS;                    // the words that a row's bits take
    std::vector<Lineas> mascaras;               // per source row changed: the lines that read it
    const Lineas &mascara(int n, int j) const;
    void marca_columnas(Lineas &m, int c0, int c1) const;
    bool junta(Lineas &m, const Lineas &a, const Lineas &b, const Lineas &c) const;
    void columnas_de(const Lineas &m, Tramos &salida) const;
    void alarga(const unsigned char *fila, const uint32_t *color, const Tramos &t, uint32_t *d);
    void prepara_grupos(void);
};

#endif
