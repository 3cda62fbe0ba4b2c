// teclado.h: the keys the game takes: a key counts once each time it goes down.
#ifndef TECLADO_H
#define TECLADO_H


// keyboard: a key counts once each time it goes down; the platform calls mira_teclas at every wait
void mira_teclas(void);                          // a key that is up may count again
int tecla_pulsada(int tecla);                    // the key is down and has not counted yet
int tecla_acepta(void);                          // Space or Enter (not Alt+Enter): as a click
int tecla_paso(int atras, int adelante);         // -1 back (or Shift+Tab), 1 on (or Tab), 0 none

#endif
