// tablero.cpp: the board picture, drawn from the game's own square origins and colour constants.
#include <math.h>
#include "dibujos.h"
#include "reglas.h"
#include "tablero.h"
#include "pantalla.h"

static const int S = 4;   // samples a pixel along each axis

struct Caja {
    int x, y, w, h;
};

// The square's rectangle: its origin on the board, its lie from where the game puts a lone
// token on it (beside the origin on squares 48 wide, below it on squares 48 high).
static Caja caja(int s)
{
    Partida p{};
    p.fichas[s] = 1;
    p.color[0].pos[0] = s;
    posicion_ficha(p, 0, 0);
    const Origen &o = origenes[s];
    return p.color[0].x[0] == o.x + 12 ? Caja{o.x, o.y, 48, 24} : Caja{o.x, o.y, 24, 48};
}

static int se_solapan(const Caja &a, const Caja &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The square that shares a corner crossing with s, or -1.
static int pareja(int s)
{
    Caja a = caja(s);
    for (int t = 0; t < 96; t++)
        if (t != s && se_solapan(a, caja(t)))
            return t;
    return -1;
}

// Colour whose home column holds s, or -1.
static int columna(int s)
{
    for (int c = 0; c < 4; c++)
        if (s >= puestos[c].pasillo && s <= puestos[c].pasillo + 6)
            return c;
    return -1;
}

static int salida_de(int s)
{
    for (int c = 0; c < 4; c++)
        if (puestos[c].salida == s)
            return c;
    return -1;
}

static const double BORDE = 1.0;   // half the width of the lines between squares

// A convex polygon shrunk by m pixels from every side; each side's inward direction is the one
// that faces the polygon's centre, so the corners may come in either order.
static Figura convexo(std::vector<Punto> p, double m)
{
    double cx = 0, cy = 0;
    for (const Punto &q : p) {
        cx += q.x;
        cy += q.y;
    }
    cx /= p.size();
    cy /= p.size();
    Figura caja = poligono(p);
    return Figura{[p, m, cx, cy](double x, double y) {
                      size_t n = p.size();
                      for (size_t i = 0; i < n; i++) {
                          const Punto &a = p[i], &b = p[(i + 1) % n];
                          double nx = b.y - a.y, ny = a.x - b.x, l = sqrt(nx * nx + ny * ny);
                          double lado = ((cx - a.x) * nx + (cy - a.y) * ny) > 0 ? 1 : -1;
                          if (lado * ((x - a.x) * nx + (y - a.y) * ny) / l < m)
                              return false;
                      }
                      return true;
                  },
                  caja.x0, caja.y0, caja.x1, caja.y1};
}

// The part of square s that shows its fill: its rectangle less the lines, and at a corner
// crossing only its own side of the diagonal.
static Figura relleno(int s)
{
    Caja r = caja(s);
    Figura f = rectangulo(r.x + BORDE, r.y + BORDE, r.x + r.w - BORDE, r.y + r.h - BORDE);
    int t = pareja(s);
    if (t < 0)
        return f;
    Caja o = caja(t);
    double qx0 = fmax(r.x, o.x), qy0 = fmax(r.y, o.y), qx1 = fmin(r.x + r.w, o.x + o.w),
           qy1 = fmin(r.y + r.h, o.y + o.h);
    // the diagonal runs from the crossing's corner on the goal to the opposite corner
    double gx = (qx0 == 192 || qx0 == 288) ? qx0 : qx1, gy = (qy0 == 192 || qy0 == 288) ? qy0 : qy1;
    double ex = gx == qx0 ? qx1 : qx0, ey = gy == qy0 ? qy1 : qy0;
    double nx = ey - gy, ny = gx - ex, l = sqrt(nx * nx + ny * ny);
    nx /= l;
    ny /= l;
    double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    if ((cx - gx) * nx + (cy - gy) * ny < 0) {
        nx = -nx;
        ny = -ny;
    }
    auto dentro = f.dentro;
    return Figura{[=](double x, double y) {
                      if (!dentro(x, y))
                          return false;
                      if (x < qx0 || x >= qx1 || y < qy0 || y >= qy1)
                          return true;
                      return (x - gx) * nx + (y - gy) * ny >= BORDE;
                  },
                  f.x0, f.y0, f.x1, f.y1};
}

// Centre of the place where a lone token stands on s.
static Punto centro(int s)
{
    Caja r = caja(s);
    return Punto{r.x + r.w / 2.0, r.y + r.h / 2.0};
}

// A printed square catches the light on its upper and left edges.
static void pinta_relieve(Lienzo &l, int s)
{
    Caja r = caja(s);
    Figura f = relleno(s);
    double x0 = r.x + BORDE, y0 = r.y + BORDE, x1 = r.x + r.w - BORDE, y1 = r.y + r.h - BORDE;
    l.pinta(corta(une(rectangulo(x0, y0, x1, y0 + 1), rectangulo(x0, y0, x0 + 1, y1)), f), rgb(255, 255, 255, 0.5));
    l.pinta(corta(une(rectangulo(x0, y1 - 1, x1, y1), rectangulo(x1 - 1, y0, x1, y1)), f), rgb(60, 40, 20, 0.14));
}

static void pinta_casilla(Lienzo &l, int s)
{
    Rgba crema = tono(R_CREMA, 0.95);
    int c = columna(s), sal = salida_de(s);
    Figura f = relleno(s);
    Punto m = centro(s);
    if (c >= 0) {
        l.pinta(f, de_color(c, 0.8));
        return;
    }
    if (sal >= 0) {
        l.pinta(f, de_color(sal, 0.8));
        l.pinta(corta(anillo(m.x, m.y, 7.2, 9.6), f), de_color(sal, 0.3));
        return;
    }
    if (es_seguro(s)) {
        l.pinta(f, tono(R_PIZARRA, 0.85));
        l.pinta(corta(anillo(m.x, m.y, 7.2, 9.6), f), tono(R_PIZARRA, 0.38));
        return;
    }
    l.pinta(f, crema);
}

// A home corner: the colour, a pale yard where the waiting tokens stand, the colour's mark.
static void pinta_casa(Lienzo &l, int c)
{
    double x = puestos[c].casa_x, y = puestos[c].casa_y;
    l.pinta(rectangulo(x + BORDE, y + BORDE, x + 168 - BORDE, y + 168 - BORDE), de_color(c, 0.5));
    l.pinta(redondeado(x + 12, y + 12, x + 156, y + 156, 22), de_color(c, 0.25));
    l.pinta(redondeado(x + 14.5, y + 14.5, x + 153.5, y + 153.5, 19.5), de_color(c, 0.86));
    pinta_marca(l, c, x + 84, y + 84, 40, de_color(c, 0.76), de_color(c, 0.7), 1.5);
}

// The goal: one triangle for each colour, on the side its home column reaches.
static void pinta_meta(Lienzo &l)
{
    Punto m{240, 240};
    for (int c = 0; c < 4; c++) {
        // the triangle's base is the side of the goal that faces the colour's goal area
        double x = puestos[c].meta_x, y = puestos[c].meta_y;
        std::vector<Punto> t;
        if (x == 192)
            t = {{192, 192}, {192, 288}, m};
        else if (y == 252)
            t = {{192, 288}, {288, 288}, m};
        else if (x == 252)
            t = {{288, 288}, {288, 192}, m};
        else
            t = {{288, 192}, {192, 192}, m};
        l.pinta(convexo(t, BORDE), de_color(c, 0.62));
    }
    // a white sparkle where the triangles meet: nothing like a token
    Mascara brillo(40, 40, S, 220, 220);
    brillo.suma(estrella(240, 240, 13, 3.6, 4, 0));
    l.pinta(brillo.engorda(1.2).figura(), tono(R_CREMA, 0.08));
    l.pinta(brillo.figura(), tono(R_GRIS, 1.0));
}

Imagen dibuja_tablero(const Paleta &pal)
{
    Lienzo l(480, 480, S);
    l.pinta(rectangulo(0, 0, 480, 480), tono(R_CREMA, 0.08));
    for (int c = 0; c < 4; c++)
        pinta_casa(l, c);
    pinta_meta(l);
    for (int s = 0; s < 96; s++) {
        pinta_casilla(l, s);
        pinta_relieve(l, s);
    }
    return a_imagen(l, pal, false);
}
