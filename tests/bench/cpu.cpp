// cpu.cpp: holds the game in one of its waits, in its own window with the program's frame wait,
// until it is told to end (a termination, taken as the close button), so that the CPU it uses
// there can be measured from outside:
//   reposo     the window open and the program asleep: the library's own idle floor
//   titulo     the title screen waiting for a click (as the program starts)
//   memoria    the same title drawn on a memory screen: its drawing without the window's update
//   tirada     a person's throw awaited, the board and the die panel shown
//   eleccion   a person's choice between two tokens awaited, the pointer off the board
//   planeo     token glides of 300 pixels one after the other
// The window is opened as the game opens it, at the factor given (default 1).
// Usage: cpu MODO DATAFILE [FACTOR]
#include <stdio.h>
#include <string.h>
#include <time.h>
#include "recursos.h"
#include "titulo.h"
#include "inicio.h"
#include "escala.h"
#include "plataforma.h"
#include "reglas.h"
#include "partida.h"
#include "bucle.h"
#include "pantalla.h"
#include "persona.h"

static Partida p; // the match laid out on the screen

// Starts the library and opens the window as the program does.
static int abre(const char *datos)
{
    if (allegro_init() != 0)
        return 0;
    install_keyboard();
    install_timer();
    if (install_mouse() < 0)
        return 0;
    inicia_plataforma();
    gfx = load_datafile(datos);
    if (!gfx) {
        printf("cannot load %s\n", datos);
        return 0;
    }
    set_color_depth(8);
    if (abre_pantalla() != 0) {
        printf("cannot open the window: %s\n", allegro_error);
        return 0;
    }
    sonido = 0;
    return prepara_juego(NULL, PREPARA_TITULO);
}

// A match laid out on the screen as it starts, colour 0 on turn.
static void pon_partida(void)
{
    inicia_partida(p, (unsigned)reloj(), 0);
    p.turno = 0;
    dibuja_tablero(p);
    draw_sprite(screen, dado[p.turno].fondo, 490, 10);
}

// Colour 0 with a second token on square 60 and a three to play: two tokens to choose from.
static void pon_eleccion(void)
{
    Color &c = p.color[0];
    c.pos[1] = 60;
    c.en_casa--;
    p.fichas[60] = 1;
    posicion_ficha(p, 0, 1);
    planea_ficha(p, 0, 1);
    dibuja_numero(0, 3);
    p.tirada = 3;
    p.seis = 0;
    busca_barreras(p);
    evalua_numero(p);
    set_mouse_sprite(dado[0].cursor);
}

// A person's throw awaited, then the die rolled: the face drawn, the click or key, the die's turns.
static void espera_tirada(void)
{
    prepara_tirada(p.turno);
    tira_dado(p);
    if (espera_clic(p) == DECIDE_SALE)
        return;
    muestra_tirada(p, vueltas_dado(p), 0);
}

static void planea_siempre(void)
{
    for (int dx = 300;; dx = -dx) {
        p.color[3].x[1] = dibujada_x[3][1] + dx;
        p.color[3].y[1] = dibujada_y[3][1];
        planea_ficha(p, 3, 1);
    }
}

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: cpu reposo|titulo|memoria|tirada|eleccion|planeo DATAFILE [FACTOR]\n");
        return 2;
    }
    aumento = argc == 4 ? atoi(argv[3]) : 1;
    const char *m = argv[1];
    if (!abre(argv[2]))
        return 1;
    if (!strcmp(m, "reposo"))
        while (!cierre_pedido()) {
            struct timespec s = {1, 0};
            nanosleep(&s, NULL);
        }
    else if (!strcmp(m, "titulo"))
        titulo();
    else if (!strcmp(m, "memoria")) {
        BITMAP *ventana = screen;
        screen = create_bitmap(640, 480);
        titulo();
        destroy_bitmap(screen);
        screen = ventana;
    } else if (!strcmp(m, "tirada")) {
        pon_partida();
        espera_tirada();
    } else if (!strcmp(m, "eleccion")) {
        pon_partida();
        pon_eleccion();
        if (p.caso != CASO_LISTA || p.nmov != 2)
            return 1;
        int ficha;
        espera_movimiento(p, &ficha);
    } else if (!strcmp(m, "planeo")) {
        pon_partida();
        planea_siempre();
    } else
        return 2;
    return 0;
}
END_OF_MAIN()
