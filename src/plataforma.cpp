// plataforma.cpp: the program's platform layer: frames at 60 a second, idle polling, the clock, sound.
#include <errno.h>
#include <stdlib.h>
#include <time.h>
#include "tarvico.h"
#include <allegro/internal/aintern.h>

static const long PERIODO = 1000000000L / 60; // one frame of the 640 by 480 mode, in ns
static struct timespec siguiente;             // deadline of the next frame
static int en_marcha;                         // the frame clock has started
static volatile int cierre;                   // the window's close button was pressed
static int esperas_cierre;                    // waits since then with nobody taking it
static volatile int pulsado;                  // the left button went down since the last wait
static int prestado;                          // the left button is shown down for a lost tap

static void al_cerrar(void)
{
    cierre = 1;
}

static void al_pulsar(int flags)
{
    if (flags & MOUSE_FLAG_LEFT_DOWN)
        pulsado = 1;
}

void inicia_plataforma(void)
{
    set_window_title("Tarvico");
    set_close_button_callback(al_cerrar);
    mouse_callback = al_pulsar;
}

// The game looks at the button once a frame, so a tap pressed and released between two looks
// would be lost: after such a wait the button is shown down, and up again at the next wait.
static void guarda_pulsacion(void)
{
    if (prestado && !(_mouse_b & 1))
        mouse_b &= ~1;
    prestado = 0;
    if (pulsado) {
        pulsado = 0;
        if (!(mouse_b & 1)) {
            mouse_b |= 1;
            prestado = 1;
        }
    }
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

static void suma_ns(struct timespec *t, long ns)
{
    t->tv_nsec += ns;
    while (t->tv_nsec >= 1000000000L) {
        t->tv_nsec -= 1000000000L;
        t->tv_sec++;
    }
}

static int antes(const struct timespec *a, const struct timespec *b)
{
    return a->tv_sec < b->tv_sec || (a->tv_sec == b->tv_sec && a->tv_nsec < b->tv_nsec);
}

// Sleeps to an absolute deadline on the monotonic clock; a late frame starts the count afresh
// instead of rushing the frames it missed.
void espera_retrazo(void)
{
    struct timespec ahora;
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    if (!en_marcha) {
        siguiente = ahora;
        en_marcha = 1;
    }
    suma_ns(&siguiente, PERIODO);
    if (antes(&siguiente, &ahora))
        siguiente = ahora;
    else
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &siguiente, NULL) == EINTR) {
        }
    guarda_pulsacion();
    vigila_cierre();
}

void espera_sondeo(void)
{
    struct timespec ms = {0, 1000000L};
    nanosleep(&ms, NULL);
    guarda_pulsacion();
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

void tras_accion(void)
{
}
