// prueba_teclado.cpp: playing with the keys alone: the title and menu, a person's throw and
// choice, the victory screen, whole matches; and the quicker computer turns of the fast key.
#include <vector>
#include "comun.h"

namespace {

bool suena(int objeto)
{
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto == objeto)
            return true;
    return false;
}

std::vector<int> sonidos_de_menu(void)
{
    std::vector<int> v;
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto >= OB_SON_COLOR && s.objeto <= OB_SON_ADIOS)
            v.push_back(s.objeto);
    return v;
}

// One key tap of a script played by the hook: held for one wait once its moment has come, then
// released for one wait.
struct Toque {
    std::function<bool()> cuando;
    int tecla, tecla2;
};

// Plays the taps in order from the hook; the pointer stays still and no button goes down.
void toca_teclas(const std::vector<Toque> &toques, size_t *hechos)
{
    *hechos = 0;
    prueba_gancho = [&toques, hechos, abajo = false]() mutable {
        for (int i = 0; i < KEY_MAX; i++)
            key[i] = 0;
        if (abajo) {
            abajo = false;
            return;
        }
        if (*hechos < toques.size() && toques[*hechos].cuando()) {
            key[toques[*hechos].tecla] = 1;
            if (toques[*hechos].tecla2)
                key[toques[*hechos].tecla2] = 1;
            abajo = true;
            ++*hechos;
        }
    };
}

bool en_menu(void)
{
    return LY <= 40;
}

bool en_espera(void)
{
    return LY == 180;
}

// A match on the screen, its first die panel drawn: every pixel of the panel as it is drawn.
// The match is the menu's own; its first colour on turn is the one a match set up from the
// tests' clock draws.
bool en_tirada(void)
{
    Partida q;
    inicia_partida(q, (unsigned)prueba_hora, eleccion.modo);
    BITMAP *panel = dado[q.turno].fondo;
    for (int y = 0; y < panel->h; y++)
        for (int x = 0; x < panel->w; x++) {
            int c = getpixel(panel, x, y);
            if (c != 0 && getpixel(screen, 490 + x, 10 + y) != c)
                return false;
        }
    return true;
}

// A person's choice among the candidates of colour t with count n, the board holding only them.
class Teclas : public Juego {
protected:
    void SetUp() override
    {
        Juego::SetUp();
        prueba_hora = 1000000000;
    }
    void TearDown() override { prueba_limite = 20000000; }

    void prepara(int t, int n, const std::vector<std::pair<int, int>> &fichas)
    {
        vacia();
        for (const auto &f : fichas)
            pon(t, f.first, f.second);
        p.turno = t;
        p.companero = (t + 2) % 4;
        p.tirada = n;
        p.nmov = (int)fichas.size();
        for (int i = 0; i < 4; i++)
            p.fmov[i] = i < p.nmov ? fichas[i].first : -1;
    }

    // A person's throw as the match plays it: the face drawn, the pointer shown, the click or
    // key, then the die rolled unless the person quit, which ends the match.
    void espera_tirada(void)
    {
        tira_dado(p);
        prepara_tirada(p.turno);
        if (espera_clic(p) == DECIDE_SALE) {
            p.fin = ACABA;
            return;
        }
        muestra_tirada(p, vueltas_dado(p), 0);
    }

    // The computer's throw: the face and the die rolled.
    void tirada_comp(void)
    {
        tira_dado(p);
        muestra_tirada(p, vueltas_dado(p), 1);
    }
};

} // namespace

