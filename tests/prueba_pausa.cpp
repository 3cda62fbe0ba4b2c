// prueba_pausa.cpp: the pause of a match (the same match, draw for draw and frame for frame,
// however long it stands), the panel's answers, the help's pages and the rings of a choice.
#include <string.h>
#include <sstream>
#include "comun.h"

namespace {

// What the match is doing at a wait.
enum Momento { OTRO, TIRA_PERSONA, ELIGE_PERSONA, RUEDA_ORDENADOR, PLANEO };

// What is asked of the match during its pause: a key down for one wait, or a click on a point.
struct Accion {
    int tecla;
    int x = -1, y = -1; // a click there instead of a key
};

Accion clic_en(const Caja &c)
{
    return {0, c.x + c.w / 2, c.y + c.h / 2};
}
const Accion CLIC_SALIR = {0, 620, 460};

// Colour 0 a person who presses Space at every other wait (a throw, the focus of a choice and
// the choice, the victory screen), the others the computer's; one match from a set seed.
class Pausa : public Juego {
protected:
    long esperas = 0;              // waits of the match outside the pause
    long en_pausa = 0;             // waits inside it
    int vista_ayuda = 0;           // the furthest page of the help shown
    std::vector<Momento> momentos; // what the match did at each wait outside the pause
    std::vector<unsigned> vistas;  // a digest of the screen at the waits round the pause
    long objetivo = -1;            // the wait where the pause is asked for
    Accion abre{KEY_ESC};          // how it is asked for
    std::vector<Accion> despues;   // what is done in it, one every third wait

    void SetUp() override
    {
        Juego::SetUp();
        eleccion.ordenador[1] = eleccion.ordenador[2] = eleccion.ordenador[3] = 1;
        prueba_hora = 1000004321;
        prueba_limite = 4000000;
    }
    void TearDown() override { prueba_limite = 20000000; }

    Momento momento(void) const
    {
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++)
                if (dibujada_x[j][k] != p.color[j].x[k] || dibujada_y[j][k] != p.color[j].y[k])
                    return PLANEO;
        if (persona_espera() == ESPERA_TIRADA)
            return TIRA_PERSONA;
        if (persona_espera() == ESPERA_FICHA)
            return ELIGE_PERSONA;
        if (p.fin == SIGUE && p.color[p.turno].ordenador && !prueba_sonidos.empty() &&
            prueba_sonidos.back().objeto == OB_SON_DADO)
            return RUEDA_ORDENADOR;
        return OTRO;
    }

    static unsigned resume_pantalla(void)
    {
        unsigned h = 2166136261u;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                h = (h ^ getpixel(screen, x, y)) * 16777619u;
        return h;
    }

    static void haz(const Accion &a)
    {
        if (a.x >= 0) {
            mouse_x = a.x;
            mouse_y = a.y;
            mouse_b = 1;
        } else {
            key[a.tecla] = 1;
        }
    }

    void juega(void)
    {
        prueba_gancho = [this] {
            for (int i = 0; i < KEY_MAX; i++)
                key[i] = 0;
            mouse_b = 0;
            if (pausa_abierta()) {
                mouse_x = mouse_y = 0; // the pointer back where it rests once a click is done
                en_pausa++;
                vista_ayuda = std::max(vista_ayuda, pausa_en_ayuda());
                size_t i = en_pausa / 3 - 1;
                if (en_pausa % 3 == 0 && i < despues.size())
                    haz(despues[i]);
                return;
            }
            esperas++;
            momentos.push_back(momento());
            if (objetivo > 0 && esperas >= objetivo - 2 && esperas <= objetivo + 6)
                vistas.push_back(resume_pantalla());
            if (esperas == objetivo)
                haz(abre);
            else if (esperas % 2 == 0)
                key[KEY_SPACE] = 1;
        };
        juego(p);
        prueba_gancho = nullptr;
    }

    // The first wait past the first 40 of the match (an odd one, where the person presses
    // nothing) at the moment given, well inside it.
    long espera_de(Momento m) const
    {
        int vistos = 0;
        for (size_t i = 40; i < momentos.size(); i++)
            if (momentos[i] == m && (i + 1) % 2 == 1 && ++vistos == 3)
                return (long)i + 1;
        return -1;
    }
};

