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

static const int VICT_W = 400, VICT_H = 180;

// A gold ribbon with the word, under a row of stars. Its middle half is solid, so the smaller
// copies that grow it on the screen all end up covered by the last one.
Imagen dibuja_victoria(const Paleta &pal)
{
    Lienzo l(VICT_W, VICT_H, 4);
    Rgba oscuro = tono(R_CREMA, 0.05);
    // the ribbon's tails, folded behind its ends
    for (int lado = 0; lado < 2; lado++) {
        double s = lado ? -1 : 1, x0 = lado ? VICT_W : 0;
        std::vector<Punto> cola = {{x0 + s * 4, 78}, {x0 + s * 62, 78}, {x0 + s * 62, 150},
                                   {x0 + s * 4, 150}, {x0 + s * 26, 114}};
        Mascara m(VICT_W, VICT_H, 4, 0, 0);
        m.suma(poligono(cola));
        l.pinta(m.engorda(2).figura(), oscuro);
        l.pinta(m.figura(), [](double, double y) { return tono(R_ORO, 0.5 - 0.15 * (y - 78) / 72); });
        std::vector<Punto> pliegue = {{x0 + s * 44, 132}, {x0 + s * 62, 150}, {x0 + s * 62, 132}};
        l.pinta(poligono(pliegue), tono(R_ORO, 0.22));
    }
    Figura banda = redondeado(40, 42, VICT_W - 40, 138, 10);
    Mascara mb(VICT_W, VICT_H, 4, 0, 0);
    mb.suma(banda);
    l.pinta(mb.engorda(2.5).figura(), oscuro);
    l.pinta(banda, [](double, double y) {
        double t = (y - 42) / 96;
        return tono(R_ORO, 0.82 - 0.3 * t);
    });
    l.pinta(rectangulo(48, 50, VICT_W - 48, 52), tono(R_ORO, 0.97));
    l.pinta(rectangulo(48, 128, VICT_W - 48, 130), tono(R_ORO, 0.3));
    Texto t = escribe("\xc2\xa1VICTORIA!", 50, 0.84, 0.8, 1.5, 4);
    t.m.ox = floor((VICT_W - t.ancho()) / 2 * 4 + 0.5) / 4;
    t.m.oy = 90 - t.alto() / 2;
    double ty = t.m.oy, th = t.alto();
    l.pinta(mueve(t.m.engorda(2.6).figura(), 2, 2.5), rgb(70, 40, 0, 0.55));
    l.pinta(t.m.engorda(2.6).figura(), oscuro);
    l.pinta(t.m.figura(), [ty, th](double, double y) {
        double u = (y - ty) / th;
        return u < 0.5 ? mezcla(tono(R_GRIS, 1.0), tono(R_CREMA, 0.9), u * 2)
                       : mezcla(tono(R_CREMA, 0.9), tono(R_CREMA, 0.72), (u - 0.5) * 2);
    });
    // stars above the ribbon
    const double ex[5] = {112, 156, 200, 244, 288}, ey[5] = {27, 17, 13, 17, 27}, er[5] = {9, 11, 14, 11, 9};
    for (int i = 0; i < 5; i++) {
        Mascara m(VICT_W, VICT_H, 4, 0, 0);
        m.suma(estrella(ex[i], ey[i], er[i], er[i] * 0.45, 5, 0));
        l.pinta(m.engorda(1.6).figura(), oscuro);
        l.pinta(m.figura(), [i, &ey, &er](double, double y) {
            return tono(R_ORO, 0.95 - 0.35 * (y - ey[i] + er[i]) / (2 * er[i]));
        });
    }
    return a_imagen(l, pal, true);
}
