// prueba_experto.cpp: the strong player: the plainly best move in positions made for it, the
// same choice from the same state in this process and in another, and the match's stream left
// where the standard computer's choice leaves it.
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "comun.h"
#include "experto.h"

namespace {

struct Puesta {
    int j, k, s;
};

struct Posicion {
    const char *que;
    int modo, turno, tirada;
    std::vector<Puesta> fichas;  // every token not listed stays at home
    int nmov;                    // the movable tokens the rules find
    int ficha;                   // the one to move
};

// A whole match's states where the colour on turn has a choice, the standard computer playing.
struct Recoge : Fuente {
    std::vector<Partida> estados;
    int tira(Partida &) override { return DECIDE_TIRA; }
    int elige(Partida &p, int *ficha) override
    {
        estados.push_back(p);
        *ficha = elige_ordenador(p);
        return DECIDE_ELIGE;
    }
};

std::vector<Partida> estados_de_partidas(void)
{
    Recoge r;
    for (unsigned semilla = 7; semilla < 9; semilla++) {
        Partida p;
        inicia_partida(p, semilla, semilla % 2);
        Mesa m;
        for (int j = 0; j < 4; j++)
            m.fuente[j] = &r;
        juega_partida(p, m);
    }
    return r.estados;
}

std::vector<unsigned char> elecciones(const std::vector<Partida> &estados)
{
    std::vector<unsigned char> v;
    for (const Partida &p : estados)
        v.push_back((unsigned char)elige_experto(p));
    return v;
}

} // namespace

class Experto : public Juego {
protected:
    void prepara(const Posicion &c)
    {
        vacia();
        p.modo = c.modo;
        for (const Puesta &f : c.fichas)
            pon(f.j, f.k, f.s);
        busca_barreras(p);
        p.turno = c.turno;
        p.companero = companero_de(c.turno);
        p.tturno = -1;
        p.seis = 0;
        p.fin = SIGUE;
        p.ganador = 0;
        p.tirada = c.tirada;
        evalua_numero(p);
    }
};

TEST_F(Experto, TomaLaJugadaClaramenteMejor)
{
    const Posicion casos[] = {
        // 2 and 3 in the goal; the capture on 48 gives 20 that take token 3 home, whose 10 take
        // token 2 home: the match is won
        {"a capture whose bonuses win the match", 0, 0, 3,
         {{0, 0, EN_META}, {0, 1, EN_META}, {0, 2, 45}, {0, 3, 38}, {1, 0, 48}}, 2, 2},
        {"a token two squares ahead of a rival gets to the safe square", 0, 0, 4,
         {{0, 0, 58}, {0, 1, 90}, {3, 0, 56}}, 2, 0},
        {"a token one square ahead of two rivals gets away rather than walk the home column", 0, 1, 6,
         {{1, 0, 20}, {1, 1, 68}, {0, 0, 19}, {2, 0, 18}}, 2, 0},
        {"a capture and its 20 rather than a step of the token behind", 0, 0, 3,
         {{0, 0, 45}, {0, 1, 21}, {1, 0, 48}}, 2, 0},
        {"a six with a barrier and another token opens the barrier", 0, 0, 6,
         {{0, 0, 62}, {0, 1, 62}, {0, 2, 10}}, 1, 0},
        {"teams: with the partner home, the capture whose bonuses win the match for the pair", 1, 0, 3,
         {{0, 0, EN_META}, {0, 1, EN_META}, {0, 2, 45}, {0, 3, 38}, {2, 0, EN_META}, {2, 1, EN_META},
          {2, 2, EN_META}, {2, 3, EN_META}, {1, 0, 48}}, 2, 2},
    };
    for (const Posicion &c : casos) {
        prepara(c);
        ASSERT_EQ(p.caso, CASO_LISTA) << c.que;
        ASSERT_EQ(p.nmov, c.nmov) << c.que;
        Partida antes = p;
        EXPECT_EQ(elige_experto(p), c.ficha) << c.que;
        EXPECT_EQ(memcmp(&antes, &p, sizeof p), 0) << c.que << ": the match is left as it was";
    }
}

// The chance that a token is hit before its colour throws again, seen by the evaluation with
// that weight alone: each token loses its squares and the rival's 20 times the chance.
TEST_F(Experto, LaOportunidadDeSerComidaSaleDeLasCarasDeCadaRival)
{
    struct Caso {
        const char *que;
        std::vector<Puesta> fichas;
        double valor;   // colour 0's side, the rivals' mean taken off
    };
    const Caso casos[] = {
        {"a rival three squares behind hits with a three", {{0, 0, 60}, {1, 0, 57}}, -25.0 / 6},
        {"on a safe square no count hits", {{0, 0, 62}, {1, 0, 59}}, 0},
        {"a barrier of ours on the way stops the rival", {{0, 0, 62}, {0, 1, 62}, {0, 2, 64}, {1, 0, 61}}, 0},
        {"two rivals behind: either may hit, the one behind the other hit by it too",
         {{0, 0, 60}, {1, 0, 57}, {2, 0, 56}}, -25.0 * 11 / 36 + 73.0 / 18},
        {"a rival with none at home counts a six as seven",
         {{0, 0, 60}, {1, 0, 53}, {1, 1, EN_META}, {1, 2, EN_META}, {1, 3, EN_META}}, -25.0 / 6},
        {"nor does a six of it hit from six squares behind",
         {{0, 0, 60}, {1, 0, 54}, {1, 1, EN_META}, {1, 2, EN_META}, {1, 3, EN_META}}, 0},
        {"two of ours on a rival's exit: its five sends one home", {{0, 0, 4}, {0, 1, 4}}, -2 * 37.0 / 6},
    };
    double peso[NUM_PESOS] = {};
    peso[PE_GOLPE] = -1;
    peso[PE_TEMPLE] = peso[PE_TEMPLE_PAREJA] = 1;
    for (const Caso &c : casos) {
        prepara({c.que, 0, 0, 1, c.fichas, 0, 0});
        EXPECT_NEAR(valora_experto(p, 0, peso), c.valor, 1e-9) << c.que;
    }
}

