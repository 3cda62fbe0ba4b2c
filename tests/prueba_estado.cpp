// prueba_estado.cpp: the board geometry, where tokens stand, and the reset before a match.
#include <set>
#include "comun.h"

TEST_F(Juego, LosOrigenesDeLas96Casillas)
{
    // rows of eight origins, squares 0 to 95
    const int tabla[96][2] = {
        {264, 456}, {264, 432}, {264, 408}, {264, 384}, {264, 360}, {264, 336}, {264, 312}, {264, 288},
        {288, 264}, {312, 264}, {336, 264}, {360, 264}, {384, 264}, {408, 264}, {432, 264}, {456, 264},
        {456, 216}, {456, 168}, {432, 168}, {408, 168}, {384, 168}, {360, 168}, {336, 168}, {312, 168},
        {288, 168}, {264, 168}, {264, 144}, {264, 120}, {264, 96},  {264, 72},  {264, 48},  {264, 24},
        {264, 0},   {216, 0},   {168, 0},   {168, 24},  {168, 48},  {168, 72},  {168, 96},  {168, 120},
        {168, 144}, {168, 168}, {168, 168}, {144, 168}, {120, 168}, {96, 168},  {72, 168},  {48, 168},
        {24, 168},  {0, 168},   {0, 216},   {0, 264},   {24, 264},  {48, 264},  {72, 264},  {96, 264},
        {120, 264}, {144, 264}, {168, 264}, {168, 288}, {168, 312}, {168, 336}, {168, 360}, {168, 384},
        {168, 408}, {168, 432}, {168, 456}, {216, 456}, {216, 432}, {216, 408}, {216, 384}, {216, 360},
        {216, 336}, {216, 312}, {216, 288}, {432, 216}, {408, 216}, {384, 216}, {360, 216}, {336, 216},
        {312, 216}, {288, 216}, {216, 24},  {216, 48},  {216, 72},  {216, 96},  {216, 120}, {216, 144},
        {216, 168}, {24, 216},  {48, 216},  {72, 216},  {96, 216},  {120, 216}, {144, 216}, {168, 216},
    };
    for (int s = 0; s < 96; s++) {
        EXPECT_EQ(casilla[s].x, tabla[s][0]) << "square " << s;
        EXPECT_EQ(casilla[s].y, tabla[s][1]) << "square " << s;
    }
}

struct Sitio {
    int casilla, fichas; // the square and its count when the token is placed
    int x, y;            // where the token is drawn
};

TEST_F(Juego, ElSitioDeUnaFichaSegunSuCasillaYCuenta)
{
    const Sitio casos[] = {
        {41, 1, 180, 168}, {42, 1, 168, 180}, {41, 2, 192, 168}, {42, 2, 168, 192},
        {7, 1, 276, 288},  {8, 1, 288, 276},  {25, 1, 276, 168}, {58, 1, 168, 276},
        {7, 2, 282, 294},  {8, 2, 294, 282},  {25, 2, 282, 162}, {58, 2, 162, 282},
        {24, 1, 288, 180}, {24, 2, 288, 192}, {59, 1, 180, 288}, {59, 2, 192, 288},
        {16, 1, 456, 228}, {50, 1, 0, 228},   {33, 1, 228, 0},   {67, 1, 228, 456},
        {70, 1, 228, 384}, {70, 2, 240, 384}, {84, 2, 240, 72},  {77, 1, 384, 228},
        {77, 2, 384, 240}, {93, 1, 120, 228}, {0, 1, 276, 456},  {49, 2, 0, 192},
    };
    for (const Sitio &c : casos) {
        vacia();
        ply[1].pos[2] = c.casilla;
        casilla[c.casilla].fichas = c.fichas;
        ply[1].x[2] = -100;
        ply[1].y[2] = -200;
        posicion_ficha(1, 2);
        EXPECT_EQ(ply[1].x[2], c.x) << "square " << c.casilla << " count " << c.fichas;
        EXPECT_EQ(ply[1].y[2], c.y) << "square " << c.casilla << " count " << c.fichas;
        EXPECT_EQ(ply[1].ox[2], -100);
        EXPECT_EQ(ply[1].oy[2], -200);
    }
}

