/* cierra_ventana.c: presses a window's close button, as a window manager does: sends
   WM_DELETE_WINDOW to the top-level window of the given name. Exit 1 when there is none. */
#include <stdio.h>
#include <string.h>
#include "ventana_x.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: cierra_ventana NOMBRE\n");
        return 2;
    }
    Display *d = XOpenDisplay(0);
    if (!d)
        return 2;
    Window w = busca_ventana(d, DefaultRootWindow(d), argv[1]);
    if (!w)
        return 1;
    pide_cierre(d, w);
    XCloseDisplay(d);
    return 0;
}
