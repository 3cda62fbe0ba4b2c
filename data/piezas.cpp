// piezas.cpp: the small pictures: tokens, pips, pointers, die panels, marker, icons, victory.
#include <math.h>
#include "dibujos.h"
#include "letras.h"

static const int S = 8;   // samples a pixel along each axis for the small pictures

const char *const nombre_color[4] = {"AMARILLO", "AZUL", "ROJO", "VERDE"};

Imagen a_imagen(const Lienzo &l, const Paleta &pal, bool recorte)
{
    return Imagen{l.ancho, l.alto, l.reduce(pal, recorte)};
}

Rgba de_color(int color, double t)
{
    return tono(R_AMARILLO + color, t);
}

Figura marca(int color, double cx, double cy, double r)
{
    switch (color) {
    case 0:
        return estrella(cx, cy + r * 0.06, r, r * 0.44, 5, 0);
    case 1:
        return circulo(cx, cy, r * 0.62);
    case 2:
        return cruz(cx, cy, r * 0.86, r * 0.5);
    default:
        return poligono({{cx, cy - r * 0.92}, {cx + r * 0.92, cy}, {cx, cy + r * 0.92}, {cx - r * 0.92, cy}});
    }
}

void pinta_marca(Lienzo &l, int color, double cx, double cy, double r, Rgba relleno, Rgba borde, double canto)
{
    int w = (int)ceil(2 * r + 4 * canto + 4);
    Mascara m(w, w, l.muestras, floor(cx - w / 2.0), floor(cy - w / 2.0));
    m.suma(marca(color, cx, cy, r));
    if (canto > 0)
        l.pinta(m.engorda(canto).figura(), borde);
    l.pinta(m.figura(), relleno);
}

// A shading that runs from a light spot outwards: t of the colour's ramp, falling with distance.
static Pintura brillo(int color, double lx, double ly, double alcance, double claro, double oscuro)
{
    return [=](double x, double y) {
        double d = sqrt((x - lx) * (x - lx) + (y - ly) * (y - ly)) / alcance;
        d = d > 1 ? 1 : d;
        return de_color(color, claro + (oscuro - claro) * d);
    };
}

// ---------------------------------------------------------------- tokens

// A domed token: dark rim, shaded body, a raised inner face with the colour's mark, a glint.
void pinta_ficha(Lienzo &l, int color, double cx, double cy, double r)
{
    double k = r / 11.8;
    // yellow is light by nature: its shades sit higher on its ramp to stay yellow, not brown
    double e = color == 0 ? 0.1 : 0;
    l.pinta(circulo(cx, cy, r), de_color(color, 0.06));
    l.pinta(circulo(cx, cy, r - 1.3 * k), brillo(color, cx - 4 * k, cy - 4.5 * k, 17 * k, 0.72 + e, 0.32 + e));
    l.pinta(anillo(cx, cy, 7.6 * k, 8.6 * k), de_color(color, 0.24 + e));
    l.pinta(circulo(cx, cy, 7.6 * k), brillo(color, cx - 2.5 * k, cy - 3 * k, 11 * k, 0.64 + e, 0.44 + e));
    pinta_marca(l, color, cx, cy, 4.9 * k, de_color(color, 0.96), de_color(color, 0.1), 1.0 * k);
    l.pinta(elipse(cx - 5.2 * k, cy - 6.4 * k, 2.6 * k, 1.5 * k), rgb(255, 255, 255, 0.75));
}

Imagen dibuja_ficha(const Paleta &pal, int color)
{
    Lienzo l(24, 24, S);
    pinta_ficha(l, color, 12, 12, 11.8);
    return a_imagen(l, pal, true);
}

// A pip pressed into the die: dark edge, the colour, light caught on its lower side.
Imagen dibuja_punto(const Paleta &pal, int color)
{
    Lienzo l(20, 20, S);
    l.pinta(circulo(10, 10, 7.4), de_color(color, 0.08));
    l.pinta(circulo(10, 10, 6.2), brillo(color, 11.5, 12, 9, 0.62, 0.3));
    l.pinta(elipse(11.6, 13.2, 2.4, 1.2), rgb(255, 255, 255, 0.45));
    return a_imagen(l, pal, true);
}

// ---------------------------------------------------------------- pointers

