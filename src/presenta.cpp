// presenta.cpp: the real screen: the 640 by 480 picture that the game draws into `screen' is
// shown enlarged by a whole factor, in a window or on the full screen, once a frame, copying only
// the tiles that changed since the last time.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include "escala.h"
#include "plataforma.h"
#include "bucle.h"
#include <allegro/internal/aintern.h>
#include <xalleg.h>

static const int TILE_W = 32, TILE_H = 16;  // the tiles compared and copied
static BITMAP *real;                        // the library's screen, the window's contents
static BITMAP *logica;                      // the picture the game draws, 640 by 480
static BITMAP *anterior;                    // the picture as last presented
static BITMAP *tira;                        // one row of tiles enlarged
static Vista vista = {1, 0, 0};             // where the picture lies on the real screen
static int entera;                          // the next presentation copies every tile
static PALETTE paleta_vista;                // the palette the true-colour screen shows
static uint32_t color_de[PAL_SIZE];         // each colour of that palette as a screen pixel
static int escritorio_w = 640, escritorio_h = 480; // the desktop at start-up

// The library's X11 mouse driver takes every pointer event here, as a move since the last one.
extern "C" void (*_xwin_mouse_interrupt)(int dx, int dy, int dz, int dw, int botones);
static void (*del_raton)(int dx, int dy, int dz, int dw, int botones); // the driver's own handler

// Where the pointer stands in the picture, from its place in the window.
static void punto_logico(int *x, int *y)
{
    Window raiz, hija;
    int rx, ry, wx = 0, wy = 0;
    unsigned int m;
    Window w = _xwin.window;
    if (_xwin.display && w)
        XQueryPointer(_xwin.display, w, &raiz, &hija, &rx, &ry, &wx, &wy, &m);
    a_logica(&vista, wx, wy, x, y);
}

// Every pointer event, in the library's input thread: the driver is given the move that takes
// its position to the pointer's place in the picture, so that mouse_x and mouse_y, and the
// library's own pointer drawn into the picture, are in the picture's 640 by 480.
static void al_mover(int dx, int dy, int dz, int dw, int botones)
{
    int x, y;
    punto_logico(&x, &y);
    del_raton(x - _mouse_x, y - _mouse_y, dz, dw, botones);
}

// Puts the pointer where it stands once the mode has changed, as an event with no move would.
static void recoloca_raton(void)
{
    if (!del_raton) {
        del_raton = _xwin_mouse_interrupt;
        if (!del_raton)
            return;
        _xwin_mouse_interrupt = al_mover;
    }
    XLOCK();
    al_mover(0, 0, 0, 0, _mouse_b);
    XUNLOCK();
}

// Asks the window manager to put the window on the whole screen or back.
static void pide_completa(int si)
{
    XLOCK();
    Display *d = _xwin.display;
    Window w = _xwin.wm_window ? _xwin.wm_window : _xwin.window;
    if (d && w) {
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = si ? 1 : 0;
        e.xclient.data.l[1] = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        e.xclient.data.l[3] = 1;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &e);
        XFlush(d);
    }
    XUNLOCK();
}

// A window of w by h: in the desktop's own true colour when it has one, so that the library has
// no colours to convert, else in 256 colours; the game's bitmaps stay in 256 colours.
static int pon_modo_de(int w, int h)
{
    int fallo = -1, prof = desktop_color_depth();
    if (prof == 24 || prof == 32) {
        set_color_depth(32);
        fallo = set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0);
    }
    if (fallo) {
        set_color_depth(8);
        fallo = set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0);
    }
    set_color_depth(8);
    return fallo;
}

// Sets the library's mode for the window or the full screen; the palette, the pointer and the
// picture go on as they were. Returns 0 when the mode is set.
static int pon_modo(int lleno)
{
    int w = escritorio_w, h = escritorio_h, k = factor_completa(w, h);
    if (!lleno) {
        k = factor_ventana(w, h, aumento);
        w = 640 * k;
        h = 480 * k;
    }
    PALETTE paleta;
    get_palette(paleta);
    BITMAP *puntero = _mouse_screen;
    if (puntero)
        show_mouse(NULL);
    if (real)
        screen = real;
    int fallo = pon_modo_de(w, h);
    if (fallo && lleno) {
        lleno = 0;
        k = factor_ventana(escritorio_w, escritorio_h, aumento);
        w = 640 * k;
        h = 480 * k;
        fallo = pon_modo_de(w, h);
    }
    if (fallo)
        return fallo;
    real = screen;
    screen = logica;
    completa = lleno;
    vista = vista_de(w, h, k);
    set_palette(paleta);
    clear(real);
    if (tira)
        destroy_bitmap(tira);
    tira = create_bitmap_ex(bitmap_color_depth(real), 640 * k, TILE_H * k);
    memset(paleta_vista, 0xff, sizeof paleta_vista);
    entera = 1;
    pide_completa(lleno);
    recoloca_raton();
    if (puntero)
        show_mouse(puntero);
    return 0;
}

