// comun.cpp: the shared set-up of the unit tests.
#include "comun.h"

void Juego::SetUp()
{
    prueba_reinicia();
    if (!screen) {
        screen = create_bitmap(640, 480);
        scrvr = create_bitmap(640, 480);
        gfx = load_datafile(TARVICO_DAT);
        ASSERT_NE(gfx, nullptr) << "cannot load " << TARVICO_DAT;
        posiciones();
    }
    clear(screen);
    clear(scrvr);
    sonido = 200;
    midi = 200;
    modo = 0;
    yata = 0;
    inicia_fichas();
    inicia_dados();
    inicia_globales();
    seis = 0;
    tirada = 0;
    ultima = -1;
    nmov = 0;
    for (int i = 0; i < 4; i++)
        fmov[i] = -1;
}

void Juego::vacia(void)
{
    for (int s = 0; s < 96; s++)
        casilla[s].fichas = 0;
    for (int j = 0; j < 4; j++) {
        ply[j].en_casa = 4;
        ply[j].en_meta = 0;
        for (int k = 0; k < 4; k++)
            ply[j].pos[k] = EN_CASA;
    }
    for (int i = 0; i < 8; i++)
        barrera[i] = barrerc[i] = -1;
}

void Juego::pon(int j, int k, int s)
{
    int antes = ply[j].pos[k];
    if (antes == EN_CASA)
        ply[j].en_casa--;
    else if (antes == EN_META)
        ply[j].en_meta--;
    else
        casilla[antes].fichas--;
    ply[j].pos[k] = s;
    if (s == EN_CASA)
        ply[j].en_casa++;
    else if (s == EN_META)
        ply[j].en_meta++;
    else
        casilla[s].fichas++;
    posicion_ficha(j, k);
    ply[j].ox[k] = ply[j].x[k];
    ply[j].oy[k] = ply[j].y[k];
}
