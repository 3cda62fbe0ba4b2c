// prueba_reglas_azar.cpp: the rules against a square-by-square walk of each colour's route,
// over every start square and count, and over random matches played by legal moves on the match
// loop.
#include <stdlib.h>
#include <algorithm>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "comun.h"

namespace {

const int SEGURAS[12] = {4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};

bool segura(int s)
{
    return std::find(std::begin(SEGURAS), std::end(SEGURAS), s) != std::end(SEGURAS);
}

// Every place a token of colour c passes, in order: its exit square round the ring to its last
// ring square, its seven home-column cells, then its goal value.
std::vector<int> ruta(int c)
{
    std::vector<int> r;
    for (int s = puestos[c].salida; s != puestos[c].entrada; s = (s + 1) % 68)
        r.push_back(s);
    r.push_back(puestos[c].entrada);
    for (int k = 0; k <= 7; k++)
        r.push_back(puestos[c].pasillo + k);
    return r;
}

// A barrier read off the tokens themselves: two tokens of one colour on a safe square.
bool hay_barrera(const Partida &p, int s)
{
    if (!segura(s))
        return false;
    for (int q = 0; q < 4; q++) {
        int n = 0;
        for (int k = 0; k < 4; k++)
            n += p.color[q].pos[k] == s;
        if (n == 2)
            return true;
    }
    return false;
}

int fichas_en(const Partida &p, int s)
{
    int n = 0;
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            n += p.color[q].pos[k] == s;
    return n;
}

// Where token k of colour c ends with count t by walking its route, or -1 when it cannot go.
int destino_andando(const Partida &p, int c, int k, int t)
{
    int b = p.color[c].pos[k];
    if (b < 0)
        return -1;
    std::vector<int> r = ruta(c);
    int i = std::find(r.begin(), r.end(), b) - r.begin();
    if (i + t >= (int)r.size())
        return -1;
    for (int n = i + 1; n < i + t; n++)
        if (r[n] <= 67 && hay_barrera(p, r[n]))
            return -1;
    int e = r[i + t];
    if (e != puestos[c].pasillo + 7 && fichas_en(p, e) >= 2)
        return -1;
    return e;
}

class ReglasRuta : public Juego {};
class ReglasAzar : public Juego {};

TEST_F(ReglasRuta, DestinoSigueLaRuta)
{
    for (int p = 0; p < 4; p++) {
        std::vector<int> r = ruta(p);
        ASSERT_EQ(r.size(), 72u);
        int meta = puestos[p].pasillo + 7;
        for (int i = 0; i + 1 < (int)r.size(); i++)
            for (int t = 1; t <= 20; t++) {
                int e = calcula_destino(p, r[i], t);
                if (i + t < (int)r.size())
                    ASSERT_EQ(e, r[i + t]) << "colour " << p << " from " << r[i] << " with " << t;
                else
                    ASSERT_GT(e, meta) << "colour " << p << " from " << r[i] << " with " << t;
            }
    }
}

// A check that failed: it ends the match at once, through the loop.
struct Fallo {
    std::string que;
};

// Every count of the match loop against the invariants.
void sana(const Partida &q)
{
    const char *roto = comprueba_estado(q);
    if (roto)
        throw Fallo{std::string("broken invariant: ") + roto};
}

// Plays random matches by legal moves on the match loop, a random legal token chosen for every
// colour, and checks every evaluation against the walk and every action against the invariants.
class Partidas : public Fuente, public Oyente {
public:
    std::string fallo;
    long acciones = 0;
    long partidas = 0, ganadas = 0, capturas = 0, metas = 0, expulsiones = 0, castigos = 0, aperturas = 0;

    void juega(long limite)
    {
        for (int m = 0; acciones < limite && fallo.empty(); m++) {
            std::ostringstream donde;
            partida(m, limite);
            partidas++;
            if (!fallo.empty()) {
                donde << "match " << m << " (mode " << m % 2 << "), action " << acciones << ": ";
                fallo = donde.str() + fallo;
            }
        }
    }

    // Always throws.
    int tira(Partida &) override { return DECIDE_TIRA; }

    // The state just after the evaluation: checked here, then a random token of the list.
    int elige(Partida &p, int *ficha) override
    {
        comprueba_numero(p, antes.tirada);
        vista = true;
        evaluada = p.tirada;
        *ficha = p.fmov[elecciones() % p.nmov];
        elegida = *ficha;
        return DECIDE_ELIGE;
    }

    // The state before the count to come: at the start of a turn, after a throw, after a count.
    void turno(const Partida &p) override { antes = p; }
    void tirada(const Partida &p, int, int) override { antes = p; }

    // The state after each count, against the state before it.
    void cuenta(const Partida &p, const Sucesos &s) override
    {
        acciones++;
        int contada = antes.tirada;
        if (!vista) {
            // the evaluation as the loop found it, on the board as it stood before the count
            Partida q = antes;
            q.caso = p.caso;
            q.nmov = p.nmov;
            for (int i = 0; i < 4; i++)
                q.fmov[i] = p.fmov[i];
            for (int i = 0; i < s.n; i++)
                if (s.s[i].tipo == SUCESO_MUEVE || s.s[i].tipo == SUCESO_NADA)
                    q.tirada = s.s[i].cuenta;
            comprueba_numero(q, contada);
            evaluada = q.tirada;
        }
        switch (p.caso) {
        case CASO_LISTA:
            mueve(p, vista ? elegida : p.fmov[0]);
            break;
        case CASO_SALE:
            expulsiones += p.tirada == 20;
            break;
        case CASO_TERCER_SEIS:
            castigos += antes.ultima != -1;
            break;
        }
        vista = false;
        antes = p;
    }

private:
    std::mt19937 elecciones; // the choices, the test's own draws, seeded per match
    Partida antes;           // the match just before the count being played
    bool vista = false;      // the count's evaluation was checked at the choice
    int elegida = -1;        // the token chosen
    int evaluada = 0;        // the count as the evaluation left it: a six is a seven with none at home

