// bucle.h: the match loop: it asks the colour on turn for its decisions, applies them to the
// match and hands what happened on to whoever listens (the board, the log, the network).
#ifndef BUCLE_H
#define BUCLE_H

#include "reglas.h"

// What a colour's source answers.
enum Decision {
    DECIDE_TIRA,            // throw the die
    DECIDE_ELIGE,           // move the token given
    DECIDE_SALE,            // quit the match
};

// Who decides for a colour: a person at this machine, another machine, a script.
struct Fuente {
    virtual ~Fuente() {}
    // The die's face is already drawn into tirada; DECIDE_TIRA or DECIDE_SALE.
    virtual int tira(Partida &p) = 0;
    // One of fmov into *ficha (the first of them when nothing is chosen), and DECIDE_ELIGE; or
    // DECIDE_SALE, and the match ends once *ficha has moved.
    virtual int elige(Partida &p, int *ficha) = 0;
};

// Who hears what the match does.
struct Oyente {
    virtual ~Oyente() {}
    virtual void turno(const Partida &p) {}                // a turn starts
    virtual void tirada(const Partida &p, int vueltas, int del_ordenador) {} // the die thrown
    virtual void cuenta(const Partida &p, const Sucesos &s) {} // a count played, what it did
    virtual void fin_turno(const Partida &p) {}            // the turn has passed on
};

// Where the chances that the rules use come from in a match across machines: the machine that
// deals tells each one to the others, which take it from there. Without one, the match's own
// stream decides them all, as on a machine that plays alone.
struct Reparto {
    virtual ~Reparto() {}
    // The colour on turn has thrown: the face in tirada, drawn from the match's stream, is told
    // to the other machines, or replaced by the face dealt; the match may end meanwhile.
    virtual void cara(Partida &p) = 0;
    // The computer's token for the colour on turn, one of fmov: chosen here and told, or the
    // one dealt.
    virtual int elige(Partida &p) = 0;
};

// What a match is played with.
struct Mesa {
    Fuente *fuente[4] = {};         // each colour's decisions while the computer does not play it
    Oyente *oyente[4] = {};         // listeners, in the order they hear each event
    int (*corta)(void) = nullptr;   // asked between turns: 1 ends the match
    void (*tras_accion)(const Partida &p) = nullptr; // after every count, before it is heard
    Reparto *reparto = nullptr;     // who deals the chances, when another machine may
};

// The token the computer moves for the colour on turn, at the colour's level.
int elige_maquina(Partida &p);
// Plays one turn of the colour on turn: its throws and counts, then the turn passes on.
void juega_turno(Partida &p, Mesa &m);
// Plays the match until it is won, a person quits or corta ends it.
void juega_partida(Partida &p, Mesa &m);

#endif