// An arrow with its tip on the top-left pixel, the hot spot.
Imagen dibuja_puntero(const Paleta &pal, int color)
{
    Lienzo l(32, 32, S);
    std::vector<Punto> flecha = {{0, 0}, {0, 22.5}, {5.6, 17.6}, {9.4, 26.5}, {13.4, 24.8},
                                 {9.7, 16.2}, {16.8, 16.2}};
    Mascara m(32, 32, S, 0, 0);
    m.suma(poligono(flecha));
    l.pinta(m.figura(), de_color(color, 0.04));
    Mascara dentro = m;
    // the body: the arrow less its rim, found by growing the outside inwards
    Mascara fuera(32, 32, S, 0, 0);
    for (int j = 0; j < fuera.alto; j++)
        for (int i = 0; i < fuera.ancho; i++)
            if (!m.en(i, j))
                fuera.pon(i, j);
    Mascara borde = fuera.engorda(1.5);
    Mascara cuerpo(32, 32, S, 0, 0);
    for (int j = 0; j < cuerpo.alto; j++)
        for (int i = 0; i < cuerpo.ancho; i++)
            if (dentro.en(i, j) && !borde.en(i, j))
                cuerpo.pon(i, j);
    l.pinta(cuerpo.figura(), [color](double x, double y) { return de_color(color, 0.74 - 0.016 * (x + y)); });
    l.pinta(corta(cuerpo.figura(), trazo(2.2, 4.5, 2.2, 15.5, 1.4)), rgb(255, 255, 255, 0.7));
    return a_imagen(l, pal, true);
}

// ---------------------------------------------------------------- die panels

static const int PANEL_W = 140, PANEL_H = 160;

// The panel: a frame in the colour around the die, the colour's marks, its name below.
Imagen dibuja_panel(const Paleta &pal, int color)
{
    Lienzo l(PANEL_W, PANEL_H, 4);
    l.pinta(redondeado(0, 0, PANEL_W, PANEL_H, 14), de_color(color, 0.06));
    l.pinta(redondeado(1.5, 1.5, PANEL_W - 1.5, PANEL_H - 1.5, 12.5), de_color(color, 0.74));
    l.pinta(redondeado(3, 3, PANEL_W - 1.5, PANEL_H - 1.5, 11.5), de_color(color, 0.3));
    l.pinta(redondeado(3, 3, PANEL_W - 3, PANEL_H - 3, 11), de_color(color, 0.52));
    // the die, centred in its 80 by 100 place at (30, 20), on its shadow
    l.pinta(redondeado(32.5, 33.5, 111.5, 112.5, 13), rgb(0, 0, 0, 0.3));
    l.pinta(redondeado(30.5, 30.5, 109.5, 109.5, 13), tono(R_CREMA, 0.1));
    l.pinta(redondeado(32, 32, 108, 108, 11.5), tono(R_CREMA, 0.8));
    l.pinta(redondeado(32, 32, 106.5, 106.5, 11), tono(R_GRIS, 1.0));
    l.pinta(redondeado(34, 34, 106, 106, 10), tono(R_CREMA, 0.96));
    for (int i = 0; i < 2; i++)
        pinta_marca(l, color, i ? PANEL_W - 15.5 : 15.5, 15.5, 8, de_color(color, 0.95), de_color(color, 0.08),
                    1.3);
    Texto t = escribe(nombre_color[color], 19, 0.86, 0.3, 0.6, 4);
    double tx = floor((PANEL_W - t.ancho()) / 2 * 4 + 0.5) / 4, ty = 142 - t.base;
    t.m.ox = tx;
    t.m.oy = ty;
    Mascara sombra = t.m.engorda(1.6);
    l.pinta(sombra.figura(), de_color(color, 0.08));
    l.pinta(t.m.figura(), [ty, &t](double, double y) {
        return mezcla(tono(R_GRIS, 1.0), tono(R_CREMA, 0.82), (y - ty) / t.alto());
    });
    return a_imagen(l, pal, true);
}

// ---------------------------------------------------------------- marker and icons

// Four gold corner brackets round the landing square, open in the middle so that a token
// standing there stays in view.
Imagen dibuja_destino(const Paleta &pal)
{
    Lienzo l(32, 32, S);
    Mascara m(32, 32, S, 0, 0);
    for (int i = 0; i < 4; i++) {
        double x = i % 2 ? 31 : 1, y = i / 2 ? 31 : 1, sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
        m.suma(rectangulo(fmin(x, x + sx * 8.6), fmin(y, y + sy * 3.4), fmax(x, x + sx * 8.6), fmax(y, y + sy * 3.4)));
        m.suma(rectangulo(fmin(x, x + sx * 3.4), fmin(y, y + sy * 8.6), fmax(x, x + sx * 3.4), fmax(y, y + sy * 8.6)));
    }
    l.pinta(m.engorda(1.0).figura(), tono(R_CREMA, 0.05));
    l.pinta(m.figura(), [](double x, double y) { return tono(R_ORO, 0.5 + 0.24 * (32 - x - y) / 32); });
    return a_imagen(l, pal, true);
}

