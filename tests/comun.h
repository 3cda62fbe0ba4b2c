// comun.h: what every unit test shares: the library started headless, the data file loaded,
// memory bitmaps for the screen, and a fresh match for each test.
#ifndef COMUN_H
#define COMUN_H

#include <gtest/gtest.h>
#include "prueba.h"
#include "escala.h"
#include "espera.h"
#include "inicio.h"
#include "prisa.h"
#include "teclado.h"
#include "texto.h"
#include "titulo.h"
#include "reglas.h"
#include "bucle.h"
#include "cronica.h"
#include "ordenador.h"
#include "pantalla.h"
#include "partida.h"
#include "persona.h"
#include "pausa.h"
#include "ayuda.h"

// A test with the game ready as main leaves it before the title: data loaded, pictures
// filled, memory screen and scrvr cleared, sound on; and a match set up as one starts, from the
// tests' clock, every colour for itself, drawn where it stands.
class Juego : public ::testing::Test {
protected:
    Partida p;
    void SetUp() override;
    // Empties the board: every token at home, no counts, no barriers.
    void vacia(void);
    // Puts token k of colour j on square s (or -1, -2), keeping counts and drawing place right.
    void pon(int j, int k, int s);
    // Every token drawn where it stands.
    void dibujadas_en_su_sitio(void);
};

#define EXPECT_ESTADO_SANO() EXPECT_EQ(comprueba_estado(p), nullptr)

#endif
