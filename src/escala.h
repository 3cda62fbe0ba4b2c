// escala.h: the picture enlarged: the factor, the full screen, and points mapped between the real
// screen and the picture.
#ifndef ESCALA_H
#define ESCALA_H


// What the command line asked for and how the picture is shown: read by the presentation,
// set by the command line and the full-screen key.
extern int aumento;         // factor of the picture asked with -zN, 1..8; 0 for the default
extern int completa;        // 1 while the picture is shown on the full screen


// the enlarged picture
struct Vista {
    int k;                  // every pixel of the picture is a k by k block
    int x, y;               // top-left corner of the picture on the real screen
};
int factor_ventana(int ancho, int alto, int pedido); // largest window within 9/10 of the desktop
int factor_completa(int ancho, int alto);            // largest picture on a full screen this size
Vista vista_de(int ancho, int alto, int k);          // the picture centred on a screen this size
void a_logica(const Vista *v, int rx, int ry, int *x, int *y); // real screen point -> picture

#endif
