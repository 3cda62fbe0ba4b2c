// prueba_titulo.cpp: the title screen and its menu, run whole with scripted mouse input.
#include <math.h>
#include <stdlib.h>
#include "comun.h"
#include "experto.h"

namespace {

// A step with the pointer in the top-left corner and the button up; the scripts repeat it to let
// frames pass.
const Paso QUIETO = {0, 0, 0, 0};

// The centre of button n's spinning picture (n 1..7).
Paso boton(int n, int b = 0)
{
    // Half of a 24-pixel picture in from its corner at x 260: button 1 gives (272, 192), and
    // button 7 gives (272, 402).
    return {272, 180 + 35 * (n - 1) + 12, b, 0};
}

// Images are compared by pointer, so a number here is the image's index in gfx.
BITMAP *objeto(int i)
{
    return (BITMAP *)gfx[i].dat;
}

// The title run from its first frame, with a script of steps; a wait applies one step, and a
// frame's pointer is the one of the step before its button.
class Titulo : public Juego {
protected:
    // The steps collected for the next run; corre hands them over and then empties this, so
    // several runs in one test each build their own.
    std::vector<Paso> guion;
    std::vector<int> alturas; // LY at every retrace
    // Set to false by a test that has put its own images in letra, which a fresh layout would
    // replace.
    bool dispone = true;      // each run starts from a fresh layout

    long limite = 0;

    // The layout is made here too, as some tests call titulo() directly, after changing letra or
    // ovni, and never go through corre.
    void SetUp() override
    {
        Juego::SetUp();
        limite = prueba_limite;
        prueba_limite = 50000;
        LY = 180;
        inicia_titulo();
    }

    // Gives prueba_limite back its earlier value, since it is shared with tests outside this
    // fixture.
    void TearDown() override
    {
        prueba_limite = limite;
    }

    // A press at the top-left corner, then the slide; the next step is read in the first menu frame.
    void al_menu(void)
    {
        // One press and 69 quiet steps cover the slide's 70 frames: LY goes from 180 to 40, 2 at a
        // time.
        guion.push_back({0, 0, 1, 0});
        prueba_mantiene(QUIETO, 69, guion);
    }

    // Points at p, holds the left button there for the given frames, then lets it go.
    void pulsa(Paso p, int frames = 1)
    {
        // The pointer arrives one step ahead with the button up, because a frame pairs its button
        // with the pointer of the step before. The last step releases the button, so that a
        // following pulsa is a new press.
        p.b = 0;
        guion.push_back(p);
        p.b = 1;
        prueba_mantiene(p, frames, guion);
        p.b = 0;
        guion.push_back(p);
    }

    // Runs the whole title, ending the script with a press on button 7
    // unless the script itself leads there.
    void corre(bool sale = true)
    {
        // Pointer first, then the press. No release follows, as the press ends the title.
        if (sale) {
            guion.push_back(boton(7));
            guion.push_back(boton(7, 1));
        }
        // Settings in eleccion and the sounds heard are left alone, so they carry over from one
        // run to the next within a test.
        prueba_guion(guion);
        guion.clear();
        alturas.clear();
        if (!prueba_gancho)
            prueba_gancho = [this] { alturas.push_back(LY); };
        // Comes after the script is set and before titulo(): the labels are taken from eleccion
        // here, and LY must be back at 180 for the click to start a slide.
        if (dispone) {
            LY = 180;
            inicia_titulo();
        }
        titulo();
    }

    // Counts how often a sound was played since prueba_sonidos was last emptied, and checks on the
    // way that each was at full volume.
    int sonidos_de(int objeto)
    {
        int n = 0;
        for (const Sonido &s : prueba_sonidos)
            if (s.objeto == objeto) {
                EXPECT_EQ(s.volumen, 255);
                n++;
            }
        return n;
    }

    // Takes gfx indexes for the labels of buttons 1 to 5 in order; in these tests 30 is a person,
    // 33 the computer, 29 teams on and 34 teams off.
    void espera_rotulos(int r0, int r1, int r2, int r3, int r4)
    {
        const int r[5] = {r0, r1, r2, r3, r4};
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(men[i].rotulo, objeto(r[i])) << "label of button " << i + 1;
    }

