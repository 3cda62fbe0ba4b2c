// escala.cpp: the sizes of the enlarged picture: the factor of the window and of the full
// screen, and where a point of the real screen falls in the 640 by 480 picture.
#include "escala.h"

int factor_ventana(int ancho, int alto, int pedido)
{
    int k = 1;
    while (k < 8 && 640 * (k + 1) * 10 <= ancho * 9 && 480 * (k + 1) * 10 <= alto * 9)
        k++;
    return pedido >= 1 && pedido < k ? pedido : k;
}

int factor_completa(int ancho, int alto)
{
    int k = 1;
    while (k < 8 && 640 * (k + 1) <= ancho && 480 * (k + 1) <= alto)
        k++;
    return k;
}

Vista vista_de(int ancho, int alto, int k)
{
    Vista v = {k, (ancho - 640 * k) / 2, (alto - 480 * k) / 2};
    if (v.x < 0)
        v.x = 0;
    if (v.y < 0)
        v.y = 0;
    return v;
}

static int entre(int v, int mayor)
{
    return v < 0 ? 0 : v > mayor ? mayor : v;
}

void a_logica(const Vista *v, int rx, int ry, int *x, int *y)
{
    int dx = rx - v->x, dy = ry - v->y;
    *x = entre(dx / v->k, 639);
    *y = entre(dy / v->k, 479);
}
