// texto.cpp: the game's text: strings in UTF-8 drawn with the data file's font, in the colours' inks.
#include "recursos.h"
#include "texto.h"

// The light shade of each colour, 0..63 a component: it reads on black as the colour it names.
static const unsigned char tinta[4][3] = {{63, 57, 24}, {32, 45, 62}, {62, 35, 31}, {35, 55, 35}};

void escribe_texto(BITMAP *b, int x, int y, int color, const char *texto)
{
    textout_ex(b, (FONT *)gfx[OB_FUENTE].dat, texto, x, y, color, -1);
}

int ancho_texto(const char *texto)
{
    return text_length((FONT *)gfx[OB_FUENTE].dat, texto);
}

int tinta_color(int color)
{
    const unsigned char *t = tinta[color];
    return bestfit_color((const RGB *)gfx[OB_PALETA].dat, t[0], t[1], t[2]);
}
