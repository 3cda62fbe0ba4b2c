// experto_valor.h: the strong player's learnt value of a board in single mode: tables indexed by
// where every token stands and by which rival tokens stand within reach of which, summed for each
// colour with the tuned hand-made sum and turned into each colour's chance to win.
#ifndef EXPERTO_VALOR_H
#define EXPERTO_VALOR_H

#include "reglas.h"

// Where each part of the table starts. A colour's place in the order of play after the strong
// colour yo is 0, 1 or 2 for its rivals, 3 for yo itself.
enum {
    VA_ESCALA = 0,                          // how much the hand-made sum counts
    VA_AVANCE = 1,                          // [place][squares travelled 0..71, 72 at home]
    VA_ACECHO = VA_AVANCE + 4 * 73,         // a token of colour c with a token of rival e behind it:
                                            // [place of c][place of e][c's square safe][0..12 squares
                                            // behind, 0 for e's tokens at home and c on e's exit],
                                            // counted for c
    VA_CAZA = VA_ACECHO + 4 * 4 * 2 * 13,   // the same pair, counted for e
    VA_BARRERA = VA_CAZA + 4 * 4 * 2 * 13,  // [place] a barrier of the colour
    NUM_VALOR = VA_BARRERA + 4,
};

const int TOPE_RASGOS = 512;

// The table entries a board sets for every colour: r[i] / NUM_VALOR is the colour, r[i] % NUM_VALOR
// the entry, each counted once for every time it appears.
struct Rasgos {
    int n = 0;
    unsigned short r[TOPE_RASGOS];
};

// The entries a single-mode board sets, seen from colour yo.
void rasgos_valor(const Partida &p, int yo, Rasgos &r);
// Each colour's chance to win: a colour's chance grows as e to its hand-made logit times the
// table's scale plus its entries. z holds the hand-made logits and gets the chances.
void chances_valor(const Partida &p, int yo, const double tabla[NUM_VALOR], double z[4]);

extern const double valor_experto[NUM_VALOR];  // the learnt table
// The table single-mode playouts end on, or none for the hand-made sum alone: valor_experto in
// the game; benchmarks set another before any match is played.
extern const double *valor_en_uso;
// The table the strong player's own moves inside single-mode playouts are chosen by, or none for
// the hand-made sum alone: valor_experto in the game.
extern const double *rapido_en_uso;

#endif
