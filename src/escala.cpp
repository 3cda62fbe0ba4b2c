// escala.cpp: the sizes of the enlarged picture: the window's first size, the place and size of
// the picture on a window or screen of any size, where a point of the real screen falls in the
// 640 by 480 picture, and the tables of the sharp enlargement.
#include "escala.h"

int factor_ventana(int ancho, int alto, int pedido)
{
    int k = 1;
    while (k < 8 && 640 * (k + 1) * 10 <= ancho * 9 && 480 * (k + 1) * 10 <= alto * 9)
        k++;
    return pedido >= 1 && pedido < k ? pedido : k;
}

// The largest w by h of shape 4:3 within ancho by alto, each side rounded to the nearest pixel.
static Tamano ajusta(int ancho, int alto)
{
    if (ancho * 3 <= alto * 4)
        return {ancho, (ancho * 3 + 2) / 4};
    return {(alto * 4 + 1) / 3, alto};
}

// The window: -zN asks for that factor, lowered to what fits within 9/10 of the desktop; else
// the largest 4:3 size within 9/10, or the whole factor below it when that reaches 85 % of it.
Tamano ventana_inicial(int ancho, int alto, int pedido)
{
    int k = factor_ventana(ancho, alto, pedido);
    if (pedido >= 1)
        return {640 * k, 480 * k};
    Tamano t = ajusta(ancho * 9 / 10, alto * 9 / 10);
    if (t.w < 640 || t.h < 480)
        return {640, 480};
    if (640 * k <= t.w && 480 * k <= t.h && 640 * k * 100 >= 85 * t.w)
        return {640 * k, 480 * k};
    return t;
}

Vista vista_entera(int ancho, int alto, int k)
{
    Vista v = {(ancho - 640 * k) / 2, (alto - 480 * k) / 2, 640 * k, 480 * k, k};
    if (v.x < 0)
        v.x = 0;
    if (v.y < 0)
        v.y = 0;
    return v;
}

Vista vista_ajustada(int ancho, int alto)
{
    Tamano t = ajusta(ancho < 1 ? 1 : ancho, alto < 1 ? 1 : alto);
    int k = t.w % 640 == 0 && t.h == t.w / 640 * 480 ? t.w / 640 : 0;
    return {(ancho - t.w) / 2, (alto - t.h) / 2, t.w, t.h, k};
}

// -zN keeps its whole factor (lowered to the largest that fits); else the picture is fitted.
Vista vista_en(int ancho, int alto, int pedido)
{
    if (pedido >= 1) {
        int k = pedido;
        while (k > 1 && (640 * k > ancho || 480 * k > alto))
            k--;
        if (640 * k <= ancho && 480 * k <= alto)
            return vista_entera(ancho, alto, k);
    }
    return vista_ajustada(ancho, alto);
}

static int entre(int v, int mayor)
{
    return v < 0 ? 0 : v > mayor ? mayor : v;
}

// A point left of or above the picture counts as its first column or row, as the division
// of a negative distance would not.
void a_logica(const Vista *v, int rx, int ry, int *x, int *y)
{
    int dx = rx - v->x, dy = ry - v->y;
    *x = dx < 0 ? 0 : entre((int)((long long)dx * 640 / v->w), 639);
    *y = dy < 0 ? 0 : entre((int)((long long)dy * 480 / v->h), 479);
}

// Measured in 1/destino of a source pixel, output pixel c spans [c * fuente, (c + 1) * fuente).
void muestras_nitidas(int fuente, int destino, Muestra *tabla)
{
    for (int c = 0; c < destino; c++) {
        long long a = (long long)c * fuente, b = a + fuente;
        int s = (int)(a / destino);
        long long borde = (long long)(s + 1) * destino; // where source pixel s ends
        int peso = 0;
        if (b > borde && s + 1 < fuente) {
            peso = (int)((b - borde) * 256 / fuente);
            if (peso > 256)
                peso = 256;
        }
        tabla[c] = {s, peso};
    }
}

Rectangulo recorta(Rectangulo r, Rectangulo dentro)
{
    Rectangulo c = {r.x0 > dentro.x0 ? r.x0 : dentro.x0, r.y0 > dentro.y0 ? r.y0 : dentro.y0,
              r.x1 < dentro.x1 ? r.x1 : dentro.x1, r.y1 < dentro.y1 ? r.y1 : dentro.y1};
    if (c.x0 >= c.x1 || c.y0 >= c.y1)
        return {0, 0, 0, 0};
    return c;
}

TramoFila junta_tramo(TramoFila t, int a, int b)
{
    a = entre(a, 640);
    b = entre(b, 640);
    if (a >= b)
        return t;
    int desde = tramo_desde(t) < a ? tramo_desde(t) : a, hasta = tramo_hasta(t) > b ? tramo_hasta(t) : b;
    return (TramoFila)desde << 16 | (TramoFila)hasta;
}

PasoRaton paso_raton(int cambia_botones, int movido, int mismo_lugar, int suelta, int pronto)
{
    if (!cambia_botones)
        return RATON_MUEVE;
    if (movido || !mismo_lugar)
        return RATON_SOLO_LUGAR;
    if (suelta && pronto)
        return RATON_ESPERA;
    return RATON_CAMBIA;
}