TEST_F(Teclas, UnaTeclaRetenidaCuentaUnaVez)
{
    std::vector<Paso> g;
    prueba_mantiene({0, 0, 0, KEY_DOWN}, 10, g);
    g.push_back({0, 0, 0, 0});
    prueba_mantiene({0, 0, 0, KEY_DOWN}, 3, g);
    g.push_back({0, 0, 0, 0});
    prueba_guion(g);
    int veces = 0;
    for (int i = 0; i < 16; i++) {
        espera_retrazo();
        veces += tecla_paso(KEY_UP, KEY_DOWN);
    }
    EXPECT_EQ(veces, 2) << "two presses, however long each is held";

    // Shift+Tab steps back, Tab on; Alt+Enter is no press, Enter or Space alone is
    const struct {
        int tecla, tecla2, paso, acepta;
    } casos[] = {
        {KEY_TAB, 0, 1, 0},         {KEY_TAB, KEY_LSHIFT, -1, 0}, {KEY_TAB, KEY_RSHIFT, -1, 0},
        {KEY_LEFT, 0, -1, 0},       {KEY_RIGHT, 0, 1, 0},         {KEY_ENTER, 0, 0, 1},
        {KEY_ENTER_PAD, 0, 0, 1},   {KEY_SPACE, 0, 0, 1},         {KEY_ENTER, KEY_ALT, 0, 0},
        {KEY_ENTER, KEY_ALTGR, 0, 0}, {KEY_A, 0, 0, 0},
    };
    for (const auto &c : casos) {
        prueba_guion({{0, 0, 0, 0}, {0, 0, 0, c.tecla, c.tecla2}});
        espera_retrazo();
        espera_retrazo();
        EXPECT_EQ(tecla_paso(KEY_LEFT, KEY_RIGHT), c.paso) << "key " << c.tecla << " with " << c.tecla2;
        prueba_guion({{0, 0, 0, 0}, {0, 0, 0, c.tecla, c.tecla2}});
        espera_retrazo();
        espera_retrazo();
        EXPECT_EQ(tecla_acepta(), c.acepta) << "key " << c.tecla << " with " << c.tecla2;
    }
}

TEST_F(Teclas, ElMenuSoloConTeclas)
{
    prueba_limite = 100000;
    std::vector<Toque> t = {
        {en_espera, KEY_SPACE, 0},      // the title: the menu slides up
        {en_menu, KEY_ENTER, 0},        // shows the focus on button 1
        {en_menu, KEY_ENTER, 0},        // colour 0: the computer's
        {en_menu, KEY_TAB, 0},          // button 2
        {en_menu, KEY_TAB, KEY_LSHIFT}, // button 1
        {en_menu, KEY_ENTER, 0},        // colour 0: a person's again
        {en_menu, KEY_UP, 0},           // button 7, round the top
        {en_menu, KEY_DOWN, 0},         // button 1, round the bottom
        {en_menu, KEY_DOWN, 0},         // button 2
        {en_menu, KEY_DOWN, 0},         // button 3
        {en_menu, KEY_DOWN, 0},         // button 4
        {en_menu, KEY_DOWN, 0},         // button 5
        {en_menu, KEY_SPACE, 0},        // teams
        {en_menu, KEY_DOWN, 0},         // button 6
        {en_menu, KEY_ENTER, 0},        // the match
        {en_tirada, KEY_ESC, 0},        // paused at its first throw, a person's
        {pausa_abierta, KEY_A, 0},      // and left
        {en_espera, KEY_SPACE, 0},      // the title again, and the menu
        {en_menu, KEY_DOWN, 0},         // the focus kept on button 6: button 7
        {en_menu, KEY_ENTER, 0},        // leave
    };
    size_t hechos;
    toca_teclas(t, &hechos);
    LY = 180;
    inicia_titulo();
    long acciones = prueba_acciones;
    titulo();
    EXPECT_EQ(hechos, t.size());
    EXPECT_EQ(sonidos_de_menu(), (std::vector<int>{OB_SON_COLOR, OB_SON_COLOR, OB_SON_MODO,
                                                   OB_SON_JUGAR, OB_SON_ADIOS}));
    EXPECT_EQ(eleccion.modo, 1);
    for (int j = 0; j < 4; j++)
        EXPECT_EQ(eleccion.ordenador[j], 0) << "colour " << j;
    // the match is the menu's own: that it was left at the throw shows as its one count, closed
    // unplayed when the person quit
    EXPECT_EQ(prueba_acciones - acciones, 1) << "the match was left at a person's throw";
    EXPECT_FALSE(suena(OB_SON_DADO)) << "no throw was played";
    EXPECT_FALSE(suena(OB_SON_VICTORIA));
}

