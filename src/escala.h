// escala.h: the picture enlarged: the window's size, the place and size of the picture on any
// screen, points mapped from the real screen into the picture, the sharp enlarging tables, and
// the parts of the picture drawn on.
#ifndef ESCALA_H
#define ESCALA_H


// What the command line asked for and how the picture is shown: read by the presentation,
// set by the command line and the full-screen key.
extern int aumento;         // factor of the picture asked with -zN, 1..8; 0 for the default
extern int completa;        // 1 while the picture is shown on the full screen


// the enlarged picture on the real screen
struct Vista {
    int x, y;               // top-left corner of the picture on the real screen
    int w, h;               // its size there
    int k;                  // every pixel is a k by k block; 0 where the size is not a whole factor
};
struct Tamano {
    int w, h;
};
int factor_ventana(int ancho, int alto, int pedido); // largest whole factor within 9/10 of the desktop
Tamano ventana_inicial(int ancho, int alto, int pedido); // the window's first size on this desktop
Vista vista_entera(int ancho, int alto, int k);      // the picture at factor k, centred
Vista vista_ajustada(int ancho, int alto);           // the largest 4:3 picture that fits, centred
Vista vista_en(int ancho, int alto, int pedido);     // what a window or screen this size shows
void a_logica(const Vista *v, int rx, int ry, int *x, int *y); // real screen point -> picture

// One pixel of the enlarged picture along a row or a column: it shows source pixel s, blended
// with s + 1 by peso/256 (0 where it lies wholly within s).
struct Muestra {
    int s, peso;
};
// The sharp enlargement of `fuente' pixels to `destino' (tabla holds destino entries): each
// source pixel a block of whole pixels, and the one pixel where two blocks meet blended by how
// much of it each covers.
void muestras_nitidas(int fuente, int destino, Muestra *tabla);


// A rectangle of the picture, from x0, y0 to x1, y1 (the ends excluded); empty where x0 >= x1
// or y0 >= y1.
struct Rectangulo {
    int x0, y0, x1, y1;
};
Rectangulo recorta(Rectangulo r, Rectangulo dentro); // the part of r within dentro

// The part of a row of the picture drawn on since it was presented, pixels a..b (b excluded),
// held in one word so that it is changed at once: a in the high half, b in the low.
typedef unsigned int TramoFila;
const TramoFila TRAMO_VACIO = 640u << 16;         // nothing drawn on
TramoFila junta_tramo(TramoFila t, int a, int b); // t widened to take a..b in (clamped to 0..640)
inline int tramo_desde(TramoFila t) { return (int)(t >> 16); }
inline int tramo_hasta(TramoFila t) { return (int)(t & 0xffff); }

// What the pointer's next event does at a wait of the game: a move is handed on and the next
// looked at; a press or a release waits for a wait of its own, at which the game has seen the
// pointer at its place, and a release waits as well while the press is shown held.
enum PasoRaton { RATON_MUEVE, RATON_SOLO_LUGAR, RATON_CAMBIA, RATON_ESPERA };
PasoRaton paso_raton(int cambia_botones, int movido, int mismo_lugar, int suelta, int pronto);

#endif
