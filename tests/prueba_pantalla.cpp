// prueba_pantalla.cpp: the token redraw, the glide, the die faces and the throws.
#include <string.h>
#include <algorithm>
#include <set>
#include <string>
#include "caras.h"
#include "comun.h"

// ---------------------------------------------------------------- shared tools

// Pixels that differ between two 640 by 480 memory bitmaps.
static long distintos(BITMAP *a, BITMAP *b)
{
    long n = 0;
    for (int y = 0; y < 480; y++)
        if (memcmp(a->line[y], b->line[y], 640) != 0)
            for (int x = 0; x < 640; x++)
                n += a->line[y][x] != b->line[y][x];
    return n;
}

// A 640 by 480 bitmap that the test owns.
struct Lienzo {
    BITMAP *b;
    Lienzo() : b(create_bitmap(640, 480)) { clear(b); }
    ~Lienzo() { destroy_bitmap(b); }
};

// A 24 by 24 sprite of one solid colour.
struct Cuadro {
    BITMAP *b;
    explicit Cuadro(int color) : b(create_bitmap(24, 24)) { clear_to_color(b, color); }
    ~Cuadro() { destroy_bitmap(b); }
};

class Pantalla : public Juego {
protected:
    // Shows the board on scrvr and screen with every token where it is drawn.
    void compone(void)
    {
        blit(tablero, scrvr, 0, 0, 0, 0, 480, 480);
        pinta_fichas(scrvr);
        blit(scrvr, screen, 0, 0, 0, 0, 480, 480);
    }
    // What the board must look like: the clean picture with every token where it is drawn.
    void esperado(BITMAP *b)
    {
        clear(b);
        blit(tablero, b, 0, 0, 0, 0, 480, 480);
        pinta_fichas(b);
    }
    // Sets where a token is shown and where it is to go.
    void lleva(int j, int k, int sx, int sy, int tx, int ty)
    {
        dibujada_x[j][k] = sx;
        dibujada_y[j][k] = sy;
        p.color[j].x[k] = tx;
        p.color[j].y[k] = ty;
    }

private:
    void pinta_fichas(BITMAP *b)
    {
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++)
                draw_sprite(b, imagen_ficha[j], dibujada_x[j][k], dibujada_y[j][k]);
    }
};

// ---------------------------------------------------------------- dibuja_fichas

TEST_F(Pantalla, DibujaFichasBorraDondeSeVeiaYDibujaEnSuSitio)
{
    compone();
    Lienzo antes;
    blit(screen, antes.b, 0, 0, 0, 0, 640, 480);
    int ox = dibujada_x[1][2], oy = dibujada_y[1][2];
    p.color[1].x[2] = 300;
    p.color[1].y[2] = 40;
    p.color[3].x[0] = dibujada_x[3][0] + 5;
    long cambios_antes_de_copiar = -1;
    prueba_gancho = [&] { cambios_antes_de_copiar = distintos(screen, antes.b); };
    dibuja_fichas(p);

    EXPECT_EQ(prueba_retrazos, 1);
    EXPECT_EQ(cambios_antes_de_copiar, 0) << "the screen changed before the retrace";
    EXPECT_EQ(dibujada_x[1][2], ox) << "dibuja_fichas keeps where the tokens were drawn";
    EXPECT_EQ(dibujada_y[1][2], oy);
    dibujadas_en_su_sitio();
    Lienzo e;
    esperado(e.b);
    EXPECT_EQ(distintos(scrvr, e.b), 0);
    EXPECT_EQ(distintos(screen, e.b), 0);
    EXPECT_TRUE(prueba_sonidos.empty());
}

// ---------------------------------------------------------------- the glide

// What a test sees at each retrace of a glide.
struct Cuadro_visto {
    int ox, oy;        // the gliding token's place
    int x0, y0, lado;  // the square its stretched picture covers on scrvr
};

struct Planeo {
    int dist, frames;
    std::vector<int> lados; // sides of the sprite, frame by frame, up to 7 frames
};

// Sides for 8 frames or more: 26, 28, 30, 32, then 32 but for the last three: 30, 28, 26.
static std::vector<int> lados_largos(int n)
{
    std::vector<int> l(n, 32);
    const int subida[] = {26, 28, 30};
    for (int i = 0; i < 3; i++) {
        l[i] = subida[i];
        l[n - 1 - i] = subida[i];
    }
    return l;
}