    void espera_ordenador(int c0, int c1, int c2, int c3)
    {
        const int c[4] = {c0, c1, c2, c3};
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(eleccion.ordenador[j], c[j]) << "colour " << j;
    }
};

// ---------------------------------------------------------------- laying out

TEST_F(Titulo, LaysOutLettersFromTheReferencePointTokensInDrawOrderAndButtons)
{
    // A height other than the usual 180 tells what follows LY from what does not: the letters
    // expect LY, LY + 18, LY - 2 and LY - 10, while the buttons further down still expect 180.
    LY = 100;
    // A stray pixel, to see that laying out clears scrvr.
    putpixel(scrvr, 10, 10, 7);
    siembra(azar_programa, 77);
    inicia_titulo();
    // Each row is the gfx index, x, y and starting phase; phases go up by 25, and -1 marks the one
    // that is not checked.
    const int esperado[8][4] = {{26, 200, 100, 0},  {21, 240, 118, 25}, {27, 288, 118, 50},
                                {22, 310, 118, 75}, {23, 355, 98, 100}, {24, 400, 118, 125},
                                {28, 410, 118, 150}, {25, 400, 90, -1}};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(letra[i].imagen, objeto(esperado[i][0])) << "letter " << i;
        EXPECT_EQ(letra[i].x, esperado[i][1]) << "letter " << i;
        EXPECT_EQ(letra[i].y, esperado[i][2]) << "letter " << i;
        if (esperado[i][3] >= 0) {
            EXPECT_EQ(letra[i].fase, esperado[i][3]) << "letter " << i;
        }
    }
    Azar a;
    // The same seed as the program's stream, so the draws below repeat those of the layout. Their
    // order matters: x, y, speed, player for each token, with x from -24 to 639 and speed from 1
    // to 6.
    siembra(a, 77);
    for (int i = 0; i < 35; i++) {
        int x = saca(a) % 664 - 24, y = saca(a) % 480 - 12;
        int v = saca(a) % 6 + 1, j = saca(a) % 4;
        EXPECT_EQ(ovni[i].x, x);
        EXPECT_EQ(ovni[i].y, y);
        EXPECT_EQ(ovni[i].ox, x);
        EXPECT_EQ(ovni[i].oy, y);
        EXPECT_EQ(ovni[i].velocidad, v);
        EXPECT_EQ(ovni[i].jugador, j);
    }
    EXPECT_EQ(getpixel(scrvr, 10, 10), 0);
    // Buttons 5 and 6 share picture 31 and differ only in their label.
    const int imagenes[7] = {8, 11, 10, 9, 31, 31, 36};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(men[i].x, 260);
        EXPECT_EQ(men[i].y, 180 + 35 * i);
        EXPECT_EQ(men[i].imagen, objeto(imagenes[i])) << "button " << i + 1;
    }
    EXPECT_EQ(men[5].rotulo, objeto(32));
    EXPECT_EQ(men[6].rotulo, objeto(35));
}

// ---------------------------------------------------------------- drawing one frame

TEST_F(Titulo, LettersBobByTheRoundedSineAndPhasesRestartAtZero)
{
    // Chosen for the edges: 64 and 192 are the sine's extremes (+10 and -10), 125 and 253 round to
    // +1 and -1, 254 gives -0.49 and rounds to 0, and 253 and 254 also run past the end of the
    // phase.
    const int fases[8] = {0, 64, 125, 192, 253, 254, 32, 77};
    BITMAP *marca[8];
    for (int i = 0; i < 8; i++) {
        marca[i] = create_bitmap(2, 2);
        clear_to_color(marca[i], 100 + i);
        // Each letter becomes a 2 by 2 square of its own colour, 40 pixels from the next, so that
        // its height can be read back from scrvr.
        letra[i] = {20 + 40 * i, 300, marca[i], fases[i]};
    }
    // Keeps the tokens in the top corner, well away from the rows that are searched.
    for (Ovni &o : ovni)
        o = {0, 0, 0, 0, 1, 0};
    int hallado[8];
    prueba_gancho = [&] {
        if (prueba_retrazos != 1)
            return;
        for (int i = 0; i < 8; i++) {
            hallado[i] = -1;
            // Searched from the bottom up, so the last hit kept is the square's top row, which is
            // the letter's y; -1 stays if it was not drawn.
            for (int y = 320; y >= 280; y--)
                if (getpixel(scrvr, letra[i].x, y) == 100 + i)
                    hallado[i] = y;
        }
        // Closing at the first retrace makes this run exactly one frame, so each phase has moved
        // on once.
        prueba_cierre = 1;
    };
    titulo();
    for (int i = 0; i < 7; i++) {
        // Adding 0.5 before floor rounds to the nearest: phase 32 gives 7.07 and so 7, phase 253
        // gives -0.74 and so -1.
        int desvio = (int)floor(10 * sin(fases[i] * 2 * M_PI / 256) + 0.5);
        EXPECT_EQ(hallado[i], 300 + desvio) << "letter " << i << " at phase " << fases[i];
    }
    EXPECT_EQ(hallado[7], 300) << "the small piece does not bob";
    // A phase grows by 3 and goes back to 0 once it reaches 256, without keeping the excess: 253
    // and 254 both end at 0. The last letter's 77 stands still.
    const int despues[8] = {3, 67, 128, 195, 0, 0, 35, 77};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(letra[i].fase, despues[i]) << "letter " << i;
    for (BITMAP *b : marca)
        destroy_bitmap(b);
}

