// casa.cpp: one machine of the tests of starting at home, with no window: a host that serves its
// port until it is told to stop (asking the router for it with "router", or with its match already
// started with "en_juego"), or a machine that joins a host by its name or address, or else looks
// for one on the local network. What each says goes to the standard output.
// Usage: casa anfitrion PORT SECONDS [router|en_juego] | casa une PORT CODE [HOST]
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

static int hospeda(int puerto, double segundos, const char *como)
{
    const char *texto = "";
    if (!red_abre(puerto, &texto)) {
        printf("%s", texto);
        return 1;
    }
    if (strcmp(como, "router") == 0)
        red_pide_router(puerto);
    static Partida partida;
    if (strcmp(como, "en_juego") == 0)
        red_empieza_partida(partida);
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
        return hospeda(atoi(argv[2]), atof(argv[3]), argc > 4 ? argv[4] : "");
    if ((argc == 4 || argc == 5) && strcmp(argv[1], "une") == 0) {
        const char *texto = "";
        int puerto = atoi(argv[2]);
        unsigned codigo = (unsigned)atol(argv[3]);
        if (argc == 5 ? !red_une(argv[4], puerto, codigo, &texto) : !red_busca_y_une(puerto, codigo, &texto)) {
            printf("%s", texto);
            return 1;
        }
        red_cierra();
        return 0;
    }
    fprintf(stderr, "uso: casa anfitrion PUERTO SEGUNDOS [router|en_juego] | casa une PUERTO CODIGO [ANFITRION]\n");
    return 2;
}
