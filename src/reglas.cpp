// reglas.cpp: the rules: what a count allows, what a move does, leaving home, barriers.
#include "tarvico.h"

int calcula_destino(int, int b, int t) { return b + t; }
int es_seguro(int) { return 0; }
int es_movible(int) { return 0; }
void evalua_numero(void) { nomov = 3; }
void evalua_movimiento(void) {}
void saca_ficha(void) {}
void busca_barreras(void) {}
