// recursos.cpp: what the data file gives the game: the token, die and pointer pictures, the board,
// the sounds, and the palette's fades.
#include "recursos.h"
#include "pausa.h"
#include "titulo.h"
#include "plataforma.h"
#include "azar.h"

Dado dado[4];
BITMAP *imagen_ficha[4];

// The C library's stream before any seed is the stream of seed 1.
static Azar sembrado(unsigned semilla)
{
    Azar a;
    siembra(a, semilla);
    return a;
}

Azar azar_programa = sembrado(1);
int sonido = 200;
int midi = 200;
DATAFILE *gfx;
BITMAP *scrvr;
BITMAP *tablero;
BITMAP *Vict;

// the token picture of each colour
static const int objeto_ficha[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};

static BITMAP *imagen(int objeto)
{
    return (BITMAP *)gfx[objeto].dat;
}

void inicia_fichas(void)
{
    Vict = imagen(OB_VICTORIA);
    tablero = imagen(OB_TABLERO);
    for (int j = 0; j < 4; j++)
        imagen_ficha[j] = imagen(objeto_ficha[j]);
}

void inicia_dados(void)
{
    for (int i = 0; i < 4; i++) {
        dado[i].fondo = imagen(OB_PANEL + i);
        dado[i].punto = imagen(OB_PUNTO + i);
        dado[i].cursor = imagen(OB_PUNTERO + i);
    }
}

void toca(int objeto, int volumen)
{
    if (sonido && !pausa_abandona())
        toca_muestra((const SAMPLE *)gfx[objeto].dat, volumen);
}

// Fades the whole palette from one to another at the library's pace: speed / 2 of 64 steps a frame.
static void funde(const RGB *desde, const RGB *hasta, int vel)
{
    PALETTE paso;
    for (int f = 0;; f++) {
        int c = f * vel / 2;
        if (c >= 64)
            break;
        fade_interpolate(desde, hasta, paso, c, 0, PAL_SIZE - 1);
        espera_retrazo();
        set_palette_range(paso, 0, PAL_SIZE - 1, FALSE);
    }
    espera_retrazo();
    set_palette_range(hasta, 0, PAL_SIZE - 1, FALSE);
}

void funde_entrada(const RGB *paleta, int vel)
{
    funde(black_palette, paleta, vel);
}

void funde_salida(int vel)
{
    PALETTE ahora;
    get_palette(ahora);
    funde(ahora, black_palette, vel);
}