TEST_F(Titulo, TokensMoveByTheirSpeedDrawnSmallToLargeAndOnlyChangedPlacesReachTheScreen)
{
    // Plain squares of one colour each, so that a single pixel tells which token is on top and how
    // far it reaches.
    BITMAP *rojo = create_bitmap(24, 24), *azul = create_bitmap(24, 24);
    clear_to_color(rojo, 50);
    clear_to_color(azul, 60);
    imagen_ficha[0] = rojo;
    imagen_ficha[1] = azul;
    // All the tokens are parked at the lower left first; the three that matter are set afterwards.
    for (Ovni &o : ovni)
        o = {0, 440, 0, 440, 1, 0};
    ovni[0] = {100, 300, 100, 300, 6, 1}; // fast, first in order
    ovni[1] = {100, 300, 100, 300, 1, 0}; // slow, behind it
    ovni[2] = {100, 350, 100, 350, 5, 0};
    // Left on scrvr where no token or letter passes: it must not turn up on the screen.
    putpixel(scrvr, 600, 200, 7);
    struct Punto { int x, y, color; };
    // After one move the tokens stand at x 106, 101 and 105. The sides checked are 24 pixels at
    // speed 6, 21 at speed 5 and 9 at speed 1. At (107, 300) the fast and the slow one overlap,
    // and the fast one must show although it comes first in the array.
    const Punto scrvr_esperado[] = {
        {103, 300, 50}, {107, 300, 60}, {102, 308, 50}, {102, 309, 0}, {107, 323, 60},
        {107, 324, 0},  {130, 300, 0},  {125, 370, 50}, {126, 350, 0}, {105, 371, 0},
    };
    std::vector<int> visto, pantalla;
    prueba_gancho = [&] {
        if (prueba_retrazos == 1) {
            for (const Punto &p : scrvr_esperado)
                visto.push_back(getpixel(scrvr, p.x, p.y));
            prueba_cierre = 1;
        }
    };
    titulo();
    pantalla.push_back(getpixel(screen, 107, 300));
    pantalla.push_back(getpixel(screen, 600, 200));
    ASSERT_EQ(visto.size(), std::size(scrvr_esperado));
    for (size_t i = 0; i < visto.size(); i++)
        EXPECT_EQ(visto[i], scrvr_esperado[i].color)
            << "at (" << scrvr_esperado[i].x << ", " << scrvr_esperado[i].y << ")";
    EXPECT_EQ(ovni[0].x, 106);
    EXPECT_EQ(ovni[1].x, 101);
    ASSERT_EQ(pantalla.size(), 2u);
    EXPECT_EQ(pantalla[0], 60) << "a token's place is copied to the screen";
    EXPECT_EQ(pantalla[1], 0) << "nothing outside the changed places is copied";
    destroy_bitmap(rojo);
    destroy_bitmap(azul);
}

