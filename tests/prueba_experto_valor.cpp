// prueba_experto_valor.cpp: the strong player's learnt value of a board: the entries of its table
// that a board sets for each colour, and the chances it gives.
#include <math.h>
#include <vector>
#include "comun.h"
#include "experto_valor.h"

namespace {

struct Puesta {
    int j, k, s;
};

// How many times the board sets entry e for colour c.
int veces(const Rasgos &r, int c, int e)
{
    int n = 0;
    for (int i = 0; i < r.n; i++)
        n += r.r[i] == c * NUM_VALOR + e;
    return n;
}

// The entry of a token of c with a token of e behind it, d squares, seen from colour 0.
int acecho(int base, int c, int e, int seguro, int d)
{
    int lugar_c = (c + 3) % 4, lugar_e = (e + 3) % 4;
    return base + ((lugar_c * 4 + lugar_e) * 2 + seguro) * 13 + d;
}

} // namespace

class ExpertoValor : public Juego {
protected:
    Rasgos r;
    void prepara(const std::vector<Puesta> &fichas)
    {
        vacia();
        for (const Puesta &f : fichas)
            pon(f.j, f.k, f.s);
        busca_barreras(p);
        rasgos_valor(p, 0, r);
    }
};

TEST_F(ExpertoValor, CadaFichaMarcaLoQueHaRecorridoDesdeSuSalida)
{
    struct Caso {
        const char *que;
        int c, s, recorrido, veces;
    };
    const Caso casos[] = {
        {"yellow on its exit", 0, 55, 0, 1},
        {"yellow past the ring's end", 0, 2, 15, 1},
        {"yellow on the last ring square before its column", 0, 50, 63, 1},
        {"yellow in its home column", 0, 90, 65, 1},
        {"blue in the goal", 1, EN_META, 71, 1},
        {"green's four tokens at home", 3, EN_CASA, 72, 4},
    };
    for (const Caso &c : casos) {
        prepara({{c.c, 0, c.s}});
        EXPECT_EQ(veces(r, c.c, VA_AVANCE + (c.c + 3) % 4 * 73 + c.recorrido), c.veces) << c.que;
    }
}

TEST_F(ExpertoValor, UnaFichaConUnRivalDetrasMarcaElParParaLasDos)
{
    struct Caso {
        const char *que;
        std::vector<Puesta> fichas;    // the first is c's token
        int e, d;                      // the rival behind and how far, -1 for no pair
    };
    const Caso casos[] = {
        {"blue three squares behind yellow", {{0, 0, 60}, {1, 0, 57}}, 1, 3},
        {"blue three squares behind yellow on a safe square", {{0, 0, 62}, {1, 0, 59}}, 1, 3},
        {"yellow twelve squares behind red", {{2, 0, 14}, {0, 0, 2}}, 0, 12},
        {"yellow thirteen squares behind red: no pair", {{2, 0, 15}, {0, 0, 2}}, 0, -1},
        {"yellow on blue's exit with blue tokens at home", {{0, 0, 4}}, 1, 0},
        {"yellow past blue's column's entry: out of blue's reach", {{0, 0, 2}, {1, 0, 66}}, 1, -1},
    };
    for (const Caso &c : casos) {
        prepara(c.fichas);
        int col = c.fichas[0].j, seguro = es_seguro(c.fichas[0].s) ? 1 : 0, n = 0;
        for (int d = 0; d < 13; d++)
            n += veces(r, col, acecho(VA_ACECHO, col, c.e, seguro, d)) + veces(r, c.e, acecho(VA_CAZA, col, c.e, seguro, d));
        EXPECT_EQ(n, c.d < 0 ? 0 : 2) << c.que;
        if (c.d >= 0) {
            EXPECT_EQ(veces(r, col, acecho(VA_ACECHO, col, c.e, seguro, c.d)), 1) << c.que;
            EXPECT_EQ(veces(r, c.e, acecho(VA_CAZA, col, c.e, seguro, c.d)), 1) << c.que;
        }
    }
}

TEST_F(ExpertoValor, LasChancesSumanUnoYCrecenConLaEntrada)
{
    prepara({{0, 0, 60}, {1, 0, 57}});
    std::vector<double> tabla(NUM_VALOR, 0.0);
    tabla[VA_ESCALA] = 1;
    double z[4] = {0, 0, 0, 0};
    chances_valor(p, 0, tabla.data(), z);
    for (int c = 0; c < 4; c++)
        EXPECT_NEAR(z[c], 0.25, 1e-12) << "equal boards, equal chances";
    tabla[acecho(VA_CAZA, 0, 1, 0, 3)] = log(4.0);
    double y[4] = {0, 0, 0, 0};
    chances_valor(p, 0, tabla.data(), y);
    EXPECT_NEAR(y[1], 4.0 / 7, 1e-12) << "blue's entry makes its chance four times the others'";
    EXPECT_NEAR(y[0] + y[1] + y[2] + y[3], 1, 1e-12);
}