// The mode and play icon: a round die face with a pip of every colour.
Imagen dibuja_icono(const Paleta &pal)
{
    Lienzo l(24, 24, S);
    l.pinta(circulo(12, 12, 11.8), tono(R_CREMA, 0.06));
    l.pinta(circulo(12, 12, 10.6), [](double x, double y) {
        return mezcla(tono(R_GRIS, 1.0), tono(R_CREMA, 0.8), (x + y) / 48);
    });
    const double d = 4.6;
    const double px[4] = {-d, d, d, -d}, py[4] = {d, d, -d, -d};
    for (int c = 0; c < 4; c++) {
        l.pinta(circulo(12 + px[c], 12 + py[c], 2.7), de_color(c, 0.1));
        l.pinta(circulo(12 + px[c], 12 + py[c], 1.9), de_color(c, 0.55));
    }
    l.pinta(circulo(12, 12, 2.5), tono(R_CREMA, 0.1));
    return a_imagen(l, pal, true);
}

// The quit button: a round slate button with a white cross.
Imagen dibuja_salir(const Paleta &pal)
{
    Lienzo l(24, 24, S);
    l.pinta(circulo(12, 12, 11.8), tono(R_PIZARRA, 0.05));
    l.pinta(circulo(12, 12, 10.6), [](double x, double y) {
        double d = sqrt((x - 9) * (x - 9) + (y - 8) * (y - 8)) / 16;
        return tono(R_PIZARRA, 0.62 - 0.4 * (d > 1 ? 1 : d));
    });
    l.pinta(une(trazo(8, 8, 16, 16, 4.6), trazo(16, 8, 8, 16, 4.6)), tono(R_PIZARRA, 0.08));
    l.pinta(une(trazo(8, 8, 16, 16, 2.8), trazo(16, 8, 8, 16, 2.8)), tono(R_GRIS, 1.0));
    return a_imagen(l, pal, true);
}

// ---------------------------------------------------------------- victory

static const int VICT_W = 420, VICT_H = 360;
static const double VICT_CX = VICT_W / 2.0, VICT_CY = VICT_H / 2.0; // where the token's centre falls
static const double CORONA = 182;                                 // the wreath's stem round it

// A pointed leaf centred at (cx, cy), largo long and ancho wide, its tip towards angulo.
static Figura hoja_laurel(double cx, double cy, double largo, double ancho, double angulo)
{
    std::vector<Punto> p;
    double c = cos(angulo), s = sin(angulo);
    for (int lado = 0; lado < 2; lado++)
        for (int i = 0; i <= 12; i++) {
            double t = lado ? 1 - i / 12.0 : i / 12.0;
            double u = (t - 0.5) * largo, w = (lado ? -1 : 1) * ancho / 2 * sin(M_PI * t);
            p.push_back({cx + u * c - w * s, cy + u * s + w * c});
        }
    return poligono(p);
}

// Fills with colour c every transparent pixel that cannot be reached from the picture's edge
// through transparent pixels: the small gaps that leaves and their stem close in.
static void tapa_agujeros(Imagen &im, uint8_t c)
{
    std::vector<char> fuera(im.p.size(), 0);
    std::vector<int> pila;
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++)
            if ((x == 0 || y == 0 || x == im.w - 1 || y == im.h - 1) && im.p[y * im.w + x] == 0) {
                fuera[y * im.w + x] = 1;
                pila.push_back(y * im.w + x);
            }
    while (!pila.empty()) {
        int i = pila.back();
        pila.pop_back();
        int x = i % im.w, y = i / im.w;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto &e : d) {
            int nx = x + e[0], ny = y + e[1], j = ny * im.w + nx;
            if (nx >= 0 && ny >= 0 && nx < im.w && ny < im.h && !fuera[j] && im.p[j] == 0) {
                fuera[j] = 1;
                pila.push_back(j);
            }
        }
    }
    for (size_t i = 0; i < im.p.size(); i++)
        if (im.p[i] == 0 && !fuera[i])
            im.p[i] = c;
}

