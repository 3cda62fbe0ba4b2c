// prueba_estado.cpp: the board geometry, where tokens stand, and the reset before a match.
#include <set>
#include "comun.h"

// Pins the board's fixed numbers, the placing of tokens and the start of a match to exact values.
// The placing tests write a token's square and that square's count into p, call posicion_ficha and
// read the result from color[].x and color[].y; dibujada_x and dibujada_y hold where the token is
// drawn and must stay as they were. The start tests run juego itself through al_empezar, which
// copies the match at the first wait and then ends it with keys. The last tests start p with
// inicia_partida, then damage it for comprueba_estado or read the tables of colours and dice.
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
    // Squares 41 and 42 share the origin 168, 168, so a token's place can't be worked out from the
    // origin alone: with one token, 41 shifts it right to 180, 168 and 42 shifts it down to 168,
    // 180.
    for (int s = 0; s < 96; s++) {
        EXPECT_EQ(origenes[s].x, tabla[s][0]) << "square " << s;
        EXPECT_EQ(origenes[s].y, tabla[s][1]) << "square " << s;
    }
}

struct Sitio {
    int casilla, fichas; // the square and its count when the token is placed
    int x, y;            // where the token is drawn
};

// The match as juego sets it up from the menu's choices, and where its tokens are drawn, seen
// at the first wait (the board just drawn); Esc then ends it before its first turn.
struct Inicio {
    Partida p;
    // Indexed by colour, then token. Copied beside p because the drawn places live in globals,
    // outside the match.
    int x[4][4], y[4][4];
};

// Plays juego on a match of its own, apart from the fixture's p. juego returns only when the match
// is over, so the hook it runs while waiting is the one chance to see the start and also the way
// to end it.
static Inicio al_empezar(void)
{
    Partida p;
    Inicio visto;
    bool hay = false;
    prueba_gancho = [&]() {
        // Only the first call copies: p goes on changing while juego runs, and a later copy would
        // no longer be the start.
        if (!hay) {
            visto.p = p;
            for (int j = 0; j < 4; j++)
                for (int k = 0; k < 4; k++) {
                    visto.x[j][k] = dibujada_x[j][k];
                    visto.y[j][k] = dibujada_y[j][k];
                }
            hay = true;
            key[KEY_ESC] = 1; // the pause, and A abandons
            key[KEY_A] = 1;
        }
    };
    juego(p);
    // The hook holds references to this function's locals, so it has to go before they do.
    prueba_gancho = nullptr;
    // The keys are global: left down, they would still be held when the next match starts, such as
    // the second al_empezar of one test.
    key[KEY_ESC] = 0;
    key[KEY_A] = 0;
    mira_teclas();
    // If the hook never ran, visto holds no match and the caller's own checks mean nothing.
    EXPECT_TRUE(hay);
    return visto;
}

TEST_F(Juego, ElSitioDeUnaFichaSegunSuCasillaYCuenta)
{
    // On a straight square the first token stands 12 pixels across from the origin and the second
    // 24: square 70, origin 216, 384, gives x 228, then 240. Squares 7, 8, 25 and 58 at the
    // corners put the second one 18 across and 6 along instead: 7, origin 264, 288, gives 282,
    // 294, and 25, origin 264, 168, gives 282, 162.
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
        p.color[1].pos[2] = c.casilla;
        // The count already includes the token being placed, so 1 means it is alone and 2 that it
        // comes second.
        p.fichas[c.casilla] = c.fichas;
        // Places no square has, so a coordinate left unwritten shows up, and so does a drawn place
        // that was wrongly written.
        p.color[1].x[2] = dibujada_x[1][2] = -100;
        p.color[1].y[2] = dibujada_y[1][2] = -200;
        posicion_ficha(p, 1, 2);
        EXPECT_EQ(p.color[1].x[2], c.x) << "square " << c.casilla << " count " << c.fichas;
        EXPECT_EQ(p.color[1].y[2], c.y) << "square " << c.casilla << " count " << c.fichas;
        // still drawn at its old place: its glide is the board's
        EXPECT_EQ(dibujada_x[1][2], -100);
        EXPECT_EQ(dibujada_y[1][2], -200);
    }
}

TEST_F(Juego, UnaCuentaDeCeroOTresNoMueveLaFicha)
{
    // Only counts 1 and 2 have a place. Square 30 starts at 264, 48, so a token still at 11, 22
    // shows that nothing was written.
    for (int f : {0, 3}) {
        p.color[2].pos[1] = 30;
        p.fichas[30] = f;
        p.color[2].x[1] = 11;
        p.color[2].y[1] = 22;
        dibujada_x[2][1] = dibujada_y[2][1] = 0;
        posicion_ficha(p, 2, 1);
        EXPECT_EQ(p.color[2].x[1], 11);
        EXPECT_EQ(p.color[2].y[1], 22);
        // placing a token leaves where it is drawn alone
        EXPECT_EQ(dibujada_x[2][1], 0);
        EXPECT_EQ(dibujada_y[2][1], 0);
    }
}

