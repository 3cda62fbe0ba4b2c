// paleta.cpp: the game's 256-colour palette, its ramps, and the mapping of any colour onto it.
#include "paleta.h"
#include <math.h>

// Builds 256 colours from eight shade ramps, then finds which of them lies nearest to a given
// colour. The constructor samples tono along each ramp, keeps the components in 0..63 and fills
// lab from those same entries; indice measures distances in lab and stores each answer in memoria,
// which grows even though the method is const. Changing the public rgb afterwards would leave lab
// and memoria out of step with it.
struct Ancla {
    double t;
    int r, g, b;
};

// The shades that shape each ramp; between two of them the colour runs straight.
static const Ancla anclas[NUM_RAMPAS][7] = {
    {{0, 44, 26, 0}, {.25, 150, 92, 0}, {.45, 226, 160, 0}, {.6, 250, 204, 24}, {.75, 255, 228, 96},
     {.9, 255, 244, 176}, {1, 255, 252, 230}},
    {{0, 6, 12, 48}, {.25, 16, 48, 140}, {.45, 30, 94, 210}, {.6, 70, 138, 236}, {.75, 130, 180, 246},
     {.9, 196, 220, 252}, {1, 236, 244, 255}},
    {{0, 48, 4, 4}, {.25, 140, 16, 16}, {.45, 212, 36, 30}, {.6, 238, 82, 66}, {.75, 248, 142, 126},
     {.9, 252, 200, 190}, {1, 255, 238, 234}},
    {{0, 4, 36, 12}, {.25, 12, 100, 40}, {.45, 32, 160, 66}, {.6, 84, 196, 96}, {.75, 142, 222, 142},
     {.9, 202, 240, 196}, {1, 238, 252, 236}},
    {{0, 30, 17, 8}, {.25, 92, 58, 32}, {.45, 152, 110, 70}, {.6, 198, 160, 116}, {.75, 230, 206, 166},
     {.9, 247, 237, 212}, {1, 255, 251, 241}},
    {{0, 0, 0, 0}, {.25, 64, 64, 64}, {.45, 115, 115, 115}, {.6, 153, 153, 153}, {.75, 191, 191, 191},
     {.9, 230, 230, 230}, {1, 255, 255, 255}},
    {{0, 62, 34, 0}, {.25, 140, 88, 4}, {.45, 196, 136, 12}, {.6, 232, 180, 40}, {.75, 248, 212, 90},
     {.9, 254, 238, 170}, {1, 255, 250, 226}},
    {{0, 12, 16, 28}, {.25, 40, 50, 74}, {.45, 84, 98, 126}, {.6, 124, 138, 164}, {.75, 170, 182, 204},
     {.9, 212, 220, 232}, {1, 240, 244, 250}},
};

// How many palette entries each ramp gets: 255 in all, after colour 0.
static const int pasos[NUM_RAMPAS] = {36, 36, 36, 36, 32, 32, 18, 29};

Rgba tono(int rampa, double t)
{
    const Ancla *a = anclas[rampa];
    if (t <= 0)
        return rgb(a[0].r, a[0].g, a[0].b);
    for (int i = 1; i < 7; i++)
        if (t <= a[i].t) {
            // On the grey ramp t = 0.35 falls between the shades at .25 and .45, so u = 0.5,
            // halfway from 64 to 115.
            double u = (t - a[i - 1].t) / (a[i].t - a[i - 1].t);
            return mezcla(rgb(a[i - 1].r, a[i - 1].g, a[i - 1].b), rgb(a[i].r, a[i].g, a[i].b), u);
        }
    return rgb(a[6].r, a[6].g, a[6].b);
}

static int a_seis(double c)
{
    int v = (int)floor(c * 63.0 / 255.0 + 0.5);
    return v < 0 ? 0 : v > 63 ? 63 : v;
}

static int a_ocho(int c)
{
    // Adding 31, about half the divisor, rounds to nearest: 32 gives 8191 / 63 = 130, and a_seis
    // takes 130 back to 32.
    return (c * 255 + 31) / 63;
}

static double lineal(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4);
}

// A perceptual space where straight distance follows what the eye sees.
static void a_lab(double r, double g, double b, double out[3])
{
    // The weights below mix linear light, so the screen's gamma curve has to be undone first.
    r = lineal(r);
    g = lineal(g);
    b = lineal(b);
    double l = cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    double m = cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    double s = cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    out[0] = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    out[1] = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    out[2] = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
}

Paleta::Paleta(void)
{
    int n = 0;
    rgb[n][0] = rgb[n][1] = rgb[n][2] = 0;
    n++;
    for (int r = 0; r < NUM_RAMPAS; r++)
        for (int i = 0; i < pasos[r]; i++) {
            // Dividing by one less than the count puts both ends of the ramp in the palette; a
            // ramp of one step would divide by zero.
            Rgba c = tono(r, (double)i / (pasos[r] - 1));
            rgb[n][0] = a_seis(c.r);
            rgb[n][1] = a_seis(c.g);
            rgb[n][2] = a_seis(c.b);
            n++;
        }
    // Uses the widened 6-bit values rather than tono's exact ones, so that distances are to the
    // colours color() returns.
    for (int i = 0; i < 256; i++)
        a_lab(a_ocho(rgb[i][0]), a_ocho(rgb[i][1]), a_ocho(rgb[i][2]), lab[i]);
}

Rgba Paleta::color(int i) const
{
    return ::rgb(a_ocho(rgb[i][0]), a_ocho(rgb[i][1]), a_ocho(rgb[i][2]));
}

uint8_t Paleta::indice(Rgba c) const
{
    int r = (int)floor(c.r + 0.5), g = (int)floor(c.g + 0.5), b = (int)floor(c.b + 0.5);
    r = r < 0 ? 0 : r > 255 ? 255 : r;
    g = g < 0 ? 0 : g > 255 ? 255 : g;
    b = b < 0 ? 0 : b > 255 ? 255 : b;
    // The key holds the rounded, clamped components, so opacity has no influence on the result.
    uint32_t clave = (uint32_t)r << 16 | g << 8 | b;
    auto h = memoria.find(clave);
    if (h != memoria.end())
        return h->second;
    double q[3];
    a_lab(r, g, b, q);
    int mejor = 1;
    double menor = 1e30;
    // Starts past entry 0, so opaque black gets the grey ramp's first entry, 177; on a tie the
    // lower index stays.
    for (int i = 1; i < 256; i++) {
        double d = (q[0] - lab[i][0]) * (q[0] - lab[i][0]) + (q[1] - lab[i][1]) * (q[1] - lab[i][1]) +
                   (q[2] - lab[i][2]) * (q[2] - lab[i][2]);
        if (d < menor) {
            menor = d;
            mejor = i;
        }
    }
    memoria[clave] = (uint8_t)mejor;
    return (uint8_t)mejor;
}
