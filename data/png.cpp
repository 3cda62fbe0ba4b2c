// png.cpp: writes an 8-bit palette picture as a PNG file.
#include "png.h"
#include <stdio.h>
#include <vector>
#include <zlib.h>

// Writes a PNG as its signature followed by chunks: guarda_png builds each body in memory and
// trozo frames it with length, type and checksum. The chunk order matters, since readers need the
// palette before its transparency and both before the pixels.
static void pon32(std::vector<uint8_t> &v, uint32_t n)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back((n >> s) & 0xff);
}

static void trozo(FILE *f, const char *tipo, const std::vector<uint8_t> &datos)
{
    std::vector<uint8_t> v;
    pon32(v, datos.size());
    v.insert(v.end(), tipo, tipo + 4);
    v.insert(v.end(), datos.begin(), datos.end());
    // The checksum covers type and data but not the length, hence the 4 bytes skipped.
    uLong crc = crc32(0, v.data() + 4, v.size() - 4);
    pon32(v, crc);
    fwrite(v.data(), 1, v.size(), f);
}

bool guarda_png(const char *nombre, int w, int h, const uint8_t *pixeles, const uint8_t rgb[256][3],
                bool transparente)
{
    FILE *f = fopen(nombre, "wb");
    if (!f)
        return false;
    static const uint8_t firma[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    fwrite(firma, 1, 8, f);
    std::vector<uint8_t> cab;
    pon32(cab, w);
    pon32(cab, h);
    cab.insert(cab.end(), {8, 3, 0, 0, 0});
    trozo(f, "IHDR", cab);
    std::vector<uint8_t> plte;
    for (int i = 0; i < 256; i++)
        for (int c = 0; c < 3; c++)
            plte.push_back(rgb[i][c] * 255 / 63);
    trozo(f, "PLTE", plte);
    if (transparente)
        trozo(f, "tRNS", {0});
    std::vector<uint8_t> crudo;
    for (int y = 0; y < h; y++) {
        // Each row must open with its filter type; 0 means the bytes are stored unfiltered.
        crudo.push_back(0);
        crudo.insert(crudo.end(), pixeles + y * w, pixeles + (y + 1) * w);
    }
    // largo goes in as the buffer's capacity and comes back as the compressed size.
    uLongf largo = compressBound(crudo.size());
    std::vector<uint8_t> z(largo);
    compress2(z.data(), &largo, crudo.data(), crudo.size(), 9);
    z.resize(largo);
    trozo(f, "IDAT", z);
    trozo(f, "IEND", {});
    return fclose(f) == 0;
}