TEST_F(Pantalla, FramesYLadosDelPlaneoSegunLaDistancia)
{
    const Planeo casos[] = {
        {0, 0, {}},
        {1, 0, {}},
        {2, 1, {24}},
        {6, 3, {24, 24, 24}},
        {8, 4, {26, 26, 26, 26}},
        {12, 6, {26, 28, 30, 30, 28, 26}},
        {14, 7, {26, 28, 30, 32, 30, 28, 26}},
        {24, 12, {}},
        {100, 50, {}},
        {101, 33, {}},
        {300, 100, {}},
    };
    // every token a solid square on an empty board, the gliding colour in 200
    BITMAP *limpio = create_bitmap(480, 480);
    clear(limpio);
    tablero = limpio;
    Cuadro solo(200), resto(100);
    for (int j = 0; j < 4; j++)
        imagen_ficha[j] = resto.b;
    for (const Planeo &c : casos) {
        SCOPED_TRACE("distance " + std::to_string(c.dist));
        prueba_reinicia();
        imagen_ficha[2] = solo.b;
        lleva(2, 3, 100, 228, 100 + c.dist, 228);
        compone();
        std::vector<Cuadro_visto> vistos;
        prueba_gancho = [&] {
            Cuadro_visto v = {dibujada_x[2][3], dibujada_y[2][3], 640, 480, 0};
            int x1 = -1, y1 = -1;
            for (int y = 208; y < 260; y++) // the lane, clear of colour 2's other tokens
                for (int x = 0; x < 480; x++)
                    if (scrvr->line[y][x] == 200) {
                        v.x0 = std::min(v.x0, x);
                        v.y0 = std::min(v.y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            EXPECT_EQ(x1 - v.x0, y1 - v.y0) << "the stretched token is square";
            v.lado = x1 - v.x0 + 1;
            vistos.push_back(v);
        };
        planea_ficha(p, 2, 3);
        prueba_gancho = nullptr;

        std::vector<int> lados = c.frames >= 8 ? lados_largos(c.frames) : c.lados;
        ASSERT_EQ(prueba_retrazos, c.frames);
        for (int i = 0; i < c.frames; i++) {
            const Cuadro_visto &v = vistos[i];
            int h = (lados[i] - 24) / 2;
            EXPECT_EQ(v.lado, lados[i]) << "frame " << i;
            EXPECT_EQ(v.x0, v.ox - h) << "frame " << i << ": centred on its place";
            EXPECT_EQ(v.y0, v.oy - h) << "frame " << i;
            EXPECT_EQ(v.oy, 228) << "frame " << i << ": y never moves";
        }
        if (c.frames > 0) {
            EXPECT_EQ(vistos[0].ox, 100) << "the first frame shows the start";
            int corto = 100 + c.dist - vistos.back().ox;
            int paso = c.dist > 100 ? 3 : 2;
            EXPECT_GE(corto, 1);
            EXPECT_LE(corto, 2 * paso) << "the last frame stops one or two steps short";
        }
        EXPECT_EQ(dibujada_x[2][3], 100 + c.dist);
        EXPECT_EQ(dibujada_y[2][3], 228);
        Lienzo e;
        esperado(e.b);
        EXPECT_EQ(distintos(scrvr, e.b), 0);
        EXPECT_EQ(distintos(screen, e.b), 0);
        ASSERT_EQ(prueba_sonidos.size(), 2u);
        EXPECT_EQ(prueba_sonidos[0].objeto, OB_SON_SALE);
        EXPECT_EQ(prueba_sonidos[1].objeto, OB_SON_LLEGA);
        EXPECT_EQ(prueba_sonidos[0].volumen, 255);
        EXPECT_EQ(prueba_sonidos[1].volumen, 255);
    }
    destroy_bitmap(limpio);
}

TEST_F(Pantalla, LosPasosDelPlaneoAvanzanSinMoverLaOtraCoordenada)
{
    struct Carril {
        int sx, sy, tx, ty;
        int paso_x, paso_y; // exact pixels a frame
    };
    // up a home column one cell; along a row 300 pixels; 101 pixels leftwards, 33 frames of 3
    const Carril casos[] = {
        {228, 432, 228, 408, 0, -2}, {90, 240, 390, 240, 3, 0}, {390, 250, 289, 250, -3, 0}};
    for (const Carril &c : casos) {
        prueba_reinicia();
        lleva(0, 2, c.sx, c.sy, c.tx, c.ty);
        compone();
        std::vector<std::pair<int, int>> sitios;
        prueba_gancho = [&] { sitios.push_back({dibujada_x[0][2], dibujada_y[0][2]}); };
        planea_ficha(p, 0, 2);
        ASSERT_FALSE(sitios.empty());
        for (size_t i = 0; i < sitios.size(); i++) {
            EXPECT_EQ(sitios[i].first, c.sx + c.paso_x * (int)i) << "frame " << i;
            EXPECT_EQ(sitios[i].second, c.sy + c.paso_y * (int)i) << "frame " << i;
        }
    }
}

TEST_F(Pantalla, TrasElPlaneoLaFichaEstaEnSuSitioYElTableroDondeEstaba)
{
    // colour 2's token 1 flies diagonally from a clear spot to a square, over a standing token;
    // colour 0's token 3 has been moved by the rules but not glided yet: it stays where it was
    const int sx = 300, sy = 130;
    lleva(2, 1, sx, sy, origenes[10].x, origenes[10].y + 12);
    int ax = dibujada_x[0][3], ay = dibujada_y[0][3];
    p.color[0].x[3] = origenes[60].x;
    p.color[0].y[3] = origenes[60].y;
    compone();
    planea_ficha(p, 2, 1);

    EXPECT_EQ(dibujada_x[2][1], p.color[2].x[1]);
    EXPECT_EQ(dibujada_y[2][1], p.color[2].y[1]);
    EXPECT_EQ(dibujada_x[0][3], ax);
    EXPECT_EQ(dibujada_y[0][3], ay);
    Lienzo e;
    esperado(e.b);
    EXPECT_EQ(distintos(scrvr, e.b), 0);
    EXPECT_EQ(distintos(screen, e.b), 0);
    // the start square shows the clean board again (no other token is near it)
    for (int y = sy; y < sy + 24; y++)
        for (int x = sx; x < sx + 24; x++)
            ASSERT_EQ(getpixel(screen, x, y), getpixel(tablero, x, y)) << x << "," << y;
}

TEST_F(Pantalla, ElPlaneoJuntoAlBordeDerechoNoDejaRastroFueraDelTablero)
{
    // the ring's right column: a swollen token would reach past x = 479, where the clean
    // board cannot erase it; the panel's side of the screen must stay as it was
    rectfill(scrvr, 480, 0, 639, 479, 7);
    rectfill(screen, 480, 0, 639, 479, 7);
    lleva(1, 3, origenes[17].x, origenes[17].y + 12, origenes[15].x, origenes[15].y + 12);
    compone();
    planea_ficha(p, 1, 3);
    long fuera = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 480; x < 640; x++)
            fuera += (scrvr->line[y][x] != 7) + (screen->line[y][x] != 7);
    EXPECT_EQ(fuera, 0);
    Lienzo e;
    esperado(e.b);
    rectfill(e.b, 480, 0, 639, 479, 7);
    EXPECT_EQ(distintos(scrvr, e.b), 0);
    EXPECT_EQ(distintos(screen, e.b), 0);
}

TEST_F(Pantalla, SinSonidoElPlaneoEsMudoEIgual)
{
    Lienzo con_son, con_scrvr;
    long frames[2];
    for (int s : {200, 0}) {
        prueba_reinicia();
        sonido = s;
        inicia_partida(p, (unsigned)prueba_hora, 0);
        dibujadas_en_su_sitio();
        lleva(1, 0, 130, 150, 330, 210);
        compone();
        planea_ficha(p, 1, 0);
        frames[s == 0] = prueba_retrazos;
        if (s) {
            EXPECT_EQ(prueba_sonidos.size(), 2u);
            blit(screen, con_son.b, 0, 0, 0, 0, 640, 480);
            blit(scrvr, con_scrvr.b, 0, 0, 0, 0, 640, 480);
        }
    }
    EXPECT_TRUE(prueba_sonidos.empty());
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(distintos(screen, con_son.b), 0);
    EXPECT_EQ(distintos(scrvr, con_scrvr.b), 0);
}

// ---------------------------------------------------------------- the die faces

// The screen as it must be after showing a face of colour j's die on a cleared screen.
static void cara_esperada(BITMAP *b, int j, int face)
{
    clear(b);
    blit(dado[j].fondo, b, 30, 20, 520, 30, 80, 100);
    int xy[6][2], n = pips_de_cara(face, xy);
    for (int i = 0; i < n; i++)
        draw_sprite(b, dado[j].punto, xy[i][0], xy[i][1]);
}

TEST_F(Pantalla, CadaCaraConSusPuntosYEnBlancoFueraDeUnoASeis)
{
    Lienzo e;
    for (int j : {0, 3}) {
        for (int face : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 10}) {
            clear(screen);
            dibuja_numero(j, face);
            cara_esperada(e.b, j, face);
            EXPECT_EQ(distintos(screen, e.b), 0) << "colour " << j << " face " << face;
        }
    }
    EXPECT_EQ(prueba_retrazos, 0);
}

