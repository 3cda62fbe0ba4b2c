// prueba_partidas_fijas.cpp: whole computer matches from fixed seeds, against a record of their
// throws, actions and final state kept in tests/datos/partidas.txt.
#include <stdio.h>
#include <stdlib.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "comun.h"

namespace {

const int SEMILLAS = 2000; // seeds 1 to 2000, the odd ones every colour for itself

// What one match left: its seed and mode, a digest of the final state, its throws and actions.
struct Final {
    unsigned semilla;
    int modo;
    unsigned resumen;
    long tiradas, acciones;
};

struct Fnv {
    unsigned h = 2166136261u;
    void operator()(int v)
    {
        for (int i = 0; i < 4; i++) {
            h ^= (unsigned)v >> (8 * i) & 0xff;
            h *= 16777619u;
        }
    }
};

// The rule state after the match, the tokens' places on the board, and the stream's next draw.
unsigned resume_final(Partida &p)
{
    Fnv f;
    for (int j = 0; j < 4; j++) {
        for (int k = 0; k < 4; k++) {
            f(p.color[j].pos[k]);
            f(p.color[j].x[k]);
            f(p.color[j].y[k]);
        }
        f(p.color[j].en_casa);
        f(p.color[j].en_meta);
    }
    for (int s = 0; s < NUM_CASILLAS; s++)
        f(p.fichas[s]);
    for (int i = 0; i < 8; i++) {
        f(p.barrera[i]);
        f(p.barrerc[i]);
    }
    for (int v : {p.turno, p.tturno, p.tirada, p.seis, p.ultima, p.companero, p.modo, (int)(p.fin != SIGUE)})
        f(v);
    f((int)saca(p.azar));
    return f.h;
}

// Counts the throws and the counts played.
struct Cuenta : Oyente {
    long tiradas = 0, acciones = 0;
    void tirada(const Partida &, int, int) override { tiradas++; }
    void cuenta(const Partida &, const Sucesos &) override { acciones++; }
};

// The match of a seed on the rules alone: the loop with nobody but a counter listening.
Final juega_reglas(unsigned semilla)
{
    Partida p;
    inicia_partida(p, semilla, semilla % 2 == 0);
    for (int j = 0; j < 4; j++)
        p.color[j].ordenador = 1;
    Cuenta c;
    Mesa m;
    m.oyente[0] = &c;
    m.tras_accion = [](const Partida &q) { ASSERT_EQ(comprueba_estado(q), nullptr); };
    juega_partida(p, m);
    return {semilla, p.modo, resume_final(p), c.tiradas, c.acciones};
}

long cuenta_tiradas(void)
{
    long n = 0;
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto == OB_SON_DADO && s.volumen == 255)
            n++;
    return n;
}

// The match of a seed as the program plays it: the board drawn, the sounds played, the
// victory screen clicked through.
Final juega_en_pantalla(unsigned semilla)
{
    prueba_reinicia();
    prueba_hora = semilla;
    eleccion.modo = semilla % 2 == 0;
    for (int j = 0; j < 4; j++)
        eleccion.ordenador[j] = 1;
    prueba_gancho = clic_en_sondeos();
    Partida p;
    juego(p);
    return {semilla, p.modo, resume_final(p), cuenta_tiradas(), prueba_acciones};
}

void compara(const Final &r, const Final &e)
{
    ASSERT_EQ(r.semilla, e.semilla);
    EXPECT_EQ(r.modo, e.modo) << "seed " << r.semilla;
    EXPECT_EQ(r.tiradas, e.tiradas) << "seed " << r.semilla;
    EXPECT_EQ(r.acciones, e.acciones) << "seed " << r.semilla;
    EXPECT_EQ(r.resumen, e.resumen) << "seed " << r.semilla;
}

std::vector<Final> lee_registro(void)
{
    std::vector<Final> v;
    std::ifstream f(TARVICO_PARTIDAS);
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#')
            continue;
        std::istringstream l(linea);
        Final r;
        l >> r.semilla >> r.modo >> std::hex >> r.resumen >> std::dec >> r.tiradas >> r.acciones;
        v.push_back(r);
    }
    return v;
}

class PartidasFijas : public Juego {};

// Every seed of the record on the rules alone.
TEST_F(PartidasFijas, ReglasIgualesAlRegistro)
{
    std::vector<Final> registro = lee_registro();
    ASSERT_EQ(registro.size(), (size_t)SEMILLAS) << TARVICO_PARTIDAS;
    for (int i = 0; i < SEMILLAS; i++)
        compara(juega_reglas(i + 1), registro[i]);
}

// One seed in every fifty as the program plays it on the screen: the drawing, the sounds and
// the waits take nothing from the stream and change nothing of the match.
TEST_F(PartidasFijas, PantallaIgualAlRegistro)
{
    std::vector<Final> registro = lee_registro();
    ASSERT_EQ(registro.size(), (size_t)SEMILLAS) << TARVICO_PARTIDAS;
    for (int i = 0; i < SEMILLAS; i += 50)
        compara(juega_en_pantalla(i + 1), registro[i]);
}

} // namespace
