// partidas.cpp: plays whole matches with every colour the computer's, headless, half of them in
// team mode, the invariants checked after every action; prints matches a second and the mean
// number of throws per match. Usage: partidas DATAFILE [MATCHES [WORKERS]]
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <stdexcept>
#include "inicio.h"
#include "partida.h"
#include "prueba.h"

// What one worker reports: matches played, throws, waits, and matches that broke.
struct Cuenta {
    long partidas, tiradas, esperas, rotas;
};

static double segundos(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Starts the library with no system driver, memory bitmaps for the screen, the data file loaded.
static int prepara(const char *datos)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 0;
    set_color_depth(8);
    if (!prepara_juego(datos, PREPARA_PANTALLAS)) {
        if (!gfx)
            printf("cannot load %s\n", datos);
        return 0;
    }
    sonido = 200;
    for (int j = 0; j < 4; j++)
        eleccion.ordenador[j] = 1;
    return 1;
}

// The computer's throws: the final face of each sounds at full volume.
static long cuenta_tiradas(void)
{
    long n = 0;
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto == OB_SON_DADO && s.volumen == 255)
            n++;
    return n;
}

// True when the match ended with a winner and a sane position.
static int acabo_bien(const Partida &p)
{
    return p.fin != SIGUE && !comprueba_estado(p) && p.ganador != 0;
}

// Plays match number i (its seed and its mode follow from i); counts it into c.
static void juega(long i, Cuenta *c)
{
    prueba_reinicia();
    prueba_limite = 5000000;
    prueba_hora = 1000000000 + i;
    eleccion.modo = i % 2;
    Partida p;
    prueba_gancho = clic_en_sondeos(); // clicks through the victory screen
    try {
        juego(p);
        if (!acabo_bien(p)) {
            printf("match %ld (mode %d) ended without a winner\n", i, eleccion.modo);
            c->rotas++;
        }
    } catch (const std::runtime_error &e) {
        printf("match %ld (mode %d): %s\n", i, eleccion.modo, e.what());
        c->rotas++;
    }
    c->partidas++;
    c->tiradas += cuenta_tiradas();
    c->esperas += prueba_retrazos + prueba_sondeos;
}

// Plays matches desde, desde + paso, ... below hasta, and writes the counts to the pipe.
static void trabaja(const char *datos, long desde, long hasta, long paso, int tubo)
{
    Cuenta c = {0, 0, 0, 0};
    if (!prepara(datos))
        c.rotas = -1;
    else
        for (long i = desde; i < hasta; i += paso)
            juega(i, &c);
    fflush(stdout);
    if (write(tubo, &c, sizeof c) != (ssize_t)sizeof c)
        _exit(1);
    _exit(0);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        printf("usage: %s DATAFILE [MATCHES [WORKERS]]\n", argv[0]);
        return 2;
    }
    long n = argc > 2 ? atol(argv[2]) : 1000;
    long obreros = argc > 3 ? atol(argv[3]) : sysconf(_SC_NPROCESSORS_ONLN);
    if (n < 1 || obreros < 1)
        return 2;
    if (obreros > n)
        obreros = n;
    fflush(stdout);
    double t0 = segundos();
    int tubos[64][2];
    if (obreros > 64)
        obreros = 64;
    for (long w = 0; w < obreros; w++) {
        if (pipe(tubos[w]) != 0)
            return 1;
        pid_t pid = fork();
        if (pid < 0)
            return 1;
        if (pid == 0) {
            close(tubos[w][0]);
            trabaja(argv[1], w, n, obreros, tubos[w][1]);
        }
        close(tubos[w][1]);
    }
    Cuenta total = {0, 0, 0, 0};
    int fallo = 0;
    for (long w = 0; w < obreros; w++) {
        Cuenta c;
        if (read(tubos[w][0], &c, sizeof c) != (ssize_t)sizeof c || c.rotas < 0) {
            fallo = 1;
            continue;
        }
        total.partidas += c.partidas;
        total.tiradas += c.tiradas;
        total.esperas += c.esperas;
        total.rotas += c.rotas;
    }
    while (wait(NULL) > 0) {
    }
    double t = segundos() - t0;
    printf("%ld matches (%ld in team mode) in %.1f s on %ld workers\n", total.partidas,
           total.partidas / 2, t, obreros);
    printf("matches per second: %.2f (%.2f per worker)\n", total.partidas / t,
           total.partidas / t / obreros);
    if (total.partidas)
        printf("mean throws per match: %.1f; mean frame waits per match: %.0f\n",
               (double)total.tiradas / total.partidas, (double)total.esperas / total.partidas);
    printf("matches with a broken invariant or no winner: %ld\n", total.rotas);
    return fallo || total.rotas || total.partidas != n ? 1 : 0;
}
