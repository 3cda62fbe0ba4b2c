/* ventana_x.h: what the window tools share: finding a window by its name and pressing its
   close button as a window manager does. */
#ifndef VENTANA_X_H
#define VENTANA_X_H
#include <string.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

/* The first window below w, depth first, whose name is nombre; 0 when there is none. */
static inline Window busca_ventana(Display *d, Window w, const char *nombre)
{
    char *n = 0;
    if (XFetchName(d, w, &n) && n) {
        int igual = strcmp(n, nombre) == 0;
        XFree(n);
        if (igual)
            return w;
    }
    Window raiz, padre, *hijos = 0, hallada = 0;
    unsigned int cuantos = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &cuantos)) {
        for (unsigned int i = 0; i < cuantos && !hallada; i++)
            hallada = busca_ventana(d, hijos[i], nombre);
        if (hijos)
            XFree(hijos);
    }
    return hallada;
}

/* Sends WM_DELETE_WINDOW to w, as its close button does. */
static inline void pide_cierre(Display *d, Window w)
{
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}
#endif
