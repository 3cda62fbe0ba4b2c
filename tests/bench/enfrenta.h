// enfrenta.h: matches on the rules alone between the strong player and the standard computer,
// shared out over many threads, for the strength benchmark and the tuning of the weights.
#ifndef ENFRENTA_H
#define ENFRENTA_H

#include <math.h>
#include <stdio.h>
#include <time.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include "bucle.h"
#include "experto.h"
#include "ordenador.h"

// Playouts per move for the strong player (0: its evaluation alone, -1: as the game plays).
static int jugadas_experto = -1;
// Whether every decision the budget cut short is taken again without it, to count those that
// then choose another token.
static bool compara_sin_presupuesto = false;
// A decision that reads longer than this is timed twice again and its least time kept, so that
// a pause of the machine under it is not taken for its own time.
const double RETOMA = 0.020;    // seconds

// One decision: the state it was taken in, its time and what its search spent.
struct DecisionMedida {
    Partida p;
    double t;   // seconds
    GastoExperto gasto;
};

const int NUM_LENTAS = 5;   // the slowest decisions kept, and those of the most work
// The slowest decisions timed again alone once the matches are over, for the worst time.
const int NUM_RETOMAR = 32;

// Keeps in v the greatest decisions by mayor, at most cuantas.
template <class Mayor>
void guarda_mayores(std::vector<DecisionMedida> &v, const DecisionMedida &d, Mayor mayor, int cuantas = NUM_LENTAS)
{
    v.push_back(d);
    std::sort(v.begin(), v.end(), mayor);
    if ((int)v.size() > cuantas)
        v.pop_back();
}

inline bool mas_lenta(const DecisionMedida &a, const DecisionMedida &b) { return a.t > b.t; }
inline bool mas_trabajo(const DecisionMedida &a, const DecisionMedida &b)
{
    return a.gasto.trabajo() > b.gasto.trabajo() || (a.gasto.trabajo() == b.gasto.trabajo() && a.t > b.t);
}

// The strong player's decisions, with the time each takes on the thread's own core.
struct FuenteExperto : Fuente {
    const double *peso;
    long decisiones = 0;
    double total = 0, peor = 0;    // seconds
    GastoExperto gasto;            // all the decisions together
    long retomadas = 0;            // decisions timed again
    double peor_primera = 0;       // the longest first reading, seconds
    double peor_retomada = 0;      // the longest least time of those timed again, seconds
    long distintas = 0;            // cut short by the budget, another token without it
    std::vector<DecisionMedida> lentas, costosas;  // the NUM_RETOMAR slowest, the NUM_LENTAS of the most work
    explicit FuenteExperto(const double *w) : peso(w) {}
    int tira(Partida &) override { return DECIDE_TIRA; }
    int decide(const Partida &p, GastoExperto *g, long presupuesto = -1) const
    {
        return elige_experto_simulando(p, peso, jugadas_experto < 0 ? JUGADAS_EXPERTO[modo_experto(p)] : jugadas_experto, g,
                                       presupuesto);
    }
    int elige(Partida &p, int *ficha) override
    {
        DecisionMedida d;
        d.p = p;
        double t0 = reloj_hilo();
        *ficha = decide(p, &d.gasto);
        d.t = reloj_hilo() - t0;
        if (d.t > peor_primera)
            peor_primera = d.t;
        if (d.t > RETOMA) {
            retomadas++;
            for (int vez = 0; vez < 2; vez++) {
                t0 = reloj_hilo();
                decide(p, nullptr);
                d.t = fmin(d.t, reloj_hilo() - t0);
            }
            peor_retomada = fmax(peor_retomada, d.t);
        }
        if (compara_sin_presupuesto && d.gasto.cortadas && decide(p, nullptr, __LONG_MAX__) != *ficha)
            distintas++;
        elige_ordenador(p); // the stream moves on as in the game, see elige_experto_en_partida
        decisiones++;
        total += d.t;
        if (d.t > peor)
            peor = d.t;
        gasto.suma(d.gasto);
        if ((int)lentas.size() < NUM_RETOMAR || d.t > lentas.back().t)
            guarda_mayores(lentas, d, mas_lenta, NUM_RETOMAR);
        if ((int)costosas.size() < NUM_LENTAS || mas_trabajo(d, costosas.back()))
            guarda_mayores(costosas, d, mas_trabajo);
        return DECIDE_ELIGE;
    }

    static double reloj_hilo()
    {
        struct timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec + t.tv_nsec / 1e9;
    }
};

// Counts the throws and stops a match that would never end.
struct Cuenta : Oyente {
    long tiradas = 0;
    void tirada(const Partida &, int, int) override { tiradas++; }
};

