// prueba_jugadores.cpp: a person's choice of token with the mouse, and the computer's scores and choice.
#include <map>
#include <vector>
#include "comun.h"

// A token put on the board for a case: colour, token, square.
struct Puesta {
    int j, k, s;
};

class Jugadores : public Juego {
protected:
    // Empties the board, puts the tokens and makes colour t the one on turn with count n.
    void prepara(int t, int n, const std::vector<Puesta> &fichas, const std::vector<int> &candidatos)
    {
        vacia();
        for (const Puesta &f : fichas)
            pon(f.j, f.k, f.s);
        p.turno = t;
        p.companero = companero_de(t);
        p.tirada = n;
        p.nmov = (int)candidatos.size();
        for (int i = 0; i < 4; i++)
            p.fmov[i] = i < p.nmov ? candidatos[i] : -1;
    }

    // How often each token is chosen over many calls of elige_ordenador.
    std::map<int, int> reparto(int veces)
    {
        std::map<int, int> cuenta;
        siembra(p.azar, 12345);
        for (int i = 0; i < veces; i++)
            cuenta[elige_ordenador(p)]++;
        return cuenta;
    }
};

// ---------------------------------------------------------------- the computer's scores

// The worked case: colour 1 with a 3 in team mode; tokens 0 and 1 capture on 7 out of their barrier.
TEST_F(Jugadores, ElCasoResueltoEnParejas)
{
    p.modo = 1;
    prepara(1, 3,
            {{1, 0, 4}, {1, 1, 4}, {1, 2, 30}, {1, 3, 60}, {0, 0, 27}, {0, 1, 59}, {2, 0, 7}, {3, 0, 63}},
            {0, 1, 2, 3});
    p.barrera[0] = 4;
    p.barrerc[0] = 1;
    ASSERT_EQ(p.companero, 3);
    int valor[4];
    puntua_jugadas(p, valor);
    EXPECT_EQ(valor[0], 3);
    EXPECT_EQ(valor[1], 3);
    EXPECT_EQ(valor[2], 2);
    EXPECT_EQ(valor[3], 2);

    std::map<int, int> cuenta = reparto(4000);
    EXPECT_EQ(cuenta[0] + cuenta[1], 4000) << "only the two captures share the best score";
    EXPECT_GT(cuenta[0], 1800);
    EXPECT_GT(cuenta[1], 1800);
}

struct Puntuacion {
    const char *que;
    int modo, turno, tirada;
    std::vector<Puesta> fichas;
    int barrera; // square of a barrier of the colour on turn, -1 none
    std::vector<int> candidatos;
    std::vector<int> valores;
};

