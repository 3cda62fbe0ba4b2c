// planeo.cpp: times glides of 300 pixels and a computer's throw in the game's own window, with
// the program's frame wait, without and with the fast key held; prints the frames, the frames
// waited for and the seconds of each, and checks the face shown. Linked with --wrap on the frame
// wait and on the fast key's frame test, so that every frame is counted here, and every hurried one.
#include <stdio.h>
#include <time.h>
#include "recursos.h"
#include "inicio.h"
#include "plataforma.h"
#include "reglas.h"
#include "azar.h"
#include "bucle.h"
#include "pantalla.h"

static long cuadros;  // frames drawn since the last reset
static long deprisa;  // of them, frames hurried by the fast key
static Partida p;     // the match laid out on the screen

extern "C" void __real__Z14espera_retrazov(void);
extern "C" int __real__Z14cuadro_deprisav(void);

extern "C" void __wrap__Z14espera_retrazov(void)
{
    cuadros++;
    __real__Z14espera_retrazov();
}

extern "C" int __wrap__Z14cuadro_deprisav(void)
{
    int d = __real__Z14cuadro_deprisav();
    deprisa += d;
    return d;
}

// The fast key held down, or let go.
static void tecla_f(int abajo)
{
    key[KEY_F] = abajo;
}

// What the fast key adds to a line: the frames actually waited for.
static const char *esperados(void)
{
    static char t[64];
    t[0] = 0;
    if (deprisa)
        snprintf(t, sizeof t, " (%ld waited for)", cuadros - deprisa);
    return t;
}

static double segundos(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Starts the library, opens the window and lays out a fresh match on the screen.
static int abre(const char *datos)
{
    if (allegro_init() != 0)
        return 0;
    install_keyboard();
    install_timer();
    install_sound(DIGI_NONE, MIDI_NONE, NULL);
    inicia_plataforma();
    gfx = load_datafile(datos);
    if (!gfx) {
        printf("cannot load %s\n", datos);
        return 0;
    }
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
        printf("cannot open the window: %s\n", allegro_error);
        return 0;
    }
    if (!prepara_juego(NULL, PREPARA_PALETA))
        return 0;
    inicia_partida(p, (unsigned)reloj(), 0);
    fija_dibujadas(p);
    blit(tablero, scrvr, 0, 0, 0, 0, 480, 480);
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    dibuja_fichas(p);
    return 1;
}

// Glides colour 3's token 1 by dx pixels along its row; prints frames and seconds.
static void planea(int dx)
{
    p.color[3].x[1] = dibujada_x[3][1] + dx;
    p.color[3].y[1] = dibujada_y[3][1];
    espera_retrazo();
    cuadros = deprisa = 0;
    double t0 = segundos();
    planea_ficha(p, 3, 1);
    double t = segundos() - t0;
    printf("glide of %d pixels%s: %ld frames%s, %.3f s, %.1f frames a second\n", dx < 0 ? -dx : dx,
           key[KEY_F] ? ", fast key held" : "", cuadros, esperados(), t, cuadros / t);
}

// True when the die face on the screen (80 by 100 at 520, 30) is the thrown one drawn on a
// memory bitmap.
static int cara_correcta(void)
{
    BITMAP *b = create_bitmap(640, 480);
    clear(b);
    blit(screen, b, 520, 30, 520, 30, 80, 100);
    BITMAP *e = create_bitmap(640, 480);
    clear(e);
    BITMAP *real = screen;
    screen = e;
    dibuja_numero(p.turno, p.tirada);
    screen = real;
    int igual = 1;
    for (int y = 30; y < 130; y++)
        for (int x = 520; x < 600; x++)
            igual &= getpixel(b, x, y) == getpixel(e, x, y);
    destroy_bitmap(b);
    destroy_bitmap(e);
    return igual;
}

// A computer's throw from a set seed, so that it is the same throw with the key and without.
static void tira(void)
{
    p.turno = 2;
    draw_sprite(screen, dado[p.turno].fondo, 490, 10);
    espera_retrazo();
    siembra(p.azar, 51); // a 6, rolled for seven cycles
    cuadros = deprisa = 0;
    double t0 = segundos();
    tira_dado(p);
    muestra_tirada(p, vueltas_dado(p), 1);
    double t = segundos() - t0;
    printf("computer's throw of %d%s: %ld frames%s, %.3f s; the die shows it: %s\n", p.tirada,
           key[KEY_F] ? ", fast key held" : "", cuadros, esperados(), t,
           cara_correcta() ? "yes" : "NO");
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: planeo DATA_FILE\n");
        return 2;
    }
    if (!abre(argv[1]))
        return 1;
    planea(300);
    planea(-300);
    planea(300);
    tira();
    tecla_f(1);
    planea(-300);
    planea(300);
    tira();
    tecla_f(0);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
