// comun.cpp: the shared set-up of the unit tests.
#include "comun.h"

// Lays out a fresh match for each test and lets a test rearrange it, keeping token positions, the
// counts per square and per colour, and the drawn places in step.
void Juego::SetUp()
{
    prueba_reinicia();
    // The screen outlives a single test, so the data is loaded only while there is none yet.
    if (!screen) {
        ASSERT_TRUE(prepara_juego(TARVICO_DAT, PREPARA_PANTALLAS)) << "cannot load " << TARVICO_DAT;
    }
    clear(screen);
    clear(scrvr);
    sonido = 200;
    midi = 200;
    eleccion = Eleccion{};
    inicia_fichas();
    inicia_dados();
    inicia_partida(p, (unsigned)prueba_hora, 0);
    dibujadas_en_su_sitio();
}

void Juego::dibujadas_en_su_sitio(void)
{
    fija_dibujadas(p);
}

// Token coordinates and drawn places keep their old values here; pon renews them for the token it
// moves.
void Juego::vacia(void)
{
    for (int s = 0; s < NUM_CASILLAS; s++)
        p.fichas[s] = 0;
    for (int j = 0; j < 4; j++) {
        p.color[j].en_casa = 4;
        p.color[j].en_meta = 0;
        for (int k = 0; k < 4; k++)
            p.color[j].pos[k] = EN_CASA;
    }
    for (int i = 0; i < 8; i++)
        p.barrera[i] = p.barrerc[i] = -1;
}

void Juego::pon(int j, int k, int s)
{
    Color &c = p.color[j];
    // The old place gives up the token before the new one counts it, so even a move from home to
    // home balances: en_casa goes 4, 3, 4.
    int antes = c.pos[k];
    if (antes == EN_CASA)
        c.en_casa--;
    else if (antes == EN_META)
        c.en_meta--;
    else
        p.fichas[antes]--;
    c.pos[k] = s;
    if (s == EN_CASA)
        c.en_casa++;
    else if (s == EN_META)
        c.en_meta++;
    else
        p.fichas[s]++;
    // Needs the new pos, and must precede the copies below, which make the token count as already
    // drawn there.
    posicion_ficha(p, j, k);
    dibujada_x[j][k] = c.x[k];
    dibujada_y[j][k] = c.y[k];
}
