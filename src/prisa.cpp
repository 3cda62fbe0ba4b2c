// prisa.cpp: quicker computer turns: while the fast key is held, a computer's roll and every
// glide draw all their frames, but three of every four pass without waiting for the retrace.
#include "prisa.h"
#include "plataforma.h"
#include "pausa.h"

static int permitida; // the frames waited for now may be hurried
static int seguidos;  // frames passed at once since the last one that waited
static int repaso;    // PRISA_NORMAL, PRISA_TECLA or PRISA_SIEMPRE

void permite_prisa(int si)
{
    permitida = si;
    seguidos = 0;
}

int tecla_rapida(void)
{
    return (mouse_b & 2) || tecla_abajo(KEY_F);
}

// A match abandoned plays what is left of its count at once.
int cuadro_deprisa(void)
{
    if (pausa_abandona())
        return 1;
    int deprisa = repaso == PRISA_SIEMPRE || ((permitida || repaso == PRISA_TECLA) && tecla_rapida());
    if (!deprisa) {
        seguidos = 0;
        return 0;
    }
    if (seguidos < 3) {
        seguidos++;
        return 1;
    }
    seguidos = 0;
    return 0;
}

void prisa_de_repaso(int modo)
{
    repaso = modo;
    seguidos = 0;
}
