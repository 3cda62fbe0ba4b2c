// cronica.h: the match's log: one line per count played, drawn in the column below the die
// panel under the line that says what the game waits for.
#ifndef CRONICA_H
#define CRONICA_H

#include <allegro.h>
#include "bucle.h"

// One line of the match's log.
struct Linea {
    char texto[80];         // what happened, in UTF-8, the acting colour's name first
    int color;              // the acting colour, whose shade the line is drawn in
};

#define NUM_CRONICA 4096    // lines the log keeps: a whole match
#define PAGINA_CRONICA 6    // lines Page Up and Page Down read back and on
// The log of the match on the screen; global as the column it is drawn in, and read by the
// network, which adds its own lines, and by the tests.
extern Linea cronica[NUM_CRONICA]; // the last lines of the match, line i at i % NUM_CRONICA
extern int ncronica;        // lines written since the match started

void inicia_cronica(void);                     // a match starts: the log empty, its column drawn
void oculta_cronica(void);                     // the match is no longer shown: the column is left alone
void anota_sucesos(const Sucesos &s);          // the line of what a count did, and the column
void dibuja_cronica(void);                     // what is awaited, then the log's lines, newest at the bottom
void anota(int color, const char *texto);      // adds a line in the colour's shade, forgetting the oldest
void anota_cesion(int color, int hueco);       // the colour's machine left: the computer plays it, and the column
// Cuts a string into lines of at most ancho pixels (after the first, sangria less), at spaces
// where corte_permitido lets it; each line's end goes to corte. Returns the lines, at most max.
int parte_linea(const char *texto, int ancho, int sangria, int corte[], int max);
// A line may be cut at the space texto[i]: never before a number or a colour's name, nor after a
// word of one letter.
int corte_permitido(const char *texto, int i);
// The line of one count played, from its events: the colour, the count, and what it did
// ("Azul: 5, saca ficha", "Rojo: 3", "Verde: cuenta 20, mete ficha: cuenta 10"); 0 and an empty
// string for none (a count that was not played).
int describe_cuenta(const Sucesos &s, char *t, int largo);

// What the game waits for, in the line above the log, in the colour's shade.
enum Indicacion {
    INDICA_NADA,            // nothing: the computer's turns, the rolls and the glides
    INDICA_TIRA,            // "Azul: tira": a person's throw
    INDICA_OTRA_VEZ,        // "Azul: tira otra vez": a person's throw after a six or a bonus
    INDICA_ELIGE,           // "Azul: elige ficha": a person's choice of token
    INDICA_ESPERA,          // "Esperando a Azul": another machine's person is on turn
};
int texto_indicacion(int que, int color, char *t, int largo); // the line's text; 0 for none
void indica(int que, int color);               // the line says it from now on
void indica_tirada(int color);                 // a person's throw: the first of the turn or another
int indicacion(void);                          // what the line says now
// Reading the log back: the mouse wheel and Page Up and Page Down, looked at in every wait while
// the match is shown; a new line brings it back to the newest.
void mira_cronica(void);
void lee_atras(int lineas);                    // lines further back (fewer when negative)
int lineas_atras(void);                        // lines the log is read back from its newest
void nombra_ganadores(int modo, int ganador, char *texto, int largo); // "Gana Azul", "Ganan Amarillo y Rojo"
// The winners' names in big letters on b, centred on cx above the victory picture centred on
// (cx, cy); their box, corners included, goes to caja (x0, y0, x1, y1).
void escribe_ganadores(BITMAP *b, int modo, int ganador, int cx, int cy, int caja[4]);

// The log as it hears the match.
struct Cronica : Oyente {
    void turno(const Partida &p) override;
    void cuenta(const Partida &p, const Sucesos &s) override;
    void fin_turno(const Partida &p) override;
};

#endif
