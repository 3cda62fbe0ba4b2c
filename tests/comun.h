// comun.h: what every unit test shares: the library started headless, the data file loaded,
// memory bitmaps for the screen, and a fresh state for each test.
#ifndef COMUN_H
#define COMUN_H

#include <gtest/gtest.h>
#include "prueba.h"
#include "tarvico.h"

// A test with the game ready as main leaves it before the title: data loaded, board geometry
// computed, colour and die records filled, memory screen and scrvr cleared, sound on.
class Juego : public ::testing::Test {
protected:
    void SetUp() override;
    // Empties the board: every token at home, no counts, no barriers.
    void vacia(void);
    // Puts token k of colour j on square s (or -1, -2), keeping counts and drawing place right.
    void pon(int j, int k, int s);
};

#define EXPECT_ESTADO_SANO() EXPECT_EQ(comprueba_estado(), nullptr)

#endif
