// reglas.h: the match as a value and the rules as functions over it; they draw nothing, play
// nothing and wait for nothing, and tell what they did as a list of events.
#ifndef REGLAS_H
#define REGLAS_H

#include "azar.h"
#include "tablero.h"

// What a count allows, as evalua_numero finds it.
enum Caso {
    CASO_LISTA = 0,         // one of the tokens in fmov moves
    CASO_SALE = 1,          // a five brings a token out of home
    CASO_TERCER_SEIS = 2,   // the third six in a row
    CASO_NADA = 3,          // no token can move
};

// Whether the match goes on.
enum Fin {
    SIGUE = 0,
    ACABA = 1,              // a colour or a team has won, or a person has quit
};

// One colour's tokens.
struct Color {
    int pos[4];             // square of each token: 0..95, EN_CASA or EN_META
    int en_casa;            // tokens at home
    int en_meta;            // tokens in the goal
    int x[4], y[4];         // where each token belongs on the board: its spot on the square, or
                            // its scattered place at home or in the goal (drawn from the stream)
    int ordenador;          // 1 while the computer plays this colour
};

struct Partida {
    Color color[4];
    signed char fichas[NUM_CASILLAS]; // tokens on each square: 0, 1 or 2
    int barrera[8];         // squares that hold a barrier, ascending; -1 empty slot
    int barrerc[8];         // colour owning the barrier in the same slot; -1 empty slot
    int nmov;               // valid entries in fmov
    int fmov[4];            // tokens of the colour on turn that may move; -1 empty slot
    int caso;               // Caso: what the count in tirada allows
    int tirada;             // the count to play: 1..7 thrown, 10 or 20 bonus, 0 nothing left
    int seis;               // sixes thrown in a row this turn
    int turno;              // colour on turn
    int tturno;             // team mode: finished colour whose turn its partner plays, or -1
    int ultima;             // token of the colour on turn that moved last, -1 after no move
    int companero;          // team mode: partner of the colour on turn
    int modo;               // 0 every colour for itself, 1 teams of 0 with 2 and 1 with 3
    int fin;                // Fin
    int ganador;            // 0 while nobody has won; the colour + 1, or in teams the pair 1 or 2
    Azar azar;              // the match's random stream
};

// What applying a count did, in the order it happened.
enum TipoSuceso {
    SUCESO_SALE,            // a token out of home: color, ficha; otro, otra sent home, cuenta 20 or 0
    SUCESO_ECHA,            // a five on a full exit sends a partner's token home: otro, otra
    SUCESO_COME,            // a capture, worth 20: otro, otra sent home from hasta
    SUCESO_META,            // token ficha of color in the goal, worth 10
    SUCESO_MUEVE,           // token ficha of color from desde to hasta (EN_META for the goal)
    SUCESO_ABRE,            // color's barrier on desde opened by a six
    SUCESO_TERCER_SEIS,     // the third six: ficha sent home, or -1 (none moved yet, or it stood
                            // in its home column: desde)
    SUCESO_NADA,            // the count moves nothing: cuenta
    SUCESO_OTRA_VEZ,        // another throw is due
    SUCESO_VICTORIA,        // the match is won: Partida::ganador
};

struct Suceso {
    int tipo;               // TipoSuceso
    int color, ficha;       // who acted
    int desde, hasta;       // squares
    int otro, otra;         // the colour and token acted upon, or -1
    int cuenta;             // the count played
};

struct Sucesos {
    int n = 0;
    Suceso s[12];
    void pon(int tipo, int color, int ficha = -1, int desde = -1, int hasta = -1, int otro = -1,
             int otra = -1, int cuenta = 0);
};

// A match set up: tokens placed, the first colour drawn; every colour a person's.
void inicia_partida(Partida &p, unsigned semilla, int modo);
// The spot of token k of colour c on its square, at home or in the goal: its x and y.
void posicion_ficha(Partida &p, int c, int k);

// Throwing: the die's face, then the cycles the die turns through before it stops.
int tira_dado(Partida &p);
int vueltas_dado(Partida &p);

// A turn: it starts with one throw to come; after its counts the turn passes on.
void empieza_turno(Partida &p);
void pasa_turno(Partida &p);
// The count in tirada needs a throw first (it is not a bonus).
int pide_tirada(const Partida &p);
// What the count in tirada allows: caso, and the movable tokens in fmov.
void evalua_numero(Partida &p);
int es_movible(const Partida &p, int ficha);
// The count played as evalua_numero found it, ficha the token chosen when caso is CASO_LISTA;
// then the barriers, the count that follows and the victory. The events go to s.
void aplica_cuenta(Partida &p, int ficha, Sucesos &s);
// The count's pieces, as aplica_cuenta plays them: the case played (the choice made while the
// match went on is played even when a person quit at it), then the barriers, the count that
// follows and the victory; jugada tells whether the case was played.
void juega_caso(Partida &p, int ficha, Sucesos &s);
void cierra_cuenta(Partida &p, int jugada, Sucesos &s);
void evalua_movimiento(Partida &p, Sucesos &s);
void saca_ficha(Partida &p, Sucesos &s);
void castiga_tercer_seis(Partida &p, Sucesos &s);
void busca_barreras(Partida &p);
void comprueba_victoria(Partida &p);

// The questions asked of a match.
int ficha_en(const Partida &p, int s, int *color, int *ficha); // last token on s, colours 0..3
int ha_terminado(const Partida &p, int color);                  // all its tokens in the goal
const char *comprueba_estado(const Partida &p);                 // the first broken invariant
unsigned resume_partida(const Partida &p);                      // digest of the rule state

#endif