bool suena_en(int objeto)
{
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto == objeto)
            return true;
    return false;
}

std::string sonidos(void)
{
    std::ostringstream o;
    for (const Sonido &s : prueba_sonidos)
        o << s.objeto << ":" << s.volumen << " ";
    return o.str();
}

struct Parada {
    const char *que;
    Momento momento;
    Accion abre;
    std::vector<Accion> despues; // the pause's answers; the last one goes on
    int ayuda;                   // the furthest page of the help that shows
};

TEST_F(Pausa, LaPartidaSigueIgualTrasLaPausa)
{
    juega();
    ASSERT_NE(p.ganador, 0);
    const unsigned resumen = resume_partida(p);
    const Azar azar = p.azar;
    const std::string oidos = sonidos();
    const long total = esperas, acciones = prueba_acciones;
    const std::vector<Momento> todos = momentos;
    EXPECT_EQ(en_pausa, 0);
    int ancho, alto;
    const int paginas = (int)ayuda_cortada(&ancho, &alto).size();
    ASSERT_GE(paginas, 2);

    const Parada casos[] = {
        {"ESC at a person's throw, Enter goes on", TIRA_PERSONA, {KEY_ESC}, {{KEY_ENTER}}, 0},
        {"P at a person's choice, P goes on", ELIGE_PERSONA, {KEY_P}, {{KEY_P}}, 0},
        {"ESC while the computer's die rolls, ESC goes on", RUEDA_ORDENADOR, {KEY_ESC}, {{KEY_ESC}}, 0},
        {"the quit button in a glide, a click on Seguir", PLANEO, CLIC_SALIR, {clic_en(CAJA_SEGUIR)}, 0},
        {"the quit button while the computer's die rolls, a click on Seguir", RUEDA_ORDENADOR,
         CLIC_SALIR, {clic_en(CAJA_SEGUIR)}, 0},
        {"F1 at a person's throw, a page on, ESC", TIRA_PERSONA, {KEY_F1}, {{KEY_RIGHT}, {KEY_ESC}}, 2},
        {"H in a glide, leaves by pages past the last", PLANEO, {KEY_H},
         std::vector<Accion>(paginas, {KEY_ENTER}), paginas},
        {"the help from the panel, back to it, then on", ELIGE_PERSONA, {KEY_ESC},
         {{KEY_F1}, {KEY_ESC}, {KEY_ENTER}}, 1},
    };
    std::vector<unsigned> sin_pausa;
    for (const Parada &c : casos) {
        SCOPED_TRACE(c.que);
        momentos = todos;
        long donde = espera_de(c.momento);
        ASSERT_GT(donde, 0);
        // the screen round that wait in the match without a pause
        prueba_reinicia();
        esperas = en_pausa = 0;
        vistas.clear();
        momentos.clear();
        objetivo = donde;
        abre = {KEY_UNKNOWN1}; // a key that the game does not take
        despues.clear();
        juega();
        sin_pausa = vistas;

        prueba_reinicia();
        esperas = en_pausa = vista_ayuda = 0;
        vistas.clear();
        momentos.clear();
        abre = c.abre;
        despues = c.despues;
        juega();
        EXPECT_GE(en_pausa, 3 * (long)c.despues.size()) << "the match stood still in the pause";
        EXPECT_EQ(vista_ayuda, c.ayuda);
        EXPECT_EQ(resume_partida(p), resumen);
        EXPECT_EQ(memcmp(&p.azar, &azar, sizeof azar), 0) << "the same random draws";
        EXPECT_EQ(sonidos(), oidos) << "the same sounds, none in the pause";
        EXPECT_EQ(esperas, total) << "the same frames";
        EXPECT_EQ(prueba_acciones, acciones);
        EXPECT_EQ(momentos, todos);
        EXPECT_EQ(vistas, sin_pausa) << "the screen given back as it was, frame for frame";
        EXPECT_FALSE(pausa_abierta());
    }
}

struct Respuesta {
    const char *que;
    Momento momento;
    Accion abre;
    std::vector<Accion> despues;
    bool acaba;
};

