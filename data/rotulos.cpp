// rotulos.cpp: the lettering: the title word, its ornament, and the menu's labels.
#include <math.h>
#include <string>
#include "dibujos.h"
#include "letras.h"

static const int S = 4;

// Where the title lays each letter picture out, from the word's reference point: the word
// "TARVICO" left to right, then the ornament above the C.
static const int origen[8][2] = {{0, 0}, {40, 18}, {88, 18}, {110, 18}, {155, -2}, {200, 18}, {210, 18}, {200, -10}};
static const char letras[] = "TARVICO";
// The word's box: columns below 260 and rows below 74 from the reference point, the last row a
// letter at the foot of its bob may reach and still be copied over once the word has slid up
// two rows.
static const int ANCHO_PALABRA = 260, FONDO = 74;
static const double CANTO = 1.5;                    // dark rim round each letter
static const double AURA = 1.7;                     // light rim round the dark one
static const double SOMBRA_X = 2.5, SOMBRA_Y = 3.0; // the shadow's offset
static const double MARGEN = CANTO + AURA;

struct Trazado {
    Texto t;        // the letter's ink
    double x, y;    // its top-left corner from the word's reference point
};

// The ink of one capital scaled to a height, with its width narrowed by estrecho.
static Texto capital(char c, double alto, double estrecho)
{
    char s[2] = {c, 0};
    Texto t = escribe(s, 100, estrecho, 0, 0, S);
    return escribe(s, 100 * alto / t.alto(), estrecho, 0.5, 0, S);
}

// Right edge of the T's stem: the ink's last column in its lowest rows.
static double tallo(const Texto &t)
{
    int d = -1;
    for (int j = t.m.alto * 3 / 4; j < t.m.alto; j++)
        for (int i = 0; i < t.m.ancho; i++)
            if (t.m.en(i, j) && i > d)
                d = i;
    return (d + 1.0) / t.m.muestras;
}

// Lays the word out: a tall T whose bar shelters the A, the A to the I spread evenly up to the
// C, whose picture starts at 200, then the C and the O narrowed to share the rest of the box
// with room for the shadow.
static void traza(Trazado out[7])
{
    const double alto = FONDO - 18 - 2 * MARGEN - SOMBRA_Y - 0.5, alto_t = alto + 18;
    const double base = FONDO - MARGEN - SOMBRA_Y - 0.5;
    const double estrecho = 0.74;
    for (int i = 0; i < 7; i++) {
        out[i].t = capital(letras[i], i == 0 ? alto_t : alto, estrecho);
        out[i].y = base - out[i].t.alto();
    }
    // the C and the O share what is left after the C's picture starts, narrowed to fit it
    out[5].x = origen[5][0] + MARGEN + 0.25;
    double fin = ANCHO_PALABRA - MARGEN - SOMBRA_X - 0.5, junto = 2.5;
    double cabe = (fin - out[5].x - junto) / (out[5].t.ancho() + out[6].t.ancho());
    for (int i = 5; i < 7; i++)
        out[i].t = capital(letras[i], alto, estrecho * cabe);
    out[0].x = MARGEN + 0.25;
    out[6].x = fin - out[6].t.ancho();
    double desde = out[0].x + tallo(out[0].t);
    double libre = out[5].x - desde;
    for (int i = 1; i < 5; i++)
        libre -= out[i].t.ancho();
    double hueco = libre / 5;
    double x = desde + hueco;
    for (int i = 1; i < 5; i++) {
        out[i].x = fmax(x, origen[i][0] + MARGEN + 0.25);
        x = out[i].x + out[i].t.ancho() + hueco;
    }
    for (int i = 0; i < 7; i++) {
        out[i].x = floor(out[i].x * S + 0.5) / S;
        out[i].y = floor(out[i].y * S + 0.5) / S;
    }
}

static Imagen letra_del_titulo(const Paleta &pal, int k)
{
    static Trazado tr[7];
    static bool hecho = false;
    if (!hecho) {
        traza(tr);
        hecho = true;
    }
    int ox = origen[k][0], oy = origen[k][1];
    int w = ANCHO_PALABRA - ox, h = FONDO - oy;
    Lienzo l(w, h, S);
    int color = k % 4;
    Texto t = tr[k].t;
    t.m.ox = tr[k].x - ox;
    t.m.oy = tr[k].y - oy;
    double top = t.m.oy, alto = t.alto();
    Mascara canto = t.m.engorda(CANTO), aura = t.m.engorda(MARGEN);
    l.pinta(mueve(aura.figura(), SOMBRA_X, SOMBRA_Y), tono(R_PIZARRA, 0.34));
    l.pinta(aura.figura(), tono(R_CREMA, 0.97));
    l.pinta(canto.figura(), de_color(color, 0.05));
    l.pinta(t.m.figura(), [=](double, double y) {
        double u = (y - top) / alto;
        Rgba c = de_color(color, 0.78 - 0.34 * u);
        return u < 0.4 ? aclara(c, 0.25) : c;
    });
    return a_imagen(l, pal, true);
}

// The ornament: the four colours' tokens in a row, above the C and the O.
static Imagen adorno(const Paleta &pal)
{
    Lienzo l(56, 14, 8);
    for (int c = 0; c < 4; c++)
        pinta_ficha(l, c, 7 + 14 * c, 7, 6.4);
    return a_imagen(l, pal, true);
}

