// afina_experto.cpp: tunes the strong player's weights by coordinate ascent over matches on the
// rules alone: each weight in turn is tried a step up and a step down, in one of it against three
// standard computers and a pair of it against a standard pair, on the same seeds every time
// (apart from the benchmark's), the player deciding by a few playouts; the better value is kept,
// and the step halves where neither helps. Starts from the table in the source and prints the
// new table as the header that holds it.
// Usage: afina_experto [MATCHES [ROUNDS [THREADS [PLAYOUTS]]]]   (PLAYOUTS 0: the evaluation alone)
#include <stdio.h>
#include <stdlib.h>
#include "enfrenta.h"

static const unsigned SEMILLA = 1000001;   // apart from the benchmark's seeds
static const char *nombres[NUM_PESOS] = {
    "PE_CASA", "PE_META", "PE_AVANCE", "PE_AVANCE2", "PE_PASILLO", "PE_SEGURO", "PE_RIESGO",
    "PE_RIESGO_AVANCE", "PE_RIESGO_AJENO", "PE_BARRERA", "PE_MAXIMO", "PE_SALIDA_LLENA",
    "PE_SIGUIENTE", "PE_TEMPLE", "PE_TEMPLE_PAREJA",
};
static const double paso_inicial[NUM_PESOS] = {5, 20, 0.25, 0.25, 3, 3, 10, 20, 8, 3, 0.2, 5, 0.2, 15, 20};

static long n_partidas;
static int n_hilos;

// Matches won in single mode plus those won in teams, on the tuning seeds.
static long puntua(const double *w)
{
    Resultado a = enfrenta_muchas(n_partidas, SEMILLA, 0, 0, w, n_hilos);
    Resultado b = enfrenta_muchas(n_partidas / 2, SEMILLA, 1, 0, w, n_hilos);
    return a.ganadas + b.ganadas;
}

int main(int argc, char **argv)
{
    n_partidas = argc > 1 ? atol(argv[1]) : 2000;
    int rondas = argc > 2 ? atoi(argv[2]) : 2;
    n_hilos = argc > 3 ? atoi(argv[3]) : (int)std::thread::hardware_concurrency();
    jugadas_experto = argc > 4 ? atoi(argv[4]) : 4;
    if (n_partidas < 4 || rondas < 0 || n_hilos < 1 || jugadas_experto < 0)
        return 2;
    double w[NUM_PESOS], paso[NUM_PESOS];
    for (int i = 0; i < NUM_PESOS; i++) {
        w[i] = pesos_experto[i];
        paso[i] = paso_inicial[i];
    }
    long actual = puntua(w);
    fprintf(stderr, "start: %ld\n", actual);
    for (int r = 0; r < rondas; r++)
        for (int i = 0; i < NUM_PESOS; i++) {
            double antes = w[i];
            long mejor = actual;
            double wmejor = antes;
            for (int signo = -1; signo <= 1; signo += 2) {
                w[i] = antes + signo * paso[i];
                long v = puntua(w);
                if (v > mejor) {
                    mejor = v;
                    wmejor = w[i];
                }
            }
            w[i] = wmejor;
            if (mejor == actual)
                paso[i] /= 2;
            actual = mejor;
            fprintf(stderr, "round %d %s = %g: %ld\n", r, nombres[i], w[i], actual);
        }
    printf("// experto_pesos.h: the strong player's tuned weights, written by scripts/afina_experto.\n"
           "#ifndef EXPERTO_PESOS_H\n#define EXPERTO_PESOS_H\n\n#include \"experto.h\"\n\n"
           "const double pesos_experto[NUM_PESOS] = {\n");
    for (int i = 0; i < NUM_PESOS; i++)
        printf("    %.6g, // %s\n", w[i], nombres[i]);
    printf("};\n\n#endif\n");
    return 0;
}
