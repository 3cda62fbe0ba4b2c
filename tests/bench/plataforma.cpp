// plataforma.cpp: measures the frame wait: opens the game's window, then for a number of seconds
// waits frames with our wait ("retrazo"), with the library's own ("vsync"), polls the input
// ("sondeo"), or only sleeps ("reposo"); prints frames a second and the share of a core used.
// With a factor, the window is opened as the game opens it, enlarged that many times, and every
// frame a token-sized square glides across the picture, so that each frame presents a change.
#include <stdio.h>
#include <string.h>
#include <time.h>
#include "escala.h"
#include "plataforma.h"

static double segundos(clockid_t reloj_)
{
    struct timespec t;
    clock_gettime(reloj_, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "uso: bench_plataforma retrazo|vsync|sondeo|reposo SEGUNDOS [FACTOR]\n");
        return 2;
    }
    int factor = argc == 4 ? atoi(argv[3]) : 0;
    const char *modo_ = argv[1];
    double durar = atof(argv[2]);
    if (allegro_init() != 0)
        return 1;
    install_keyboard();
    install_timer();
    install_mouse();
    set_color_depth(8);
    aumento = factor;
    if ((factor ? abre_pantalla() : set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0)) != 0)
        return 1;
    clear_to_color(screen, 1);
    double t0 = segundos(CLOCK_MONOTONIC), c0 = segundos(CLOCK_PROCESS_CPUTIME_ID);
    long cuadros = 0;
    while (segundos(CLOCK_MONOTONIC) - t0 < durar) {
        if (factor) {
            int x = cuadros % 600;
            rectfill(screen, x, 200, x + 23, 223, 1);
            rectfill(screen, x + 1, 200, x + 24, 223, 15);
        }
        if (!strcmp(modo_, "retrazo"))
            espera_retrazo();
        else if (!strcmp(modo_, "vsync"))
            vsync();
        else if (!strcmp(modo_, "sondeo"))
            espera_sondeo();
        else {
            struct timespec s = {0, 100000000L};
            nanosleep(&s, NULL);
        }
        cuadros++;
    }
    double t = segundos(CLOCK_MONOTONIC) - t0, c = segundos(CLOCK_PROCESS_CPUTIME_ID) - c0;
    char nombre[32];
    snprintf(nombre, sizeof nombre, factor ? "%s x%d" : "%s", modo_, factor);
    printf("%-11s %8.2f per second %6.2f%% of a core\n", nombre, cuadros / t, 100.0 * c / t);
    cierra_pantalla();
    allegro_exit();
    return 0;
}
END_OF_MAIN()
