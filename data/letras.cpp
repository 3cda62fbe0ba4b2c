// letras.cpp: text drawn from a TrueType font into a sample mask.
#include "letras.h"
#include <math.h>
#include <stdio.h>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

// Rasterises text with FreeType from one shared font face, in two ways. Calling escribe gives a
// free-size piece of text without hinting, drawn at several samples a pixel and cut to its ink,
// while glifos gives hinted one-bit cells for a bitmap font. Both need abre_fuente to have
// succeeded first. Each sets the face's size on entry, so their calls can be mixed in any order.
static FT_Library biblioteca;
static FT_Face cara;

bool abre_fuente(const char *archivo)
{
    if (FT_Init_FreeType(&biblioteca) != 0)
        return false;
    return FT_New_Face(biblioteca, archivo, 0, &cara) == 0;
}

// The next character of a UTF-8 string.
static unsigned long siguiente(const unsigned char *&p)
{
    // The lead byte tells how many bytes follow, each giving 6 bits: 0xC3 0xA9 becomes 3 << 6 | 41
    // = 233. Continuation bytes are not checked, so the text must be well-formed UTF-8 or the
    // pointer can step past its end.
    unsigned long c = *p++;
    if (c >= 0xf0) {
        c = (c & 7) << 18 | (p[0] & 63) << 12 | (p[1] & 63) << 6 | (p[2] & 63);
        p += 3;
    } else if (c >= 0xe0) {
        c = (c & 15) << 12 | (p[0] & 63) << 6 | (p[1] & 63);
        p += 2;
    } else if (c >= 0xc0) {
        c = (c & 31) << 6 | (p[0] & 63);
        p += 1;
    }
    return c;
}

Texto escribe(const char *utf8, double alto, double estrecho, double negrita, double espacio, int s)
{
    double em = alto * s;
    // Sizes are in 64ths of a point, and at 72 dots an inch a point is a pixel, here a sample. An
    // alto of 20 with 8 samples gives 160 * 64 = 10240.
    FT_Set_Char_Size(cara, (FT_F26Dot6)floor(em * estrecho * 64 + 0.5), (FT_F26Dot6)floor(em * 64 + 0.5), 72, 72);
    int n = 0;
    for (const unsigned char *p = (const unsigned char *)utf8; *p; siguiente(p))
        n++;
    // The sheet is deliberately roomy, about an em a character and two spare; ink that still falls
    // outside is dropped below.
    int W = (int)ceil(em * (n + 2) + (negrita + espacio) * s * n), H = (int)ceil(em * 2);
    int base = (int)ceil(em * 1.3);
    std::vector<uint8_t> tinta((size_t)W * H, 0);
    double pluma = em * 0.5;
    FT_Pos extra = (FT_Pos)floor(negrita * s * 64 + 0.5);
    for (const unsigned char *p = (const unsigned char *)utf8; *p;) {
        unsigned long c = siguiente(p);
        if (FT_Load_Char(cara, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            continue;
        FT_GlyphSlot g = cara->glyph;
        FT_Outline_EmboldenXY(&g->outline, extra, extra);
        // Only the fraction of the pen position moves the outline; the whole part is added back
        // when the bitmap is copied. A pen at 80.25 shifts the outline by 16 64ths and the bitmap
        // by 80.
        double entero = floor(pluma);
        FT_Outline_Translate(&g->outline, (FT_Pos)floor((pluma - entero) * 64 + 0.5), 0);
        if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_Bitmap &b = g->bitmap;
        for (unsigned y = 0; y < b.rows; y++)
            for (unsigned x = 0; x < b.width; x++) {
                int tx = (int)entero + g->bitmap_left + (int)x, ty = base - g->bitmap_top + (int)y;
                if (tx >= 0 && ty >= 0 && tx < W && ty < H && b.buffer[y * b.pitch + x] >= 128)
                    tinta[(size_t)ty * W + tx] = 1;
            }
        // Emboldening the outline leaves the advance alone, so the extra width is added here to
        // keep letters from closing up.
        pluma += g->advance.x / 64.0 + extra / 64.0 + espacio * s;
    }
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (tinta[(size_t)y * W + x]) {
                x0 = x < x0 ? x : x0;
                y0 = y < y0 ? y : y0;
                x1 = x > x1 ? x : x1;
                y1 = y > y1 ? y : y1;
            }
    // No ink at all, as with a text of spaces, gives an empty mask.
    if (x1 < 0)
        return Texto{Mascara(0, 0, s, 0, 0), 0};
    // the mask's size is whole pixels, so pad the ink box up to them
    int w = (x1 - x0 + s) / s, h = (y1 - y0 + s) / s;
    // Sizes round up: ink 17 samples wide at 8 a pixel gives (16 + 8) / 8 = 3 pixels.
    Texto t{Mascara(w, h, s, 0, 0), (double)(base - y0) / s};
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (tinta[(size_t)y * W + x])
                t.m.pon(x - x0, y - y0);
    return t;
}

// Renders one character hinted in two levels; false when the font has no such character.
static bool carga_mono(unsigned long c)
{
    FT_UInt i = FT_Get_Char_Index(cara, c);
    // Index 0 stands for a missing character; the space is let through regardless.
    if (i == 0 && c != ' ')
        return false;
    return FT_Load_Glyph(cara, i, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
}

std::vector<Glifo> glifos(const std::vector<unsigned long> &caracteres, int ancho, int alto, int *base)
{
    FT_Set_Pixel_Sizes(cara, ancho, alto);
    // A first pass finds the highest and lowest ink of the whole set, because the cell height must
    // be known before any cell is filled. The face holds one glyph at a time, so the second pass
    // loads each again.
    int arriba = 0, abajo = 0;
    for (unsigned long c : caracteres)
        if (carga_mono(c)) {
            const FT_GlyphSlot g = cara->glyph;
            arriba = g->bitmap_top > arriba ? g->bitmap_top : arriba;
            int fondo = (int)g->bitmap.rows - g->bitmap_top;
            abajo = fondo > abajo ? fondo : abajo;
        }
    *base = arriba;
    std::vector<Glifo> v;
    for (unsigned long c : caracteres) {
        Glifo gl{0, arriba + abajo, {}};
        if (carga_mono(c)) {
            const FT_GlyphSlot g = cara->glyph;
            const FT_Bitmap &b = g->bitmap;
            // Rounds the advance from 64ths to whole pixels: 6.5 pixels is 416, and (416 + 32) >>
            // 6 is 7.
            gl.w = (int)((g->advance.x + 32) >> 6);
            gl.tinta.assign((size_t)gl.w * gl.h, 0);
            for (unsigned y = 0; y < b.rows; y++)
                for (unsigned x = 0; x < b.width; x++) {
                    int tx = g->bitmap_left + (int)x, ty = arriba - g->bitmap_top + (int)y;
                    // Eight pixels share a byte, leftmost in the top bit: x = 10 is mask 0x20 of
                    // byte 1. Ink beyond the character's advance is cut off.
                    if (tx >= 0 && tx < gl.w && ty >= 0 && ty < gl.h && (b.buffer[y * b.pitch + x / 8] & (0x80 >> (x % 8))))
                        gl.tinta[(size_t)ty * gl.w + tx] = 1;
                }
        }
        v.push_back(gl);
    }
    return v;
}
