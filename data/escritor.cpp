// escritor.cpp: writes a data file in the library's plain (unpacked) datafile format.
#include "escritor.h"
#include <math.h>
#include <stdio.h>

// Builds objects in memory from pictures, a palette, sound waves and fonts, then writes a list of
// them to disk in one go. Each objeto_ function fills the kind and the contents and leaves the
// name empty for the caller to set. Numbers go out high byte first through pon16 and pon32; the
// sample values are the exception. The objects are stored in the order of the list, so a place in
// the vector is the object's index once loaded.
static void pon32(std::vector<uint8_t> &v, uint32_t n)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back((n >> s) & 0xff);
}

static void pon16(std::vector<uint8_t> &v, int n)
{
    v.push_back((n >> 8) & 0xff);
    v.push_back(n & 0xff);
}

// The kind must hold at least four characters, which is why short ones are padded with a space.
static void pon_tipo(std::vector<uint8_t> &v, const std::string &t)
{
    for (int i = 0; i < 4; i++)
        v.push_back(t[i]);
}

Objeto objeto_imagen(int w, int h, const std::vector<uint8_t> &pixeles)
{
    Objeto o{"BMP ", "", {}};
    pon16(o.datos, 8);
    pon16(o.datos, w);
    pon16(o.datos, h);
    o.datos.insert(o.datos.end(), pixeles.begin(), pixeles.end());
    return o;
}

Objeto objeto_paleta(const uint8_t rgb[256][3])
{
    Objeto o{"PAL ", "", {}};
    for (int i = 0; i < 256; i++) {
        o.datos.push_back(rgb[i][0]);
        o.datos.push_back(rgb[i][1]);
        o.datos.push_back(rgb[i][2]);
        o.datos.push_back(0);
    }
    return o;
}

// The library keeps 16-bit samples unsigned, silence at 0x8000, and reads them low byte first.
Objeto objeto_muestra(int freq, const std::vector<double> &onda)
{
    Objeto o{"SAMP", "", {}};
    pon16(o.datos, 16);
    pon16(o.datos, freq);
    pon32(o.datos, onda.size());
    for (double v : onda) {
        // Full scale maps 1.0 to 65535, 0 to 32768 and -1.0 to 1; louder values are clipped
        // instead of wrapping round.
        long n = lround(v * 32767.0);
        n = n < -32767 ? -32767 : n > 32767 ? 32767 : n;
        unsigned u = (unsigned)(n + 32768);
        o.datos.push_back(u & 0xff);
        o.datos.push_back(u >> 8);
    }
    return o;
}

// The library's font of ranges: a mono range packs each row of a character into bytes, leftmost
// pixel in the top bit.
Objeto objeto_fuente(const std::vector<Rango> &rangos)
{
    Objeto o{"FONT", "", {}};
    pon16(o.datos, 0);
    pon16(o.datos, (int)rangos.size());
    for (const Rango &r : rangos) {
        o.datos.push_back(r.mono ? 1 : 0);
        pon32(o.datos, r.desde);
        pon32(o.datos, r.hasta);
        for (size_t i = 0; i < r.pixeles.size(); i++) {
            int w = r.w[i], h = r.h[i];
            pon16(o.datos, w);
            pon16(o.datos, h);
            if (!r.mono) {
                o.datos.insert(o.datos.end(), r.pixeles[i].begin(), r.pixeles[i].end());
                continue;
            }
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x += 8) {
                    // Rows are padded to whole bytes: one 10 pixels wide takes two, and the six
                    // spare low bits of the second stay 0.
                    uint8_t b = 0;
                    for (int k = 0; k < 8 && x + k < w; k++)
                        if (r.pixeles[i][(size_t)y * w + x + k])
                            b |= 0x80 >> k;
                    o.datos.push_back(b);
                }
        }
    }
    return o;
}

static std::vector<uint8_t> serializa(const std::vector<Objeto> &objetos)
{
    std::vector<uint8_t> v;
    pon_tipo(v, "slh.");
    pon_tipo(v, "ALL.");
    pon32(v, objetos.size());
    for (const Objeto &o : objetos) {
        if (!o.nombre.empty()) {
            pon_tipo(v, "prop");
            pon_tipo(v, "NAME");
            pon32(v, o.nombre.size());
            v.insert(v.end(), o.nombre.begin(), o.nombre.end());
        }
        pon_tipo(v, o.tipo);
        // The format wants the packed size and then the unpacked one; with nothing packed they are
        // equal.
        pon32(v, o.datos.size());
        pon32(v, o.datos.size());
        v.insert(v.end(), o.datos.begin(), o.datos.end());
    }
    return v;
}

bool escribe_datos(const char *nombre, const std::vector<Objeto> &objetos)
{
    std::vector<uint8_t> v = serializa(objetos);
    FILE *f = fopen(nombre, "wb");
    if (!f)
        return false;
    bool bien = fwrite(v.data(), 1, v.size(), f) == v.size();
    // The close runs first, so the file is released even after a short write, and an error on the
    // final flush also counts as failure.
    return fclose(f) == 0 && bien;
}
