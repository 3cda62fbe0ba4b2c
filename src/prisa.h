// prisa.h: quicker computer turns while the fast key is held.
#ifndef PRISA_H
#define PRISA_H


// quicker computer turns while the right button or F is held
void permite_prisa(int si);                      // the frames that follow may be hurried, or not
int tecla_rapida(void);                          // the fast key is held
int cuadro_deprisa(void);                        // this frame passes at once: 3 of every 4 hurried
// A match played back: PRISA_TECLA lets the fast key hurry every frame, PRISA_SIEMPRE hurries every
// frame as if the key were held; PRISA_NORMAL as before.
enum { PRISA_NORMAL, PRISA_TECLA, PRISA_SIEMPRE };
void prisa_de_repaso(int modo);

#endif