    void partida(int m, long limite)
    {
        Partida p;
        inicia_partida(p, 1000 + m, m % 2);
        elecciones.seed(1000 + m);
        vista = false;
        Mesa mesa;
        for (int j = 0; j < 4; j++)
            mesa.fuente[j] = this;
        mesa.oyente[0] = this;
        mesa.tras_accion = sana;
        long fin = acciones + 4000; // a match that locks itself up is given up
        try {
            while (p.fin == SIGUE && acciones < limite && acciones < fin)
                juega_turno(p, mesa);
        } catch (const Fallo &f) {
            fallo = f.que;
        }
        ganadas += p.ganador != 0;
    }

    // The outcome of the count and its list, against the walk: q is the match as the count's
    // evaluation left it, the board as it stood before the count.
    void comprueba_numero(const Partida &q, int contada)
    {
        const Color *j = &q.color[q.turno];
        int salida = puestos[q.turno].salida;
        bool propia_en_salida = fichas_en(q, salida) == 2 &&
                                std::count(j->pos, j->pos + 4, salida) == 2;
        bool sale = contada == 5 && j->en_casa > 0 && !propia_en_salida;
        if ((q.caso == CASO_SALE) != sale)
            falla(q, "the forced exit");
        if (q.caso == CASO_SALE || q.caso == CASO_TERCER_SEIS)
            return;
        std::vector<int> puede;
        for (int k = 0; k < 4; k++)
            if (destino_andando(q, q.turno, k, q.tirada) >= 0)
                puede.push_back(k);
        if ((q.caso == CASO_NADA) != puede.empty())
            falla(q, "no move while a token could go, or the other way round");
        if (q.caso == CASO_NADA)
            return;
        std::vector<int> esperada = puede;
        int propias = 0, s = -1;
        for (int c = 0; c <= 67; c++)
            if (hay_barrera(q, c) && std::count(j->pos, j->pos + 4, c) == 2) {
                propias++;
                s = c;
            }
        if ((q.tirada == 6 || q.tirada == 7) && puede.size() > 2 && propias == 1) {
            esperada.clear();
            aperturas++;
            for (int k : puede)
                if (j->pos[k] == s)
                    esperada.push_back(k);
        }
        if (esperada.size() == 2 && j->pos[esperada[0]] == j->pos[esperada[1]])
            esperada.pop_back();
        if (std::vector<int>(q.fmov, q.fmov + q.nmov) != esperada)
            falla(q, "the list of movable tokens");
    }

    // Where the chosen token went and the count that follows, against the board before the
    // count: the count after a move, once the loop has closed it, is the move's (a six's or a
    // seven's, a capture's 20, the goal's 10) or none, and none after a bonus between sixes
    // is the six's throw again.
    void mueve(const Partida &p, int i)
    {
        int c = antes.turno, t = evaluada;
        int e = destino_andando(antes, c, i, t);
        int meta = meta_de(c);
        int victima = -1, vk = -1;
        if (e != meta && fichas_en(antes, e) == 1 && !segura(e))
            for (int q = 0; q < 4; q++)
                for (int k = 0; k < 4; k++)
                    if (antes.color[q].pos[k] == e && q != c && !(antes.modo && q == antes.companero)) {
                        victima = q;
                        vk = k;
                    }
        int cuenta = e == meta ? 10 : victima >= 0 ? 20 : (t == 6 || t == 7) ? t : 0;
        if (cuenta == 0 && p.seis != 0)
            cuenta = 6;
        metas += e == meta;
        capturas += victima >= 0;
        if (p.color[c].pos[i] != (e == meta ? EN_META : e))
            falla(p, "the square reached");
        else if (p.tirada != cuenta)
            falla(p, "the count that follows a move");
        else if (victima >= 0 && p.color[victima].pos[vk] != EN_CASA)
            falla(p, "the capture");
    }

    void falla(const Partida &q, const char *que)
    {
        std::ostringstream o;
        o << que << ": colour " << q.turno << ", count " << q.tirada << ", outcome " << q.caso << ", list";
        for (int i = 0; i < q.nmov; i++)
            o << " " << q.fmov[i];
        o << "; tokens";
        for (int c = 0; c < 4; c++)
            for (int k = 0; k < 4; k++)
                o << (k ? "," : " ") << q.color[c].pos[k];
        throw Fallo{o.str()};
    }
};

TEST_F(ReglasAzar, PartidasLegalesGuardanLasReglas)
{
    const char *n = getenv("TARVICO_ACCIONES");
    long limite = n ? atol(n) : 2000;
    Partidas partidas;
    partidas.juega(limite);
    EXPECT_EQ(partidas.fallo, "");
    EXPECT_GE(partidas.acciones, limite);
    std::cout << "[ acciones ] " << partidas.acciones << " in " << partidas.partidas << " matches, "
              << partidas.ganadas << " won; " << partidas.capturas << " captures, " << partidas.metas
              << " goals, " << partidas.expulsiones << " sent home from an exit, " << partidas.castigos
              << " third-six penalties, " << partidas.aperturas << " barriers forced open\n";
}

} // namespace