TEST_F(Jugadores, LosTerminosDeLaPuntuacion)
{
    // Every colour not listed has all its tokens at home; three tokens in the goal leave a
    // colour with none at home.
    const Puntuacion casos[] = {
        {"a rival on a safe landing square is no capture", 0, 0, 3, {{0, 0, 8}, {1, 0, 11}}, -1, {0}, {1}},
        {"landing on an own token on a safe square makes a barrier", 0, 0, 3, {{0, 0, 8}, {0, 1, 11}}, -1, {0}, {2}},
        {"team mode: the partner on an open square is a friend", 1, 0, 2,
         {{0, 0, 8}, {0, 1, 26}, {2, 0, 10}, {1, 0, 9}}, -1, {0, 1}, {1, 1}},
        {"single mode: the same token is charged, then captured", 0, 0, 2,
         {{0, 0, 8}, {0, 1, 26}, {2, 0, 10}, {1, 0, 9}}, -1, {0, 1}, {2, 1}},
        {"single mode: the capture lifts the charged score", 0, 0, 2, {{0, 0, 8}, {2, 0, 10}, {1, 0, 9}}, -1,
         {0}, {0}},
        {"team mode: the partner's tokens count as danger", 1, 0, 2, {{0, 0, 8}, {2, 0, 9}}, -1, {0}, {-1}},
        {"a rival with tokens at home: 5 behind is no danger", 0, 0, 2, {{0, 0, 11}, {1, 0, 8}}, -1, {0}, {-1}},
        {"a rival with tokens at home: 6 behind is", 0, 0, 2, {{0, 0, 11}, {1, 0, 7}}, -1, {0}, {-2}},
        {"a rival with tokens at home: 7 behind is not", 0, 0, 2, {{0, 0, 11}, {1, 0, 6}}, -1, {0}, {-1}},
        {"a rival with none at home: 5 behind is danger", 0, 0, 2,
         {{0, 0, 11}, {1, 0, 8}, {1, 1, -2}, {1, 2, -2}, {1, 3, -2}}, -1, {0}, {-2}},
        {"a rival with none at home: 6 behind is not", 0, 0, 2,
         {{0, 0, 11}, {1, 0, 7}, {1, 1, -2}, {1, 2, -2}, {1, 3, -2}}, -1, {0}, {-1}},
        {"a rival with none at home: 7 behind is", 0, 0, 2,
         {{0, 0, 11}, {1, 0, 6}, {1, 1, -2}, {1, 2, -2}, {1, 3, -2}}, -1, {0}, {-2}},
        {"leaving the own exit square", 0, 0, 2, {{0, 0, 55}}, -1, {0}, {-1}},
        {"leaving the own barrier on the own exit square", 0, 0, 2, {{0, 0, 55}, {0, 1, 55}}, 55, {0}, {-2}},
        {"splitting a pair on an open square", 0, 0, 2, {{0, 0, 8}, {0, 1, 8}}, -1, {0}, {-1}},
        {"the square left behind is credited with its danger", 0, 0, 1, {{0, 0, 8}, {1, 0, 2}}, -1, {0}, {1}},
        {"a pair on a rival's exit that can still come out", 0, 1, 4, {{1, 0, 51}, {0, 0, 55}}, -1, {0}, {-1}},
        {"the same pair once that rival has none at home", 0, 1, 4,
         {{1, 0, 51}, {0, 0, 55}, {0, 1, -2}, {0, 2, -2}, {0, 3, -2}}, -1, {0}, {0}},
        {"an own token there: the pair costs, the barrier earns", 0, 1, 4, {{1, 0, 51}, {1, 1, 55}}, -1, {0}, {0}},
        {"leaving a pair on a rival's exit while it can come out", 0, 0, 5, {{0, 0, 4}, {2, 0, 4}}, -1, {0}, {1}},
        {"alone on that exit", 0, 0, 5, {{0, 0, 4}}, -1, {0}, {0}},
        {"an own barrier on that exit takes the point back", 0, 0, 5, {{0, 0, 4}, {0, 1, 4}}, 4, {0}, {0}},
        {"that rival with none at home", 0, 0, 5,
         {{0, 0, 4}, {2, 0, 4}, {1, 1, -2}, {1, 2, -2}, {1, 3, -2}, {1, 0, 30}}, -1, {0}, {0}},
        {"colour 0 into its goal, past the cell table", 0, 0, 1, {{0, 0, 95}}, -1, {0}, {1}},
        {"colour 1 into its goal, charged like colour 2's first cell", 0, 1, 1,
         {{1, 0, 74}, {1, 1, 26}, {2, 1, 16}}, -1, {0, 1}, {0, 0}},
        {"colour 1 into its goal over colour 2's token, lifted like a capture", 0, 1, 1,
         {{1, 0, 74}, {1, 1, 26}, {2, 0, 75}, {2, 1, 16}}, -1, {0, 1}, {1, 0}},
        {"one capture among other moves wins even from the lowest score", 0, 0, 3,
         {{0, 0, 7}, {0, 1, 25}, {1, 0, 10}, {3, 0, 9}, {3, 1, 8}}, -1, {0, 1}, {2, 1}},
        {"a bonus count is scored like any other", 0, 0, 20, {{0, 0, 8}, {0, 1, 60}}, -1, {0, 1}, {1, 0}},
    };
    for (const Puntuacion &c : casos) {
        p.modo = c.modo;
        prepara(c.turno, c.tirada, c.fichas, c.candidatos);
        if (c.barrera >= 0) {
            p.barrera[0] = c.barrera;
            p.barrerc[0] = c.turno;
        }
        int valor[4];
        puntua_jugadas(p, valor);
        for (int k = 0; k < p.nmov; k++)
            EXPECT_EQ(valor[k], c.valores[k]) << c.que << ", candidate " << k;
    }
}

// ---------------------------------------------------------------- the computer's choice

TEST_F(Jugadores, UnEmpateSeEligeAlAzarPorIgual)
{
    // three tokens in open lanes far from everybody: all score 0
    prepara(0, 2, {{0, 0, 0}, {0, 1, 25}, {0, 2, 42}}, {0, 1, 2});
    int valor[4];
    puntua_jugadas(p, valor);
    ASSERT_EQ(valor[0], 0);
    ASSERT_EQ(valor[1], 0);
    ASSERT_EQ(valor[2], 0);
    std::map<int, int> cuenta = reparto(3000);
    for (int k = 0; k < 3; k++) {
        EXPECT_GT(cuenta[k], 850) << "token " << k;
        EXPECT_LT(cuenta[k], 1150) << "token " << k;
    }
}

