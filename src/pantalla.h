// pantalla.h: the board on the screen: the tokens, their glide, the die panel and its throws.
#ifndef PANTALLA_H
#define PANTALLA_H

#include "bucle.h"

// Where each token was last drawn; a token drawn elsewhere than its place in the match has a
// glide pending. Global as the screen it remembers is.
extern int dibujada_x[4][4], dibujada_y[4][4];
void fija_dibujadas(const Partida &p);        // every token taken as drawn at its place

void dibuja_tablero(const Partida &p);        // the board, its quit button and the tokens
void dibuja_fichas(const Partida &p);         // every token erased where drawn, drawn at its place
void planea_ficha(const Partida &p, int color, int ficha); // one token glides to its place
void desliza_pendientes(const Partida &p);    // every token not drawn at its place glides there
void dibuja_numero(int color, int face);      // the colour's die panel showing a face (0: none)
void muestra_tirada(const Partida &p, int vueltas, int del_ordenador); // the die rolled
void avisa(const char *texto);
void late_anillos(const Partida &p);          // a pulsing ring round each token of fmov, on the screen
void quita_anillos(const Partida &p);         // the rings gone: their squares as scrvr holds them
int anillo_visto(void);                       // the radius of the rings on the screen, 0: none                // a notice across the middle of the board, on the screen

// The board as it hears the match.
struct Tablero : Oyente {
    void turno(const Partida &p) override;
    void tirada(const Partida &p, int vueltas, int del_ordenador) override;
    void cuenta(const Partida &p, const Sucesos &s) override;
    void fin_turno(const Partida &p) override;
};

#endif
