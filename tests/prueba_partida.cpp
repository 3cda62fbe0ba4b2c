// prueba_partida.cpp: the match loop: throws and bonus counts, the third six, turn order, quitting,
// victory, and whole matches played by the computer.
#include <vector>
#include "comun.h"

namespace {

// A match whose persons throw the faces of a list. The position is set at the match's first wait;
// every throw is clicked at once and its face replaced while the button is released; once the
// list is used up the next throw clicks the quit button, and again on the panel it opens, which
// abandons the match. The fixture bears the suite's name:
// within it the match's record is ::Partida.
class Partida : public Juego {
protected:
    std::function<void()> prepara; // sets the position once the match has been reset
    std::vector<int> tiros;        // the faces thrown, in order
    std::vector<int> quien;        // the colour on turn at each throw
    int sale = -1;                 // the colour on turn when the quit button was clicked
    int retrazos_victoria = 0;     // frames from the victory to its sound

    void SetUp() override
    {
        Juego::SetUp();
        prueba_limite = 200000;
    }
    void TearDown() override { prueba_limite = 20000000; }

    void juega(void)
    {
        bool preparado = false;
        long sondeos = prueba_sondeos;
        size_t siguiente = 0;
        int anotadas = -1; // log lines when the match was first seen over
        prueba_sonidos.clear();
        prueba_gancho = [&] {
            if (!preparado) {
                preparado = true;
                if (prepara)
                    prepara();
            }
            if (pausa_abierta()) { // the quit button's panel: the button again, on the quit button
                sale = p.turno;
                mouse_b ^= 1;
                return;
            }
            if (prueba_sondeos != sondeos) { // a poll: the wait for the button's release
                sondeos = prueba_sondeos;
                if ((mouse_b & 1) && p.fin == SIGUE && siguiente < tiros.size()) {
                    quien.push_back(p.turno);
                    p.tirada = tiros[siguiente++];
                } else if ((mouse_b & 1) && en_salir(mouse_x, mouse_y) && !suena(OB_SON_VICTORIA)) {
                    sale = p.turno; // the quit button: the match ends once it is let go
                }
                mouse_b = 0;
                return;
            }
            // the match is won before the board shows the winning move: the victory's frames
            // are those once the count that won is in the log
            if (p.fin != SIGUE && !suena(OB_SON_VICTORIA)) {
                if (anotadas < 0)
                    anotadas = ncronica;
                else if (ncronica > anotadas)
                    retrazos_victoria++;
            }
            mouse_b = 1;
            bool a_salir = siguiente >= tiros.size() && persona_espera() == ESPERA_TIRADA;
            mouse_x = a_salir ? 620 : 0;
            mouse_y = a_salir ? 460 : 0;
        };
        juego(p); // the match is the fixture's record, which prepara sets
        prueba_gancho = nullptr;
    }

    static bool suena(int objeto)
    {
        for (const Sonido &s : prueba_sonidos)
            if (s.objeto == objeto)
                return true;
        return false;
    }

    // Colour j's tokens in the goal but those listed.
    void acaba(int j, std::initializer_list<int> menos = {})
    {
        for (int k = 0; k < 4; k++) {
            bool fuera = false;
            for (int m : menos)
                fuera |= m == k;
            if (!fuera)
                pon(j, k, EN_META);
        }
    }