TEST_F(Teclas, ElFocoSoloTrasLaPrimeraTecla)
{
    // the menu frames, each compared with the same frame of a run without keys
    auto corre = [](bool teclas) {
        prueba_reinicia();
        clear(screen);
        siembra(azar_programa, 7);
        LY = 180;
        inicia_titulo();
        std::vector<Paso> g = {{0, 0, 1, 0}};
        prueba_mantiene({0, 0, 0, 0}, 80, g);
        if (teclas) {
            g.push_back({0, 0, 0, KEY_TAB});
            prueba_mantiene({0, 0, 0, 0}, 20, g);
        }
        g.push_back({272, 192 + 35 * 6, 0, 0});
        g.push_back({272, 192 + 35 * 6, 1, 0});
        prueba_guion(g);
        std::vector<std::vector<int>> cuadros;
        prueba_gancho = [&] {
            std::vector<int> c;
            for (int y = 180; y < 180 + 35 * 7; y++)
                for (int x = 260; x < 380; x++)
                    c.push_back(getpixel(screen, x, y));
            cuadros.push_back(c);
        };
        titulo();
        return cuadros;
    };
    std::vector<std::vector<int>> sin = corre(false), con = corre(true);
    ASSERT_GE(sin.size(), 80u);
    ASSERT_GE(con.size(), 100u);
    for (size_t i = 0; i < 80; i++)
        EXPECT_EQ(sin[i], con[i]) << "frame " << i << ": no key yet, the same picture";
    EXPECT_NE(sin[79], con[90]) << "the focus is drawn once Tab has been pressed";
}

TEST_F(Teclas, TabEntreTresFichasMueveLaBuena)
{
    // tokens 0 on 2, 1 on 30, 3 on 60 of colour 0, with a 4
    const struct {
        const char *nombre;
        std::vector<Paso> pasos;
        int elegida;
    } casos[] = {
        {"Tab, Tab, Enter", {{0, 0, 0, KEY_TAB}, {}, {0, 0, 0, KEY_TAB}, {}, {0, 0, 0, KEY_ENTER}}, 1},
        {"Enter shows the first, Enter moves it", {{0, 0, 0, KEY_ENTER}, {}, {0, 0, 0, KEY_ENTER}}, 0},
        {"Shift+Tab from the end", {{0, 0, 0, KEY_TAB, KEY_LSHIFT}, {}, {0, 0, 0, KEY_SPACE}}, 3},
        {"Right round the end", {{0, 0, 0, KEY_RIGHT}, {}, {0, 0, 0, KEY_RIGHT}, {},
                                 {0, 0, 0, KEY_RIGHT}, {}, {0, 0, 0, KEY_RIGHT}, {},
                                 {0, 0, 0, KEY_SPACE}}, 0},
        {"Left, Left", {{0, 0, 0, KEY_LEFT}, {}, {0, 0, 0, KEY_LEFT}, {}, {0, 0, 0, KEY_ENTER}}, 1},
        {"Tab held counts once", {{0, 0, 0, KEY_TAB}, {0, 0, 0, KEY_TAB}, {0, 0, 0, KEY_TAB},
                                  {0, 0, 0, KEY_TAB}, {}, {0, 0, 0, KEY_ENTER}}, 0},
    };
    for (const auto &c : casos) {
        prepara(0, 4, {{0, 2}, {1, 30}, {3, 60}});
        std::vector<Paso> g;
        prueba_mantiene({}, 5, g);
        for (const Paso &paso : c.pasos)
            prueba_mantiene(paso, 2, g);
        g.push_back({});
        prueba_guion(g);
        int ficha = -1;
        espera_movimiento(p, &ficha);
        EXPECT_EQ(ficha, c.elegida) << c.nombre;
        EXPECT_EQ(prueba_deprisa, 0);
    }
}

TEST_F(Teclas, ConElPunteroSobreUnaFicha)
{
    // the pointer resting on token 1: Enter moves it; Right steps on from it, to token 3
    const struct {
        int tecla, elegida;
    } casos[] = {{KEY_ENTER, 1}, {KEY_RIGHT, 3}, {KEY_LEFT, 0}};
    for (const auto &c : casos) {
        prepara(0, 4, {{0, 2}, {1, 30}, {3, 60}});
        Paso sobre = {p.color[0].x[1] + 12, p.color[0].y[1] + 12, 0, 0};
        std::vector<Paso> g;
        prueba_mantiene(sobre, 8, g);
        Paso tecla = sobre;
        tecla.tecla = c.tecla;
        prueba_mantiene(tecla, 2, g);
        prueba_mantiene(sobre, 2, g);
        tecla.tecla = KEY_SPACE;
        prueba_mantiene(tecla, 2, g);
        g.push_back(sobre);
        prueba_guion(g);
        int ficha = -1;
        espera_movimiento(p, &ficha);
        EXPECT_EQ(ficha, c.elegida) << "key " << c.tecla;
    }
}