// ---------------------------------------------------------------- the throws

// A throw foreseen from the seed: the value drawn first, then one bound before every cycle.
struct Tiro {
    int valor, ciclos;
    long siguiente; // the draw that comes after the throw
};

static Tiro preve(unsigned semilla)
{
    Azar a;
    siembra(a, semilla);
    Tiro t;
    t.valor = saca(a) % 6 + 1;
    t.ciclos = 0;
    while (t.ciclos < saca(a) % 5 + 5)
        t.ciclos++;
    t.siguiente = saca(a);
    return t;
}

class Tiradas : public Pantalla {
protected:
    Lienzo caras[8]; // the screen showing each face of the die of the colour on turn, 0 blank

    void SetUp() override
    {
        Pantalla::SetUp();
        p.turno = 1;
        for (int f = 0; f < 7; f++)
            cara_esperada(caras[f].b, p.turno, f);
    }
    // The computer's throw as the match loop makes it: the face, the die's turns, the roll.
    void tira_ordenador(void)
    {
        tira_dado(p);
        int vueltas = vueltas_dado(p);
        muestra_tirada(p, vueltas, 1);
    }
    // A person's throw as the match loop makes it: the face drawn, the pointer shown, the click
    // or the quit; the die rolls only while the match goes on.
    void tira_persona(void)
    {
        tira_dado(p);
        prepara_tirada(p.turno);
        if (espera_clic(p) == DECIDE_SALE)
            p.fin = ACABA;
        if (p.fin != SIGUE)
            return;
        int vueltas = vueltas_dado(p);
        muestra_tirada(p, vueltas, 0);
    }
    // The face that the screen shows, 0 blank, -1 none.
    int cara_vista(void)
    {
        for (int f = 0; f < 7; f++)
            if (distintos(screen, caras[f].b) == 0)
                return f;
        return -1;
    }
    // Records, at every wait (the computer's throw waits only for retraces), the face shown then.
    void anota_caras(std::vector<int> &vistas)
    {
        prueba_gancho = [this, &vistas] { vistas.push_back(cara_vista()); };
    }
    // The sounds of a whole roll: one at 128 a cycle, then the final one.
    void espera_sonidos(int ciclos, int final)
    {
        ASSERT_EQ(prueba_sonidos.size(), (size_t)ciclos + 1);
        for (int i = 0; i < ciclos; i++) {
            EXPECT_EQ(prueba_sonidos[i].objeto, OB_SON_DADO);
            EXPECT_EQ(prueba_sonidos[i].volumen, 128);
        }
        EXPECT_EQ(prueba_sonidos[ciclos].objeto, OB_SON_DADO);
        EXPECT_EQ(prueba_sonidos[ciclos].volumen, final);
    }
};

