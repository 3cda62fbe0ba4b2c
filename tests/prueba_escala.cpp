// prueba_escala.cpp: the factor of the enlarged picture and where a point of the screen falls in it.
#include "comun.h"

TEST(Escala, FactorDeLaVentanaYDeLaPantallaCompleta)
{
    struct Caso {
        int ancho, alto, pedido;
        int ventana, completa;
    } casos[] = {
        {640, 480, 0, 1, 1},     {800, 600, 0, 1, 1},      {1024, 768, 0, 1, 1},
        {1280, 1024, 0, 1, 2},   {1920, 1080, 0, 2, 2},    {1920, 1200, 0, 2, 2},
        {2560, 1440, 0, 2, 3},   {3840, 2160, 0, 4, 4},    {7680, 4320, 0, 8, 8},
        {1920, 1080, 1, 1, 2},   {1920, 1080, 3, 2, 2},    {1920, 1080, 8, 2, 2},
        {3840, 2160, 3, 3, 4},   {800, 600, 2, 1, 1},      {1423, 1067, 0, 2, 2},
        {1422, 1067, 0, 1, 2},   {1423, 1066, 0, 1, 2},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(factor_ventana(c.ancho, c.alto, c.pedido), c.ventana)
            << c.ancho << "x" << c.alto << " -z" << c.pedido;
        EXPECT_EQ(factor_completa(c.ancho, c.alto), c.completa) << c.ancho << "x" << c.alto;
    }
}

TEST(Escala, ElPuntoDeLaPantallaEnLaImagen)
{
    struct Caso {
        int ancho, alto, k;
        int rx, ry;
        int x, y;
    } casos[] = {
        {640, 480, 1, 0, 0, 0, 0},          {640, 480, 1, 639, 479, 639, 479},
        {1280, 960, 2, 0, 0, 0, 0},         {1280, 960, 2, 1, 1, 0, 0},
        {1280, 960, 2, 545, 735, 272, 367}, {1280, 960, 2, 1279, 959, 639, 479},
        {1920, 1440, 3, 818, 1103, 272, 367}, {1920, 1440, 3, 2, 3, 0, 1},
        {1920, 1080, 2, 320, 60, 0, 0},     {1920, 1080, 2, 319, 59, 0, 0},
        {1920, 1080, 2, 0, 0, 0, 0},        {1920, 1080, 2, 1919, 1079, 639, 479},
        {1920, 1080, 2, 1599, 1019, 639, 479}, {1920, 1080, 2, 864, 794, 272, 367},
        {1024, 768, 1, 192 + 100, 144 + 50, 100, 50},
    };
    for (const Caso &c : casos) {
        Vista v = vista_de(c.ancho, c.alto, c.k);
        int x = -1, y = -1;
        a_logica(&v, c.rx, c.ry, &x, &y);
        EXPECT_EQ(x, c.x) << c.ancho << "x" << c.alto << " at " << c.rx << "," << c.ry;
        EXPECT_EQ(y, c.y) << c.ancho << "x" << c.alto << " at " << c.rx << "," << c.ry;
    }
    Vista centrada = vista_de(1920, 1080, 2);
    EXPECT_EQ(centrada.x, 320);
    EXPECT_EQ(centrada.y, 60);
}