TEST_F(Teclas, ElMarcadorDelPasoYElPunteroDeNuevo)
{
    // with a 4: token 0 on 2 lands at the marker (272, 308), token 1 on 30 elsewhere
    prepara(0, 4, {{0, 2}, {1, 30}});
    clear_to_color(scrvr, 77);
    BITMAP *marca = (BITMAP *)gfx[OB_MARCA].dat;
    int mx = 272, my = 308, px = -1, py = -1, c = -1;
    for (int y = 0; y < marca->h && c < 0; y++)
        for (int x = 0; x < marca->w && c < 0; x++)
            if (getpixel(marca, x, y) != 0) {
                px = mx + x;
                py = my + y;
                c = getpixel(marca, x, y);
            }
    std::vector<int> visto;
    prueba_gancho = [&] { visto.push_back(getpixel(screen, px, py) == c); };
    std::vector<Paso> g;
    prueba_mantiene({600, 300, 0, 0}, 4, g);
    g.push_back({600, 300, 0, KEY_TAB});   // token 0 stepped to
    prueba_mantiene({600, 300, 0, 0}, 6, g);
    g.push_back({610, 300, 0, 0});         // the pointer moves: back to the pointer's behaviour
    prueba_mantiene({610, 300, 0, 0}, 6, g);
    prueba_mantiene({p.color[0].x[1] + 12, p.color[0].y[1] + 12, 1, 0}, 4, g); // a click on token 1
    g.push_back({600, 300, 0, 0});
    prueba_guion(g);
    int ficha = -1;
    espera_movimiento(p, &ficha);
    EXPECT_EQ(ficha, 1);
    ASSERT_GE(visto.size(), 14u);
    EXPECT_FALSE(visto[3]) << "no marker before the key";
    EXPECT_TRUE(visto[8]) << "the marker of the token stepped to";
    EXPECT_FALSE(visto[13]) << "gone once the pointer has moved";
    EXPECT_EQ(getpixel(screen, px, py), 77) << "restored from scrvr";
}

TEST_F(Teclas, EnLaTiradaEspacioTiraYEscapeAbandona)
{
    const struct {
        int tecla, tecla2, sale;
    } casos[] = {{KEY_SPACE, 0, 0}, {KEY_ENTER, 0, 0}, {KEY_ESC, 0, 1}};
    for (const auto &c : casos) {
        prueba_reinicia();
        p.turno = 1;
        p.color[1].ordenador = 0;
        std::vector<Paso> g;
        prueba_mantiene({300, 300, 0, 0}, 3, g);
        prueba_mantiene({300, 300, 0, KEY_ENTER, KEY_ALT}, 3, g); // the full-screen key: nothing
        g.push_back({300, 300, 0, 0});
        prueba_mantiene({300, 300, 0, c.tecla, c.tecla2}, 10, g);
        g.push_back({300, 300, 0, 0});
        prueba_guion(g);
        p.fin = SIGUE;
        espera_tirada();
        EXPECT_EQ(p.fin, c.sale ? ACABA : SIGUE) << "key " << c.tecla;
        EXPECT_EQ(suena(OB_SON_DADO), !c.sale) << "key " << c.tecla;
        EXPECT_GE(prueba_retrazos, 8) << "nothing before the key, key " << c.tecla;
    }
}

TEST_F(Teclas, PartidasEnterasDeCuatroPersonasConTeclas)
{
    for (int m = 0; m < 2; m++)
        for (int semilla = 1; semilla <= 3; semilla++) {
            prueba_reinicia();
            prueba_limite = 3000000;
            eleccion.modo = m;
            prueba_hora = 1000000000 + 104729 * semilla;
            for (int j = 0; j < 4; j++)
                eleccion.ordenador[j] = 0;
            // Tab, nothing, Enter, nothing, over and over: Enter throws, Tab then Enter moves the
            // first candidate, Enter leaves the victory screen
            const int teclas[4] = {KEY_TAB, 0, KEY_ENTER, 0};
            long esperas = 0;
            prueba_gancho = [&] {
                for (int i = 0; i < KEY_MAX; i++)
                    key[i] = 0;
                int t = teclas[esperas++ % 4];
                if (t)
                    key[t] = 1;
            };
            juego(p);
            SCOPED_TRACE(testing::Message() << "mode " << m << " seed " << semilla);
            EXPECT_EQ(p.fin, ACABA);
            EXPECT_TRUE(suena(OB_SON_VICTORIA));
            EXPECT_EQ(mouse_b, 0) << "no button ever went down";
            int acabadas = 0;
            for (int j = 0; j < 4; j++)
                acabadas += p.color[j].en_meta == 4;
            EXPECT_GE(acabadas, m == 0 ? 1 : 2);
            EXPECT_GT(prueba_acciones, 50);
        }
}