TEST_F(Jugadores, UnaCapturaSeEligeSiempreYDosSeReparten)
{
    // token 0 captures on 10 under the threat of two rivals; token 1 lands on a plain safe square
    prepara(0, 2, {{0, 0, 8}, {0, 1, 26}, {1, 0, 10}, {1, 1, 7}, {3, 0, 6}}, {0, 1});
    std::map<int, int> cuenta = reparto(500);
    EXPECT_EQ(cuenta[0], 500);

    // tokens 0 and 2 both capture
    prepara(0, 2, {{0, 0, 8}, {0, 1, 26}, {0, 2, 40}, {1, 0, 10}, {3, 0, 42}}, {0, 1, 2});
    cuenta = reparto(2000);
    EXPECT_EQ(cuenta[1], 0);
    EXPECT_GT(cuenta[0], 850);
    EXPECT_GT(cuenta[2], 850);
}

// ---------------------------------------------------------------- the person's choice

// The fixture keeps its name beside the menu's Eleccion: it and its tests live in a namespace.
namespace {

class Eleccion : public Jugadores {
protected:
    void SetUp() override
    {
        Jugadores::SetUp();
        prueba_limite = 5000;
        clear_to_color(scrvr, 77); // what a restore from scrvr leaves on the screen
    }
    void TearDown() override { prueba_limite = 20000000; }

    // True when the screen shows the marker drawn at (mx, my): one of its opaque pixels on screen.
    bool marca_en(int mx, int my)
    {
        BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
        for (int y = 0; y < marca->h; y++)
            for (int x = 0; x < marca->w; x++) {
                int c = getpixel(marca, x, y);
                if (c != 0 && c != 77 && mx + x >= 0 && my + y >= 0)
                    return getpixel(screen, mx + x, my + y) == c;
            }
        return false;
    }

    // The step that puts the pointer inside token k of the colour on turn, at (dx, dy) in its box.
    Paso sobre(int k, int dx, int dy, int b)
    {
        return {p.color[p.turno].x[k] + dx, p.color[p.turno].y[k] + dy, b, 0};
    }