TEST_F(Tiradas, ElOrdenadorTiraRuedaDeCincoANueveCiclosYParaEnSuCara)
{
    std::set<int> ciclos_vistos;
    for (unsigned semilla = 1; semilla <= 300; semilla++) {
        SCOPED_TRACE("seed " + std::to_string(semilla));
        Tiro t = preve(semilla);
        prueba_reinicia();
        siembra(p.azar, semilla);
        tira_ordenador();
        ciclos_vistos.insert(t.ciclos);
        EXPECT_EQ(p.tirada, t.valor);
        EXPECT_EQ(prueba_retrazos, 6 * t.ciclos + 1);
        EXPECT_EQ(saca(p.azar), t.siguiente) << "the throw drew a value and one bound per cycle, plus one";
        espera_sonidos(t.ciclos, 255);
        EXPECT_EQ(cara_vista(), t.valor);
    }
    EXPECT_EQ(ciclos_vistos, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(Tiradas, LaRuedaMuestraUnoASeisUnaCaraPorRetrazo)
{
    for (unsigned semilla : {7u, 8u}) {
        prueba_reinicia();
        clear(screen);
        Tiro t = preve(semilla);
        std::vector<int> vistas;
        anota_caras(vistas);
        siembra(p.azar, semilla);
        tira_ordenador();
        ASSERT_EQ(vistas.size(), (size_t)(6 * t.ciclos + 1));
        EXPECT_EQ(vistas[0], -1) << "nothing is drawn before the first retrace";
        for (size_t r = 1; r < vistas.size(); r++)
            EXPECT_EQ(vistas[r], (int)((r - 1) % 6) + 1) << "retrace " << r;
        EXPECT_EQ(cara_vista(), t.valor);
    }
}

struct Clic {
    int x, y;
    int sale; // 1 when the click quits
};

TEST_F(Tiradas, LaCajaDeSalirVaDe606A636Y446A476)
{
    const Clic casos[] = {
        {605, 460, 0}, {620, 445, 0}, {605, 445, 0}, {606, 446, 1}, {620, 460, 1},
        {636, 476, 1}, {637, 460, 0}, {620, 477, 0}, {10, 10, 0},   {300, 300, 0},
    };
    const unsigned semilla = 11;
    Tiro t = preve(semilla);
    for (const Clic &c : casos) {
        SCOPED_TRACE("click at " + std::to_string(c.x) + "," + std::to_string(c.y));
        prueba_reinicia();
        clear(screen);
        p.fin = SIGUE;
        p.tirada = 0;
        prueba_guion({{300, 300, 0, 0}, {300, 300, 0, 0}, {c.x, c.y, 1, 0}, {c.x, c.y, 0, 0}});
        siembra(p.azar, semilla);
        tira_persona();
        EXPECT_EQ(p.fin, c.sale ? ACABA : SIGUE);
        EXPECT_EQ(p.tirada, t.valor) << "the value is drawn before the click";
        EXPECT_EQ(prueba_sondeos, 1) << "the release is waited for by polling";
        if (c.sale) {
            EXPECT_EQ(prueba_retrazos, 3) << "no roll after quitting";
            EXPECT_TRUE(prueba_sonidos.empty());
            EXPECT_EQ(cara_vista(), -1) << "the die is not drawn";
        } else {
            EXPECT_EQ(prueba_retrazos, 3 + 6 * t.ciclos + 1);
            espera_sonidos(t.ciclos, 128);
            EXPECT_EQ(cara_vista(), t.valor);
        }
    }
}

TEST_F(Tiradas, SoloElBotonIzquierdoTira)
{
    // right, then middle, held for a while: nothing; then left and right together throws
    std::vector<Paso> guion;
    prueba_mantiene({300, 300, 2, 0}, 5, guion);
    prueba_mantiene({620, 460, 4, 0}, 5, guion);
    guion.push_back({300, 300, 3, 0});
    guion.push_back({300, 300, 0, 0});
    prueba_guion(guion);
    Tiro t = preve(3);
    siembra(p.azar, 3);
    tira_persona();
    EXPECT_EQ(p.fin, SIGUE);
    EXPECT_EQ(prueba_retrazos, 11 + 6 * t.ciclos + 1);
}

TEST_F(Tiradas, ElBotonRetenidoRetrasaLaRueda)
{
    std::vector<Paso> guion;
    prueba_mantiene({300, 300, 0, 0}, 3, guion);
    prueba_mantiene({300, 300, 1, 0}, 50, guion);
    guion.push_back({300, 300, 0, 0});
    prueba_guion(guion);
    size_t sonidos_retenido = 0;
    long retrazos_retenido = 0;
    prueba_gancho = [&] {
        if (mouse_b & 1) {
            sonidos_retenido = std::max(sonidos_retenido, prueba_sonidos.size());
            retrazos_retenido = std::max(retrazos_retenido, prueba_retrazos);
        }
    };
    Tiro t = preve(5);
    siembra(p.azar, 5);
    tira_persona();
    EXPECT_EQ(prueba_sondeos, 50);
    EXPECT_EQ(retrazos_retenido, 4) << "no retrace while the button is held";
    EXPECT_EQ(sonidos_retenido, 0u) << "the roll waits for the release";
    EXPECT_EQ(prueba_retrazos, 4 + 6 * t.ciclos + 1);
    EXPECT_EQ(cara_vista(), t.valor);
}

TEST_F(Tiradas, SinSonidoLasTiradasSonMudasEIguales)
{
    for (int persona : {1, 0}) {
        Lienzo con_son;
        long retrazos = 0;
        for (int s : {200, 0}) {
            prueba_reinicia();
            clear(screen);
            sonido = s;
            prueba_guion({{200, 200, 0, 0}, {200, 200, 1, 0}, {200, 200, 0, 0}});
            siembra(p.azar, 21);
            if (persona)
                tira_persona();
            else
                tira_ordenador();
            if (s) {
                EXPECT_FALSE(prueba_sonidos.empty());
                retrazos = prueba_retrazos;
                blit(screen, con_son.b, 0, 0, 0, 0, 640, 480);
            }
        }
        EXPECT_TRUE(prueba_sonidos.empty()) << (persona ? "person" : "computer");
        EXPECT_EQ(prueba_retrazos, retrazos);
        EXPECT_EQ(distintos(screen, con_son.b), 0);
    }
}
