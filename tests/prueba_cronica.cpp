// prueba_cronica.cpp: the match tells what happens: the log's lines against what the counts did,
// its place, and the victory screen that names its winners.
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "comun.h"

namespace {

// The fixture and its cases keep their names beside the log's listener and the rules' cases:
// they and the tests live in this namespace.

// A match of computer colours whose throws show the faces of a list, from a position set at the
// match's first wait; the throw after the last face ends the match unplayed.
class Cronica : public Juego {
protected:
    int juega(const std::function<void()> &prepara, const std::vector<int> &tiros, bool con_r = false)
    {
        for (int c = 0; c < 4; c++)
            eleccion.ordenador[c] = 1;
        bool preparado = false, en_tiro = false, victoria = false;
        int turno_ganado = -1;  // the colour on turn when the match was won
        size_t oidos = 0, siguiente = 0;
        prueba_sonidos.clear();
        if (!fondo)
            fondo = create_bitmap(640, 480);
        prueba_gancho = [&] {
            if (!preparado) {
                preparado = true;
                prepara();
            }
            // the victory screen's first frame, once the winning count has been shown and the
            // turn handed on: scrvr holds the board and the winners' tokens
            if (p.ganador && !victoria && !ganado) {
                if (turno_ganado < 0)
                    turno_ganado = p.turno;
                else if (p.turno != turno_ganado) {
                    ganado = true;
                    blit(scrvr, fondo, 0, 0, 0, 0, 640, 480);
                }
            }
            if (victoria && con_r) // R to play again
                key[KEY_R] = 1;
            else if (victoria) // a click to leave the victory screen: down, then up
                mouse_b ^= 1;
            // a throw's roll sounds at 128 and its last face at 255
            for (; oidos < prueba_sonidos.size(); oidos++) {
                const Sonido &s = prueba_sonidos[oidos];
                victoria |= s.objeto == OB_SON_VICTORIA;
                if (s.objeto != OB_SON_DADO)
                    continue;
                if (s.volumen == 255)
                    en_tiro = false;
                else if (!en_tiro) {
                    en_tiro = true;
                    if (siguiente < tiros.size())
                        p.tirada = tiros[siguiente++];
                    else
                        p.fin = ACABA;
                }
            }
        };
        ganado = false;
        int otra = juego(p);
        prueba_gancho = nullptr;
        key[KEY_R] = 0;
        return otra;
    }

    void TearDown() override
    {
        if (fondo)
            destroy_bitmap(fondo);
        fondo = nullptr;
    }

    BITMAP *fondo = nullptr;   // scrvr at the victory screen's first frame
    bool ganado = false;       // that frame has been seen

