// casa.cpp: one machine of the tests of starting at home, with no window: a host that serves its
// port until it is told to stop (asking the router for it with "router"), or a machine that looks
// for a host on the local network and joins it. What each says goes to the standard output.
// Usage: casa anfitrion PORT SECONDS [router] | casa une PORT CODE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "red.h"

static volatile sig_atomic_t parar;

static void para(int)
{
    parar = 1;
}

static int hospeda(int puerto, double segundos, int router)
{
    const char *texto = "";
    if (!red_abre(puerto, &texto)) {
        printf("%s", texto);
        return 1;
    }
    if (router)
        red_pide_router(puerto);
    signal(SIGTERM, para);
    signal(SIGINT, para);
    struct timespec paso = {0, 10 * 1000 * 1000};
    for (long i = 0; i < (long)(segundos * 100) && !parar; i++) {
        red_servicio();
        nanosleep(&paso, NULL);
    }
    red_cierra();
    printf("Fin\n");
    return 0;
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    if (argc >= 4 && strcmp(argv[1], "anfitrion") == 0)
        return hospeda(atoi(argv[2]), atof(argv[3]), argc > 4 && strcmp(argv[4], "router") == 0);
    if (argc == 4 && strcmp(argv[1], "une") == 0) {
        const char *texto = "";
        if (!red_busca_y_une(atoi(argv[2]), (unsigned)atol(argv[3]), &texto)) {
            printf("%s", texto);
            return 1;
        }
        red_cierra();
        return 0;
    }
    fprintf(stderr, "uso: casa anfitrion PUERTO SEGUNDOS [router] | casa une PUERTO CODIGO\n");
    return 2;
}