    void expect_quieta(int j, int k)
    {
        EXPECT_EQ(dibujada_x[j][k], p.color[j].x[k]) << "colour " << j << " token " << k << " left gliding";
        EXPECT_EQ(dibujada_y[j][k], p.color[j].y[k]) << "colour " << j << " token " << k << " left gliding";
    }
};

TEST_F(Partida, UnSeisQueMueveVuelveATirarYOtraCuentaAcabaElTurno)
{
    prepara = [&] {
        vacia();
        pon(0, 0, 60);
        p.turno = 0;
    };
    tiros = {6, 3};
    juega();
    EXPECT_EQ(quien, (std::vector<int>{0, 0}));
    EXPECT_EQ(sale, 1);
    EXPECT_EQ(p.color[0].pos[0], 1) << "60 + 6 + 3 round the ring";
    EXPECT_FALSE(suena(OB_SON_VICTORIA));
}

TEST_F(Partida, ElTercerSeisMandaACasaLaUltimaFicha)
{
    // colour 1 reaches 21 with its second six, beside colour 0's token; the third sends it home
    prepara = [&] {
        vacia();
        pon(1, 0, 9);
        pon(0, 0, 21);
        p.turno = 1;
    };
    tiros = {6, 6, 6};
    juega();
    EXPECT_EQ(quien, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(sale, 2) << "the penalty ends the turn";
    EXPECT_EQ(p.color[1].pos[0], EN_CASA);
    EXPECT_EQ(p.color[1].en_casa, 4);
    EXPECT_EQ(p.fichas[21], 1);
    EXPECT_EQ(p.color[0].x[0], 360) << "the token left on 21 goes to the single spot";
    EXPECT_EQ(p.color[0].y[0], 180);
    expect_quieta(0, 0);
    expect_quieta(1, 0);
    EXPECT_GE(p.color[1].x[0], 336) << "drawn in its home area";
    EXPECT_GE(p.color[1].y[0], 336);
}

TEST_F(Partida, ElTercerSeisPerdonaEnElPasilloYSinMovimiento)
{
    // in its home column: 45, 89, 95, and the third six spares it
    prepara = [&] {
        vacia();
        pon(0, 0, 45);
        p.turno = 0;
    };
    tiros = {6, 6, 6};
    juega();
    EXPECT_EQ(quien, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(sale, 1);
    EXPECT_EQ(p.color[0].pos[0], 95);
    EXPECT_EQ(p.color[0].en_casa, 3);

    // the second six is blocked by colour 3's barrier on 50: the third punishes nobody and the
    // colour throws again with its run of sixes counted afresh
    prepara = [&] {
        vacia();
        pon(0, 0, 40);
        pon(3, 0, 50);
        pon(3, 1, 50);
        busca_barreras(p);
        p.turno = 0;
    };
    tiros = {6, 6, 6, 6, 2};
    quien.clear();
    juega();
    EXPECT_EQ(quien, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(sale, 1);
    EXPECT_EQ(p.color[0].pos[0], 48);
    EXPECT_EQ(p.color[0].en_casa, 3);
}

struct Bono {
    const char *que;
    int desde;              // colour 0's token
    int rival;              // colour 1's lone token, to be captured
    bool barrera;           // colour 3's barrier on 62 blocks the bonus
    std::vector<int> tiros;
    int hasta;              // where colour 0's token ends
    size_t tiradas;         // throws of colour 0
};

TEST_F(Partida, LasCuentasDeBono)
{
    const Bono casos[] = {
        {"a capture with a six: 20, then another throw", 55, 61, false, {6, 2}, 15, 2},
        {"a capture with a three: 20, and the turn ends", 55, 58, false, {3}, 10, 1},
        {"a bonus nobody can use is lost", 55, 58, true, {3}, 58, 1},
        {"a lost bonus after a six: another throw", 52, 58, true, {6, 1}, 59, 2},
    };
    for (const Bono &c : casos) {
        prepara = [&] {
            vacia();
            pon(0, 0, c.desde);
            pon(1, 0, c.rival);
            if (c.barrera) {
                pon(3, 0, 62);
                pon(3, 1, 62);
            }
            busca_barreras(p);
            p.turno = 0;
        };
        tiros = c.tiros;
        quien.clear();
        sale = -1;
        juega();
        EXPECT_EQ(quien.size(), c.tiradas) << c.que;
        EXPECT_EQ(sale, 1) << c.que;
        EXPECT_EQ(p.color[0].pos[0], c.hasta) << c.que;
        EXPECT_EQ(p.color[1].pos[0], EN_CASA) << c.que;
        expect_quieta(1, 0);
    }
}

TEST_F(Partida, ElBotonDeSalirAcabaSinVictoria)
{
    tiros = {};
    juega();
    EXPECT_TRUE(quien.empty());
    EXPECT_EQ(p.fin, ACABA);
    EXPECT_FALSE(suena(OB_SON_VICTORIA));
    EXPECT_FALSE(suena(OB_SON_DADO)) << "the throw is not played";
    for (int j = 0; j < 4; j++)
        EXPECT_EQ(p.color[j].pos[0], puestos[j].salida);
}

TEST_F(Partida, EscapeAbreLaPausaYAbandonarAcaba)
{
    for (int j = 0; j < 4; j++)
        eleccion.ordenador[j] = 1;

    // held from the start: the panel before the first turn, and A leaves with no turn played
    prueba_gancho = [&] {
        key[KEY_ESC] = 1;
        key[KEY_A] = pausa_abierta();
    };
    juego(p);
    EXPECT_FALSE(suena(OB_SON_DADO));
    EXPECT_EQ(p.fin, ACABA);
    EXPECT_EQ(p.ganador, 0);

    // tapped during the first turn: the panel at once, in that turn; A ends the match there
    prueba_reinicia();
    int primero = -1, en_panel = -1, pulsado = 0;
    prueba_gancho = [&] {
        if (primero < 0)
            primero = p.turno;
        key[KEY_ESC] = key[KEY_A] = 0;
        if (pausa_abierta()) {
            if (en_panel < 0)
                en_panel = p.turno;
            key[KEY_A] = 1;
        } else if (suena(OB_SON_DADO) && pulsado < 3 && !pausa_abandona()) {
            key[KEY_ESC] = 1;
            pulsado++;
        }
    };
    juego(p);
    EXPECT_EQ(pulsado, 1) << "the panel opens as the key goes down";
    EXPECT_EQ(en_panel, primero);
    EXPECT_EQ(p.turno, (primero + 1) % 4) << "the turn it was left in passes on";
    EXPECT_FALSE(suena(OB_SON_VICTORIA));
}

TEST_F(Partida, EnIndividualGanaLaCuartaFichaEnSeguida)
{
    prepara = [&] {
        vacia();
        acaba(0, {0});
        pon(0, 0, 94);
        p.turno = 0;
    };
    tiros = {2};
    juega();
    EXPECT_EQ(quien, (std::vector<int>{0}));
    EXPECT_EQ(sale, -1) << "the bonus of 10 is not played";
    EXPECT_EQ(p.color[0].en_meta, 4);
    EXPECT_EQ(retrazos_victoria, 30);
    int veces = 0;
    for (const Sonido &s : prueba_sonidos)
        if (s.objeto == OB_SON_VICTORIA) {
            veces++;
            EXPECT_EQ(s.volumen, 255);
        }
    EXPECT_EQ(veces, 1);
    int c = getpixel(Vict, Vict->w / 2, Vict->h / 2);
    if (c != 0) {
        EXPECT_EQ(getpixel(screen, 240, 240), c) << "the victory picture centred on the board";
    }
    EXPECT_EQ(mouse_b, 0) << "returns once the click is released";
}

TEST_F(Partida, EnParejasJuegaElCompaneroDelQueAcabo)
{
    // colour 1 has finished: colour 3 plays its turns too, 0, 3, 2, 3, ...
    eleccion.modo = 1;
    prepara = [&] {
        vacia();
        acaba(1);
        acaba(3, {0});
        pon(3, 0, 85);
        p.turno = 0;
    };
    tiros = {3, 1, 3, 2, 3};
    juega();
    EXPECT_EQ(quien, (std::vector<int>{0, 3, 2, 3, 0}));
    EXPECT_EQ(p.color[3].pos[0], 88);
    EXPECT_EQ(sale, 3);

    // the same with colour 3 one short of its goal: the pair wins once both have finished
    prepara = [&] {
        vacia();
        acaba(1);
        acaba(3, {0});
        pon(3, 0, 86);
        p.turno = 0;
    };
    tiros = {3, 1, 3, 2};
    quien.clear();
    sale = -1;
    retrazos_victoria = 0;
    juega();
    EXPECT_EQ(quien, (std::vector<int>{0, 3, 2, 3}));
    EXPECT_EQ(sale, -1);
    EXPECT_EQ(p.color[3].en_meta, 4);
    EXPECT_TRUE(suena(OB_SON_VICTORIA));
    int c = getpixel(Vict, Vict->w / 2, Vict->h / 2);
    if (c != 0) {
        EXPECT_EQ(getpixel(screen, 320, 240), c) << "the victory picture between the two tokens";
    }
}

// ---------------------------------------------------------------- whole matches

// Plays one match with every colour the computer's, clicking through the victory screen.
void juega_sola(::Partida &p)
{
    for (int j = 0; j < 4; j++)
        eleccion.ordenador[j] = 1;
    prueba_gancho = clic_en_sondeos();
    juego(p);
    prueba_gancho = nullptr;
}

TEST_F(Partida, PartidasEnterasDelOrdenador)
{
    for (int m = 0; m < 2; m++)
        for (int semilla = 1; semilla <= 12; semilla++) {
            prueba_reinicia();
            prueba_limite = 2000000;
            eleccion.modo = m;
            prueba_hora = 1000000000 + 7919 * semilla;
            juega_sola(p); // tras_accion throws on a broken invariant after any action
            SCOPED_TRACE(testing::Message() << "mode " << m << " seed " << semilla);
            EXPECT_EQ(p.fin, ACABA);
            EXPECT_EQ(comprueba_estado(p), nullptr);
            int acabadas = 0;
            for (int j = 0; j < 4; j++)
                acabadas += p.color[j].en_meta == 4;
            if (m == 0) {
                EXPECT_EQ(acabadas, 1);
            } else {
                bool pareja = (p.color[0].en_meta == 4 && p.color[2].en_meta == 4) ||
                              (p.color[1].en_meta == 4 && p.color[3].en_meta == 4);
                EXPECT_TRUE(pareja);
                EXPECT_LE(acabadas, 3);
            }
            EXPECT_TRUE(suena(OB_SON_VICTORIA));
            EXPECT_GT(prueba_acciones, 20);
        }
}

} // namespace
