// experto_pesos.h: the strong player's tuned weights, written by scripts/afina_experto.
#ifndef EXPERTO_PESOS_H
#define EXPERTO_PESOS_H

#include "experto.h"

const double pesos_experto[NUM_PESOS] = {
    -7.5, // PE_CASA
    80, // PE_META
    1, // PE_AVANCE
    0, // PE_AVANCE2
    2, // PE_PASILLO
    5, // PE_SEGURO
    -30, // PE_RIESGO
    -60, // PE_RIESGO_AVANCE
    -7, // PE_RIESGO_AJENO
    -1, // PE_BARRERA
    0.3, // PE_MAXIMO
    -15, // PE_SALIDA_LLENA
    0.5, // PE_SIGUIENTE
    60, // PE_TEMPLE
    100, // PE_TEMPLE_PAREJA
};

#endif