TEST_F(Juego, EnCasaYEnLaMetaSeEsparcenDentroDeSuZona)
{
    // x from, x to, y from, y to: home areas then goal areas of colours 0..3
    const int casa[4][4] = {{24, 119, 336, 431}, {336, 431, 336, 431}, {336, 431, 24, 119}, {24, 119, 24, 119}};
    // A home area spreads over 96 by 96 places. A goal area is 12 by 24 for colours 0 and 2, and
    // 24 by 12 for 1 and 3.
    const int meta[4][4] = {{192, 203, 216, 239}, {216, 239, 252, 263}, {252, 263, 216, 239}, {216, 239, 192, 203}};
    for (int j = 0; j < 4; j++)
        for (int donde : {EN_CASA, EN_META}) {
            const int *r = donde == EN_CASA ? casa[j] : meta[j];
            std::set<int> xs, ys;
            // Enough draws to meet both ends of a range: the chance that 3000 of them miss one
            // given value out of 96 is about 2 in 10^14.
            for (int n = 0; n < 3000; n++) {
                p.color[j].pos[3] = donde;
                posicion_ficha(p, j, 3);
                xs.insert(p.color[j].x[3]);
                ys.insert(p.color[j].y[3]);
            }
            // The sets are sorted, so their first and last elements are the least and greatest
            // coordinates drawn.
            EXPECT_EQ(*xs.begin(), r[0]) << "colour " << j;
            EXPECT_EQ(*xs.rbegin(), r[1]) << "colour " << j;
            EXPECT_EQ(*ys.begin(), r[2]) << "colour " << j;
            EXPECT_EQ(*ys.rbegin(), r[3]) << "colour " << j;
        }
}

// Swapping the two draws would still pass the range test above, but would change where tokens land
// for a given seed.
TEST_F(Juego, LaDispersionTomaPrimeroLaXLuegoLaY)
{
    Azar a;
    siembra(a, 77);
    long r1 = saca(a), r2 = saca(a);
    siembra(p.azar, 77);
    p.color[0].pos[1] = EN_CASA;
    posicion_ficha(p, 0, 1);
    // Corner, margin of 24, then the draw modulo 96: a draw of 100 leaves 4 and gives x 28. The y
    // does the same from the corner at 312.
    EXPECT_EQ(p.color[0].x[1], 0 + 24 + r1 % 96);
    EXPECT_EQ(p.color[0].y[1], 312 + 24 + r2 % 96);
}

TEST_F(Juego, DosColocacionesSinPlaneoGuardanLaPrimera)
{
    vacia();
    p.color[3].pos[0] = 12;
    p.fichas[12] = 1;
    p.color[3].x[0] = dibujada_x[3][0] = 5;
    p.color[3].y[0] = dibujada_y[3][0] = 6;
    posicion_ficha(p, 3, 0);
    // The token moves on before any glide has run; the counts are moved by hand because
    // posicion_ficha only places.
    p.color[3].pos[0] = 13;
    p.fichas[12] = 0;
    p.fichas[13] = 1;
    posicion_ficha(p, 3, 0);
    // the token is still drawn where it was drawn before both: its glide starts there
    EXPECT_EQ(dibujada_x[3][0], 5);
    EXPECT_EQ(dibujada_y[3][0], 6);
}

TEST_F(Juego, UnaPartidaEmpiezaConUnaFichaEnCadaSalida)
{
    // Set before al_empezar, since juego takes the choices from here when it sets the match up.
    eleccion.ordenador[1] = 1;
    eleccion.modo = 1;
    Inicio ini = al_empezar();
    const Partida &q = ini.p;
    const int salidas[4] = {55, 4, 21, 38};
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(q.color[j].pos[0], salidas[j]);
        for (int k = 1; k < 4; k++)
            EXPECT_EQ(q.color[j].pos[k], EN_CASA);
        EXPECT_EQ(q.color[j].en_casa, 3);
        EXPECT_EQ(q.color[j].en_meta, 0);
        for (int k = 0; k < 4; k++) {
            // Nothing glides at the start: tokens are drawn where they have been placed.
            EXPECT_EQ(ini.x[j][k], q.color[j].x[k]);
            EXPECT_EQ(ini.y[j][k], q.color[j].y[k]);
        }
    }
    for (int s = 0; s < 96; s++)
        EXPECT_EQ(q.fichas[s], (s == 4 || s == 21 || s == 38 || s == 55) ? 1 : 0) << s;
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(q.barrera[i], -1);
        EXPECT_EQ(q.barrerc[i], -1);
    }
    EXPECT_EQ(q.tturno, -1);
    EXPECT_EQ(q.companero, 0);
    EXPECT_EQ(q.color[1].ordenador, 1);
    EXPECT_EQ(q.modo, 1);
    EXPECT_EQ(tablero, (BITMAP *)gfx[OB_TABLERO].dat);
    EXPECT_EQ(comprueba_estado(q), nullptr);
}

