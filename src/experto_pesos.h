// experto_pesos.h: the strong player's tuned weights, written by scripts/afina_experto.
#ifndef EXPERTO_PESOS_H
#define EXPERTO_PESOS_H

#include "experto.h"

const double pesos_experto[NUM_PESOS] = {
    -7.5, // PE_CASA
    80, // PE_META
    1, // PE_AVANCE
    0, // PE_AVANCE2
    3.5, // PE_PASILLO
    8, // PE_SEGURO
    -50, // PE_RIESGO
    -60, // PE_RIESGO_AVANCE
    -7, // PE_RIESGO_AJENO
    2, // PE_BARRERA
    0.5, // PE_MAXIMO
    -10, // PE_SALIDA_LLENA
    0.5, // PE_SIGUIENTE
    52.5, // PE_TEMPLE
    120, // PE_TEMPLE_PAREJA
    0, // PE_TEMPLE_FASE
    0, // PE_GOLPE
    0, // PE_BLOQUEO
    0, // PE_CAZA
    0.5, // PE_BONO
};

#endif