TEST_F(Juego, UnaCuentaDeCeroOTresNoMueveLaFicha)
{
    for (int f : {0, 3}) {
        ply[2].pos[1] = 30;
        casilla[30].fichas = f;
        ply[2].x[1] = 11;
        ply[2].y[1] = 22;
        ply[2].ox[1] = ply[2].oy[1] = 0;
        posicion_ficha(2, 1);
        EXPECT_EQ(ply[2].x[1], 11);
        EXPECT_EQ(ply[2].y[1], 22);
        EXPECT_EQ(ply[2].ox[1], 11);
        EXPECT_EQ(ply[2].oy[1], 22);
    }
}

TEST_F(Juego, EnCasaYEnLaMetaSeEsparcenDentroDeSuZona)
{
    // x from, x to, y from, y to: home areas then goal areas of colours 0..3
    const int casa[4][4] = {{24, 119, 336, 431}, {336, 431, 336, 431}, {336, 431, 24, 119}, {24, 119, 24, 119}};
    const int meta[4][4] = {{192, 203, 216, 239}, {216, 239, 252, 263}, {252, 263, 216, 239}, {216, 239, 192, 203}};
    for (int j = 0; j < 4; j++)
        for (int donde : {EN_CASA, EN_META}) {
            const int *r = donde == EN_CASA ? casa[j] : meta[j];
            std::set<int> xs, ys;
            for (int n = 0; n < 3000; n++) {
                ply[j].pos[3] = donde;
                posicion_ficha(j, 3);
                xs.insert(ply[j].x[3]);
                ys.insert(ply[j].y[3]);
            }
            EXPECT_EQ(*xs.begin(), r[0]) << "colour " << j;
            EXPECT_EQ(*xs.rbegin(), r[1]) << "colour " << j;
            EXPECT_EQ(*ys.begin(), r[2]) << "colour " << j;
            EXPECT_EQ(*ys.rbegin(), r[3]) << "colour " << j;
        }
}

TEST_F(Juego, LaDispersionTomaPrimeroLaXLuegoLaY)
{
    srandom(77);
    long r1 = random(), r2 = random();
    srandom(77);
    ply[0].pos[1] = EN_CASA;
    posicion_ficha(0, 1);
    EXPECT_EQ(ply[0].x[1], 0 + 24 + r1 % 96);
    EXPECT_EQ(ply[0].y[1], 312 + 24 + r2 % 96);
}

TEST_F(Juego, DosColocacionesSinPlaneoGuardanLaPrimera)
{
    vacia();
    ply[3].pos[0] = 12;
    casilla[12].fichas = 1;
    ply[3].x[0] = ply[3].ox[0] = 5;
    ply[3].y[0] = ply[3].oy[0] = 6;
    posicion_ficha(3, 0);
    int x1 = ply[3].x[0], y1 = ply[3].y[0];
    ply[3].pos[0] = 13;
    casilla[12].fichas = 0;
    casilla[13].fichas = 1;
    posicion_ficha(3, 0);
    EXPECT_EQ(ply[3].ox[0], x1);
    EXPECT_EQ(ply[3].oy[0], y1);
}

