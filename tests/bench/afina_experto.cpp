// afina_experto.cpp: tunes the strong player's weights with its search as the game plays it, on
// single matches on the rules alone (one of it against three standard computers, seats rotated)
// on seeds apart from the benchmark's. Each step takes one weight, tries it a step up and a step
// down against the current table on a fresh block of seeds, every table playing the same seeds,
// and keeps a new value only when it wins more matches by a margin of the noise of the paired
// difference; the step halves where neither does. It starts from the table in the source with
// the values given. A final check on seeds of their own compares the tuned table with the one it
// started from, and the header printed holds the one that won there. Also measures one table on
// given seeds.
// Usage: afina_experto [MATCHES [ROUNDS [THREADS [NAME[=VALUE] ...]]]]   tune the weights named
//                                                                 (default: every single-mode
//                                                                 weight), from the values given,
//                                                                 and print the header
//        afina_experto --mide MATCHES THREADS SEED [NAME=VALUE ...]   wins of the table with the
//                                                                 values given; the match-by-match
//                                                                 results in $AFINA_RESULTADOS
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "enfrenta.h"

static const unsigned SEMILLA = 1000001;    // apart from the benchmark's seeds
static const unsigned SEMILLA_PRUEBA = 5000001; // the final check's seeds
static const double MARGEN = 1.5;           // standard errors a change must win by to be kept
static const char *nombres[NUM_PESOS] = {
    "PE_CASA", "PE_META", "PE_AVANCE", "PE_AVANCE2", "PE_PASILLO", "PE_SEGURO", "PE_RIESGO",
    "PE_RIESGO_AVANCE", "PE_RIESGO_AJENO", "PE_BARRERA", "PE_MAXIMO", "PE_SALIDA_LLENA",
    "PE_SIGUIENTE", "PE_TEMPLE", "PE_TEMPLE_PAREJA", "PE_TEMPLE_FASE", "PE_GOLPE", "PE_BLOQUEO",
    "PE_CAZA", "PE_BONO",
};
static const double paso_inicial[NUM_PESOS] = {5, 20, 0.25, 0.25, 3, 3, 10, 20, 8, 3, 0.2, 5, 0.2, 15, 20,
                                               0.25, 0.25, 3, 5, 0.5};
// Weights that count in team mode alone, left out of single-mode tuning.
static const int solo_parejas[NUM_PESOS] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};

static int hilos;

static int indice_de(const char *nombre, size_t largo)
{
    for (int i = 0; i < NUM_PESOS; i++)
        if (strlen(nombres[i]) == largo && strncmp(nombres[i], nombre, largo) == 0)
            return i;
    return -1;
}

// The single matches from semilla won by the table w, match by match.
static std::vector<char> juega(const double *w, long n, unsigned semilla)
{
    std::vector<char> g;
    enfrenta_muchas(n, semilla, 0, 0, w, hilos, &g);
    return g;
}

static long ganadas(const std::vector<char> &g)
{
    long s = 0;
    for (char c : g)
        s += c;
    return s;
}

// How many standard errors of the paired difference b wins by over a (a negative for a loss):
// the matches won by one and lost by the other, each a coin's toss were the tables equal.
static double ventaja(const std::vector<char> &a, const std::vector<char> &b)
{
    long mas = 0, menos = 0;
    for (size_t i = 0; i < a.size(); i++) {
        mas += b[i] && !a[i];
        menos += a[i] && !b[i];
    }
    return mas + menos ? (mas - menos) / sqrt((double)(mas + menos)) : 0;
}

static void escribe_tabla(const double *w)
{
    printf("// experto_pesos.h: the strong player's tuned weights, written by scripts/afina_experto.\n"
           "#ifndef EXPERTO_PESOS_H\n#define EXPERTO_PESOS_H\n\n#include \"experto.h\"\n\n"
           "const double pesos_experto[NUM_PESOS] = {\n");
    for (int i = 0; i < NUM_PESOS; i++)
        printf("    %.6g, // %s\n", w[i], nombres[i]);
    printf("};\n\n#endif\n");
}