TEST_F(Pausa, ElPanelSigueOAbandona)
{
    juega();
    const std::vector<Momento> todos = momentos;
    const Respuesta casos[] = {
        {"ESC, then A", TIRA_PERSONA, {KEY_ESC}, {{KEY_A}}, true},
        {"ESC, then a click on Abandonar", RUEDA_ORDENADOR, {KEY_ESC}, {clic_en(CAJA_ABANDONAR)}, true},
        {"the quit button, then Abandonar", TIRA_PERSONA, CLIC_SALIR, {clic_en(CAJA_ABANDONAR)}, true},
        {"the quit button in a computer's turn, then Abandonar", RUEDA_ORDENADOR, CLIC_SALIR,
         {clic_en(CAJA_ABANDONAR)}, true},
        {"the quit button twice", PLANEO, CLIC_SALIR, {CLIC_SALIR}, true},
        {"the quit button, then Seguir", TIRA_PERSONA, CLIC_SALIR, {clic_en(CAJA_SEGUIR)}, false},
        {"the quit button at a choice, then Enter", ELIGE_PERSONA, CLIC_SALIR, {{KEY_ENTER}}, false},
        {"a click beside the buttons does nothing", TIRA_PERSONA, {KEY_ESC},
         {{0, 200, 300}, {0, 240, 180}, {KEY_ENTER}}, false},
        {"the help, back to the panel, then A", TIRA_PERSONA, {KEY_P}, {{KEY_F1}, {KEY_ESC}, {KEY_A}}, true},
    };
    for (const Respuesta &c : casos) {
        SCOPED_TRACE(c.que);
        momentos = todos;
        objetivo = espera_de(c.momento);
        ASSERT_GT(objetivo, 0);
        prueba_reinicia();
        esperas = en_pausa = 0;
        momentos.clear();
        abre = c.abre;
        despues = c.despues;
        juega();
        EXPECT_GE(en_pausa, 3 * (long)c.despues.size());
        bool abandonada = p.ganador == 0;
        EXPECT_EQ(abandonada, c.acaba);
        EXPECT_EQ(p.fin, ACABA);
        if (abandonada) {
            EXPECT_FALSE(suena_en(OB_SON_VICTORIA));
            EXPECT_LT(esperas, objetivo + 200) << "what is left of the count is not watched";
        }
    }
}

TEST_F(Pausa, LaPausaNoSeAbreFueraDeLaPartida)
{
    // with no match on the table ESC is the throw's own: it leaves, as ever
    p.turno = 1;
    p.color[1].ordenador = 0;
    prueba_guion({{300, 300, 0, 0}, {300, 300, 0, KEY_ESC}, {300, 300, 0, 0}});
    EXPECT_EQ(espera_clic(p), DECIDE_SALE);
    EXPECT_FALSE(pausa_abierta());
}

// ---------------------------------------------------------------- the help's pages

int seis_por_letra(const char *s)
{
    return 6 * (int)strlen(s);
}

struct Corte {
    const char *texto;
    int ancho, alto;
    std::vector<std::vector<std::string>> paginas;
};

TEST(Ayuda, LasLineasYLasPaginas)
{
    const Corte casos[] = {
        {"a b c", 100, 5, {{"a b c"}}},
        {"uno dos tres cuatro", 48, 5, {{"uno dos", "tres", "cuatro"}}},
        {"- uno dos tres", 48, 5, {{"- uno", "  dos", "  tres"}}},
        {"larguisimapalabra y", 48, 5, {{"larguisimapalabra", "y"}}},
        {"uno\ndos\ntres", 48, 3, {{"uno", "", "dos"}, {"tres"}}},
        {"uno\ndos\ntres", 48, 4, {{"uno", "", "dos", "", "tres"}}},
        {"uno\ndos\ntres\ncuatro", 48, 4, {{"uno", "", "dos", "", "tres"}, {"cuatro"}}},
        {"# A\nx\n# B\ny\nz", 48, 9, {{"A", "x"}, {"B", "y", "", "z"}}},
        {"# A\n- x\n- y", 48, 9, {{"A", "- x", "", "- y"}}},
        {"", 48, 9, {}},
    };
    for (const Corte &c : casos) {
        std::vector<PaginaAyuda> pg = pagina_ayuda(c.texto, c.ancho, c.alto, seis_por_letra);
        std::vector<std::vector<std::string>> vistas;
        for (const PaginaAyuda &p : pg)
            vistas.push_back(p.lineas);
        EXPECT_EQ(vistas, c.paginas) << c.texto;
    }
    std::vector<PaginaAyuda> pg = pagina_ayuda("# A\nx\n# B\ny", 48, 9, seis_por_letra);
    ASSERT_EQ(pg.size(), 2u);
    EXPECT_EQ(pg[1].titulo, (std::vector<bool>{true, false}));
}