TEST_F(Juego, ElPrimerColorEsLaPrimeraTiradaTrasSembrar)
{
    // Fixes the clock the match is seeded from, so a generator seeded here with the same number
    // repeats its first draw.
    prueba_hora = 123456;
    Partida q = al_empezar().p;
    Azar a;
    siembra(a, 123456);
    EXPECT_EQ(q.turno, saca(a) % 4);
    int x = q.color[2].x[3], y = q.color[2].y[3], t = q.turno;
    q = al_empezar().p; // the same second: the same first colour and home places
    EXPECT_EQ(q.turno, t);
    EXPECT_EQ(q.color[2].x[3], x);
    EXPECT_EQ(q.color[2].y[3], y);
}

TEST_F(Juego, LaComprobacionVeCadaInvarianteRoto)
{
    // A fresh match after each damage, so that a complaint can't come from the one before.
    auto nueva = [this]() { inicia_partida(p, (unsigned)reloj(), 0); };
    EXPECT_ESTADO_SANO();
    // Square 4 holds colour 1's single starting token, so a count of 2 disagrees with the
    // positions.
    p.fichas[4] = 2;
    EXPECT_NE(comprueba_estado(p), nullptr);
    nueva();
    p.color[2].en_casa = 2;
    EXPECT_NE(comprueba_estado(p), nullptr);
    nueva();
    p.color[0].pos[1] = EN_META;
    EXPECT_NE(comprueba_estado(p), nullptr); // en_meta and en_casa no longer match
    nueva();
    // en_casa and the count on square 30 are kept in step with the moved tokens, leaving three on
    // one square as the broken rule.
    for (int k = 1; k < 4; k++) {
        p.color[0].pos[k] = 30;
        p.color[0].en_casa--;
    }
    p.fichas[30] = 3;
    EXPECT_NE(comprueba_estado(p), nullptr);
    nueva();
    // One past the last square, 95.
    p.color[3].pos[2] = 96;
    EXPECT_NE(comprueba_estado(p), nullptr);
}

TEST_F(Juego, LosRegistrosDeColorYDado)
{
    const int fichas[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};
    const int esquinas[4][4] = {{0, 312, 192, 216}, {312, 312, 216, 252}, {312, 0, 252, 216}, {0, 0, 216, 192}};
    // Exit, last ring square before the home column, first square of that column: colour 0 starts
    // on 55 and turns from 50 into 89.
    const int casillas[4][3] = {{55, 50, 89}, {4, 67, 68}, {21, 16, 75}, {38, 33, 82}};
    // Set beforehand to show that inicia_partida clears it.
    p.color[0].ordenador = 1;
    inicia_fichas();
    inicia_partida(p, (unsigned)reloj(), 0); // every colour a person's until the menu says
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(imagen_ficha[j], (BITMAP *)gfx[fichas[j]].dat);
        EXPECT_EQ(puestos[j].casa_x, esquinas[j][0]);
        EXPECT_EQ(puestos[j].casa_y, esquinas[j][1]);
        EXPECT_EQ(puestos[j].meta_x, esquinas[j][2]);
        EXPECT_EQ(puestos[j].meta_y, esquinas[j][3]);
        EXPECT_EQ(puestos[j].salida, casillas[j][0]);
        EXPECT_EQ(puestos[j].entrada, casillas[j][1]);
        EXPECT_EQ(puestos[j].pasillo, casillas[j][2]);
        EXPECT_EQ(p.color[j].ordenador, 0);
        // Panels, dots and pointers are found by adding the colour to the first one's index, so
        // the data file must keep each group of four together and in colour order.
        EXPECT_EQ(dado[j].fondo, (BITMAP *)gfx[OB_PANEL + j].dat);
        EXPECT_EQ(dado[j].punto, (BITMAP *)gfx[OB_PUNTO + j].dat);
        EXPECT_EQ(dado[j].cursor, (BITMAP *)gfx[OB_PUNTERO + j].dat);
    }
    EXPECT_EQ(Vict, (BITMAP *)gfx[OB_VICTORIA].dat);
}