    // The log's lines, oldest first, each with its colour's name in front.
    std::vector<std::string> lineas(void)
    {
        std::vector<std::string> v;
        int primera = ncronica > NUM_CRONICA ? ncronica - NUM_CRONICA : 0;
        for (int i = primera; i < ncronica; i++) {
            const Linea &s = cronica[i % NUM_CRONICA];
            std::string t = s.texto;
            EXPECT_EQ(t.rfind(nombre_colores[s.color], 0), 0u) << "a line opens with its colour: " << t;
            v.push_back(t);
        }
        return v;
    }
};

struct Caso {
    const char *que;
    int modo;
    std::function<void()> prepara;   // the board, and the colour on turn
    std::vector<int> tiros;
    std::vector<std::string> lineas;
};

TEST_F(Cronica, CadaSucesoDejaSuLinea)
{
    // colour c on turn; each token as colour * 10 + token, and its square
    auto en = [this](int c, std::vector<std::pair<int, int>> fichas) {
        return [this, c, fichas] {
            vacia();
            for (auto &f : fichas)
                pon(f.first / 10, f.first % 10, f.second);
            busca_barreras(p);
            p.turno = c;
            p.companero = companero_de(c);
        };
    };
    const Caso casos[] = {
        {"a five brings a token out", 0, en(1, {}), {5}, {"Azul: 5, saca ficha"}},
        {"a capture, then its 20 played", 0, en(2, {{20, 25}, {30, 27}}), {2},
         {"Rojo: 2, come a Verde: cuenta 20", "Rojo: cuenta 20"}},
        {"into the goal; the 10 has nothing to move", 0, en(0, {{0, 92}}), {4},
         {"Amarillo: 4, mete ficha: cuenta 10", "Amarillo: cuenta 10, se pierde"}},
        {"a six forces the barrier open", 0, en(3, {{30, 45}, {31, 45}, {32, 30}}), {6},
         {"Verde: 6, abre su barrera"}},
        {"the third six sends the token home", 0, en(1, {{10, 9}}), {6, 6, 6},
         {"Azul: 6", "Azul: 6", "Azul: 6, tercer seis, ficha a casa"}},
        {"the third six spares the home column", 0, en(0, {{0, 45}}), {6, 6, 6},
         {"Amarillo: 6", "Amarillo: 6", "Amarillo: 6, tercer seis, pierde el turno"}},
        {"the third six after a six that moved nothing", 0, en(0, {{0, 40}, {30, 50}, {31, 50}}), {6, 6, 6},
         {"Amarillo: 6", "Amarillo: 6, no mueve", "Amarillo: 6, tercer seis, sin castigo"}},
        {"no move possible", 0, en(2, {}), {3}, {"Rojo: 3, no mueve"}},
        {"a six with no move throws again", 0, en(2, {}), {6}, {"Rojo: 6, no mueve"}},
        {"a bonus lost after a six: another throw", 0, en(0, {{0, 52}, {10, 58}, {30, 62}, {31, 62}}), {6},
         {"Amarillo: 6, come a Azul: cuenta 20", "Amarillo: cuenta 20, se pierde"}},
        {"out onto a rival, who goes home", 0, en(1, {{10, 4}, {20, 4}}), {5},
         {"Azul: 5, saca ficha y come a Rojo: cuenta 20", "Azul: cuenta 20"}},
        {"out onto the partner, for no bonus", 1, en(1, {{10, 4}, {30, 4}}), {5},
         {"Azul: 5, saca ficha y manda a casa a Verde"}},
        {"a six with no token at home counts seven", 0,
         en(2, {{20, 30}, {21, 31}, {22, 33}, {23, 35}}), {6}, {"Rojo: 6 (vale 7)"}},
        {"every throw has its line, also between two tokens brought out", 0, en(1, {{10, 9}}), {5, 3, 2, 4, 1, 5},
         {"Azul: 5, saca ficha", "Rojo: 3, no mueve", "Verde: 2, no mueve",
          "Amarillo: 4, no mueve", "Azul: 1", "Rojo: 5, saca ficha"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        eleccion.modo = c.modo;
        juega(c.prepara, c.tiros);
        EXPECT_EQ(lineas(), c.lineas);
    }
}

// The line of a count from its events alone: the colour, the count (a bonus as "cuenta N", a
// six that counts seven as "6 (vale 7)"), then what the events did; no line for a count not
// played.
TEST(LineaDeCuenta, DeLosSucesosALaLinea)
{
    auto con = [](std::initializer_list<Suceso> l) {
        Sucesos s;
        for (const Suceso &e : l)
            s.pon(e.tipo, e.color, e.ficha, e.desde, e.hasta, e.otro, e.otra, e.cuenta);
        return s;
    };
    const struct {
        Sucesos s;
        const char *linea;
    } casos[] = {
        {con({{SUCESO_MUEVE, 2, 0, 10, 13, -1, -1, 3}}), "Rojo: 3"},
        {con({{SUCESO_MUEVE, 1, 0, 10, 17, -1, -1, 7}, {SUCESO_OTRA_VEZ, 1}}), "Azul: 6 (vale 7)"},
        {con({{SUCESO_SALE, 1, 1, EN_CASA, 21, -1, -1, 0}}), "Azul: 5, saca ficha"},
        {con({{SUCESO_SALE, 1, 1, EN_CASA, 21, 2, 0, 20}, {SUCESO_COME, 1, 1, -1, 21, 2, 0, 20}}),
         "Azul: 5, saca ficha y come a Rojo: cuenta 20"},
        {con({{SUCESO_SALE, 1, 1, EN_CASA, 21, 3, 0, 0}, {SUCESO_ECHA, 1, 1, -1, 21, 3, 0, 0}}),
         "Azul: 5, saca ficha y manda a casa a Verde"},
        {con({{SUCESO_COME, 3, 0, -1, 30, 1, 2, 20}, {SUCESO_MUEVE, 3, 0, 24, 30, -1, -1, 6}, {SUCESO_OTRA_VEZ, 3}}),
         "Verde: 6, come a Azul: cuenta 20"},
        {con({{SUCESO_META, 3, 0, 80, EN_META, -1, -1, 10}, {SUCESO_MUEVE, 3, 0, 80, EN_META, -1, -1, 20}}),
         "Verde: cuenta 20, mete ficha: cuenta 10"},
        {con({{SUCESO_ABRE, 0, 1, 5}, {SUCESO_MUEVE, 0, 1, 5, 11, -1, -1, 6}}), "Amarillo: 6, abre su barrera"},
        {con({{SUCESO_NADA, 2, -1, -1, -1, -1, -1, 4}}), "Rojo: 4, no mueve"},
        {con({{SUCESO_NADA, 2, -1, -1, -1, -1, -1, 20}}), "Rojo: cuenta 20, se pierde"},
        {con({{SUCESO_TERCER_SEIS, 1, 2, 30, EN_CASA}}), "Azul: 6, tercer seis, ficha a casa"},
        {con({{SUCESO_TERCER_SEIS, 1, -1, 90}}), "Azul: 6, tercer seis, pierde el turno"},
        {con({{SUCESO_TERCER_SEIS, 1, -1, -1, -1, -1, -1, 0}, {SUCESO_OTRA_VEZ, 1}}), "Azul: 6, tercer seis, sin castigo"},
        {con({{SUCESO_MUEVE, 0, 3, 88, EN_META, -1, -1, 4}, {SUCESO_VICTORIA, 0}}), "Amarillo: 4"},
        {con({}), ""},                      // a person quit at the throw: nothing played
    };
    for (auto &c : casos) {
        char t[sizeof cronica[0].texto];
        int n = describe_cuenta(c.s, t, sizeof t);
        EXPECT_STREQ(t, c.linea);
        EXPECT_EQ(n, (int)strlen(c.linea));
    }
    char corto[12];
    describe_cuenta(casos[3].s, corto, sizeof corto);
    EXPECT_STREQ(corto, "Azul: 5, sa") << "a short buffer holds the line's start, ended";
}

TEST_F(Cronica, CadaPartidaEmpiezaSinLineas)
{
    juega([this] { vacia(); p.turno = 2; }, {6});
    EXPECT_EQ(ncronica, 1);
    juega([this] { vacia(); p.turno = 2; }, {});
    EXPECT_EQ(ncronica, 0);
}

// Every piece of a cut line fits, the pieces make the line again, no piece could have taken the
// next word it may be cut before, and no piece but the first opens with a number or a colour.
TEST_F(Cronica, LasLineasLargasSeCortanEntrePalabras)
{
    const struct {
        const char *texto;
        int ancho;
        std::vector<std::string> piezas;
    } casos[] = {
        {"Azul: 5, saca ficha", 142, {"Azul: 5, saca ficha"}},
        {"Verde: 6, come a Azul: cuenta 20", 142, {"Verde: 6, come a Azul:", "cuenta 20"}},
        {"Amarillo: 5, saca ficha y come a Verde: cuenta 20", 142,
         {"Amarillo: 5, saca ficha", "y come a Verde:", "cuenta 20"}},
        {"Amarillo: cuenta 20, mete ficha: cuenta 10", 142, {"Amarillo: cuenta 20,", "mete ficha: cuenta 10"}},
        {"Amarillo: 6 (vale 7), tercer seis, ficha a casa", 142,
         {"Amarillo: 6 (vale 7),", "tercer seis, ficha a casa"}},
        {"Verde: Remoto 2 se fue, juega el ordenador", 142, {"Verde: Remoto 2 se fue,", "juega el ordenador"}},
        {"Amarillo: cuenta 20", 70, {"Amarillo:", "cuenta 20"}}, // "20" never alone
        {"Amarillo", 20, {"Amarillo"}},   // one word wider than the line stays whole
        {"", 146, {}},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.texto);
        int corte[4], n = parte_linea(c.texto, c.ancho, 8, corte, 4);
        std::vector<std::string> piezas;
        std::string junto, t = c.texto;
        size_t desde = 0;
        for (int k = 0; k < n; k++) {
            std::string pieza = t.substr(desde, corte[k] - desde);
            piezas.push_back(pieza);
            if (pieza.find(' ') != std::string::npos) {
                EXPECT_LE(ancho_texto(pieza.c_str()), c.ancho - (k ? 8 : 0)) << pieza;
            }
            if (k > 0) {
                EXPECT_FALSE(isdigit((unsigned char)pieza[0])) << pieza;
                for (const char *nombre : nombre_colores)
                    EXPECT_NE(pieza.rfind(nombre, 0), 0u) << pieza;
            }
            if (k + 1 < n) {
                size_t otra = corte[k] + 1;
                while (otra < t.size() && !corte_permitido(c.texto, (int)otra))
                    otra++;
                std::string con = t.substr(desde, otra - desde);
                EXPECT_GT(ancho_texto(con.c_str()), c.ancho - (k ? 8 : 0)) << "the next word would fit: " << con;
            }
            junto += (k ? " " : "") + pieza;
            desde = corte[k];
            while (desde < t.size() && t[desde] == ' ')
                desde++;
        }
        EXPECT_EQ(junto, t);
        EXPECT_EQ(piezas, c.piezas);
    }
}

// Where a line may be cut: at a space, not before a number or a colour's name, not after a word
// of one letter.
TEST_F(Cronica, LosCortesPermitidos)
{
    const char *t = "Rojo: 6, come a Azul y sale";
    std::string permitidos;
    for (int i = 0; t[i]; i++)
        permitidos += corte_permitido(t, i) ? '|' : '.';
    EXPECT_EQ(permitidos, std::string("........|....|......|......"));
}

// The log stays in its column, between the die panel and the quit button, newest at the bottom
// in its colour's shade, below the row of what the game waits for; it is drawn only when a line
// is added.
TEST_F(Cronica, LaCronicaQuedaEnSuColumna)
{
    inicia_cronica();
    clear_to_color(screen, 0);
    for (int i = 0; i < 40; i++) {
        snprintf(cronica[i % NUM_CRONICA].texto, sizeof cronica[0].texto, "%s: 5, saca ficha y come a Rojo: cuenta 20",
                 nombre_colores[i % 4]);
        cronica[i % NUM_CRONICA].color = i % 4;
    }
    ncronica = 40;
    indica(INDICA_NADA, 0);
    dibuja_cronica();
    int panel = 10, fila = text_height((FONT *)gfx[OB_FUENTE].dat);
    for (int c = 0; c < 4; c++)
        panel = std::max(panel, 10 + dado[c].fondo->h);
    int arriba = 480, abajo = -1, color_abajo = -1, tinta = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            int c = getpixel(screen, x, y);
            if (!c)
                continue;
            tinta++;
            ASSERT_TRUE(x >= 490 && x <= 635 && y > panel && y < 440) << "ink at " << x << "," << y;
            arriba = std::min(arriba, y);
            if (y > abajo) {
                abajo = y;
                color_abajo = c;
            }
        }
    EXPECT_GT(tinta, 2000) << "the column is filled";
    EXPECT_GT(abajo, 440 - fila);
    EXPECT_EQ(color_abajo, tinta_color(39 % 4)) << "the newest line at the bottom";
    EXPECT_GE(arriba, panel + 6 + fila) << "the log begins a row below the line of what is awaited";

    // the line of what is awaited: its row, in the colour's shade, and nothing else changed
    BITMAP *antes = create_bitmap(640, 480);
    blit(screen, antes, 0, 0, 0, 0, 640, 480);
    indica(INDICA_TIRA, 1);
    int cambios = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            int c = getpixel(screen, x, y);
            if (c == getpixel(antes, x, y))
                continue;
            cambios++;
            ASSERT_TRUE(x >= 490 && y > panel && y < arriba) << "change at " << x << "," << y;
            ASSERT_EQ(c, tinta_color(1)) << "at " << x << "," << y;
        }
    EXPECT_GT(cambios, 50) << "the line is drawn";
    indica(INDICA_NADA, 1);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(getpixel(screen, x, y), getpixel(antes, x, y)) << "the line goes: " << x << "," << y;
    destroy_bitmap(antes);

