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

// Every stream is seeded by this machine's clock: in a match across machines the host deals
// what the rules draw, and a joined machine's own stream draws only what is for the eye.
time_t semilla_partida(void)
{
    return reloj();
}
