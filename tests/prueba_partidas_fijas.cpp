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
const int TROZOS = 40;     // the seeds are played in this many tests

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

// The rule state after the match, the tokens' places on the board, and the generator's next draw.
unsigned resume_final(void)
{
    Fnv f;
    for (int j = 0; j < 4; j++) {
        for (int k = 0; k < 4; k++) {
            f(ply[j].pos[k]);
            f(ply[j].x[k]);
            f(ply[j].y[k]);
        }
        f(ply[j].en_casa);
        f(ply[j].en_meta);
    }
    for (int s = 0; s < 96; s++)
        f(casilla[s].fichas);
    for (int i = 0; i < 8; i++) {
        f(barrera[i]);
        f(barrerc[i]);
    }
    for (int v : {turno, tturno, tirada, seis, ultima, comp, (int)modo, yata})
        f(v);
    f((int)random());
    return f.h;
}

long cuenta_tiradas(void)
{
    long n = 0;
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto == OB_SON_DADO && s.volumen == 255)
            n++;
    return n;
}

Final juega_semilla(unsigned semilla)
{
    prueba_reinicia();
    prueba_hora = semilla;
    modo = semilla % 2 == 0;
    for (int j = 0; j < 4; j++)
        ply[j].ordenador = 1;
    prueba_gancho = [sondeos = 0L]() mutable { // clicks through the victory screen
        if (prueba_sondeos != sondeos) {
            sondeos = prueba_sondeos;
            mouse_b ^= 1;
        }
    };
    juego();
    Final r = {semilla, modo, resume_final(), cuenta_tiradas(), prueba_acciones};
    return r;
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

class PartidasFijas : public Juego, public ::testing::WithParamInterface<int> {};

TEST_P(PartidasFijas, IgualesAlRegistro)
{
    std::vector<Final> registro = lee_registro();
    ASSERT_EQ(registro.size(), (size_t)SEMILLAS) << TARVICO_PARTIDAS;
    const char *graba = getenv("TARVICO_GRABA_PARTIDAS");
    FILE *salida = graba ? fopen(graba, "a") : nullptr;
    for (int i = GetParam(); i < SEMILLAS; i += TROZOS) {
        Final r = juega_semilla(i + 1);
        if (salida)
            fprintf(salida, "%u %d %08x %ld %ld\n", r.semilla, r.modo, r.resumen, r.tiradas, r.acciones);
        const Final &e = registro[i];
        ASSERT_EQ(r.semilla, e.semilla);
        EXPECT_EQ(r.modo, e.modo) << "seed " << r.semilla;
        EXPECT_EQ(r.tiradas, e.tiradas) << "seed " << r.semilla;
        EXPECT_EQ(r.acciones, e.acciones) << "seed " << r.semilla;
        EXPECT_EQ(r.resumen, e.resumen) << "seed " << r.semilla;
    }
    if (salida)
        fclose(salida);
}

INSTANTIATE_TEST_SUITE_P(Trozos, PartidasFijas, ::testing::Range(0, TROZOS));

} // namespace