    // a count that was not played (a person quit at the throw) adds no line and leaves the
    // column as it was
    clear_to_color(screen, 0);
    Sucesos s;
    anota_sucesos(s);
    EXPECT_EQ(ncronica, 40);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(getpixel(screen, x, y), 0);
}

// What the line above the log says at each kind of moment.
TEST_F(Cronica, LaLineaDiceLoQueSeEspera)
{
    const struct {
        int que, color;
        const char *texto;
    } casos[] = {
        {INDICA_TIRA, 1, "Azul: tira"},
        {INDICA_OTRA_VEZ, 1, "Azul: tira otra vez"},
        {INDICA_ELIGE, 0, "Amarillo: elige ficha"},
        {INDICA_ESPERA, 3, "Esperando a Verde"},
        {INDICA_NADA, 2, ""},
    };
    for (auto &c : casos) {
        char t[48];
        texto_indicacion(c.que, c.color, t, sizeof t);
        EXPECT_STREQ(t, c.texto);
        EXPECT_LE(ancho_texto(t), 142) << "the line fits its row";
    }
}

// The log read back: the wheel and the page keys go back through the whole match, no further
// than its first line, and a new line brings it back to the newest.
TEST_F(Cronica, LaRuedaLeeLaPartidaEntera)
{
    inicia_cronica();
    for (int i = 0; i < 500; i++) {
        char t[32];
        snprintf(t, sizeof t, "%s: %d", nombre_colores[i % 4], i % 6 + 1);
        anota(i % 4, t);
    }
    dibuja_cronica();
    BITMAP *abajo = create_bitmap(640, 480);
    blit(screen, abajo, 0, 0, 0, 0, 640, 480);
    const struct {
        int rueda, tecla, atras;
    } pasos[] = {
        {-3, 0, 0},                   // towards the newest: already there
        {2, 0, 2},                    // the wheel away from the user: two lines back
        {2, KEY_PGUP, 4 + PAGINA_CRONICA},
        {2, KEY_PGDN, 6},
        {2000, 0, 499},               // no further back than the first line
        {0, KEY_PGDN, 499 - PAGINA_CRONICA},
    };
    int z = mouse_z;
    for (auto &p : pasos) {
        z += p.rueda;
        mouse_z = z;
        prueba_guion({{0, 0, 0, p.tecla}, {0, 0, 0, 0}});
        espera_retrazo();
        espera_retrazo();
        EXPECT_EQ(lineas_atras(), p.atras);
    }
    int distinto = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            distinto += getpixel(screen, x, y) != getpixel(abajo, x, y);
    EXPECT_GT(distinto, 100) << "the column shows older lines";
    anota(0, "Amarillo: 4");
    EXPECT_EQ(lineas_atras(), 0);
    oculta_cronica();
    mouse_z = z + 5;
    espera_retrazo();
    EXPECT_EQ(lineas_atras(), 0) << "between matches the wheel does nothing";
    destroy_bitmap(abajo);
}