TEST_F(Titulo, TokenPastTheRightEdgeRestartsAtTheLeftWithThreeNewDraws)
{
    // Every token starts far from the right edge, so that only number 5 can restart and use up
    // draws.
    for (int i = 0; i < 35; i++)
        ovni[i] = {10 * i, 100, 10 * i, 100, 1, 0};
    // One token just past the limit and one just on it: 640 restarts, 639 moves on by 3 to 642.
    ovni[5] = {640, 77, 640, 77, 2, 1};
    ovni[6] = {639, 88, 639, 88, 3, 2};
    // Follows the title's own stream, which is seeded from prueba_hora: one draw for the pointer,
    // then y, speed and player of the restarted token. There is no draw for x, as it restarts at
    // -24.
    Azar a;
    siembra(a, (unsigned)prueba_hora);
    saca(a); // the pointer colour
    int y = saca(a) % 480 - 12, v = saca(a) % 6 + 1, j = saca(a) % 4;
    int siguiente = saca(a);
    Ovni tras[2];
    int sorteo = 0;
    prueba_gancho = [&] {
        if (prueba_retrazos != 1)
            return;
        tras[0] = ovni[5];
        tras[1] = ovni[6];
        // Takes the program's next number, which equals siguiente only if the frame drew nothing
        // more and nothing less.
        sorteo = saca(azar_programa);
        prueba_cierre = 1;
    };
    titulo();
    // The restarted token already moves in the same frame, so it is seen at -24 plus its new
    // speed.
    EXPECT_EQ(tras[0].x, -24 + v);
    EXPECT_EQ(tras[0].y, y);
    EXPECT_EQ(tras[0].velocidad, v);
    EXPECT_EQ(tras[0].jugador, j);
    EXPECT_EQ(tras[0].ox, 640) << "the old place is the one copied this frame";
    EXPECT_EQ(tras[0].oy, 77);
    EXPECT_EQ(tras[1].x, 642) << "at 639 a token flies on";
    EXPECT_EQ(tras[1].y, 88);
    EXPECT_EQ(sorteo, siguiente) << "one restart draws exactly three numbers";
}

TEST_F(Titulo, CloseButtonLeavesAtOnceWithoutTheExitSoundOrFade)
{
    prueba_gancho = [] {
        if (prueba_retrazos == 3)
            prueba_cierre = 1;
    };
    titulo();
    EXPECT_EQ(prueba_retrazos, 3) << "three frames, then no fade";
    EXPECT_TRUE(prueba_sonidos.empty());
}

TEST_F(Titulo, ExitButtonPlaysItsSoundAndFadesSlowly)
{
    // Runs the slow fade alone to learn how many retraces it takes; the counters are then reset so
    // that the title starts from zero.
    funde_salida(1);
    long fundido = prueba_retrazos;
    prueba_reinicia();
    prueba_mantiene(QUIETO, 5, guion);
    pulsa(boton(1), 3);
    prueba_mantiene(QUIETO, 80, guion);
    pulsa(boton(7), 3);
    prueba_guion(guion);
    long antes = 0;
    prueba_gancho = [&] {
        // The first retrace after the sound already belongs to the fade, which is why 1 is added
        // to the difference at the end.
        if (prueba_sonidos.size() == 1 && !antes)
            antes = prueba_retrazos;
    };
    titulo();
    ASSERT_EQ(prueba_sonidos.size(), 1u);
    EXPECT_EQ(prueba_sonidos[0].objeto, OB_SON_ADIOS);
    EXPECT_EQ(prueba_sonidos[0].volumen, 255);
    EXPECT_EQ(prueba_retrazos - antes + 1, fundido) << "the slow fade after the sound";
}

// ---------------------------------------------------------------- the slide

TEST_F(Titulo, SlideTakesSeventyFramesFromTheClickAndAClickWhileSlidingDoesNothing)
{
    prueba_mantiene(QUIETO, 5, guion);
    pulsa(boton(1), 3);
    prueba_mantiene(QUIETO, 20, guion);
    pulsa(boton(1));          // while the word slides
    prueba_mantiene(QUIETO, 80, guion);
    corre();
    size_t f = 0;
    // Counts the frames before the word moves: five quiet steps and the pointer's are steps 0 to
    // 5, the press is step 6, and the seventh wait applies it.
    while (f < alturas.size() && alturas[f] == 180)
        f++;
    EXPECT_EQ(f, 7u) << "the press of step 6 starts the slide in frame 8";
    ASSERT_GT(alturas.size(), f + 100);
    // The first frame of the slide is already 2 higher, at 178, and the seventieth is at 178 - 138
    // = 40.
    for (size_t i = 0; i < 70; i++)
        EXPECT_EQ(alturas[f + i], 178 - 2 * (int)i) << "slide frame " << i + 1;
    for (size_t i = 70; i < 100; i++)
        EXPECT_EQ(alturas[f + i], 40) << "the word stays up";
    EXPECT_EQ(letra[0].y, 40);
    EXPECT_EQ(letra[4].y, 38);
    espera_ordenador(0, 0, 0, 0);
    EXPECT_EQ(sonidos_de(OB_SON_COLOR), 0);
    EXPECT_EQ(sonidos_de(OB_SON_ADIOS), 1);
}

