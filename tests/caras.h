// caras.h: where the die panel shows the pips of each face, described apart from the game's own
// table: a 3 by 3 grid of cells 20 pixels apart from (530, 50), each face its cells in the order
// they are drawn.
#ifndef CARAS_H
#define CARAS_H

// The top-left corners of face cara's pips into xy; returns how many (0 off 1..6).
static inline int pips_de_cara(int cara, int xy[6][2])
{
    static const char *const celdas[7] = {"", "4", "62", "624", "0862", "08624", "350862"};
    if (cara < 1 || cara > 6)
        return 0;
    int n = 0;
    for (const char *c = celdas[cara]; *c; c++, n++) {
        xy[n][0] = 530 + 20 * ((*c - '0') % 3);
        xy[n][1] = 50 + 20 * ((*c - '0') / 3);
    }
    return n;
}

#endif
