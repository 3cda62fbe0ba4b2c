// experto.h: the strong computer player: it tries every movable token on a copy of the match,
// plays the following turns out many times and keeps the move with the best mean chance to win;
// it never draws from the match's stream for itself, so its choice depends on the state alone.
#ifndef EXPERTO_H
#define EXPERTO_H

#include "reglas.h"

// A colour's kind in Color::ordenador: EXPERTO where the strong player plays it.
enum { EXPERTO = 2 };

// The evaluation's weights, in the order of the table in experto_pesos.h.
enum PesoExperto {
    PE_CASA,            // a token at home
    PE_META,            // a token in the goal
    PE_AVANCE,          // each square of its route a token has travelled
    PE_AVANCE2,         // the same, squared over the route's length
    PE_PASILLO,         // a token in its home column, out of every rival's reach
    PE_SEGURO,          // a token on a safe square of the ring
    PE_RIESGO,          // a token of ours within one throw of a rival
    PE_RIESGO_AVANCE,   // the same, times the share of the route it has travelled
    PE_RIESGO_AJENO,    // a rival's token within one throw of another colour
    PE_BARRERA,         // a barrier
    PE_MAXIMO,          // single mode: how much the leading rival counts over the rivals' mean
    PE_SALIDA_LLENA,    // a second token on a rival's exit while that rival has tokens at home
    PE_SIGUIENTE,       // a rival that plays after the token's colour: how much its threat counts
    PE_TEMPLE,          // single mode: the value that makes a colour's chance e times another's
    PE_TEMPLE_PAREJA,   // teams: the same for a pair against the other
    PE_TEMPLE_FASE,     // single mode: the temperature shrinks as this power of the share of
                        // the route the leaders have still to run
    PE_GOLPE,           // a token's chance to be hit before its colour throws again, from every
                        // rival's faces that reach it, times the squares it would lose and 20
    PE_BLOQUEO,         // a rival token held behind a barrier of ours within a throw of it
    PE_CAZA,            // where a playout ends, the side on turn: the chance that its throw
                        // captures a rival token
    PE_BONO,            // the player's own moves inside a playout: each square of a bonus the
                        // move earns (20 for a capture, 10 for the goal), still to be played
    NUM_PESOS
};

// The match's mode as the strong player's search is sized by it: 0 single, 1 teams.
inline int modo_experto(const Partida &p) { return p.modo != 0; }

// The most playouts of the next twelve turns a movable token is given in the game, by mode; a
// decision gives all its moves together twice that at most. Single mode gains about a point of
// wins from twice the search teams have, which win four in five at theirs.
const int JUGADAS_EXPERTO[2] = {192, 96};

// What a decision's playouts spent: the playouts, the counts played in them, the standard
// computer's choices among them and the boards valued (each token the player tried for its own
// moves, and where each playout ended). Its work, in units of about 1.5 microseconds of one core
// of the machine the benchmark's figures come from (2 in single mode, where the learnt table
// values the boards too), is what the decision's budget bounds.
struct GastoExperto {
    long jugadas = 0, cuentas = 0, elecciones = 0, valoraciones = 0;
    long cortadas = 0;  // decisions whose race the budget ended
    long trabajo() const;
    void suma(const GastoExperto &g);
};

// The most work a decision's playouts do in the game, by mode: the decisions that reach it take
// about 25 ms of one core there in single mode, 9 ms in teams.
const long PRESUPUESTO_EXPERTO[2] = {12000, 6000};

// The token the strong player moves: one of fmov; p is left as it was.
int elige_experto(const Partida &p);
// The same in a match being played: the stream then moves on by what the standard computer's
// choice would have drawn, so that the match's draws stay the same whatever level chose.
int elige_experto_en_partida(Partida &p);
// The same by at most as many playouts of the next twelve turns for each move as given, each
// valued as the chance to win by the evaluation, the moves plainly behind dropping out on the
// way; with none, by the evaluation of the board the move leaves.
// What the decision spent is added to gasto, where given; its work stops at presupuesto, by
// default the game's for the match's mode.
int elige_experto_simulando(const Partida &p, const double peso[NUM_PESOS], int jugadas,
                            GastoExperto *gasto = nullptr, long presupuesto = -1);
// The evaluation of a match for the side of colour yo: the higher, the better for it.
double valora_experto(const Partida &p, int yo, const double peso[NUM_PESOS]);

// The hand-made logits of every colour's chance to win a single-mode board where a playout ends:
// a colour's chance grows as e to its logit.
void logits_experto(const Partida &p, int yo, const double peso[NUM_PESOS], double z[4]);

extern const double pesos_experto[NUM_PESOS]; // the tuned table

#endif
