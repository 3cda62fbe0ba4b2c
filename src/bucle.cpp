// bucle.cpp: the match loop: throws, choices and counts, turn after turn.
#include "bucle.h"
#include "ordenador.h"
#include "experto.h"

template <class F> static void avisa(Mesa &m, F f)
{
    for (Oyente *o : m.oyente)
        if (o)
            f(o);
}

// The throw of the colour on turn: the face, the decision, then the die's turns.
static void tira(Partida &p, Mesa &m)
{
    int del_ordenador = p.color[p.turno].ordenador;
    tira_dado(p);
    if (!del_ordenador && m.fuente[p.turno]->tira(p) == DECIDE_SALE)
        p.fin = ACABA;
    // the computer's die always turns; a person's only while the match goes on
    if (!del_ordenador && p.fin != SIGUE)
        return;
    if (m.reparto) {
        m.reparto->cara(p);
        if (p.fin != SIGUE)
            return;
    }
    int vueltas = vueltas_dado(p);
    avisa(m, [&](Oyente *o) { o->tirada(p, vueltas, del_ordenador); });
}

int elige_maquina(Partida &p)
{
    return p.color[p.turno].ordenador == EXPERTO ? elige_experto_en_partida(p) : elige_ordenador(p);
}

// The token that moves: the only one, the computer's or the strong player's choice (dealt by
// another machine when one deals), or the source's.
static int elige(Partida &p, Mesa &m)
{
    if (p.nmov <= 1)
        return p.fmov[0];
    if (p.color[p.turno].ordenador)
        return m.reparto ? m.reparto->elige(p) : elige_maquina(p);
    int ficha = p.fmov[0];
    if (m.fuente[p.turno]->elige(p, &ficha) == DECIDE_SALE)
        p.fin = ACABA; // the token given still moves: the first, unless one was chosen
    return ficha;
}

// One throw or one bonus count of the colour on turn, and what follows from it.
static void juega_cuenta(Partida &p, Mesa &m)
{
    if (pide_tirada(p))
        tira(p, m);
    evalua_numero(p);
    Sucesos s;
    int jugada = p.fin == SIGUE;
    if (jugada)
        juega_caso(p, p.caso == CASO_LISTA ? elige(p, m) : -1, s);
    cierra_cuenta(p, jugada, s);
    if (m.tras_accion)
        m.tras_accion(p);
    avisa(m, [&](Oyente *o) { o->cuenta(p, s); });
}

void juega_turno(Partida &p, Mesa &m)
{
    empieza_turno(p);
    avisa(m, [&](Oyente *o) { o->turno(p); });
    while (p.tirada != 0 && p.fin == SIGUE)
        juega_cuenta(p, m);
    pasa_turno(p);
    avisa(m, [&](Oyente *o) { o->fin_turno(p); });
}

void juega_partida(Partida &p, Mesa &m)
{
    while (!(m.corta && m.corta()) && p.fin == SIGUE)
        juega_turno(p, m);
}