int abre_pantalla(void)
{
    if (get_desktop_resolution(&escritorio_w, &escritorio_h) != 0 || escritorio_w < 640 ||
        escritorio_h < 480) {
        escritorio_w = 640;
        escritorio_h = 480;
    }
    logica = create_bitmap(640, 480);
    anterior = create_bitmap(640, 480);
    if (!logica || !anterior)
        return -1;
    clear(logica);
    clear(anterior);
    atexit(cierra_pantalla); // runs before the library's own shut-down, whatever way the program ends
    return pon_modo(completa);
}

void cierra_pantalla(void)
{
    if (real && screen == logica) {
        show_mouse(NULL);
        screen = real;
    }
}

void cambia_pantalla(void)
{
    if (real)
        pon_modo(!completa);
}

// The tiles of the row of tiles at y that differ from the last presented picture, a bit each,
// compared eight pixels at a time.
static unsigned long cambiadas(int y)
{
    const int palabras = TILE_W / 8;
    unsigned long mascara = 0, todas = (1UL << (640 / TILE_W)) - 1;
    // a memory bitmap's rows follow one another: a row of tiles that did not change is one block
    if (!memcmp(logica->line[y], anterior->line[y], 640 * TILE_H))
        return 0;
    for (int f = y; f < y + TILE_H && mascara != todas; f++) {
        const uint64_t *a = (const uint64_t *)logica->line[f], *b = (const uint64_t *)anterior->line[f];
        for (int t = 0; t < 640 / TILE_W; t++) {
            if (mascara & (1UL << t))
                continue;
            for (int p = t * palabras; p < (t + 1) * palabras; p++)
                if (a[p] != b[p]) {
                    mascara |= 1UL << t;
                    break;
                }
        }
    }
    return mascara;
}

// A true-colour screen shows the palette through color_de: when the palette has changed (a fade),
// the table is made again and every tile presented afresh.
static void mira_paleta(void)
{
    if (bitmap_color_depth(real) != 32 || !memcmp(paleta_vista, _current_palette, sizeof paleta_vista))
        return;
    memcpy(paleta_vista, _current_palette, sizeof paleta_vista);
    for (int i = 0; i < PAL_SIZE; i++)
        color_de[i] = makecol32(_rgb_scale_6[paleta_vista[i].r], _rgb_scale_6[paleta_vista[i].g],
                                _rgb_scale_6[paleta_vista[i].b]);
    entera = 1;
}

// The pixels x0..x1 of row f of the picture, each k times, into row r of the true-colour strip.
static void estira_linea(int x0, int x1, int f, int r)
{
    int k = vista.k;
    uint32_t *d = (uint32_t *)tira->line[r] + x0 * k;
    for (const unsigned char *p = anterior->line[f] + x0, *fin = anterior->line[f] + x1; p < fin; p++) {
        uint32_t c = color_de[*p];
        for (int i = 0; i < k; i++)
            *d++ = c;
    }
    for (int i = 1; i < k; i++)
        memcpy((uint32_t *)tira->line[r + i] + x0 * k, (uint32_t *)tira->line[r] + x0 * k,
               (x1 - x0) * k * sizeof(uint32_t));
}

// Takes the pixels x0..x1 of the row of tiles at y as presented, stretches them into the strip
// (turned into the screen's colours on a true-colour screen) and copies it as one rectangle.
static void copia_tramo(int x0, int x1, int y)
{
    int k = vista.k, ancho = x1 - x0;
    for (int f = y; f < y + TILE_H; f++)
        memcpy(anterior->line[f] + x0, logica->line[f] + x0, ancho);
    if (bitmap_color_depth(tira) == 32)
        for (int f = 0; f < TILE_H; f++)
            estira_linea(x0, x1, y + f, f * k);
    else
        stretch_blit(anterior, tira, x0, y, ancho, TILE_H, x0 * k, 0, ancho * k, TILE_H * k);
    blit(tira, real, x0 * k, 0, vista.x + x0 * k, vista.y + y * k, ancho * k, TILE_H * k);
}

// Each row of tiles is copied as few rectangles as it can: its changed tiles, with gaps of up to
// HUECO unchanged tiles between them taken along (the library's copies to the window cost per
// call as well as per pixel). A frame with no change costs the comparison alone.
static const int HUECO = 2;

void presenta(void)
{
    if (!real || !tira)
        return;
    mira_paleta();
    for (int y = 0; y < 480; y += TILE_H) {
        unsigned long mascara = entera ? (1UL << (640 / TILE_W)) - 1 : cambiadas(y);
        int desde = -1, hasta = -1;
        for (int t = 0; mascara >> t; t++) {
            if (!(mascara & (1UL << t)))
                continue;
            int x = t * TILE_W;
            if (desde >= 0 && x - hasta > HUECO * TILE_W) {
                copia_tramo(desde, hasta, y);
                desde = -1;
            }
            if (desde < 0)
                desde = x;
            hasta = x + TILE_W;
        }
        if (desde >= 0)
            copia_tramo(desde, hasta, y);
    }
    entera = 0;
}
