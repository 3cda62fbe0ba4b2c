/* cierra_ventana.c: presses a window's close button, as a window manager does: sends
   WM_DELETE_WINDOW to the top-level window of the given name. Exit 1 when there is none. */
#include <stdio.h>
#include <string.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

static Window busca(Display *d, Window w, const char *nombre)
{
    char *n = 0;
    if (XFetchName(d, w, &n) && n) {
        int igual = strcmp(n, nombre) == 0;
        XFree(n);
        if (igual)
            return w;
    }
    Window raiz, padre, *hijos = 0;
    unsigned int cuantos = 0;
    Window hallada = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &cuantos)) {
        for (unsigned int i = 0; i < cuantos && !hallada; i++)
            hallada = busca(d, hijos[i], nombre);
        if (hijos)
            XFree(hijos);
    }
    return hallada;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: cierra_ventana NOMBRE\n");
        return 2;
    }
    Display *d = XOpenDisplay(0);
    if (!d)
        return 2;
    Window w = busca(d, DefaultRootWindow(d), argv[1]);
    if (!w)
        return 1;
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XCloseDisplay(d);
    return 0;
}
