// lienzo.h: a true-colour canvas drawn with many samples a pixel, and the shapes painted on it.
#ifndef LIENZO_H
#define LIENZO_H

#include <stdint.h>
#include <functional>
#include <vector>

// A colour with its opacity: components 0..255, alfa 0..1.
struct Rgba {
    double r, g, b, a;
};

Rgba rgb(int r, int g, int b, double a = 1.0);
Rgba mezcla(Rgba p, Rgba q, double t);    // p at t = 0, q at t = 1
Rgba aclara(Rgba c, double t);            // towards white

// A shape: a test for a point in pixel units, with the box that holds it.
struct Figura {
    std::function<bool(double, double)> dentro;
    double x0, y0, x1, y1;
};

typedef std::function<Rgba(double, double)> Pintura;

struct Punto {
    double x, y;
};

Figura circulo(double cx, double cy, double r);
Figura elipse(double cx, double cy, double rx, double ry);
Figura anillo(double cx, double cy, double r0, double r1);
Figura rectangulo(double x0, double y0, double x1, double y1);
Figura redondeado(double x0, double y0, double x1, double y1, double radio);
Figura poligono(const std::vector<Punto> &p);
Figura estrella(double cx, double cy, double r1, double r0, int puntas, double giro);
Figura cruz(double cx, double cy, double brazo, double grueso);
Figura trazo(double x0, double y0, double x1, double y1, double grueso);
Figura une(const Figura &a, const Figura &b);
Figura resta(const Figura &a, const Figura &b);
Figura corta(const Figura &a, const Figura &b);
Figura mueve(const Figura &a, double dx, double dy);

// A shape held as one flag per sample, for text and for outlines grown around a shape.
class Mascara {
public:
    Mascara(int w = 0, int h = 0, int s = 1, double ox = 0, double oy = 0);
    void pon(int i, int j);
    bool en(int i, int j) const;
    Figura figura(void) const;
    Mascara engorda(double radio) const;       // grown by radio pixels all round
    void suma(const Figura &f);
    int ancho, alto, muestras;
    double ox, oy;                             // pixel position of sample (0, 0)'s cell
private:
    std::vector<uint8_t> bits;
};

class Paleta;

class Lienzo {
public:
    Lienzo(int w, int h, int s);
    void pinta(const Figura &f, const Pintura &p);
    void pinta(const Figura &f, Rgba c);
    // Each pixel averaged and mapped to the palette; with recorte, a pixel less than half covered
    // becomes colour 0 and the rest opaque.
    std::vector<uint8_t> reduce(const Paleta &pal, bool recorte) const;
    int ancho, alto, muestras;
private:
    std::vector<Rgba> pixeles(void) const;   // each pixel's samples averaged
    std::vector<Rgba> m;
};

#endif
