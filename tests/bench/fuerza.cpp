// fuerza.cpp: the strong player's strength on the rules alone: one of it against three standard
// computers, a pair of it against a standard pair, four of it against each other; its win rates
// with their 95 % intervals, per seat, and the time its decisions take on one core.
// Usage: fuerza [MATCHES [THREADS [PLAYOUTS]]]   (PLAYOUTS 0: the evaluation alone)
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include "enfrenta.h"

static const unsigned SEMILLA = 1;

// The rate in percent with its 95 % interval (Wilson's).
static void intervalo(long g, long n, double *p, double *lo, double *hi)
{
    double z = 1.96, f = n ? (double)g / n : 0;
    double c = (f + z * z / (2 * n)) / (1 + z * z / n);
    double m = z * sqrt(f * (1 - f) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
    *p = 100 * f;
    *lo = 100 * (c - m);
    *hi = 100 * (c + m);
}

static void informa(const char *que, const Resultado &r, int puestos, double *p, double *lo, double *hi)
{
    intervalo(r.ganadas, r.partidas, p, lo, hi);
    printf("%s: %ld matches, won %.1f%% (%.1f-%.1f)\n", que, r.partidas, *p, *lo, *hi);
    for (int k = 0; k < puestos; k++) {
        double q, a, b;
        intervalo(r.ganadas_puesto[k], r.por_puesto[k], &q, &a, &b);
        if (puestos == 4)
            printf("  seat %d: %.1f%% (%.1f-%.1f) of %ld\n", k, q, a, b, r.por_puesto[k]);
        else
            printf("  colours %d and %d: %.1f%% (%.1f-%.1f) of %ld\n", k, k + 2, q, a, b, r.por_puesto[k]);
    }
}

// The least of three times of the decision taken again, once the matches are over.
static double otra_vez(const DecisionMedida &d)
{
    double t = 1e9;
    for (int vez = 0; vez < 3; vez++) {
        double t0 = FuenteExperto::reloj_hilo();
        FuenteExperto(pesos_experto).decide(d.p, nullptr);
        t = fmin(t, FuenteExperto::reloj_hilo() - t0);
    }
    return t;
}

// A decision's state and what its search spent, on one line.
static void describe(const DecisionMedida &d)
{
    const Partida &p = d.p;
    printf("  %.2f ms (again alone %.2f ms): %s, colour %d to play %d, %d tokens movable; %ld playouts, %ld counts, %ld choices of the "
           "standard computer, %ld boards valued, work %ld; squares",
           1000 * d.t, 1000 * otra_vez(d), p.modo ? "teams" : "single", p.turno, p.tirada, p.nmov, d.gasto.jugadas, d.gasto.cuentas,
           d.gasto.elecciones, d.gasto.valoraciones, d.gasto.trabajo());
    for (int c = 0; c < 4; c++) {
        printf(c ? " |" : "");
        for (int k = 0; k < 4; k++) {
            int s = p.color[c].pos[k];
            if (s == EN_CASA)
                printf(" H");
            else if (s == EN_META)
                printf(" G");
            else
                printf(" %d", s);
        }
    }
    printf("\n");
}

// The slowest decisions of all the runs and those of the most work.
static void describe_lentas(const Resultado *r, int n)
{
    std::vector<DecisionMedida> lentas, costosas;
    for (int i = 0; i < n; i++) {
        for (const DecisionMedida &d : r[i].lentas)
            guarda_mayores(lentas, d, mas_lenta);
        for (const DecisionMedida &d : r[i].costosas)
            guarda_mayores(costosas, d, mas_trabajo);
    }
    printf("slowest decisions (H at home, G in the goal):\n");
    for (const DecisionMedida &d : lentas)
        describe(d);
    printf("decisions of the most work:\n");
    for (const DecisionMedida &d : costosas)
        describe(d);
}

// The worst time of a decision: the NUM_RETOMAR slowest of all the runs timed again alone, each
// kept at its least reading; every other decision read less than the least of them. The longest
// reading of them before, in antes.
static double peor_de_nuevo(const Resultado *r, int n, double *antes)
{
    std::vector<DecisionMedida> v;
    for (int i = 0; i < n; i++)
        for (const DecisionMedida &d : r[i].lentas)
            guarda_mayores(v, d, mas_lenta, NUM_RETOMAR);
    double peor = (int)v.size() == NUM_RETOMAR ? v.back().t : 0;
    *antes = v.empty() ? 0 : v.front().t;
    for (const DecisionMedida &d : v)
        peor = fmax(peor, fmin(d.t, otra_vez(d)));
    return peor;
}

int main(int argc, char **argv)
{
    long n = argc > 1 ? atol(argv[1]) : 10000;
    int hilos = argc > 2 ? atoi(argv[2]) : (int)std::thread::hardware_concurrency();
    if (argc > 3)
        jugadas_experto = atoi(argv[3]);
    if (n < 4 || hilos < 1)
        return 2;
    double p1, lo1, hi1, p2, lo2, hi2;
    Resultado uno = enfrenta_muchas(n, SEMILLA, 0, 0, pesos_experto, hilos);
    informa("single, one strong player against three standard computers", uno, 4, &p1, &lo1, &hi1);
    Resultado pareja = enfrenta_muchas(n, SEMILLA, 1, 0, pesos_experto, hilos);
    informa("teams, a strong pair against a standard pair", pareja, 2, &p2, &lo2, &hi2);
    long nt = n / 10 > 4 ? n / 10 : 4;
    Resultado todos = enfrenta_muchas(nt, SEMILLA, 0, 1, pesos_experto, hilos);
    printf("four strong players: %ld matches, %ld with no winner, mean throws per match %.1f\n",
           todos.partidas, todos.sin_fin, (double)todos.tiradas / todos.partidas);
    long dec = uno.decisiones + pareja.decisiones + todos.decisiones;
    double total = uno.total + pareja.total + todos.total;
    const Resultado todas[] = {uno, pareja, todos};
    describe_lentas(todas, 3);
    double en_vuelo, peor = peor_de_nuevo(todas, 3, &en_vuelo);
    long retomadas = uno.retomadas + pareja.retomadas + todos.retomadas;
    double primera = fmax(uno.peor_primera, fmax(pareja.peor_primera, todos.peor_primera));
    double retomada = fmax(uno.peor_retomada, fmax(pareja.peor_retomada, todos.peor_retomada));
    GastoExperto g = uno.gasto;
    g.suma(pareja.gasto);
    g.suma(todos.gasto);
    printf("decisions: %ld, each on one core; per decision %.1f playouts, %.0f counts, %.0f choices, %.0f boards, "
           "work %.0f; cut short by the budget %ld (%.2f%%)\n",
           dec, (double)g.jugadas / dec, (double)g.cuentas / dec, (double)g.elecciones / dec,
           (double)g.valoraciones / dec, (double)g.trabajo() / dec, g.cortadas, 100.0 * g.cortadas / dec);
    printf("timed again, as they read over %.0f ms: %ld decisions, the longest first reading %.2f ms, the longest "
           "of them timed again %.2f ms\n",
           1000 * RETOMA, retomadas, 1000 * primera, 1000 * retomada);
    printf("the %d slowest timed again alone once the matches were over: the slowest of them read %.2f ms, the worst "
           "decision now %.2f ms\n",
           NUM_RETOMAR, 1000 * en_vuelo, 1000 * peor);
    printf("experto: single %.1f%% (%.1f-%.1f), teams %.1f%% (%.1f-%.1f), decision mean %.3f ms, worst %.2f ms\n",
           p1, lo1, hi1, p2, lo2, hi2, dec ? 1000 * total / dec : 0.0, 1000 * peor);
    return uno.sin_fin || pareja.sin_fin || todos.sin_fin ? 1 : 0;
}
