// partidas_reglas.cpp: whole computer matches on the rules alone, with no drawing and no
// Allegro, on one core; half of them in team mode, the invariants checked after every count.
// Prints matches a second. Usage: partidas_reglas [MATCHES [FIRST_SEED]]
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "bucle.h"

static double segundos(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static long rotas; // counts that broke an invariant

static void comprueba(const Partida &p)
{
    if (comprueba_estado(p))
        rotas++;
}

// Counts the throws.
struct Tiradas : Oyente {
    long n = 0;
    void tirada(const Partida &, int, int) override { n++; }
};

int main(int argc, char **argv)
{
    long n = argc > 1 ? atol(argv[1]) : 10000;
    unsigned desde = argc > 2 ? (unsigned)atol(argv[2]) : 1;
    if (n < 1)
        return 2;
    Tiradas t;
    Mesa m;
    m.oyente[0] = &t;
    m.tras_accion = comprueba;
    long sin_ganador = 0;
    double t0 = segundos();
    for (long i = 0; i < n; i++) {
        Partida p;
        inicia_partida(p, desde + (unsigned)i, (int)(i % 2));
        for (int j = 0; j < 4; j++)
            p.color[j].ordenador = 1;
        juega_partida(p, m);
        sin_ganador += p.ganador == 0;
    }
    double s = segundos() - t0;
    printf("%ld matches (%ld in team mode) on the rules alone in %.2f s on one core\n", n, n / 2, s);
    printf("matches per second: %.0f; mean throws per match: %.1f\n", n / s, (double)t.n / n);
    printf("matches with a broken invariant or no winner: %ld\n", rotas + sin_ganador);
    return rotas || sin_ganador ? 1 : 0;
}
