// prisa.cpp: quicker computer turns: while the fast key is held, a computer's roll and every
// glide draw all their frames, but three of every four pass without waiting for the retrace.
#include "prisa.h"
#include "plataforma.h"
#include "pausa.h"

static int permitida; // the frames waited for now may be hurried
static int seguidos;  // frames passed at once since the last one that waited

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
    if (!permitida || !tecla_rapida()) {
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