// ---------------------------------------------------------------- the victory screen

TEST_F(Cronica, LosGanadoresSeNombran)
{
    const struct {
        int modo, ganador;
        const char *texto;
    } casos[] = {
        {0, 1, "Gana Amarillo"}, {0, 2, "Gana Azul"}, {0, 3, "Gana Rojo"}, {0, 4, "Gana Verde"},
        {1, 1, "Ganan Amarillo y Rojo"}, {1, 2, "Ganan Azul y Verde"},
    };
    for (auto &c : casos) {
        char t[64];
        nombra_ganadores(c.modo, c.ganador, t, sizeof t);
        EXPECT_STREQ(t, c.texto);
    }
}

// Once the picture has grown, the screen is the board, the winners' tokens and the picture drawn
// once, so the mark at each token's centre shows as the token has it (a pair's two marks both
// clear); the names stand above the picture, within the screen, and are the only other thing
// drawn; the picture is centred on the board and off the black column.
TEST_F(Cronica, LaVictoriaDejaVerLaFichaYNombraALosGanadores)
{
    for (int m = 0; m < 2; m++) {
        SCOPED_TRACE(m);
        eleccion.modo = m;
        juega([this, m] {
            vacia();
            for (int k = 0; k < 4; k++) {
                pon(0, k, k ? EN_META : 95);
                if (m)
                    pon(2, k, EN_META);
            }
            p.turno = 0;
        }, {1});
        ASSERT_TRUE(ganado);
        int cx = 240, cy = 240; // centred on the board in both modes
        BITMAP *esperado = create_bitmap(640, 480), *nombres = create_bitmap(640, 480);
        blit(fondo, esperado, 0, 0, 0, 0, 640, 480);
        stretch_sprite(esperado, Vict, cx - Vict->w / 2, cy - Vict->h / 2, Vict->w, Vict->h);
        int caja[4];
        clear(nombres);
        escribe_ganadores(nombres, m, 1, cx, cy, caja);
        EXPECT_GE(caja[0], 0);
        EXPECT_GE(caja[1], 0);
        EXPECT_LT(caja[2], 640);
        EXPECT_LT(caja[3], cy - Vict->h / 2) << "the names stand above the picture";
        int dentro = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                bool en_caja = x >= caja[0] && x <= caja[2] && y >= caja[1] && y <= caja[3];
                if (en_caja && getpixel(nombres, x, y)) {
                    dentro += getpixel(screen, x, y) == getpixel(nombres, x, y);
                    continue;
                }
                ASSERT_EQ(getpixel(screen, x, y), getpixel(esperado, x, y)) << "at " << x << "," << y;
            }
        EXPECT_GT(dentro, 1000) << "the names are on the screen";
        // the picture stays on the board, off the black column at its right
        for (int y = 0; y < 480; y++)
            for (int x = 480; x < 640; x++)
                if (!(x >= caja[0] && x <= caja[2] && y >= caja[1] && y <= caja[3]))
                    ASSERT_EQ(getpixel(screen, x, y), 0) << "at " << x << "," << y;
        // a pair: the middle of each token, its mark, shows as the token has it
        const struct {
            int color, x, y;
        } fichas[] = {{0, 52, 112}, {2, 212, 112}};
        for (int i = 0; m && i < 2; i++) {
            BITMAP *sola = create_bitmap(216, 216);
            clear_to_color(sola, bitmap_mask_color(sola));
            stretch_sprite(sola, imagen_ficha[fichas[i].color], 0, 0, 216, 216);
            for (int y = 108 - 40; y < 108 + 40; y++)
                for (int x = 108 - 40; x < 108 + 40; x++)
                    ASSERT_EQ(getpixel(fondo, fichas[i].x + x, fichas[i].y + y), getpixel(sola, x, y))
                        << "colour " << fichas[i].color << "'s mark at " << x << "," << y;
            destroy_bitmap(sola);
        }
        destroy_bitmap(esperado);
        destroy_bitmap(nombres);
    }
}

