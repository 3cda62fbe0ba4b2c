// prueba_azar.cpp: the game's own random stream against the C library's random(), which it
// must repeat number for number from the same seed.
#include <stdlib.h>
#include <gtest/gtest.h>
#include "azar.h"

TEST(Azar, RepiteElGeneradorDeLaBiblioteca)
{
    // 0 seeds as 1 does; seeds past 2^31 are negative as the generator's first word
    for (unsigned semilla : {0u, 1u, 2u, 12345u, 1000000000u, 2147483647u, 2147483648u, 3000000000u,
                             0xffffffffu}) {
        Azar a;
        siembra(a, semilla);
        srandom(semilla);
        for (int i = 0; i < 20000; i++)
            ASSERT_EQ(saca(a), random()) << "seed " << semilla << ", draw " << i;
    }
}

TEST(Azar, SacaHastaEsElRestoDeLaSiguiente)
{
    Azar a, b;
    siembra(a, 77);
    siembra(b, 77);
    for (int n : {1, 2, 4, 5, 6, 96, 664})
        EXPECT_EQ(saca_hasta(a, n), saca(b) % n) << "n " << n;
}