TEST_F(Juego, UnaPartidaEmpiezaConUnaFichaEnCadaSalida)
{
    ply[1].ordenador = 1;
    modo = 1;
    inicia_globales();
    const int salidas[4] = {55, 4, 21, 38};
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(ply[j].pos[0], salidas[j]);
        for (int k = 1; k < 4; k++)
            EXPECT_EQ(ply[j].pos[k], EN_CASA);
        EXPECT_EQ(ply[j].en_casa, 3);
        EXPECT_EQ(ply[j].en_meta, 0);
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(ply[j].ox[k], ply[j].x[k]);
            EXPECT_EQ(ply[j].oy[k], ply[j].y[k]);
        }
    }
    for (int s = 0; s < 96; s++)
        EXPECT_EQ(casilla[s].fichas, (s == 4 || s == 21 || s == 38 || s == 55) ? 1 : 0) << s;
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(barrera[i], -1);
        EXPECT_EQ(barrerc[i], -1);
    }
    EXPECT_EQ(tturno, -1);
    EXPECT_EQ(comp, 0);
    EXPECT_EQ(ply[1].ordenador, 1);
    EXPECT_EQ(modo, 1);
    EXPECT_EQ(tablero, (BITMAP *)gfx[OB_TABLERO].dat);
    EXPECT_ESTADO_SANO();
}

TEST_F(Juego, ElPrimerColorEsLaPrimeraTiradaTrasSembrar)
{
    prueba_hora = 123456;
    inicia_globales();
    srandom(123456);
    EXPECT_EQ(turno, random() % 4);
    int x = ply[2].x[3], y = ply[2].y[3], t = turno;
    inicia_globales(); // the same second: the same first colour and home places
    EXPECT_EQ(turno, t);
    EXPECT_EQ(ply[2].x[3], x);
    EXPECT_EQ(ply[2].y[3], y);
}

TEST_F(Juego, LaComprobacionVeCadaInvarianteRoto)
{
    EXPECT_ESTADO_SANO();
    casilla[4].fichas = 2;
    EXPECT_NE(comprueba_estado(), nullptr);
    inicia_globales();
    ply[2].en_casa = 2;
    EXPECT_NE(comprueba_estado(), nullptr);
    inicia_globales();
    ply[0].pos[1] = EN_META;
    EXPECT_NE(comprueba_estado(), nullptr); // en_meta and en_casa no longer match
    inicia_globales();
    for (int k = 1; k < 4; k++) {
        ply[0].pos[k] = 30;
        ply[0].en_casa--;
    }
    casilla[30].fichas = 3;
    EXPECT_NE(comprueba_estado(), nullptr);
    inicia_globales();
    ply[3].pos[2] = 96;
    EXPECT_NE(comprueba_estado(), nullptr);
}

TEST_F(Juego, LosRegistrosDeColorYDado)
{
    const int fichas[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};
    const int esquinas[4][4] = {{0, 312, 192, 216}, {312, 312, 216, 252}, {312, 0, 252, 216}, {0, 0, 216, 192}};
    const int casillas[4][3] = {{55, 50, 89}, {4, 67, 68}, {21, 16, 75}, {38, 33, 82}};
    ply[0].ordenador = 1;
    inicia_fichas();
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(ply[j].ficha, (BITMAP *)gfx[fichas[j]].dat);
        EXPECT_EQ(ply[j].casa_x, esquinas[j][0]);
        EXPECT_EQ(ply[j].casa_y, esquinas[j][1]);
        EXPECT_EQ(ply[j].meta_x, esquinas[j][2]);
        EXPECT_EQ(ply[j].meta_y, esquinas[j][3]);
        EXPECT_EQ(ply[j].salida, casillas[j][0]);
        EXPECT_EQ(ply[j].entrada, casillas[j][1]);
        EXPECT_EQ(ply[j].pasillo, casillas[j][2]);
        EXPECT_EQ(ply[j].ordenador, 0);
        EXPECT_EQ(dado[j].fondo, (BITMAP *)gfx[OB_PANEL + j].dat);
        EXPECT_EQ(dado[j].punto, (BITMAP *)gfx[OB_PUNTO + j].dat);
        EXPECT_EQ(dado[j].cursor, (BITMAP *)gfx[OB_PUNTERO + j].dat);
    }
    EXPECT_EQ(Vict, (BITMAP *)gfx[OB_VICTORIA].dat);
}
