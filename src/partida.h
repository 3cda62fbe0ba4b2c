// partida.h: one match on this machine, from the menu's choices to the victory screen.
#ifndef PARTIDA_H
#define PARTIDA_H

#include "reglas.h"

// The menu's set-up of the next match; global as the menu, the network and the match share it.
struct Eleccion {
    int modo;               // 0 every colour for itself, 1 teams
    int ordenador[4];       // 1 where the computer plays the colour, EXPERTO the strong player
};
extern Eleccion eleccion;
extern int con_experto;     // -e: the menu offers the strong player too

// Plays one match, from the menu's choices, into p; 1 when R on the victory screen asks for
// another with the same set-up.
int juego(Partida &p);
// The match being played on this machine, or null between matches: the network plays its
// decisions into it. The last match as it ended: for programs that watch whole runs.
Partida *partida_en_mesa(void);
const Partida &ultima_partida(void);

#endif
