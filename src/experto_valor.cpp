// experto_valor.cpp: the strong player's learnt value of a single-mode board: what every colour
// has where, in tables learnt from its own matches against the standard computer.
#include "experto_valor.h"
#include <math.h>
#include "experto_valor_tabla.h"

const double *valor_en_uso = valor_experto;
const double *rapido_en_uso = valor_experto;

namespace {

int lugar(int yo, int c)
{
    return (c - yo + 3) % 4;
}

// Every entry a single-mode board sets, seen from yo, handed to pon(colour, entry) in a fixed
// order: each token's squares travelled, then the pairs of it and the rival tokens behind it;
// then the barriers.
template <class Pon> void recorre(const Partida &p, int yo, Pon pon)
{
    // each colour's ring tokens, by their squares travelled
    int tras[4][4], en_anillo[4];
    for (int e = 0; e < 4; e++) {
        en_anillo[e] = 0;
        for (int k = 0; k < 4; k++) {
            int b = p.color[e].pos[k];
            if (b >= 0 && b < NUM_ANILLO)
                tras[e][en_anillo[e]++] = recorridos.de(e, b);
        }
    }
    for (int c = 0; c < 4; c++) {
        int lc = lugar(yo, c);
        for (int k = 0; k < 4; k++) {
            int s = p.color[c].pos[k];
            pon(c, VA_AVANCE + lc * 73 + recorridos.de(c, s));
            if (s < 0 || s >= NUM_ANILLO)
                continue;
            // the token with rival e's tokens that may reach it
            int seguro = es_seguro(s) ? 1 : 0;
            for (int e = 0; e < 4; e++) {
                if (e == c)
                    continue;
                int ds = recorridos.de(e, s);
                if (ds >= 64)
                    continue;
                int base = ((lc * 4 + lugar(yo, e)) * 2 + seguro) * 13;
                if (ds == 0 && p.color[e].en_casa > 0) {
                    pon(c, VA_ACECHO + base);
                    pon(e, VA_CAZA + base);
                }
                for (int i = 0; i < en_anillo[e]; i++) {
                    int d = ds - tras[e][i];
                    if (d > 0 && d <= 12) {
                        pon(c, VA_ACECHO + base + d);
                        pon(e, VA_CAZA + base + d);
                    }
                }
            }
        }
    }
    for (int b = 0; b < 8; b++)
        if (p.barrerc[b] >= 0)
            pon(p.barrerc[b], VA_BARRERA + lugar(yo, p.barrerc[b]));
}

} // namespace

void rasgos_valor(const Partida &p, int yo, Rasgos &r)
{
    r.n = 0;
    recorre(p, yo, [&r](int c, int entrada) {
        if (r.n < TOPE_RASGOS)
            r.r[r.n++] = (unsigned short)(c * NUM_VALOR + entrada);
    });
}

void chances_valor(const Partida &p, int yo, const double tabla[NUM_VALOR], double z[4])
{
    double v[4];
    for (int c = 0; c < 4; c++)
        v[c] = z[c] * tabla[VA_ESCALA];
    recorre(p, yo, [tabla, &v](int c, int entrada) { v[c] += tabla[entrada]; });
    for (int c = 0; c < 4; c++)
        z[c] = v[c];
    double m = z[0];
    for (int c = 1; c < 4; c++)
        m = z[c] > m ? z[c] : m;
    double suma = 0;
    for (int c = 0; c < 4; c++)
        suma += z[c] = exp(z[c] - m);
    for (int c = 0; c < 4; c++)
        z[c] /= suma;
}