const long TOPE_TIRADAS = 100000;   // a match this long is taken for one that never ends
static thread_local Cuenta *cuenta_del_hilo;
static int corta_larga(void) { return cuenta_del_hilo->tiradas > TOPE_TIRADAS; }

// One match from the seed: the colours in mascara (bit c for colour c) played by the strong
// player with the weights given, the others by the standard computer. Its winner (0 none).
inline int enfrenta(unsigned semilla, int modo, int mascara, FuenteExperto &f, Cuenta &c)
{
    Partida p;
    inicia_partida(p, semilla, modo);
    Mesa m;
    for (int j = 0; j < 4; j++) {
        p.color[j].ordenador = mascara & (1 << j) ? 0 : 1;
        m.fuente[j] = &f;
    }
    m.oyente[0] = &c;
    cuenta_del_hilo = &c;
    m.corta = corta_larga;
    juega_partida(p, m);
    return p.ganador;
}

// What a run of matches gives.
struct Resultado {
    long partidas = 0, ganadas = 0;
    long por_puesto[4] = {}, ganadas_puesto[4] = {};
    long sin_fin = 0, tiradas = 0, decisiones = 0;
    double total = 0, peor = 0, peor_primera = 0, peor_retomada = 0;
    long retomadas = 0, distintas = 0;
    GastoExperto gasto;
    std::vector<DecisionMedida> lentas, costosas;
};

// Matches i = 0 .. n-1 from semilla + i on hilos threads. Single mode (modo 0): the strong
// player on seat i % 4; teams (modo 1): the pair of seat i % 2; todos: every colour the strong
// player's. With gana, whether the strong side won match i, for comparisons match by match.
inline Resultado enfrenta_muchas(long n, unsigned semilla, int modo, int todos, const double *peso, int hilos,
                                 std::vector<char> *gana = nullptr)
{
    if (gana)
        gana->assign(n, 0);
    std::vector<Resultado> r(hilos);
    std::atomic<long> siguiente{0};
    std::vector<std::thread> t;
    for (int h = 0; h < hilos; h++)
        t.emplace_back([&, h] {
            FuenteExperto f(peso);
            Resultado &a = r[h];
            for (long i; (i = siguiente.fetch_add(1)) < n;) {
                Cuenta c;
                int puesto = (int)(i % (modo ? 2 : 4));
                int mascara = todos ? 15 : modo ? 5 << puesto : 1 << puesto;
                int g = enfrenta(semilla + (unsigned)i, modo, mascara, f, c);
                int gano = g == puesto + 1; // in teams the winner is the pair numbered from its first colour
                a.partidas++;
                a.ganadas += gano;
                if (gana)
                    (*gana)[i] = (char)gano;
                a.por_puesto[puesto]++;
                a.ganadas_puesto[puesto] += gano;
                a.sin_fin += g == 0;
                a.tiradas += c.tiradas;
            }
            a.decisiones = f.decisiones;
            a.total = f.total;
            a.peor = f.peor;
            a.gasto = f.gasto;
            a.retomadas = f.retomadas;
            a.peor_primera = f.peor_primera;
            a.peor_retomada = f.peor_retomada;
            a.distintas = f.distintas;
            a.lentas = f.lentas;
            a.costosas = f.costosas;
        });
    Resultado s;
    for (int h = 0; h < hilos; h++) {
        t[h].join();
        s.partidas += r[h].partidas;
        s.ganadas += r[h].ganadas;
        for (int k = 0; k < 4; k++) {
            s.por_puesto[k] += r[h].por_puesto[k];
            s.ganadas_puesto[k] += r[h].ganadas_puesto[k];
        }
        s.sin_fin += r[h].sin_fin;
        s.tiradas += r[h].tiradas;
        s.decisiones += r[h].decisiones;
        s.total += r[h].total;
        if (r[h].peor > s.peor)
            s.peor = r[h].peor;
        s.gasto.suma(r[h].gasto);
        s.retomadas += r[h].retomadas;
        s.distintas += r[h].distintas;
        s.peor_primera = fmax(s.peor_primera, r[h].peor_primera);
        s.peor_retomada = fmax(s.peor_retomada, r[h].peor_retomada);
        for (const DecisionMedida &d : r[h].lentas)
            guarda_mayores(s.lentas, d, mas_lenta, NUM_RETOMAR);
        for (const DecisionMedida &d : r[h].costosas)
            guarda_mayores(s.costosas, d, mas_trabajo);
    }
    return s;
}

// Each match's result into the file, one digit a match ('1' won), for comparisons: 0 when written.
inline int escribe_resultados(const char *fichero, const std::vector<char> &g)
{
    FILE *f = fopen(fichero, "w");
    if (!f)
        return 1;
    for (char c : g)
        fputc('0' + c, f);
    fputc('\n', f);
    return fclose(f) != 0;
}

#endif
