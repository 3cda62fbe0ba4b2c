// plataforma_rapida.cpp: a platform layer for testing the real window at speed: input, window,
// clock and sound as the program's own, but a frame passes after a tiny sleep instead of a
// sixtieth of a second, so that a whole match plays in seconds; a broken invariant stops it.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "tarvico.h"

static volatile int cierre;   // the window's close button was pressed
static int esperas_cierre;    // waits since then with nobody taking it

static void al_cerrar(void)
{
    cierre = 1;
}

void inicia_plataforma(void)
{
    set_window_title("Tarvico");
    set_close_button_callback(al_cerrar);
}

// A close that no loop takes within a few frames (a match in play) ends the program at once.
static void vigila_cierre(void)
{
    if (!cierre)
        return;
    if (++esperas_cierre > 6) {
        allegro_exit();
        exit(0);
    }
}

int cierre_pedido(void)
{
    if (!cierre)
        return 0;
    cierre = 0;
    esperas_cierre = 0;
    return 1;
}

static void duerme(long ns)
{
    struct timespec t = {0, ns};
    nanosleep(&t, NULL);
}

// Sleeps a twentieth of a millisecond: enough for the library's threads to run.
void espera_retrazo(void)
{
    duerme(50000L);
    vigila_cierre();
}

void espera_sondeo(void)
{
    duerme(1000000L);
    vigila_cierre();
}

time_t reloj(void)
{
    return time(NULL);
}

void toca_muestra(const SAMPLE *muestra, int volumen)
{
    play_sample(muestra, volumen, 128, 1000, 0);
}

// A broken invariant ends the test build at once, saying which.
void tras_accion(void)
{
    const char *roto = comprueba_estado();
    if (roto) {
        fprintf(stderr, "broken invariant: %s\n", roto);
        abort();
    }
}