Imagen dibuja_letra(const Paleta &pal, int k)
{
    Imagen im = k == 7 ? adorno(pal) : letra_del_titulo(pal, k);
    // trim fully transparent columns on the right and rows at the bottom
    int w = im.w, h = im.h;
    auto columna_vacia = [&](int x) {
        for (int y = 0; y < h; y++)
            if (im.p[y * im.w + x])
                return false;
        return true;
    };
    auto fila_vacia = [&](int y) {
        for (int x = 0; x < w; x++)
            if (im.p[y * im.w + x])
                return false;
        return true;
    };
    while (w > 1 && columna_vacia(w - 1))
        w--;
    while (h > 1 && fila_vacia(h - 1))
        h--;
    Imagen r{w, h, std::vector<uint8_t>((size_t)w * h)};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            r.p[y * w + x] = im.p[y * im.w + x];
    return r;
}

// A menu label: light lettering with a dark rim, its baseline on row 15 of a picture 20 high.
Imagen dibuja_rotulo(const Paleta &pal, const char *texto)
{
    Texto t = escribe(texto, 16, 0.8, 0.3, 0.3, 8);
    int w = (int)ceil(t.ancho() + 2.6);
    Lienzo l(w, 20, 8);
    t.m.ox = 1;
    t.m.oy = floor((15 - t.base) * 8 + 0.5) / 8;
    double top = t.m.oy, alto = t.alto();
    Mascara canto = t.m.engorda(1.1);
    l.pinta(mueve(canto.figura(), 1, 1), tono(R_PIZARRA, 0.3));
    l.pinta(canto.figura(), tono(R_PIZARRA, 0.04));
    l.pinta(t.m.figura(), [=](double, double y) {
        return mezcla(tono(R_GRIS, 1.0), tono(R_CREMA, 0.78), (y - top) / alto);
    });
    return a_imagen(l, pal, true);
}

// The UTF-8 bytes of one character.
static std::string en_utf8(unsigned long c)
{
    std::string s;
    if (c < 0x80)
        s += (char)c;
    else if (c < 0x800) {
        s += (char)(0xc0 | c >> 6);
        s += (char)(0x80 | (c & 63));
    } else {
        s += (char)(0xe0 | c >> 12);
        s += (char)(0x80 | (c >> 6 & 63));
        s += (char)(0x80 | (c & 63));
    }
    return s;
}

// The mask with room of margen pixels all round, so that a rim grown from it is not cut at the
// edges of the ink's tight box.
static Mascara con_margen(const Mascara &m, double margen)
{
    int r = (int)ceil(margen * m.muestras);
    Mascara g(m.ancho + 2 * r, m.alto + 2 * r, m.muestras, m.ox - (double)r / m.muestras,
              m.oy - (double)r / m.muestras);
    for (int j = 0; j < m.alto; j++)
        for (int i = 0; i < m.ancho; i++)
            if (m.en(i, j))
                g.pon(i + r, j + r);
    return g;
}

std::vector<Imagen> dibuja_letras_grandes(const Paleta &pal, const std::vector<unsigned long> &caracteres)
{
    const double EM = 34, ESTRECHO = 0.9, CANTO_G = 2.2, SOMBRA = 2, S_G = 4;
    std::vector<Texto> t;
    double sube = 0, baja = 0;
    for (unsigned long c : caracteres) {
        t.push_back(escribe(en_utf8(c).c_str(), EM, ESTRECHO, 0.6, 0, (int)S_G));
        if (t.back().m.ancho) {
            sube = fmax(sube, t.back().base);
            baja = fmax(baja, t.back().alto() - t.back().base);
        }
    }
    // one baseline for every cell, with room above for the rim and below for rim and shadow
    double base = ceil(sube + CANTO_G);
    int alto = (int)ceil(base + baja + CANTO_G + SOMBRA);
    std::vector<Imagen> v;
    for (Texto &g : t) {
        if (!g.m.ancho) {
            int w = (int)ceil(EM * 0.3);
            v.push_back(Imagen{w, alto, std::vector<uint8_t>((size_t)w * alto, 0)});
            continue;
        }
        // the rims of neighbours touch; the shadow falls under the next one's rim; what the
        // cell's whole pixels add is shared on both sides, so that every letter stands as far
        // from the next, within half a pixel
        double justo = g.ancho() + 2 * CANTO_G + SOMBRA * 0.7;
        int w = (int)ceil(justo);
        Lienzo l(w, alto, (int)S_G);
        g.m.ox = floor((CANTO_G + (w - justo) / 2) * S_G + 0.5) / S_G;
        g.m.oy = floor((base - g.base) * S_G + 0.5) / S_G;
        double top = base - sube, total = sube + baja;
        Mascara canto = con_margen(g.m, CANTO_G).engorda(CANTO_G);
        l.pinta(mueve(canto.figura(), SOMBRA * 0.7, SOMBRA), rgb(0, 0, 0, 0.6));
        l.pinta(canto.figura(), tono(R_CREMA, 0.05));
        l.pinta(g.m.figura(), [=](double, double y) {
            double u = (y - top) / total;
            return u < 0.45 ? mezcla(tono(R_GRIS, 1.0), tono(R_CREMA, 0.9), u / 0.45)
                            : mezcla(tono(R_CREMA, 0.9), tono(R_ORO, 0.62), (u - 0.45) / 0.55);
        });
        v.push_back(a_imagen(l, pal, true));
    }
    return v;
}