// R on the victory screen asks for another match with the same set-up; a click does not.
TEST_F(Cronica, LaRDeLaVictoriaPideOtraPartida)
{
    auto gana = [this] {
        vacia();
        for (int k = 0; k < 4; k++)
            pon(0, k, k ? EN_META : 95);
        p.turno = 0;
    };
    eleccion.modo = 0;
    EXPECT_EQ(juega(gana, {1}, true), 1);
    EXPECT_TRUE(ganado);
    EXPECT_EQ(juega(gana, {1}, false), 0);
    EXPECT_EQ(juega([this] { vacia(); p.turno = 2; }, {}, true), 0) << "a match not won asks nothing";
}

// ---------------------------------------------------------------- what the game waits for

// A match with a person (Azul) among computer colours, the person's throws and choices scripted:
// the line above the log says "tira" at the person's first throw of a turn, "tira otra vez" at
// the throw after a six, "elige ficha" at a choice, and nothing at any other moment.
TEST_F(Juego, LaLineaDeArribaDiceLoQueEsperaLaPersona)
{
    for (int c = 0; c < 4; c++)
        eleccion.ordenador[c] = c != 1;
    eleccion.modo = 0;
    // Azul with two tokens on the ring, the others all at home: Azul throws 6 (a choice), then
    // 3 (a choice), and the turn ends; Rojo's throw ends the match.
    const std::vector<int> caras = {6, 3};
    size_t siguiente = 0;
    bool preparado = false;
    int pulsado = 0;
    struct Visto {
        int que, turno, ordenador;
    };
    std::vector<Visto> vistos;
    char t[48];
    std::vector<std::string> textos;
    prueba_gancho = [&] {
        if (!preparado) {
            preparado = true;
            vacia();
            pon(1, 0, 20);
            pon(1, 1, 30);
            busca_barreras(p);
            p.turno = 1;
        }
        int que = indicacion();
        if (vistos.empty() || vistos.back().que != que) {
            vistos.push_back({que, p.turno, p.color[p.turno].ordenador});
            texto_indicacion(que, p.turno, t, sizeof t);
            textos.push_back(t);
        }
        if (p.color[p.turno].ordenador && p.turno != 1) {
            p.fin = ACABA; // the first computer turn ends the match
            return;
        }
        if (pulsado) { // a press, then its release
            mouse_b = 0;
            pulsado = 0;
            return;
        }
        if ((que == INDICA_TIRA || que == INDICA_OTRA_VEZ) && siguiente < caras.size()) {
            p.tirada = caras[siguiente++];
            mouse_x = mouse_y = 0;
            mouse_b = 1;
            pulsado = 1;
        } else if (que == INDICA_ELIGE) {
            mouse_x = p.color[1].x[p.fmov[0]] + 12;
            mouse_y = p.color[1].y[p.fmov[0]] + 12;
            mouse_b = 1;
            pulsado = 1;
        }
    };
    juego(p);
    prueba_gancho = nullptr;
    EXPECT_EQ(textos, (std::vector<std::string>{"", "Azul: tira", "", "Azul: elige ficha", "", "Azul: tira otra vez", "",
                                                "Azul: elige ficha", ""}));
    for (const Visto &v : vistos)
        if (v.que != INDICA_NADA) {
            EXPECT_EQ(v.turno, 1) << "only on the person's turn";
            EXPECT_EQ(v.ordenador, 0);
        }
}

} // namespace
