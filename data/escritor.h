// escritor.h: writes a data file in the library's plain (unpacked) datafile format.
#ifndef ESCRITOR_H
#define ESCRITOR_H

#include <stdint.h>
#include <string>
#include <vector>

struct Objeto {
    std::string tipo;              // four-letter kind: "BMP ", "PAL ", "SAMP", "FONT", "DATA"
    std::string nombre;            // stored as the object's NAME property when not empty
    std::vector<uint8_t> datos;    // its contents as the library reads them
};

Objeto objeto_imagen(int w, int h, const std::vector<uint8_t> &pixeles); // 8-bit picture
Objeto objeto_paleta(const uint8_t rgb[256][3]);                      // components 0..63
// 16-bit mono sample from values -1..1, held to that range.
Objeto objeto_muestra(int freq, const std::vector<double> &onda);
// One range of a font: characters desde..hasta, each w by h pixels; with mono one flag a pixel,
// else one palette colour a pixel (0 transparent). Every pixel row by row.
struct Rango {
    bool mono;
    unsigned long desde, hasta;
    std::vector<int> w, h;
    std::vector<std::vector<uint8_t>> pixeles;
};
Objeto objeto_fuente(const std::vector<Rango> &rangos);
bool escribe_datos(const char *nombre, const std::vector<Objeto> &objetos);

#endif