TEST_F(Titulo, SlideLeavesNoTrailOfLettersThatFitTheWordsBox)
{
    // the letters at LY + 18 bob down 10 pixels and rise 2 a frame, so 56 rows is their most
    // and the tokens are blank, so that whatever shows outside the word is left over
    BITMAP *alta = create_bitmap(40, 56), *nada = create_bitmap(24, 24);
    clear_to_color(alta, 200);
    clear(nada);
    // All eight get the tallest image that still fits: its foot is at most LY + 18 + 10 + 56 = LY
    // + 84, and the 2 rows of the last move bring that to LY + 86.
    for (Letra &l : letra)
        l.imagen = alta;
    for (BITMAP *&f : imagen_ficha)
        f = nada;
    dispone = false;
    al_menu();
    // -1 means not measured yet, so a slide that never reached LY 42 fails the check instead of
    // passing with 0.
    int fuera = -1, dentro = 0;
    prueba_gancho = [&] {
        if (LY != 42 || fuera >= 0)
            return; // the last frame of the slide: the screen shows the one before, at LY 44
        fuera = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                if (getpixel(screen, x, y) != 0)
                    (y >= 44 - 14 && y < 44 + 86 ? dentro : fuera)++;
    };
    corre();
    EXPECT_EQ(fuera, 0) << "letter pixels left below the word";
    // Shows that the letters were on the screen at all, without which an empty outside would prove
    // nothing.
    EXPECT_GT(dentro, 0);
    destroy_bitmap(alta);
    destroy_bitmap(nada);
}

TEST_F(Titulo, PressThatStartsTheSlideNeverPressesAButtonAndAHeldPressSwitchesOnce)
{
    pulsa(boton(1), 100);     // held from the waiting title well into the menu
    prueba_mantiene(QUIETO, 2, guion);
    pulsa(boton(1), 10);
    prueba_mantiene(QUIETO, 2, guion);
    corre();
    espera_ordenador(1, 0, 0, 0);
    espera_rotulos(33, 30, 30, 30, 34);
    EXPECT_EQ(sonidos_de(OB_SON_COLOR), 1);
}

// ---------------------------------------------------------------- the menu