// --mide: the table in the source with the values given, on the seeds given.
static int mide(int argc, char **argv)
{
    if (argc < 5)
        return 2;
    long n = atol(argv[2]);
    hilos = atoi(argv[3]);
    unsigned semilla = (unsigned)strtoul(argv[4], nullptr, 10);
    double w[NUM_PESOS];
    memcpy(w, pesos_experto, sizeof w);
    for (int a = 5; a < argc; a++) {
        const char *igual = strchr(argv[a], '=');
        int i = igual ? indice_de(argv[a], (size_t)(igual - argv[a])) : -1;
        if (i < 0) {
            fprintf(stderr, "unknown weight: %s\n", argv[a]);
            return 2;
        }
        w[i] = atof(igual + 1);
    }
    if (n < 4 || hilos < 1)
        return 2;
    std::vector<char> g;
    compara_sin_presupuesto = true;
    Resultado r = enfrenta_muchas(n, semilla, 0, 0, w, hilos, &g);
    if (const char *fichero = getenv("AFINA_RESULTADOS"))
        if (escribe_resultados(fichero, g))
            return 1;
    printf("%ld of %ld won, %.2f%%\n", ganadas(g), n, 100.0 * ganadas(g) / n);
    printf("decisions %ld, cut short by the budget %ld (%.2f%%), of them another token without it %ld (%.2f%%)\n",
           r.decisiones, r.gasto.cortadas, 100.0 * r.gasto.cortadas / r.decisiones, r.distintas,
           100.0 * r.distintas / r.decisiones);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "--mide") == 0)
        return mide(argc, argv);
    long n = argc > 1 ? atol(argv[1]) : 2000;
    int rondas = argc > 2 ? atoi(argv[2]) : 2;
    hilos = argc > 3 ? atoi(argv[3]) : 6;
    if (n < 4 || rondas < 0 || hilos < 1)
        return 2;
    // the table it starts from: the source's, with the values given
    double inicio[NUM_PESOS], w[NUM_PESOS], paso[NUM_PESOS];
    int afina[NUM_PESOS];
    for (int i = 0; i < NUM_PESOS; i++) {
        inicio[i] = pesos_experto[i];
        paso[i] = paso_inicial[i];
        afina[i] = argc <= 4 && !solo_parejas[i];
    }
    for (int a = 4; a < argc; a++) {
        const char *igual = strchr(argv[a], '=');
        size_t largo = igual ? (size_t)(igual - argv[a]) : strlen(argv[a]);
        int i = indice_de(argv[a], largo);
        char *fin = nullptr;
        if (i >= 0 && igual)
            inicio[i] = strtod(igual + 1, &fin);
        if (i < 0 || (igual && (fin == igual + 1 || *fin != 0))) {
            fprintf(stderr, "unknown weight or value: %s\n", argv[a]);
            return 2;
        }
        afina[i] = 1;
    }
    memcpy(w, inicio, sizeof w);
    unsigned bloque = SEMILLA;
    for (int r = 0; r < rondas; r++)
        for (int i = 0; i < NUM_PESOS; i++) {
            if (!afina[i])
                continue;
            std::vector<char> actual = juega(w, n, bloque);
            double antes = w[i], wmejor = antes, mejor = MARGEN;
            long gmejor = ganadas(actual);
            for (int signo = -1; signo <= 1; signo += 2) {
                w[i] = antes + signo * paso[i];
                std::vector<char> g = juega(w, n, bloque);
                double z = ventaja(actual, g);
                fprintf(stderr, "  %s = %g: %ld against %ld (%+.2f)\n", nombres[i], w[i], ganadas(g),
                        ganadas(actual), z);
                if (z > mejor) {
                    mejor = z;
                    wmejor = w[i];
                    gmejor = ganadas(g);
                }
            }
            w[i] = wmejor;
            if (wmejor == antes)
                paso[i] /= 2;
            fprintf(stderr, "round %d %s = %g: %ld of %ld\n", r, nombres[i], w[i], gmejor, n);
            bloque += (unsigned)n;
        }
    std::vector<char> antes = juega(inicio, n, SEMILLA_PRUEBA);
    std::vector<char> despues = juega(w, n, SEMILLA_PRUEBA);
    double z = ventaja(antes, despues);
    fprintf(stderr, "check on fresh seeds: tuned %ld, started from %ld, of %ld (%+.2f)\n", ganadas(despues),
            ganadas(antes), n, z);
    escribe_tabla(z > 0 ? w : inicio);
    return 0;
}
