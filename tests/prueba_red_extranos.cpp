// prueba_red_extranos.cpp: what keeps strangers out of a hosted match: the keyed digest, the
// challenge and its answer on the wire, and the count of wrong codes per address and overall.
#include <string.h>
#include <vector>
#include <gtest/gtest.h>
#include "red_limite.h"
#include "red_mensaje.h"
#include "resumen_clave.h"

// The published vectors: the key 00 01 .. 0f, the message 00 01 .. of each length.
TEST(ResumenClave, VectoresPublicados)
{
    const struct {
        size_t largo;
        uint64_t resumen;
    } casos[] = {
        {0, 0x726fdb47dd0e0e31ULL},  {1, 0x74f839c593dc67fdULL},  {2, 0x0d6c8009d9a94f5aULL},
        {3, 0x85676696d7fb7e2dULL},  {4, 0xcf2794e0277187b7ULL},  {5, 0x18765564cd99a68dULL},
        {6, 0xcbc9466e58fee3ceULL},  {7, 0xab0200f58b01d137ULL},  {8, 0x93f5f5799a932462ULL},
        {9, 0x9e0082df0ba9e4b0ULL},  {15, 0xa129ca6149be45e5ULL}, {16, 0x3f2acc7f57c29bdbULL},
        {63, 0x958a324ceb064572ULL},
    };
    unsigned char m[64];
    for (int i = 0; i < 64; i++)
        m[i] = (unsigned char)i;
    for (const auto &c : casos)
        EXPECT_EQ(resumen_clave(0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL, m, c.largo), c.resumen)
            << "length " << c.largo;
}

// The answer proves the code over one challenge: another code, or another challenge, gives
// another answer.
TEST(ResumenClave, PruebaDelCodigo)
{
    const uint64_t reto = 0x0123456789abcdefULL;
    const uint64_t buena = red_prueba(482193, reto);
    EXPECT_EQ(red_prueba(482193, reto), buena);
    for (unsigned c : {0u, 1u, 482192u, 482194u, 999999u, 482193u + 65536u})
        EXPECT_NE(red_prueba(c, reto), buena) << c;
    const uint64_t otros[] = {reto ^ 1, reto ^ 1ULL << 63, reto + 1, 0};
    for (uint64_t r : otros)
        EXPECT_NE(red_prueba(482193, r), buena) << r;
}

// The challenge, the answer and the new reason for a refusal travel and come back; the code
// never does.
TEST(RedExtranos, RetoYRespuesta)
{
    RedMensaje casos[3] = {};
    casos[0].tipo = RED_RETO;
    casos[0].reto = 0xfedcba9876543210ULL;
    casos[1].tipo = RED_RESPUESTA;
    casos[1].prueba = 0x8000000000000001ULL;
    casos[2].tipo = RED_RECHAZO;
    casos[2].motivo = RED_ESPERA;
    const size_t largos[3] = {9, 9, 2};
    for (int i = 0; i < 3; i++) {
        unsigned char buf[32];
        int n = red_codifica(&casos[i], buf, sizeof buf);
        ASSERT_EQ(n, (int)largos[i]);
        RedMensaje v;
        ASSERT_EQ(red_descodifica(buf, n, &v), 1);
        EXPECT_EQ(memcmp(&v, &casos[i], sizeof v), 0);
        EXPECT_EQ(red_descodifica(buf, n - 1, &v), 0);
        buf[n] = 0;
        EXPECT_EQ(red_descodifica(buf, n + 1, &v), 0);
    }
    const unsigned char hola[] = {RED_HOLA, 0, RED_VERSION, 0, 0, 0, 0};
    RedMensaje v;
    EXPECT_EQ(red_descodifica(hola, sizeof hola, &v), 1);
}

// One step of a story of attempts: at a time, from an address, a wrong code given, the right
// one, or a look at whether it may try.
struct Tanteo {
    enum Que { MIRA, FALLA, ACIERTA } que;
    uint32_t dir, ms;
    int admitido = 0;  // MIRA: what the limit answers
};

static void cuenta(const std::vector<Tanteo> &pasos, const char *historia, unsigned total)
{
    Intentos t;
    intentos_vacia(&t);
    for (size_t i = 0; i < pasos.size(); i++) {
        const Tanteo &p = pasos[i];
        if (p.que == Tanteo::FALLA)
            intento_fallido(&t, p.dir, p.ms);
        else if (p.que == Tanteo::ACIERTA)
            intento_acertado(&t, p.dir);
        else
            EXPECT_EQ(intento_admitido(&t, p.dir, p.ms), p.admitido) << historia << ", step " << i;
    }
    EXPECT_EQ(t.total, total) << historia;
}

TEST(RedExtranos, LimiteDeCodigos)
{
    const Tanteo::Que M = Tanteo::MIRA, F = Tanteo::FALLA, A = Tanteo::ACIERTA;
    cuenta({{M, 1, 0, 1}, {F, 1, 0}, {F, 1, 10}, {M, 1, 20, 1}, {F, 1, 20}, {M, 1, 30, 0}, {M, 2, 30, 1},
            {M, 1, 60019, 0}, {M, 1, 60021, 1}},
           "three wrong codes, then that address waits a minute from the last", 3);
    cuenta({{F, 1, 0}, {F, 1, 1000}, {M, 1, 61001, 1}, {F, 1, 61001}, {F, 1, 61002}, {M, 1, 61003, 1}},
           "wrong codes a minute apart are forgotten", 4);
    cuenta({{F, 1, 0}, {F, 1, 1}, {A, 1, 2}, {F, 1, 3}, {M, 1, 4, 1}}, "the right code forgives the address", 3);
    cuenta({{F, 0xfffffff0u, 0xfffffff0u}, {F, 0xfffffff0u, 0xfffffff8u}, {F, 0xfffffff0u, 4},
            {M, 0xfffffff0u, 5, 0}, {M, 0xfffffff0u, 60005, 1}},
           "the clock wraps", 3);
    std::vector<Tanteo> muchas;
    for (uint32_t d = 0; d < (uint32_t)LIMITE_EN_TODAS; d++)
        muchas.push_back({F, 100 + d, d * 10});
    muchas.push_back({M, 9999, 500, 0});
    muchas.push_back({M, 100, 59999, 0});
    muchas.push_back({M, 9999, 60001, 1});
    cuenta(muchas, "thirty wrong codes from thirty addresses in a minute: no address is taken until it is over",
           LIMITE_EN_TODAS);
    std::vector<Tanteo> llena;
    for (uint32_t d = 0; d < (uint32_t)LIMITE_DIRECCIONES + 10; d++) {
        llena.push_back({F, 1000 + d, d * 100});
        llena.push_back({F, 1000 + d, d * 100 + 1});
    }
    llena.push_back({F, 1000 + LIMITE_DIRECCIONES + 9, 7402});
    llena.push_back({M, 1000 + LIMITE_DIRECCIONES + 9, 60100, 0});
    llena.push_back({M, 5, 60100, 1});
    cuenta(llena, "more addresses than the table holds: the newest still counted",
           2 * (LIMITE_DIRECCIONES + 10) + 1);
}