// A laurel wreath round the token, open at the top, with a gold ribbon low across it that bears
// the word. Its middle is left clear, so that the mark at the winner's token's centre shows
// through; the screen draws the picture once more over its growth, so that the growth's smaller
// copies leave nothing behind.
Imagen dibuja_victoria(const Paleta &pal)
{
    Lienzo l(VICT_W, VICT_H, 4);
    Rgba oscuro = tono(R_CREMA, 0.05);
    // the branches, from behind the ribbon up both sides; each leaf pair along the stem
    Mascara ramas(VICT_W, VICT_H, 4, 0, 0), nervios(VICT_W, VICT_H, 4, 0, 0);
    for (int lado = 0; lado < 2; lado++) {
        double s = lado ? -1 : 1;
        for (double g = 28; g <= 150; g += 2) {
            double a = g * M_PI / 180;
            ramas.suma(circulo(VICT_CX + s * CORONA * sin(a), VICT_CY + CORONA * cos(a), 2.2));
        }
        for (double g = 34; g <= 146; g += 12) {
            double a = g * M_PI / 180;
            double x = VICT_CX + s * CORONA * sin(a), y = VICT_CY + CORONA * cos(a);
            // the stem's direction, upwards along the wreath, and the way out of it
            double tx = s * cos(a), ty = -sin(a), nx = s * sin(a), ny = cos(a);
            double sube = atan2(ty, tx);
            for (int fuera = 0; fuera < 2; fuera++) {
                double k = fuera ? 1 : -1, giro = sube + k * s * 0.55;
                double hx = x + k * nx * 9 + tx * 6, hy = y + k * ny * 9 + ty * 6;
                ramas.suma(hoja_laurel(hx, hy, 27, 10, giro));
                nervios.suma(trazo(hx - cos(giro) * 9, hy - sin(giro) * 9, hx + cos(giro) * 8, hy + sin(giro) * 8, 1.2));
            }
        }
    }
    l.pinta(ramas.engorda(1.8).figura(), oscuro);
    l.pinta(ramas.figura(), [](double, double y) { return tono(R_ORO, 0.86 - 0.4 * y / VICT_H); });
    l.pinta(nervios.figura(), tono(R_ORO, 0.3));
    // a star in the wreath's opening
    Mascara estrella_alta(VICT_W, VICT_H, 4, 0, 0);
    estrella_alta.suma(estrella(VICT_CX, 24, 17, 7.5, 5, 0));
    l.pinta(estrella_alta.engorda(1.6).figura(), oscuro);
    l.pinta(estrella_alta.figura(), [](double, double y) { return tono(R_ORO, 0.97 - 0.4 * (y - 7) / 34); });
    // the ribbon's tails, folded behind its ends
    const double b0 = VICT_CY + 100, b1 = VICT_CY + 160;
    for (int lado = 0; lado < 2; lado++) {
        double s = lado ? -1 : 1, x0 = lado ? VICT_W : 0;
        std::vector<Punto> cola = {{x0 + s * 4, b0 + 12}, {x0 + s * 56, b0 + 12}, {x0 + s * 56, b1 + 14},
                                   {x0 + s * 4, b1 + 14}, {x0 + s * 24, (b0 + b1) / 2 + 13}};
        Mascara m(VICT_W, VICT_H, 4, 0, 0);
        m.suma(poligono(cola));
        l.pinta(m.engorda(2).figura(), oscuro);
        l.pinta(m.figura(), [b0](double, double y) { return tono(R_ORO, 0.5 - 0.15 * (y - b0) / 72); });
        std::vector<Punto> pliegue = {{x0 + s * 40, b1}, {x0 + s * 56, b1 + 14}, {x0 + s * 56, b1}};
        l.pinta(poligono(pliegue), tono(R_ORO, 0.22));
    }
    Figura banda = redondeado(40, b0, VICT_W - 40, b1, 10);
    Mascara mb(VICT_W, VICT_H, 4, 0, 0);
    mb.suma(banda);
    l.pinta(mb.engorda(2.5).figura(), oscuro);
    l.pinta(banda, [b0, b1](double, double y) { return tono(R_ORO, 0.82 - 0.3 * (y - b0) / (b1 - b0)); });
    l.pinta(rectangulo(48, b0 + 6, VICT_W - 48, b0 + 8), tono(R_ORO, 0.97));
    l.pinta(rectangulo(48, b1 - 8, VICT_W - 48, b1 - 6), tono(R_ORO, 0.3));
    Texto t = escribe("\xc2\xa1VICTORIA!", 40, 0.84, 0.8, 1.5, 4);
    t.m.ox = floor((VICT_W - t.ancho()) / 2 * 4 + 0.5) / 4;
    t.m.oy = floor(((b0 + b1) / 2 - t.alto() / 2) * 4 + 0.5) / 4;
    double ty = t.m.oy, th = t.alto();
    l.pinta(mueve(t.m.engorda(2.4).figura(), 2, 2.5), rgb(70, 40, 0, 0.55));
    l.pinta(t.m.engorda(2.4).figura(), oscuro);
    l.pinta(t.m.figura(), [ty, th](double, double y) {
        double u = (y - ty) / th;
        return u < 0.5 ? mezcla(tono(R_GRIS, 1.0), tono(R_CREMA, 0.9), u * 2)
                       : mezcla(tono(R_CREMA, 0.9), tono(R_CREMA, 0.72), (u - 0.5) * 2);
    });
    Imagen im = a_imagen(l, pal, true);
    tapa_agujeros(im, pal.indice(oscuro));
    return im;
}
