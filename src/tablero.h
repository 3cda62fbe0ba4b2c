// tablero.h: the board's geometry and the questions asked of it: squares, their origins on the
// board picture, each colour's route and corners, safe squares, partners, the quit button's box.
#ifndef TABLERO_H
#define TABLERO_H

// Squares: 0..67 the ring, 68..95 the home columns of colours 1, 2, 3 and 0, seven each.
enum { EN_META = -2, EN_CASA = -1, NUM_ANILLO = 68, NUM_CASILLAS = 96 };

// One colour's route and corners on the board.
struct Puesto {
    int salida;             // exit square, where a token comes out of home
    int entrada;            // last ring square before the home column
    int pasillo;            // first cell of the home column; pasillo + 7 is the goal
    int casa_x, casa_y;     // top-left corner of the home area
    int meta_x, meta_y;     // top-left corner of the goal area
};
extern const Puesto puestos[4];

// Top-left corner of a square's rectangle on the board picture.
struct Origen {
    int x, y;
};
extern const Origen (&origenes)[NUM_CASILLAS];

int meta_de(int color);         // the goal's value of the colour's route
int companero_de(int color);    // the facing colour: the partner in team mode
int es_seguro(int s);           // one of the twelve safe squares of the ring
int en_vertical(int s);         // a square of the top or bottom arm: a pair stands side by side
int en_salir(int x, int y);     // the point is on the board's quit button
int calcula_destino(int color, int desde, int cuenta); // where a count takes a token of the colour
// The same for counts of 1 to 7, from a table made once: for a token of the colour on any square.
struct DestinosTiro {
    unsigned char e[4][NUM_CASILLAS][8];
    DestinosTiro();
};
extern const DestinosTiro destinos_tiro;
// The squares a token of the colour has travelled from its exit, from a table made once: 0..63 on
// the ring, 64..70 in its home column, 71 in the goal, 72 at home.
struct Recorridos {
    unsigned char d[4][NUM_CASILLAS + 2];
    Recorridos();
    int de(int color, int s) const { return d[color][s + 2]; }
};
extern const Recorridos recorridos;

#endif
