// espera.cpp: the game's side of every wait, the same for the program's platform layer and the
// tests': the key edges looked at once the input is in, then what came over the network taken,
// then the pause, which may hold the match inside this wait.
#include "teclado.h"
#include "plataforma.h"
#include "espera.h"
#include "red.h"
#include "cronica.h"
#include "pausa.h"
#include "registro_juego.h"

void atiende_espera(void)
{
    mira_teclas();
    mira_cronica(); // the log read back by the wheel or the page keys
    vigila_repaso();
    red_servicio();
    mira_pausa();
}

// A match across machines is seeded by the host; any other draw of the generator by the clock.
time_t semilla_partida(void)
{
    time_t s;
    if (red_semilla(&s))
        return s;
    return reloj();
}
