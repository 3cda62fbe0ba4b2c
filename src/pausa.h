// pausa.h: the pause of a match: ESC, P or the quit button stop it under a panel that asks
// whether to go on or to leave it, and F1 or H show the help over the board.
#ifndef PAUSA_H
#define PAUSA_H

#include <vector>
#include "reglas.h"
#include "ayuda.h"

// Where the panel's buttons lie on the screen.
struct Caja {
    int x, y, w, h;
    bool dentro(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
extern const Caja CAJA_PANEL, CAJA_SEGUIR, CAJA_ABANDONAR, CAJA_AYUDA;

void arma_pausa(Partida *p);      // the match that may be paused from now on; nullptr: none
void mira_pausa(void);            // at every wait: opens, runs and closes the panel and the help
int pausa_abierta(void);          // the match is paused: the panel or the help shown, or let go yet
int pausa_en_ayuda(void);         // the help is shown: its page, 1 on; 0 when it is not
int pausa_abandona(void);         // Abandonar has been chosen in the match in play
int pausa_entre_turnos(void);     // between turns: ESC down opens the panel; 1 ends the match
// The help as it is shown: its pages, cut to lines of at most *ancho pixels, *alto a page.
const std::vector<PaginaAyuda> &ayuda_cortada(int *ancho, int *alto);

#endif
