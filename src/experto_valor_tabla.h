// experto_valor_tabla.h: the strong player's learnt table, written by scripts/aprende_experto.
#ifndef EXPERTO_VALOR_TABLA_H
#define EXPERTO_VALOR_TABLA_H

#include "experto_valor.h"

const double valor_experto[NUM_VALOR] = {
    1,
};

#endif