// The words of a text in order, without the marks of its headings and items.
std::vector<std::string> palabras_de(const std::string &t)
{
    std::vector<std::string> v;
    std::istringstream in(t);
    std::string w;
    while (in >> w)
        if (w != "#" && w != "-")
            v.push_back(w);
    return v;
}

class AyudaEnPantalla : public Juego {};

TEST_F(AyudaEnPantalla, CadaLineaCabeYNadaSePierde)
{
    int ancho, alto;
    const std::vector<PaginaAyuda> &pg = ayuda_cortada(&ancho, &alto);
    EXPECT_GE(pg.size(), 3u) << "the rules, the moves made alone and the keys";
    std::string juntas;
    for (const PaginaAyuda &p : pg) {
        ASSERT_FALSE(p.lineas.empty());
        int medias = 0;
        for (const std::string &l : p.lineas)
            medias += alto_en_medias(l);
        EXPECT_LE(medias, 2 * alto) << "the page fits its box";
        EXPECT_FALSE(p.lineas.front().empty()) << "a gap never opens a page";
        EXPECT_FALSE(p.lineas.back().empty()) << "nor closes one";
        for (size_t i = 0; i < p.lineas.size(); i++) {
            EXPECT_LE(ancho_texto(p.lineas[i].c_str()), ancho) << p.lineas[i];
            EXPECT_TRUE(!p.titulo[i] || i == 0) << "a section starts a page: " << p.lineas[i];
            juntas += p.lineas[i] + "\n";
        }
    }
    EXPECT_EQ(palabras_de(juntas), palabras_de(TEXTO_AYUDA));
    EXPECT_NE(std::string(TEXTO_AYUDA).find("F1"), std::string::npos);
    EXPECT_NE(std::string(TEXTO_AYUDA).find("Esc o P: pausa"), std::string::npos);
}

// ---------------------------------------------------------------- the rings of a choice

TEST_F(Juego, LasFichasQuePuedenMoverLlevanUnAnilloQueLate)
{
    vacia();
    pon(0, 0, 30);
    pon(0, 1, 40);
    p.turno = 0;
    p.tirada = 3;
    evalua_numero(p);
    ASSERT_EQ(p.nmov, 2);
    dibuja_tablero(p);
    std::vector<int> radios;
    bool en_su_tinta = true;
    long esperas = 0;
    prueba_gancho = [&] {
        for (int i = 0; i < KEY_MAX; i++)
            key[i] = 0;
        esperas++;
        if (int r = anillo_visto()) {
            if (radios.empty() || radios.back() != r)
                radios.push_back(r);
            for (int i = 0; i < p.nmov; i++) {
                int k = p.fmov[i], cx = p.color[0].x[k] + 12, cy = p.color[0].y[k] + 12;
                int a = getpixel(screen, cx + r, cy), b = getpixel(screen, cx, cy - r);
                en_su_tinta &= a == b && a == getpixel(screen, cx - r - 1, cy) &&
                               a != getpixel(scrvr, cx + r, cy) &&
                               getpixel(screen, cx + r + 2, cy) == makecol(0, 0, 0);
            }
        }
        if (esperas == 80 || esperas == 84)
            key[KEY_SPACE] = 1; // the focus, then the choice
    };
    int ficha = -1;
    EXPECT_EQ(espera_movimiento(p, &ficha), DECIDE_ELIGE);
    prueba_gancho = nullptr;
    EXPECT_EQ(ficha, p.fmov[0]);
    EXPECT_TRUE(en_su_tinta) << "round each candidate, one colour edged in black";
    EXPECT_GE(radios.size(), 4u) << "the ring breathes out and in";
    EXPECT_EQ(anillo_visto(), 0);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 480; x++)
            if (getpixel(screen, x, y) != getpixel(scrvr, x, y)) {
                ADD_FAILURE() << "left on the screen at " << x << ", " << y;
                return;
            }
}

} // namespace
