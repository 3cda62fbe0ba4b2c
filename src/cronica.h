// cronica.h: the match's log: one line per event, drawn in the column below the die panel.
#ifndef CRONICA_H
#define CRONICA_H

#include <allegro.h>
#include "bucle.h"

// One line of the match's log.
struct Linea {
    char texto[64];         // what happened, in UTF-8, the acting colour's name first
    int color;              // the acting colour, whose shade the line is drawn in
};

#define NUM_CRONICA 64      // lines the log keeps
// The log of the match on the screen; global as the column it is drawn in, and read by the
// network, which adds its own lines, and by the tests.
extern Linea cronica[NUM_CRONICA]; // the last lines of the match, line i at i % NUM_CRONICA
extern int ncronica;        // lines written since the match started

void inicia_cronica(void);                     // a match starts: the log empty, its column drawn
void anota_sucesos(const Sucesos &s);          // the lines of what a count did, and the column
void dibuja_cronica(void);                     // the log's last lines in the column, newest at the bottom
void anota(int color, const char *texto);      // adds a line in the colour's shade, forgetting the oldest
void anota_cesion(int color, int hueco);       // the colour's machine left: the computer plays it, and the column
// Cuts a string into lines of at most ancho pixels (after the first, sangria less), at spaces;
// each line's end goes to corte. Returns the lines, at most max.
int parte_linea(const char *texto, int ancho, int sangria, int corte[], int max);
void nombra_ganadores(int modo, int ganador, char *texto, int largo); // "Gana Azul", "Ganan Amarillo y Rojo"
// The winners' names in big letters on b, centred on cx above the victory picture centred on
// (cx, cy); their box, corners included, goes to caja (x0, y0, x1, y1).
void escribe_ganadores(BITMAP *b, int modo, int ganador, int cx, int cy, int caja[4]);

// The log as it hears the match.
struct Cronica : Oyente {
    void cuenta(const Partida &p, const Sucesos &s) override;
};

#endif
