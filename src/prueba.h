// prueba.h: control of the tests' platform layer: scripted input, counted frames, a set clock.
#ifndef PRUEBA_H
#define PRUEBA_H

#include <functional>
#include <vector>
#include "plataforma.h"
#include "recursos.h"

// The input state during one wait: pointer, buttons (bit 0 left, bit 1 right) and up to two
// keys held (0 none), as Shift and Tab for Shift+Tab.
struct Paso {
    int x, y, b;
    int tecla;
    int tecla2 = 0;
};

// A sample that the game asked to play.
struct Sonido {
    int objeto;   // its index in the data file, -1 when it is not one of its objects
    int volumen;
};

extern long prueba_retrazos;                 // retrace waits since the last reset
extern long prueba_deprisa;                  // frames hurried by the fast key since the last reset
extern long prueba_sondeos;                  // poll steps since the last reset
extern long prueba_limite;                   // waits after which a runaway loop is stopped
extern long prueba_acciones;                 // actions checked by tras_accion
extern time_t prueba_hora;                   // what the clock says
extern int prueba_cierre;                    // the close button has been pressed
extern std::vector<Sonido> prueba_sonidos;   // every sample played, in order
extern std::function<void()> prueba_gancho;  // run at every wait, after the step is applied

void prueba_reinicia(void);                  // counters, script, sounds and hook cleared
void prueba_guion(const std::vector<Paso> &pasos); // one step per wait; the last one stays
void prueba_mantiene(Paso paso, int veces, std::vector<Paso> &guion); // appends a held state
std::function<void()> clic_en_sondeos(void); // a hook: the button flips at every poll step,
                                             // which clicks through the victory screen

#endif