TEST_F(Titulo, OnlyTheInsideOfAPicturesBoxIsHit)
{
    struct Caso { int x, y, acierta; };
    // The box is 24 by 24 from (260, 180), and its outermost rows and columns do not count: x must
    // be 261 to 283 and y 181 to 203.
    const Caso casos[] = {
        {272, 192, 1}, {261, 181, 1}, {283, 203, 1}, // inside
        {260, 192, 0}, {284, 192, 0},                // left and right columns
        {272, 180, 0}, {272, 204, 0},                // top and bottom rows
        {300, 192, 0},                               // the label
    };
    for (const Caso &c : casos) {
        // Setting and sounds outlast a run, so each case starts from a person and an empty list.
        eleccion.ordenador[0] = 0;
        prueba_sonidos.clear();
        al_menu();
        guion.push_back({c.x, c.y, 0, 0});
        prueba_mantiene({c.x, c.y, 1, 0}, 2, guion);
        prueba_mantiene(boton(1, 1), 3, guion); // then dragged onto the button, still down
        guion.push_back(boton(1));
        corre();
        // A hit both sets the colour to 1 and plays one sound, so acierta serves as the expected
        // value of each.
        EXPECT_EQ(eleccion.ordenador[0], c.acierta) << "at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(sonidos_de(OB_SON_COLOR), c.acierta) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(Titulo, EachColourButtonSwitchesItsOwnColourBackAndForth)
{
    for (int n = 1; n <= 4; n++) {
        al_menu();
        pulsa(boton(n));
        corre();
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(eleccion.ordenador[j], j == n - 1) << "button " << n << ", colour " << j;
        EXPECT_EQ(men[n - 1].rotulo, objeto(OB_ROT_ORDENADOR));
        // The second run starts from the setting the first one left, so the same click now
        // switches the colour back.
        al_menu();
        pulsa(boton(n));
        corre();
        EXPECT_EQ(eleccion.ordenador[n - 1], 0);
        EXPECT_EQ(men[n - 1].rotulo, objeto(OB_ROT_HUMANO));
    }
    EXPECT_EQ(sonidos_de(OB_SON_COLOR), 8);
}

TEST_F(Titulo, TeamModeCopiesColoursZeroAndOneToTheirPartnersAndKeepsThemWhenSwitchedOff)
{
    // Only colour 0 is switched before teams are turned on, so the 1 expected for colour 2 can
    // come only from the copy.
    al_menu();
    pulsa(boton(1));
    pulsa(boton(5));
    corre();
    EXPECT_EQ(eleccion.modo, 1);
    espera_ordenador(1, 0, 1, 0);
    espera_rotulos(33, 30, 33, 30, 29);
    al_menu();
    pulsa(boton(5));
    corre();
    EXPECT_EQ(eleccion.modo, 0);
    espera_ordenador(1, 0, 1, 0);
    espera_rotulos(33, 30, 33, 30, 34);
    EXPECT_EQ(sonidos_de(OB_SON_MODO), 2);
}

TEST_F(Titulo, InTeamModeAColourButtonSetsBothPartnersFromTheColoursOwnSetting)
{
    eleccion.modo = 1;
    eleccion.ordenador[2] = 1; // partners that differ: labels are taken from the state on entry
    al_menu();
    corre();
    espera_rotulos(30, 30, 33, 30, 29);
    al_menu();
    pulsa(boton(1));          // colour 0 was a person's: both become the computer's
    corre();
    espera_ordenador(1, 0, 1, 0);
    espera_rotulos(33, 30, 33, 30, 29);
    al_menu();
    pulsa(boton(2));
    corre();
    espera_ordenador(1, 1, 1, 1);
    espera_rotulos(33, 33, 33, 33, 29);
    al_menu();
    // Colour 3 is the computer's here, so it turns to a person and takes colour 1 with it.
    pulsa(boton(4));          // from colour 3's side
    corre();
    espera_ordenador(1, 0, 1, 0);
    espera_rotulos(33, 30, 33, 30, 29);
}

TEST_F(Titulo, WithSoundOffEveryButtonActsSilently)
{
    sonido = 0;
    al_menu();
    pulsa(boton(2));
    pulsa(boton(5));
    corre();
    // The clicks still count: button 2 sets colour 1, and team mode then copies it to colour 3.
    espera_ordenador(0, 1, 0, 1);
    EXPECT_EQ(eleccion.modo, 1);
    EXPECT_TRUE(prueba_sonidos.empty());
}

TEST_F(Titulo, MenuDrawsItsOwnPointerOfTheColourDrawnOnEntry)
{
    Azar a;
    siembra(a, (unsigned)prueba_hora);
    // The pointer's colour is the first number drawn after seeding, so the same seed foretells
    // which cursor the menu shows.
    BITMAP *cursor = dado[saca(a) % 4].cursor;
    int cx = 0, cy = 0, color = 0;
    // Finds the cursor's first pixel that is not 0, row by row; only such a pixel can be
    // recognised on the screen.
    for (int i = 0; i < cursor->w * cursor->h && !color; i++) {
        cx = i % cursor->w;
        cy = i / cursor->w;
        color = getpixel(cursor, cx, cy);
    }
    ASSERT_NE(color, 0);
    al_menu();
    prueba_mantiene({500, 100, 0, 0}, 5, guion);
    int visto = -1;
    prueba_gancho = [&] {
        // The 70 steps up to the menu and the 5 standing at (500, 100) make 75, so by this retrace
        // the pointer has been there for some frames.
        if (prueba_retrazos == 75)
            visto = getpixel(screen, 500 + cx, 100 + cy);
    };
    corre();
    EXPECT_EQ(visto, color);
}

// ---------------------------------------------------------------- a match from the menu

TEST_F(Titulo, AfterAMatchTheTitleWaitsForANewPressWithTheSettingsKept)
{
    // Measures this fade by itself, so that the hook can tell the first wait after it from the
    // sound of the play button.
    funde_salida(3);
    long fundido = prueba_retrazos;
    prueba_reinicia();
    al_menu();
    for (int n = 1; n <= 5; n++)
        pulsa(boton(n));
    Paso jugar = boton(6);
    guion.push_back(jugar);
    jugar.b = 1;
    jugar.tecla = KEY_ESC; // every colour the computer's, ESC and A down: paused and left at once
    jugar.tecla2 = KEY_A;
    guion.push_back(jugar);

    // The script for after the match: ten quiet frames to show that the title waits, a press for
    // the slide, then the exit. It is put in from the hook, as the match itself may take any
    // number of steps.
    std::vector<Paso> despues;
    prueba_mantiene(QUIETO, 10, despues);
    despues.push_back({0, 0, 1, 0});
    prueba_mantiene(QUIETO, 69, despues);
    despues.push_back(boton(7));
    despues.push_back(boton(7, 1));

    bool suelto = false;
    long desde = 0;
    std::vector<int> tras_partida;
    int fase = -1, letra_y = -1;
    bool paleta = false;
    long jugada = -1;
    int restos = -1;
    prueba_gancho = [&] {
        if (jugada < 0 && !prueba_sonidos.empty() && prueba_sonidos.back().objeto == OB_SON_JUGAR)
            jugada = prueba_retrazos;
        if (jugada > 0 && prueba_retrazos == jugada + fundido && restos < 0) {
            restos = 0; // the first wait once the title has faded out
            for (int y = 0; y < 480; y++)
                for (int x = 480; x < 640; x++)
                    restos += getpixel(scrvr, x, y) != 0;
        }
        if (!suelto && prueba_sondeos >= 3) { // the button is still held after the match
            suelto = true;
            desde = prueba_retrazos;
            prueba_guion(despues);
            return;
        }
        if (!suelto)
            return;
        if (prueba_retrazos == desde + 1) {
            // Read one retrace after the release, when the new title has drawn a single frame: a
            // phase of 3 is a fresh 0 moved on once.
            fase = letra[0].fase;
            letra_y = letra[0].y;
            PALETTE p;
            get_palette(p);
            const RGB *q = (const RGB *)gfx[OB_PALETA].dat;
            paleta = true;
            for (int i = 0; i < PAL_SIZE; i++)
                paleta = paleta && p[i].r == q[i].r && p[i].g == q[i].g && p[i].b == q[i].b;
        }
        if (prueba_retrazos > desde)
            tras_partida.push_back(LY);
    };
    corre(false);
    ASSERT_TRUE(suelto) << "the play button waits for the left button to be up";
    EXPECT_EQ(sonidos_de(OB_SON_JUGAR), 1);
    EXPECT_EQ(restos, 0) << "the match gets scrvr without the title beside its board";
    EXPECT_EQ(letra_y, 180) << "the word is back in the middle";
    EXPECT_EQ(fase, 3) << "the letters are laid out afresh";
    EXPECT_TRUE(paleta) << "the palette is set at once";
    // Ten waiting frames and 70 of sliding must fit: entry 10 is the first at 178, and entry 79 is
    // the last of the slide, at 40.
    ASSERT_GT(tras_partida.size(), 82u);
    for (size_t i = 0; i < 10; i++)
        EXPECT_EQ(tras_partida[i], 180) << "frame " << i + 1 << " after the match";
    EXPECT_EQ(tras_partida[10], 178) << "a new press starts the slide";
    EXPECT_EQ(tras_partida[79], 40);
    EXPECT_EQ(eleccion.modo, 1);
    espera_ordenador(1, 1, 1, 1);
    espera_rotulos(33, 33, 33, 33, 29);
    EXPECT_EQ(sonidos_de(OB_SON_ADIOS), 1);
}

// R on the victory screen plays another match at once, with the menu's set-up; a click on the
// next victory screen returns to the title. Each match is set one throw from its end.
TEST_F(Titulo, LaRDeLaVictoriaJuegaOtraPartidaIgual)
{
    prueba_limite = 5000000;
    prueba_reinicia();
    al_menu();
    for (int n = 1; n <= 5; n++) // every colour the computer's, and teams
        pulsa(boton(n));
    pulsa(boton(6));
    // the click through the second victory screen, the fade, then the title's press and the exit
    std::vector<Paso> despues = {{0, 0, 1, 0}};
    prueba_mantiene(QUIETO, 60, despues);
    despues.push_back({0, 0, 1, 0});
    prueba_mantiene(QUIETO, 69, despues);
    despues.push_back(boton(7));
    despues.push_back(boton(7, 1));

    // What the menu passed on to a match, copied before the hook changes the board.
    struct Vista {
        int modo, ordenador[4];
    };
    std::vector<Vista> partidas;
    Partida *vista = nullptr;
    size_t oidos = 0;
    int victorias = 0, en_tiro = 0;
    prueba_gancho = [&] {
        Partida *q = partida_en_mesa();
        if (q && q != vista) { // a match starts: its set-up seen, then one throw from its end
            vista = q;
            key[KEY_R] = 0;
            partidas.push_back({q->modo, {q->color[0].ordenador, q->color[1].ordenador, q->color[2].ordenador,
                                          q->color[3].ordenador}});
            // The position is built in the global p, where vacia and pon work, and copied back
            // whole. The match's random stream is saved and put back, so that it goes on from
            // where it was.
            Azar a = q->azar;
            p = *q;
            vacia();
            for (int k = 0; k < 4; k++) {
                // In teams colours 0 and 2 win together: everything is home but one token of
                // colour 0, on square 95, which needs a 1.
                pon(0, k, k ? EN_META : 95);
                pon(2, k, EN_META);
            }
            p.turno = 0;
            p.azar = a;
            *q = p;
        }
        // Forgotten between matches, so that the next one counts as new even if it sits at the
        // same address.
        if (!q)
            vista = nullptr;
        // Goes on from the last sound handled, as several may have been added since the previous
        // retrace, and each must count once.
        for (; oidos < prueba_sonidos.size(); oidos++) {
            const Sonido &s = prueba_sonidos[oidos];
            if (s.objeto == OB_SON_VICTORIA && ++victorias == 2)
                prueba_guion(despues);
            // The first quieter dice sound of a throw is the moment to force the 1; en_tiro keeps
            // the later ones from doing it again until the full-volume sound ends the throw.
            if (s.objeto == OB_SON_DADO && s.volumen == 128 && !en_tiro && q) {
                en_tiro = 1;
                q->tirada = 1; // the last token home
            }
            if (s.objeto == OB_SON_DADO && s.volumen == 255)
                en_tiro = 0;
        }
        if (victorias == 1)
            key[KEY_R] = 1;
    };
    corre(false);
    // The hook refers to variables of this test, so it is removed before they go.
    prueba_gancho = nullptr;
    key[KEY_R] = 0;
    ASSERT_EQ(victorias, 2);
    ASSERT_EQ(partidas.size(), 2u) << "R started one more match, the click none";
    for (const Vista &v : partidas) {
        EXPECT_EQ(v.modo, 1);
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(v.ordenador[c], 1);
    }
    EXPECT_EQ(sonidos_de(OB_SON_JUGAR), 1) << "the second match came from R, not from the menu";
    EXPECT_EQ(sonidos_de(OB_SON_ADIOS), 1);
}

} // namespace

// With -e a colour's button goes round person, computer and Experto; team mode copies the
// Experto to the partner like any other setting.
TEST_F(Titulo, ConMenosECadaBotonDaLaVueltaPorElExperto)
{
    con_experto = 1;
    // Label and setting expected after each click, starting from a person: computer, Experto,
    // person again.
    const int rotulos[3] = {OB_ROT_ORDENADOR, OB_ROT_EXPERTO, OB_ROT_HUMANO};
    const int jugador[3] = {1, EXPERTO, 0};
    for (int vez = 0; vez < 3; vez++) {
        al_menu();
        pulsa(boton(1));
        corre();
        EXPECT_EQ(eleccion.ordenador[0], jugador[vez]) << "click " << vez + 1;
        EXPECT_EQ(men[0].rotulo, objeto(rotulos[vez])) << "click " << vez + 1;
    }
    // The loop has left colour 0 with a person, so two clicks bring it to the Experto before team
    // mode copies it to colour 2.
    al_menu();
    pulsa(boton(1));
    pulsa(boton(1));
    pulsa(boton(5));
    corre();
    espera_ordenador(EXPERTO, 0, EXPERTO, 0);
    espera_rotulos(OB_ROT_EXPERTO, 30, OB_ROT_EXPERTO, 30, 29);
    // A global that the fixture does not reset, so it is put back here for the tests that follow.
    con_experto = 0;
}
