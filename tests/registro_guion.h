// registro_guion.h: whole matches with their persons played by a script, recorded as they are
// played, for the record's tests and benchmark.
#ifndef REGISTRO_GUION_H
#define REGISTRO_GUION_H

#include <random>
#include <string>
#include "registro.h"

// Persons played by a script: they always throw and pick a token drawn from the script's own stream.
struct Guion : Fuente {
    std::mt19937 azar;
    int tira(Partida &) override { return DECIDE_TIRA; }
    int elige(Partida &p, int *ficha) override
    {
        *ficha = p.fmov[azar() % p.nmov];
        return DECIDE_ELIGE;
    }
};

// Who plays each colour in the match of a seed: a person or the computer, partners alike in
// teams, at least one person.
inline void clases_de(unsigned semilla, int modo, int clase[4])
{
    std::mt19937 azar(semilla * 7919u);
    for (int j = 0; j < 4; j++)
        clase[j] = modo && j >= 2 ? clase[j - 2] : (int)(azar() % 2);
    clase[semilla % (modo ? 2 : 4)] = CLASE_HUMANO;
    if (modo)
        clase[semilla % 2 + 2] = CLASE_HUMANO;
}

// The whole match of a seed, recorded: its text, and the match as it ended in *fin.
inline std::string graba_con_guion(unsigned semilla, int modo, Partida *fin, void (*tras_accion)(const Partida &))
{
    Registro r;
    r.semilla = semilla;
    r.modo = modo;
    clases_de(semilla, modo, r.clase);
    Partida p;
    inicia_registrada(p, r);
    Guion guion;
    guion.azar.seed(semilla);
    std::string texto;
    Graba graba;
    graba.dentro = &guion;
    graba.guarda = [&](const std::string &t) { texto = t; };
    Mesa m;
    for (int j = 0; j < 4; j++)
        m.fuente[j] = &graba;
    m.oyente[0] = &graba;
    m.tras_accion = tras_accion;
    graba.empieza(p, 1, semilla, r.clase);
    juega_partida(p, m);
    graba.termina(p, p.ganador ? FIN_GANA : FIN_ABANDONADA);
    if (fin)
        *fin = p;
    return texto;
}

#endif
