// experto_valor.cpp: the strong player's learnt value of a single-mode board: what every colour
// has where, in tables learnt from its own matches against the standard computer.
#include "experto_valor.h"
#include <math.h>
#include "experto_valor_tabla.h"

const double *valor_en_uso = valor_experto;
const double *rapido_en_uso = valor_experto;

namespace {

// Squares a token of the colour has travelled from its exit: 0..63 on the ring, 64..70 in its
// home column, 71 in the goal, 72 at home.
int recorrido(int color, int s)
{
    if (s == EN_CASA)
        return 72;
    if (s == EN_META)
        return 71;
    if (s >= NUM_ANILLO)
        return 64 + s - puestos[color].pasillo;
    return (s - puestos[color].salida + NUM_ANILLO) % NUM_ANILLO;
}

int lugar(int yo, int c)
{
    return (c - yo + 3) % 4;
}

void pon(Rasgos &r, int c, int entrada)
{
    if (r.n < TOPE_RASGOS)
        r.r[r.n++] = (unsigned short)(c * NUM_VALOR + entrada);
}

// The pair of a token of c on ring square s and rival e's tokens that may reach it.
void pon_acechos(const Partida &p, int yo, int c, int s, Rasgos &r)
{
    int lc = lugar(yo, c), seguro = es_seguro(s) ? 1 : 0;
    for (int e = 0; e < 4; e++) {
        if (e == c)
            continue;
        int ds = recorrido(e, s);
        if (ds >= 64)
            continue;
        int base = ((lc * 4 + lugar(yo, e)) * 2 + seguro) * 13;
        if (ds == 0 && p.color[e].en_casa > 0) {
            pon(r, c, VA_ACECHO + base);
            pon(r, e, VA_CAZA + base);
        }
        for (int k = 0; k < 4; k++) {
            int b = p.color[e].pos[k];
            if (b < 0 || b >= NUM_ANILLO)
                continue;
            int d = ds - recorrido(e, b);
            if (d > 0 && d <= 12) {
                pon(r, c, VA_ACECHO + base + d);
                pon(r, e, VA_CAZA + base + d);
            }
        }
    }
}

} // namespace

void rasgos_valor(const Partida &p, int yo, Rasgos &r)
{
    r.n = 0;
    for (int c = 0; c < 4; c++) {
        int lc = lugar(yo, c);
        for (int k = 0; k < 4; k++) {
            int s = p.color[c].pos[k];
            pon(r, c, VA_AVANCE + lc * 73 + recorrido(c, s));
            if (s >= 0 && s < NUM_ANILLO)
                pon_acechos(p, yo, c, s, r);
        }
    }
    for (int b = 0; b < 8; b++)
        if (p.barrerc[b] >= 0)
            pon(r, p.barrerc[b], VA_BARRERA + lugar(yo, p.barrerc[b]));
}

void chances_valor(const Partida &p, int yo, const double tabla[NUM_VALOR], double z[4])
{
    Rasgos r;
    rasgos_valor(p, yo, r);
    for (int c = 0; c < 4; c++)
        z[c] *= tabla[VA_ESCALA];
    for (int i = 0; i < r.n; i++)
        z[r.r[i] / NUM_VALOR] += tabla[r.r[i] % NUM_VALOR];
    double m = z[0];
    for (int c = 1; c < 4; c++)
        m = z[c] > m ? z[c] : m;
    double suma = 0;
    for (int c = 0; c < 4; c++)
        suma += z[c] = exp(z[c] - m);
    for (int c = 0; c < 4; c++)
        z[c] /= suma;
}
