// plataforma.cpp: the program's platform layer: frames at 60 a second, idle polling, the keys,
// the clock, sound.
// With plataforma_rapida(1) it is the quick layer of the window tests: a frame passes after a
// tiny sleep, so that a whole match plays in seconds, and a broken invariant stops the program.
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "prisa.h"
#include "plataforma.h"
#include "espera.h"
#include "reglas.h"
#include "red.h"
#include <allegro/internal/aintern.h>

static volatile int cierre;     // the close button was pressed, or a termination came
static volatile int pulsado;    // the left button went down since the last wait
static volatile int cambio;     // F11 or Alt+Enter went down since the last wait
static int prestado;            // the left button is shown down for a lost tap
static volatile unsigned char bajada[KEY_MAX]; // the key went down since the last wait
static unsigned char prestada[KEY_MAX];        // the key is shown down for a lost tap

static void al_cerrar(void)
{
    cierre = 1;
}

static void al_terminar(int)
{
    cierre = 1;
}

static void al_pulsar(int flags)
{
    if (flags & MOUSE_FLAG_LEFT_DOWN)
        pulsado = 1;
}

// A press of F11, or of Enter with Alt held, asks for the switch to or from the full screen.
static void al_teclear(int codigo)
{
    int tecla = codigo & 0x7f;
    if (codigo & 0x80)
        return;
    bajada[tecla] = 1;
    if (tecla == KEY_F11 || (tecla == KEY_ENTER && (key_shifts & KB_ALT_FLAG)))
        cambio = 1;
}

void inicia_plataforma(void)
{
    set_window_title("Tarvico");
    set_close_button_callback(al_cerrar);
    mouse_callback = al_pulsar;
    keyboard_lowlevel_callback = al_teclear;
    // an interrupt or a termination from outside leaves as the close button does: at the next
    // wait, through the library's shut-down, so that the window and its shared memory go back
    struct sigaction sa = {};
    sa.sa_handler = al_terminar;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, NULL);
    sigaction(SIGTERM, &sa, NULL);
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

// A key tapped between two looks is shown down after the wait that follows, as the button is.
static void guarda_teclas(void)
{
    for (int k = 0; k < KEY_MAX; k++) {
        prestada[k] = 0;
        if (bajada[k]) {
            bajada[k] = 0;
            prestada[k] = !key[k];
        }
    }
}

int tecla_abajo(int tecla)
{
    return tecla > 0 && tecla < KEY_MAX && (key[tecla] || prestada[tecla]);
}

// The close button or a termination ends the program at the next wait, wherever it stands
// (title, menu, match, fade): no sound, no fade, the library shut down.
static void vigila_cierre(void)
{
    if (!cierre)
        return;
    cierra_pantalla();
    allegro_exit();
    exit(0);
}

int cierre_pedido(void)
{
    vigila_cierre();
    return 0;
}

static const long PERIODO = 1000000000L / 60; // one frame of the 640 by 480 mode, in ns
static const long ENTRE_PRESENTACIONES = PERIODO - 1000000L; // once a frame
static const long ENTRE_RAPIDAS = 1000000L;   // quick frames: the window a millisecond behind
static int rapida;                            // quick frames, for the window tests
static struct timespec presentado;            // when the picture was last presented

void plataforma_rapida(int si)
{
    rapida = si;
}

// F11, or Alt with Enter, switches between the window and the full screen.
static void mira_cambio(void)
{
    if (!cambio)
        return;
    cambio = 0;
    cambia_pantalla();
}

// Presents the picture when a frame has passed since the last time (always, when ya).
static void presenta_a_tiempo(int ya)
{
    struct timespec ahora;
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    long pasado = (ahora.tv_sec - presentado.tv_sec) * 1000000000L + ahora.tv_nsec - presentado.tv_nsec;
    if (!ya && pasado < (rapida ? ENTRE_RAPIDAS : ENTRE_PRESENTACIONES))
        return;
    presentado = ahora;
    presenta();
}

// What every wait ends with: the picture presented once a frame (at once after a whole frame's
// wait), the input as the game is to see it, the close watched, then the game's own turn.
static void tras_espera(int ya)
{
    mira_cambio();
    entrega_raton(ya);
    presenta_a_tiempo(ya);
    guarda_pulsacion();
    guarda_teclas();
    vigila_cierre();
    atiende_espera();
}

// A quick frame sleeps a twentieth of a millisecond: enough for the library's threads to run.
// Not a whole frame: the picture is presented by the clock.
static int espera_rapida(void)
{
    struct timespec t = {0, 50000L};
    nanosleep(&t, NULL);
    return 0;
}

static struct timespec siguiente;             // deadline of the next frame
static int en_marcha;                         // the frame clock has started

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

// The frames are counted from the first wait's start, its presentation within the frame.
static void arranca_reloj(void)
{
    if (en_marcha)
        return;
    clock_gettime(CLOCK_MONOTONIC, &siguiente);
    en_marcha = 1;
}

// Sleeps to an absolute deadline on the monotonic clock; a late frame starts the count afresh
// instead of rushing the frames it missed. A whole frame has passed.
static int espera_plazo(void)
{
    struct timespec ahora;
    arranca_reloj();
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    suma_ns(&siguiente, PERIODO);
    if (antes(&siguiente, &ahora))
        siguiente = ahora;
    else
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &siguiente, NULL) == EINTR) {
        }
    return 1;
}

// A hurried frame passes at once. Before a whole frame's sleep, what the game drew since the
// last wait is presented at once, as drawing on the screen showed at once before the picture
// was enlarged: the first frame of the title as soon as it is drawn, not a frame later.
void espera_retrazo(void)
{
    int entero = 0;
    if (!cuadro_deprisa()) {
        if (!rapida) {
            arranca_reloj();
            presenta_a_tiempo(1);
            envia_presentado();
        }
        entero = rapida ? espera_rapida() : espera_plazo();
    }
    tras_espera(entero);
}

void espera_sondeo(void)
{
    struct timespec ms = {0, 1000000L};
    nanosleep(&ms, NULL);
    tras_espera(0);
}

time_t reloj(void)
{
    return time(NULL);
}

void toca_muestra(const SAMPLE *muestra, int volumen)
{
    play_sample(muestra, volumen, 128, 1000, 0);
}

// A broken invariant ends the quick layer at once, saying which.
void tras_accion(const Partida &p)
{
    if (!rapida)
        return;
    const char *roto = comprueba_estado(p);
    if (roto) {
        fprintf(stderr, "broken invariant: %s\n", roto);
        abort();
    }
}