    // The person's choice as the match asks for it: the token chosen, -1 for none.
    int elige(void)
    {
        int ficha = -1;
        espera_movimiento(p, &ficha);
        return ficha;
    }
};

TEST_F(Eleccion, ElBordeDeLaCajaNoApunta)
{
    // token 0 on 2 (drawn at 276, 408), token 1 on 30 (drawn at 276, 48)
    prepara(0, 3, {{0, 0, 2}, {0, 1, 30}}, {0, 1});
    const int bordes[][2] = {{0, 10}, {24, 10}, {10, 0}, {10, 24}, {0, 0}, {24, 24}};
    for (const auto &b : bordes) {
        std::vector<Paso> g;
        prueba_mantiene(sobre(0, b[0], b[1], 1), 40, g);
        prueba_mantiene(sobre(1, 12, 12, 1), 5, g);
        g.push_back({600, 300, 0, 0});
        prueba_guion(g);
        EXPECT_EQ(elige(), 1) << "pointer at " << b[0] << ", " << b[1] << " of token 0's box";
    }
    const int dentro[][2] = {{1, 1}, {23, 23}, {1, 23}, {23, 1}};
    for (const auto &d : dentro) {
        std::vector<Paso> g;
        prueba_mantiene(sobre(0, d[0], d[1], 1), 5, g);
        g.push_back({600, 300, 0, 0});
        prueba_guion(g);
        EXPECT_EQ(elige(), 0) << "pointer at " << d[0] << ", " << d[1] << " of token 0's box";
    }
}

TEST_F(Eleccion, SoloApuntanLosCandidatos)
{
    // token 1 cannot move, token 0 can: pointing at token 1 with the button down does nothing
    prepara(0, 3, {{0, 0, 2}, {0, 1, 30}, {0, 2, 60}}, {0, 2});
    std::vector<Paso> g;
    prueba_mantiene(sobre(1, 12, 12, 1), 30, g);
    prueba_mantiene({400, 400, 1, 0}, 30, g);
    prueba_mantiene(sobre(2, 12, 12, 1), 5, g);
    g.push_back({600, 300, 0, 0});
    prueba_guion(g);
    EXPECT_EQ(elige(), 2);
}

TEST_F(Eleccion, EnLaCasilla42MandaElPrimeroDeLaLista)
{
    // two own tokens on 42: token 0 at (168, 180), token 1 at (168, 192); the boxes overlap
    prepara(0, 3, {{0, 0, 42}, {0, 1, 42}}, {0, 1});
    ASSERT_EQ(p.color[0].y[0], 180);
    ASSERT_EQ(p.color[0].y[1], 192);
    std::vector<Paso> g;
    prueba_mantiene({180, 195, 0, 0}, 10, g); // in both boxes
    prueba_mantiene({180, 202, 0, 0}, 10, g); // still in both
    g.push_back({180, 202, 1, 0});
    g.push_back({600, 300, 0, 0});
    prueba_guion(g);
    EXPECT_EQ(elige(), 0);

    g = {{180, 196, 0, 0}};
    prueba_mantiene({180, 210, 0, 0}, 5, g); // below token 0's box
    prueba_mantiene({180, 210, 1, 0}, 5, g);
    g.push_back({600, 300, 0, 0});
    prueba_guion(g);
    EXPECT_EQ(elige(), 1) << "below token 0's box only token 1 hovers";
}

TEST_F(Eleccion, ElBotonYaPulsadoEligeYSeEsperaASoltarlo)
{
    prepara(0, 3, {{0, 0, 2}, {0, 1, 30}}, {0, 1});
    std::vector<Paso> g;
    prueba_mantiene(sobre(1, 5, 5, 1), 20, g);
    g.push_back({600, 300, 0, 0});
    prueba_guion(g);
    long soltado = -1;
    prueba_gancho = [&] {
        if (!(mouse_b & 1) && soltado < 0)
            soltado = prueba_retrazos + prueba_sondeos;
    };
    EXPECT_EQ(elige(), 1);
    // the pass: one retrace for token 0, one for token 1; the hover begins with one more, and
    // its first frame, after one more, takes the click
    EXPECT_EQ(prueba_retrazos, 4);
    EXPECT_EQ(prueba_retrazos + prueba_sondeos, soltado) << "returns at the release, not before";
    EXPECT_EQ(mouse_b, 0);
}

// The marker's place shows on the screen as the 32 by 32 rectangle restored from scrvr.
struct Marca {
    int turno, casilla, tirada;
    int mx, my;
};

TEST_F(Eleccion, ElMarcadorEnElDestino)
{
    const Marca casos[] = {
        {0, 0, 4, 272, 356},  {0, 17, 4, 356, 176}, {0, 29, 4, 224, -4}, {0, 46, 4, -4, 224},
        {0, 37, 4, 176, 164}, {0, 38, 4, 164, 176}, {0, 94, 2, 224, 224}, {1, 72, 3, 224, 224},
        {2, 79, 3, 224, 224}, {3, 86, 3, 224, 224}, {1, 70, 3, 224, 308}, {2, 76, 3, 332, 224},
    };
    for (const Marca &c : casos) {
        prepara(c.turno, c.tirada, {{c.turno, 0, c.casilla}}, {0});
        clear(screen);
        int visto = 0;
        prueba_gancho = [&] {
            if (marca_en(c.mx, c.my))
                visto = 1;
        };
        prueba_guion({sobre(0, 12, 12, 0), sobre(0, 12, 12, 0), sobre(0, 12, 12, 0),
                      sobre(0, 12, 12, 1), {600, 300, 0, 0}});
        int elegida = elige();
        EXPECT_TRUE(visto) << "square " << c.casilla << " + " << c.tirada;
        int x0 = c.mx < 0 ? 0 : c.mx, y0 = c.my < 0 ? 0 : c.my;
        EXPECT_EQ(getpixel(screen, x0, y0), 77) << "square " << c.casilla << " + " << c.tirada;
        EXPECT_EQ(getpixel(screen, c.mx + 31, c.my + 31), 77) << "square " << c.casilla;
        EXPECT_EQ(getpixel(screen, c.mx + 32, c.my + 16), 0) << "square " << c.casilla;
        EXPECT_EQ(getpixel(screen, c.mx + 16, c.my + 32), 0) << "square " << c.casilla;
        EXPECT_EQ(elegida, 0);
    }
}

TEST_F(Eleccion, ElMarcadorSeQuitaAlSalirDeLaFicha)
{
    // token 0 on 2 (drawn at 276, 408) with a 4: marker at (272, 308); token 1 on 30
    prepara(0, 4, {{0, 0, 2}, {0, 1, 30}}, {0, 1});
    std::vector<int> visto; // marker shown at each wait
    prueba_gancho = [&] { visto.push_back(marca_en(272, 308)); };
    std::vector<Paso> g;
    prueba_mantiene(sobre(0, 12, 12, 0), 4, g);
    prueba_mantiene(sobre(0, 2, 2, 0), 4, g); // the pointer drawn by hand follows
    prueba_mantiene({400, 50, 0, 0}, 8, g);
    prueba_mantiene(sobre(1, 12, 12, 1), 5, g);
    g.push_back({600, 300, 0, 0});
    prueba_guion(g);
    EXPECT_EQ(elige(), 1);
    ASSERT_GE(visto.size(), 12u);
    EXPECT_TRUE(visto[4]) << "shown while the pointer rests on token 0";
    EXPECT_FALSE(visto.back()) << "gone once the pointer has left";
    EXPECT_EQ(getpixel(screen, 288, 324), 77) << "the marker restored from scrvr";
    EXPECT_EQ(getpixel(screen, 276 + 40, 408 + 40), 77) << "the pointer's first place restored";
}

} // namespace