// ---------------------------------------------------------------- the fast key

namespace {

// Everything a match did, draw for draw: the samples in order and where every token ended.
struct Huella {
    std::vector<int> sonidos;
    std::vector<int> fichas;
    long acciones, cuadros, deprisa;
    bool operator==(const Huella &o) const
    {
        return sonidos == o.sonidos && fichas == o.fichas && acciones == o.acciones;
    }
};

// One all-computer match from a set clock, the right button or F held throughout (or not),
// clicked through its victory screen.
Huella partida_sola(int modo_partida, time_t hora, int boton, int tecla)
{
    prueba_reinicia();
    prueba_limite = 3000000;
    eleccion.modo = modo_partida;
    prueba_hora = hora;
    for (int j = 0; j < 4; j++)
        eleccion.ordenador[j] = 1;
    prueba_gancho = [sondeos = 0L, boton, tecla]() mutable {
        mouse_b = (mouse_b & 1) | boton;
        key[tecla] = tecla != 0;
        if (prueba_sondeos != sondeos) {
            sondeos = prueba_sondeos;
            mouse_b ^= 1;
        }
    };
    Partida p;
    juego(p);
    prueba_gancho = nullptr;
    Huella h;
    for (const Sonido &s : prueba_sonidos)
        h.sonidos.push_back(s.objeto * 1000 + s.volumen);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            h.fichas.push_back(p.color[j].pos[k]);
    h.acciones = prueba_acciones;
    h.cuadros = prueba_retrazos;
    h.deprisa = prueba_deprisa;
    return h;
}

} // namespace

TEST_F(Teclas, LaTeclaRapidaNoCambiaLaPartida)
{
    for (int m = 0; m < 2; m++)
        for (int semilla = 1; semilla <= 3; semilla++) {
            time_t hora = 1000000000 + 7919 * semilla;
            SCOPED_TRACE(testing::Message() << "mode " << m << " seed " << semilla);
            Huella normal = partida_sola(m, hora, 0, 0);
            Huella derecho = partida_sola(m, hora, 2, 0);
            Huella efe = partida_sola(m, hora, 0, KEY_F);
            EXPECT_TRUE(normal == derecho) << "the right button held";
            EXPECT_TRUE(normal == efe) << "F held";
            EXPECT_EQ(normal.deprisa, 0);
            EXPECT_GT(derecho.deprisa, derecho.cuadros) << "most frames hurried";
            EXPECT_EQ(derecho.cuadros + derecho.deprisa, normal.cuadros) << "every frame drawn";
            EXPECT_EQ(efe.cuadros + efe.deprisa, normal.cuadros) << "every frame drawn";
        }
}

TEST_F(Teclas, LaTeclaRapidaNoApuraALaPersona)
{
    // a person's throw, with F held from the start: the wait, the roll and the face unhurried
    p.turno = 0;
    std::vector<Paso> g;
    prueba_mantiene({300, 300, 2, KEY_F}, 5, g);
    prueba_mantiene({300, 300, 3, KEY_F}, 2, g);
    g.push_back({300, 300, 2, KEY_F});
    prueba_guion(g);
    espera_tirada();
    EXPECT_EQ(prueba_deprisa, 0);
    EXPECT_TRUE(suena(OB_SON_DADO));

    // the computer's throw just after: three of every four frames hurried, released at once
    prueba_reinicia();
    prueba_guion({{0, 0, 0, KEY_F}});
    tirada_comp();
    long todos = prueba_deprisa + prueba_retrazos;
    EXPECT_NEAR(prueba_retrazos, todos / 4.0, 1.5) << "four frames to every retrace";
    prueba_reinicia();
    p.color[0].x[0] = dibujada_x[0][0] + 200;
    prueba_gancho = [] { key[KEY_F] = prueba_retrazos + prueba_deprisa < 20; };
    planea_ficha(p, 0, 0);
    EXPECT_EQ(prueba_deprisa, 15) << "the first twenty frames of the glide";
    EXPECT_EQ(prueba_retrazos + prueba_deprisa, 66);
    EXPECT_TRUE(suena(OB_SON_LLEGA));
}