TEST_F(Experto, ElMismoEstadoDaLaMismaEleccionAquiYEnOtroProceso)
{
    std::vector<Partida> estados = estados_de_partidas();
    ASSERT_GT(estados.size(), 50u);
    estados.resize(120 < estados.size() ? 120 : estados.size());
    std::vector<unsigned char> aqui = elecciones(estados);
    for (size_t i = 0; i < estados.size(); i++) {
        const Partida &e = estados[i];
        int movible = 0;
        for (int k = 0; k < e.nmov; k++)
            movible |= e.fmov[k] == aqui[i];
        EXPECT_TRUE(movible) << "state " << i << ": a token the rules list";
    }
    EXPECT_EQ(elecciones(estados), aqui) << "twice in one process";
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        close(tubo[0]);
        std::vector<unsigned char> v = elecciones(estados);
        ssize_t n = write(tubo[1], v.data(), v.size());
        _exit(n == (ssize_t)v.size() ? 0 : 1);
    }
    close(tubo[1]);
    std::vector<unsigned char> alli(aqui.size());
    size_t leidos = 0;
    for (ssize_t n; leidos < alli.size() && (n = read(tubo[0], alli.data() + leidos, alli.size() - leidos)) > 0;)
        leidos += (size_t)n;
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    ASSERT_EQ(leidos, aqui.size());
    EXPECT_EQ(alli, aqui) << "in another process";
}

TEST_F(Experto, ElAzarDeLaPartidaQuedaDondeLoDejaElOrdenador)
{
    std::vector<Partida> estados = estados_de_partidas();
    ASSERT_GT(estados.size(), 50u);
    for (size_t i = 0; i < estados.size() && i < 120; i++) {
        Partida experto = estados[i], ordenador = estados[i];
        elige_experto_en_partida(experto);
        elige_ordenador(ordenador);
        EXPECT_EQ(memcmp(&experto, &ordenador, sizeof experto), 0) << "state " << i;
    }
}

// The budget of work changes no choice it does not cut short; the least budget still plays one
// playout of every move, and a token the rules list, the same every time.
TEST_F(Experto, ElPresupuestoSoloCambiaLasDecisionesQueCorta)
{
    std::vector<Partida> estados = estados_de_partidas();
    ASSERT_GT(estados.size(), 50u);
    for (size_t i = 0; i < estados.size() && i < 120; i++) {
        const Partida &e = estados[i];
        const int jugadas = JUGADAS_EXPERTO[modo_experto(e)];
        GastoExperto g;
        int ficha = elige_experto_simulando(e, pesos_experto, jugadas, &g);
        if (!g.cortadas) {
            EXPECT_EQ(elige_experto_simulando(e, pesos_experto, jugadas, nullptr, __LONG_MAX__), ficha)
                << "state " << i;
        }
        EXPECT_LT(g.trabajo(), PRESUPUESTO_EXPERTO[modo_experto(e)] + 1000) << "state " << i;
        GastoExperto poco;
        int corta = elige_experto_simulando(e, pesos_experto, jugadas, &poco, 1);
        if (g.jugadas > 0) {
            EXPECT_EQ(poco.jugadas, e.nmov) << "state " << i << ": one round";
        }
        int movible = 0;
        for (int k = 0; k < e.nmov; k++)
            movible |= e.fmov[k] == corta;
        EXPECT_TRUE(movible) << "state " << i;
        EXPECT_EQ(elige_experto_simulando(e, pesos_experto, jugadas, nullptr, 1), corta) << "state " << i;
    }
}

// A whole match with an Experto colour in the match loop ends with a winner, the same twice.
TEST_F(Experto, UnaPartidaConElExpertoTerminaIgualDosVeces)
{
    unsigned resumen[2];
    for (int vez = 0; vez < 2; vez++) {
        Partida q;
        inicia_partida(q, 31, 0);
        for (int j = 0; j < 4; j++)
            q.color[j].ordenador = j == 2 ? EXPERTO : 1;
        Mesa m;
        juega_partida(q, m);
        EXPECT_NE(q.ganador, 0);
        EXPECT_EQ(comprueba_estado(q), nullptr);
        resumen[vez] = resume_partida(q) ^ (unsigned)saca(q.azar);
    }
    EXPECT_EQ(resumen[0], resumen[1]);
}

TEST(PalabraExperto, MenosELaOfreceYConValorEsUnError)
{
    int son = 200, mid = 200;
    const char *texto = 0;
    const char *bien[] = {"tarvico", "-e"}, *mal[] = {"tarvico", "-ex"};
    con_experto = 0;
    EXPECT_LT(lee_palabras(2, bien, &son, &mid, &texto), 0);
    EXPECT_EQ(con_experto, 1);
    con_experto = 0;
    EXPECT_EQ(lee_palabras(2, mal, &son, &mid, &texto), 1);
    EXPECT_EQ(con_experto, 0);
}
