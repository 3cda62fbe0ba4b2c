// maraton.cpp: long play headless, the way the program runs: each worker process starts the
// title screen once and plays match after match from its menu, every colour the computer's, the
// mode switched with button 5 before every match, clicking through each victory screen, and
// leaves with button 7. The invariants are checked after every action of every match; a worker
// stops at the first broken one. Prints matches, throws and time, and every finding.
// Usage: maraton DATAFILE [MATCHES [WORKERS [FIRST_SEED]]]
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <deque>
#include <stdexcept>
#include "prueba.h"
#include "../sin_pantalla.h"

// What one worker reports.
struct Cuenta {
    long partidas;    // matches played to their end
    long parejas;     // of them, in team mode
    long tiradas;     // the computer's throws
    long acciones;    // actions after which the invariants were checked
    long sin_ganador; // matches that ended without a winner or in a broken position
    long rota;        // seed of the match that broke an invariant or never ended, -1 for none
};

static double segundos(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// ---------------------------------------------------------------- the player at the mouse

enum Fase { EN_TITULO, DESLIZANDO, EN_PARTIDA, SALIENDO };

static Fase fase;
static long siguiente;          // seed of the next match
static long paso_semilla;       // from one seed of this worker to the next
static long ultima_semilla;     // seed of the match in play
static long pedidas;            // matches still to play
static long sondeos_vistos;     // poll steps counted at the last wait
static int victoria_vista;      // the match in play has shown its victory screen
static int primera = 1;         // the first match: the four colours go to the computer first
static Cuenta *cuenta;

static long tiradas_oidas(void)
{
    long n = 0;
    for (const Sonido &s : prueba_sonidos)
        n += s.objeto == OB_SON_DADO && s.volumen == 255;
    return n;
}

static int hay_ganador(const Partida &p)
{
    const Color *c = p.color;
    if (p.modo == 0) {
        for (int j = 0; j < 4; j++)
            if (c[j].en_meta == 4)
                return 1;
        return 0;
    }
    return (c[0].en_meta == 4 && c[2].en_meta == 4) || (c[1].en_meta == 4 && c[3].en_meta == 4);
}

// The menu for the next match: the colours, the mode of its seed, its clock, and play.
static void prepara_partida(void)
{
    if (primera)
        for (int k = 1; k <= 4; k++)
            pulsa_boton(k);
    primera = 0;
    if (eleccion.modo != siguiente % 2)
        pulsa_boton(5);
    pulsa_boton(6);
    ultima_semilla = siguiente;
    prueba_hora = 1000000000L + siguiente;
    siguiente += paso_semilla;
    pedidas--;
    fase = EN_PARTIDA;
    victoria_vista = 0;
}

// Counts the match that just ended and starts the title's click again.
static void cierra_partida(void)
{
    const Partida &p = partida();
    cuenta->partidas++;
    cuenta->parejas += p.modo != 0;
    cuenta->tiradas += tiradas_oidas();
    const char *roto = comprueba_estado(p);
    if (!victoria_vista || !hay_ganador(p) || roto) {
        printf("match of seed %ld (mode %d) ended without a winner%s%s\n", ultima_semilla, p.modo,
               roto ? ": " : "", roto ? roto : "");
        cuenta->sin_ganador++;
    }
    prueba_sonidos.clear();
    prueba_retrazos = prueba_sondeos = sondeos_vistos = 0;
    fase = EN_TITULO;
}

// Run at every wait of the game: gives the next input state.
static void juega_raton(void)
{
    int sondeo = prueba_sondeos != sondeos_vistos;
    sondeos_vistos = prueba_sondeos;
    if (fase == EN_PARTIDA && LY == 180 && cola.empty())
        cierra_partida();
    if (!cola.empty()) {
        Paso p = cola.front();
        cola.pop_front();
        mouse_x = p.x, mouse_y = p.y, mouse_b = p.b;
        return;
    }
    switch (fase) {
    case EN_TITULO:
        pulsa(320, 300);
        fase = DESLIZANDO;
        break;
    case DESLIZANDO:
        if (LY <= 40) {
            if (pedidas > 0)
                prepara_partida();
            else {
                pulsa_boton(7);
                fase = SALIENDO;
            }
        }
        break;
    case EN_PARTIDA:
        // the computer plays alone; only the victory screen polls, and its click goes down at
        // one poll and up at the next
        if (sondeo) {
            victoria_vista = 1;
            mouse_b ^= 1;
        } else
            mouse_b = 0;
        break;
    case SALIENDO:
        break;
    }
}

// ---------------------------------------------------------------- one worker

// Plays the matches of seeds desde, desde + paso, ... below hasta through the title, then
// releases everything, so that a leak shows.
static void trabaja(const char *datos, long desde, long hasta, long paso, int tubo)
{
    Cuenta c = {0, 0, 0, 0, 0, -1};
    cuenta = &c;
    if (!prepara_sin_pantalla(datos))
        c.rota = -2;
    else {
        prueba_reinicia();
        prueba_limite = 5000000;
        siguiente = desde;
        paso_semilla = paso;
        pedidas = desde < hasta ? (hasta - desde + paso - 1) / paso : 0;
        fase = EN_TITULO;
        prueba_gancho = juega_raton;
        try {
            titulo();
        } catch (const std::runtime_error &e) {
            printf("match of seed %ld (mode %d): %s\n", ultima_semilla, eleccion.modo, e.what());
            c.rota = ultima_semilla;
        }
        prueba_gancho = nullptr;
        c.acciones = prueba_acciones;
        destroy_bitmap(scrvr);
        destroy_bitmap(screen);
        screen = NULL;
        unload_datafile(gfx);
        allegro_exit();
    }
    fflush(stdout);
    if (write(tubo, &c, sizeof c) != (ssize_t)sizeof c)
        _exit(1);
    exit(0);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        printf("usage: %s DATAFILE [MATCHES [WORKERS [FIRST_SEED]]]\n", argv[0]);
        return 2;
    }
    long n = argc > 2 ? atol(argv[2]) : 100;
    long obreros = argc > 3 ? atol(argv[3]) : sysconf(_SC_NPROCESSORS_ONLN);
    long base = argc > 4 ? atol(argv[4]) : 0;
    if (n < 1 || obreros < 1)
        return 2;
    if (obreros > n)
        obreros = n;
    if (obreros > 64)
        obreros = 64;
    fflush(stdout);
    double t0 = segundos();
    int tubos[64][2];
    pid_t hijos[64];
    for (long w = 0; w < obreros; w++) {
        if (pipe(tubos[w]) != 0)
            return 1;
        hijos[w] = fork();
        if (hijos[w] < 0)
            return 1;
        if (hijos[w] == 0) {
            close(tubos[w][0]);
            trabaja(argv[1], base + w, base + n, obreros, tubos[w][1]);
        }
        close(tubos[w][1]);
    }
    Cuenta total = {0, 0, 0, 0, 0, -1};
    long caidos = 0, rotos = 0;
    for (long w = 0; w < obreros; w++) {
        Cuenta c;
        int leido = read(tubos[w][0], &c, sizeof c) == (ssize_t)sizeof c;
        int estado = 0;
        waitpid(hijos[w], &estado, 0);
        if (!leido || c.rota == -2 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            printf("worker %ld ended badly (%s %d)\n", w, WIFSIGNALED(estado) ? "signal" : "status",
                   WIFSIGNALED(estado) ? WTERMSIG(estado) : WEXITSTATUS(estado));
            caidos++;
        }
        if (!leido)
            continue;
        total.partidas += c.partidas;
        total.parejas += c.parejas;
        total.tiradas += c.tiradas;
        total.acciones += c.acciones;
        total.sin_ganador += c.sin_ganador;
        rotos += c.rota >= 0;
    }
    double t = segundos() - t0;
    printf("%ld matches (%ld in team mode; seeds %ld to %ld) in %.1f s on %ld workers: %.2f a second\n",
           total.partidas, total.parejas, base, base + n - 1, t, obreros, total.partidas / t);
    if (total.partidas)
        printf("throws: %ld, %.1f a match; actions checked: %ld\n", total.tiradas,
               (double)total.tiradas / total.partidas, total.acciones);
    printf("findings: %ld broken invariants or endless matches, %ld matches without a winner, "
           "%ld workers ended badly\n", rotos, total.sin_ganador, caidos);
    return rotos || total.sin_ganador || caidos || total.partidas != n ? 1 : 0;
}
END_OF_MAIN()
