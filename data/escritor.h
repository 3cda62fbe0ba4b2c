// escritor.h: writes a data file in the library's plain (unpacked) datafile format.
#ifndef ESCRITOR_H
#define ESCRITOR_H

#include <stdint.h>
#include <string>
#include <vector>

struct Objeto {
    std::string tipo;              // four-letter kind: "BMP ", "PAL ", "SAMP", "DATA"
    std::string nombre;            // stored as the object's NAME property when not empty
    std::vector<uint8_t> datos;    // its contents as the library reads them
};

Objeto objeto_imagen(int w, int h, const std::vector<uint8_t> &pixeles); // 8-bit picture
Objeto objeto_paleta(const uint8_t rgb[256][3]);                      // components 0..63
// 16-bit mono sample from values -1..1, held to that range.
Objeto objeto_muestra(int freq, const std::vector<double> &onda);
bool escribe_datos(const char *nombre, const std::vector<Objeto> &objetos);

#endif
