// titulo.h: the title screen and its menu: the program's outer loop.
#ifndef TITULO_H
#define TITULO_H

#include <allegro.h>
#include "azar.h"

// One letter of the title word.
struct Letra {
    int x, y;               // left edge, and top edge at rest
    BITMAP *imagen;         // the letter picture
    int fase;               // bobbing phase, 0..255
};

// One token flying across the title screen.
struct Ovni {
    int x, y;               // top-left corner now
    int ox, oy;             // top-left corner at the start of the frame
    int velocidad;          // pixels a frame, 1..6; also sets the drawn size
    int jugador;            // colour whose token picture is drawn
};

// One menu button.
struct Boton {
    BITMAP *imagen;         // picture that spins at the button's place
    BITMAP *rotulo;         // label beside it
    int x, y;               // top-left corner of the spinning picture
};

// The title's records, shared by its frame's steps and by the tests that watch it.
extern Letra letra[8];      // the letters of the title word
extern Ovni ovni[35];       // the flying tokens
extern Boton men[7];        // the menu buttons, top to bottom
extern int LX, LY;          // reference point of the title word


// The program's random stream: the title draws from it; a match plays on a copy seeded afresh
// and hands it back, so that one stream serves the program as it always has.
extern Azar azar_programa;

void inicia_titulo(void);
void titulo(void);
int titulo_en_menu(void);   // the title shows its menu and takes its presses

#endif
