// sonidos.h: every sound of the data file, synthesised from code.
#ifndef SONIDOS_H
#define SONIDOS_H

#include <vector>

static const int FRECUENCIA = 22050;   // samples a second of every sound

// Each sound as values -1..1, faded in and out, at matched loudness.
std::vector<double> suena_dado(void);     // the die rattles
std::vector<double> suena_sale(void);     // a token starts to glide
std::vector<double> suena_llega(void);    // a token lands
std::vector<double> suena_meta(void);     // a token reaches the goal
std::vector<double> suena_victoria(void); // a colour or team has won
std::vector<double> suena_color(void);    // menu: a colour switched
std::vector<double> suena_modo(void);     // menu: team mode switched
std::vector<double> suena_jugar(void);    // menu: a match starts
std::vector<double> suena_adios(void);    // menu: the program leaves

#endif
