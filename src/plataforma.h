// plataforma.h: the platform layer: the only code that knows about time, waiting, devices and sound.
#ifndef PLATAFORMA_H
#define PLATAFORMA_H

#include <allegro.h>
#include <time.h>
#include "reglas.h"

// ---------------------------------------------------------------- platform layer
// The only code that knows about time and waiting; the program and the tests
// link different versions of it. Each ends every wait with the game's atiende_espera.

void inicia_plataforma(void);                    // once the library runs: window title, close button
int abre_pantalla(void);                         // the window (or full screen); 0 when it opened
void cierra_pantalla(void);                      // gives the real screen back before the library ends
void espera_retrazo(void);                       // wait for the next frame (the retrace)
void espera_sondeo(void);                        // one step of a busy wait on the input
time_t reloj(void);                              // the machine's clock, in seconds
void toca_muestra(const SAMPLE *muestra, int volumen); // play a sample once, centred
void tras_accion(const Partida &p);              // after every count of a match
void presenta(void);                             // real layer: the picture's changes to the screen
void envia_presentado(void);                     // real layer: the first picture presented, sent now
void cambia_pantalla(void);                      // real layer: window to full screen and back
void entrega_raton(int cuadro);                  // real layer: the pointer's events, at each wait
void plataforma_rapida(int si);                  // real layer: quick frames, invariants checked
int cierre_pedido(void);                         // close button or termination: leave at once
int tecla_abajo(int tecla);                      // the key is down, or was tapped since the wait before

#endif
