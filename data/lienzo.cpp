// lienzo.cpp: a true-colour canvas drawn with many samples a pixel, and the shapes painted on it.
#include "lienzo.h"
#include <math.h>
#include "paleta.h"

// Describes shapes as a point test plus a bounding box, and paints them on a canvas that keeps
// several samples a pixel in each direction. Shapes are combined by wrapping their tests in new
// ones, or turned from a sample mask into a shape, which is how text and thickened outlines can be
// painted like any other. Painting tests the centre of each sample inside the box and lays the
// colour over what is there. At the end pixeles averages the samples into smooth pixels and reduce
// turns those into palette indices. Coordinates are in pixels throughout, with y growing
// downwards.
Rgba rgb(int r, int g, int b, double a)
{
    return Rgba{(double)r, (double)g, (double)b, a};
}

// Moves from p at t = 0 to q at t = 1, alpha included: 100 towards 200 at 0.25 gives 125. The
// value of t is not held to that range.
Rgba mezcla(Rgba p, Rgba q, double t)
{
    return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Rgba aclara(Rgba c, double t)
{
    Rgba b = mezcla(c, rgb(255, 255, 255), t);
    // The mix also moves the alpha, so the original is put back and lightening does not change
    // transparency.
    b.a = c.a;
    return b;
}

// ---------------------------------------------------------------- shapes

Figura circulo(double cx, double cy, double r)
{
    // The test captures its values by copy, since it is called long after this function has
    // returned.
    return Figura{[=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
                  cx - r, cy - r, cx + r, cy + r};
}

Figura elipse(double cx, double cy, double rx, double ry)
{
    return Figura{[=](double x, double y) {
                      double u = (x - cx) / rx, v = (y - cy) / ry;
                      return u * u + v * v <= 1.0;
                  },
                  cx - rx, cy - ry, cx + rx, cy + ry};
}

Figura anillo(double cx, double cy, double r0, double r1)
{
    return Figura{[=](double x, double y) {
                      double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                      return d >= r0 * r0 && d <= r1 * r1;
                  },
                  cx - r1, cy - r1, cx + r1, cy + r1};
}

Figura rectangulo(double x0, double y0, double x1, double y1)
{
    // The right and bottom edges are left out, so two rectangles that share an edge never both
    // claim a sample on it.
    return Figura{[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1};
}

Figura redondeado(double x0, double y0, double x1, double y1, double radio)
{
    return Figura{[=](double x, double y) {
                      if (x < x0 || x >= x1 || y < y0 || y >= y1)
                          return false;
                      // Measures how far the point lies past the nearest corner centre, and is 0
                      // along the straight part, so only the corners are rounded. On a shape from
                      // 0 to 100 with radio 10, the point (2, 2) gives 8 and 8, and 128 > 100 puts
                      // it outside.
                      double dx = x < x0 + radio ? x0 + radio - x : x > x1 - radio ? x - (x1 - radio) : 0;
                      double dy = y < y0 + radio ? y0 + radio - y : y > y1 - radio ? y - (y1 - radio) : 0;
                      return dx * dx + dy * dy <= radio * radio;
                  },
                  x0, y0, x1, y1};
}

// Non-zero winding rule, so that a star drawn as one outline comes out solid.
Figura poligono(const std::vector<Punto> &p)
{
    // The list must hold at least one point, as the box starts from the first.
    double x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (const Punto &q : p) {
        x0 = fmin(x0, q.x);
        y0 = fmin(y0, q.y);
        x1 = fmax(x1, q.x);
        y1 = fmax(y1, q.y);
    }
    return Figura{[p](double x, double y) {
                      int vueltas = 0;
                      size_t n = p.size();
                      for (size_t i = 0; i < n; i++) {
                          const Punto &a = p[i], &b = p[(i + 1) % n];
                          // The sign tells which side of the edge the point is on. Edges crossing
                          // the point's row in one direction add a turn and those in the other
                          // take one away. Counting one end of an edge and not the other keeps a
                          // shared corner from being counted twice.
                          double lado = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
                          if (a.y <= y) {
                              if (b.y > y && lado > 0)
                                  vueltas++;
                          } else if (b.y <= y && lado < 0)
                              vueltas--;
                      }
                      return vueltas != 0;
                  },
                  x0, y0, x1, y1};
}

Figura estrella(double cx, double cy, double r1, double r0, int puntas, double giro)
{
    std::vector<Punto> p;
    for (int i = 0; i < 2 * puntas; i++) {
        // Angle 0 points straight up and the angle grows clockwise. Even corners are tips at r1
        // and odd ones notches at r0: 5 points make 10 corners, 36 degrees apart.
        double a = giro + M_PI * i / puntas;
        double r = i % 2 ? r0 : r1;
        p.push_back({cx + r * sin(a), cy - r * cos(a)});
    }
    return poligono(p);
}

// The arm length is measured from the centre, so the cross spans twice brazo, while grueso is the
// full thickness of a bar.
Figura cruz(double cx, double cy, double brazo, double grueso)
{
    return une(rectangulo(cx - brazo, cy - grueso / 2, cx + brazo, cy + grueso / 2),
               rectangulo(cx - grueso / 2, cy - brazo, cx + grueso / 2, cy + brazo));
}

// A straight stroke with round ends.
Figura trazo(double x0, double y0, double x1, double y1, double grueso)
{
    double r = grueso / 2, dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    return Figura{[=](double x, double y) {
                      // Finds the nearest place on the segment, 0 at its start and 1 at its end.
                      // Holding it to that range makes the round ends, and a segment of no length
                      // becomes a dot instead of dividing by zero.
                      double t = l2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / l2 : 0;
                      t = fmax(0.0, fmin(1.0, t));
                      double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
                      return ex * ex + ey * ey <= r * r;
                  },
                  fmin(x0, x1) - r, fmin(y0, y1) - r, fmax(x0, x1) + r, fmax(y0, y1) + r};
}

Figura une(const Figura &a, const Figura &b)
{
    auto fa = a.dentro, fb = b.dentro;
    return Figura{[=](double x, double y) { return fa(x, y) || fb(x, y); }, fmin(a.x0, b.x0), fmin(a.y0, b.y0),
                  fmax(a.x1, b.x1), fmax(a.y1, b.y1)};
}

Figura resta(const Figura &a, const Figura &b)
{
    auto fa = a.dentro, fb = b.dentro;
    // Taking away can only shrink a shape, so the first one's box still holds.
    return Figura{[=](double x, double y) { return fa(x, y) && !fb(x, y); }, a.x0, a.y0, a.x1, a.y1};
}

Figura corta(const Figura &a, const Figura &b)
{
    auto fa = a.dentro, fb = b.dentro;
    // The box is the overlap of both. For shapes that lie apart it comes out inverted, and nothing
    // is painted.
    return Figura{[=](double x, double y) { return fa(x, y) && fb(x, y); }, fmax(a.x0, b.x0), fmax(a.y0, b.y0),
                  fmin(a.x1, b.x1), fmin(a.y1, b.y1)};
}

Figura mueve(const Figura &a, double dx, double dy)
{
    auto fa = a.dentro;
    // The shape moves by dx because the point tested is moved back by the same amount.
    return Figura{[=](double x, double y) { return fa(x - dx, y - dy); }, a.x0 + dx, a.y0 + dy, a.x1 + dx,
                  a.y1 + dy};
}

// ---------------------------------------------------------------- masks

Mascara::Mascara(int w, int h, int s, double ox_, double oy_)
    : ancho(w * s), alto(h * s), muestras(s), ox(ox_), oy(oy_), bits((size_t)w * s * h * s, 0)
{
}

void Mascara::pon(int i, int j)
{
    if (i >= 0 && j >= 0 && i < ancho && j < alto)
        bits[(size_t)j * ancho + i] = 1;
}

// Places outside the mask read as empty, so callers may ask beyond its edges.
bool Mascara::en(int i, int j) const
{
    return i >= 0 && j >= 0 && i < ancho && j < alto && bits[(size_t)j * ancho + i];
}

Figura Mascara::figura(void) const
{
    // The shape works on its own copy of the mask, so ox and oy must be set before this call;
    // later changes do not reach it.
    Mascara copia = *this;
    double s = muestras;
    return Figura{[copia, s](double x, double y) {
                      // Rounding down matters left of the mask: -0.5 must become -1, outside, and
                      // not 0.
                      return copia.en((int)floor((x - copia.ox) * s), (int)floor((y - copia.oy) * s));
                  },
                  ox, oy, ox + ancho / s, oy + alto / s};
}

// Grows the shape by a disc: first along rows, keeping for each sample the nearest set sample
// within reach, then along columns with what is left of the radius.
Mascara Mascara::engorda(double radio) const
{
    int r = (int)floor(radio * muestras + 0.5);
    Mascara g = *this;
    // The result keeps the size of the original, so growth past the border is lost; the mask needs
    // a margin as wide as the radius.
    g.bits.assign(bits.size(), 0);
    const int lejos = 1 << 20;
    std::vector<int> fila((size_t)ancho * alto, lejos);
    for (int j = 0; j < alto; j++) {
        int ultimo = -lejos;
        for (int i = 0; i < ancho; i++) {
            if (en(i, j))
                ultimo = i;
            // This pass gives the distance to the last set sample on the left, and the next one
            // lowers it if one on the right is nearer. With samples 2 and 9 set, sample 5 gets 3
            // and keeps it over 4.
            fila[(size_t)j * ancho + i] = i - ultimo;
        }
        ultimo = lejos;
        for (int i = ancho - 1; i >= 0; i--) {
            if (en(i, j))
                ultimo = i;
            int d = ultimo - i;
            if (d < fila[(size_t)j * ancho + i])
                fila[(size_t)j * ancho + i] = d;
        }
    }
    long r2 = (long)r * r;
    for (int j = 0; j < alto; j++)
        for (int i = 0; i < ancho; i++) {
            int desde = j - r < 0 ? 0 : j - r, hasta = j + r >= alto ? alto - 1 : j + r;
            for (int k = desde; k <= hasta; k++) {
                long dx = fila[(size_t)k * ancho + i], dy = k - j;
                // In a row without ink dx is about a million, so it is compared with r before
                // being squared. With r = 5, a sample 3 across and 4 down is just reached: 9 + 16
                // = 25.
                if (dx <= r && dx * dx + dy * dy <= r2) {
                    g.bits[(size_t)j * ancho + i] = 1;
                    break;
                }
            }
        }
    return g;
}

void Mascara::suma(const Figura &f)
{
    double s = muestras;
    for (int j = 0; j < alto; j++)
        for (int i = 0; i < ancho; i++)
            if (f.dentro(ox + (i + 0.5) / s, oy + (j + 0.5) / s))
                bits[(size_t)j * ancho + i] = 1;
}

// ---------------------------------------------------------------- the canvas

Lienzo::Lienzo(int w, int h, int s) : ancho(w), alto(h), muestras(s), m((size_t)w * s * h * s, Rgba{0, 0, 0, 0})
{
}

// Paints the shape with the colour at each sample, over what is there.
void Lienzo::pinta(const Figura &f, const Pintura &p)
{
    int W = ancho * muestras, H = alto * muestras;
    double s = muestras;
    // The box is widened by a sample on each side against rounding and then clipped to the canvas,
    // so shapes may hang over the edge. The point test still decides what is painted.
    int i0 = (int)floor(f.x0 * s) - 1, j0 = (int)floor(f.y0 * s) - 1;
    int i1 = (int)ceil(f.x1 * s) + 1, j1 = (int)ceil(f.y1 * s) + 1;
    if (i0 < 0)
        i0 = 0;
    if (j0 < 0)
        j0 = 0;
    if (i1 > W)
        i1 = W;
    if (j1 > H)
        j1 = H;
    for (int j = j0; j < j1; j++)
        for (int i = i0; i < i1; i++) {
            double x = (i + 0.5) / s, y = (j + 0.5) / s;
            if (!f.dentro(x, y))
                continue;
            Rgba c = p(x, y);
            Rgba &d = m[(size_t)j * W + i];
            // Colours are stored without their alpha multiplied in, so the sum is divided by the
            // new alpha. Half-transparent paint over a half-transparent sample gives 0.5 + 0.5 *
            // 0.5 = 0.75.
            double a = c.a + d.a * (1 - c.a);
            // Transparent paint on an empty sample would divide by zero.
            if (a <= 0) {
                continue;
            }
            d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
            d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
            d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
            d.a = a;
        }
}

void Lienzo::pinta(const Figura &f, Rgba c)
{
    pinta(f, [c](double, double) { return c; });
}

std::vector<Rgba> Lienzo::pixeles(void) const
{
    std::vector<Rgba> p((size_t)ancho * alto);
    int W = ancho * muestras;
    double n = muestras * muestras;
    for (int y = 0; y < alto; y++)
        for (int x = 0; x < ancho; x++) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < muestras; j++)
                for (int i = 0; i < muestras; i++) {
                    const Rgba &c = m[(size_t)(y * muestras + j) * W + x * muestras + i];
                    // Weighting by alpha keeps empty samples, stored as black, from darkening
                    // edges: a pixel half covered by pure red stays pure red with alpha 0.5.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            Rgba &q = p[(size_t)y * ancho + x];
            if (a > 0)
                q = Rgba{r / a, g / a, b / a, a / n};
            else
                q = Rgba{0, 0, 0, 0};
        }
    return p;
}

std::vector<uint8_t> Lienzo::reduce(const Paleta &pal, bool recorte) const
{
    std::vector<Rgba> p = pixeles();
    std::vector<uint8_t> v(p.size());
    for (size_t i = 0; i < p.size(); i++) {
        Rgba c = p[i];
        // Index 0 is the transparent one in a cut-out picture. Pixels at least half covered take
        // their full colour, so no blended fringe shows on other backgrounds.
        if (recorte && c.a < 0.5) {
            v[i] = 0;
            continue;
        }
        // Without a cut-out the picture is laid on black: white at alpha 0.25 comes out near 64.
        if (!recorte)
            c = mezcla(rgb(0, 0, 0), Rgba{c.r, c.g, c.b, 1}, c.a);
        v[i] = pal.indice(c);
    }
    return v;
}
