// presenta.cpp: the real screen: the 640 by 480 picture that the game draws into `screen' is
// shown enlarged, in a window of any size or on the full screen, once a frame, converting only
// the tiles that changed since the last time; the pointer's events mapped into the picture.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <vector>
#include "escala.h"
#include "nitida.h"
#include "plataforma.h"
#include "bucle.h"
#include <allegro/internal/aintern.h>
#include <xalleg.h>
#include <X11/Xutil.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

static const int TILE_W = 32, TILE_H = 16;  // the tiles compared and copied
static BITMAP *real;                        // the library's screen, the window's contents
static BITMAP *logica;                      // the picture the game draws, 640 by 480
static BITMAP *anterior;                    // the picture as last presented
static Vista vista = {0, 0, 640, 480, 1};   // where the picture lies on the real screen
static int entera;                          // the next presentation copies every tile
static PALETTE paleta_vista;                // the palette the true-colour screen shows
static uint32_t color_de[PAL_SIZE];         // each colour of that palette as a screen pixel
static int escritorio_w = 640, escritorio_h = 480; // the desktop at start-up
static volatile int lienzo_w = 640, lienzo_h = 480; // the window's size, as the desktop told it
static volatile int otro_tamano;            // the window's size or kind changed: lay it out anew
static TramoFila dibujado[480];                 // per row of the picture: the part drawn on since
                                            // presented, changed atomically

extern "C" {
// The library's X11 driver: its mouse driver's handler (a move since the last event), and the
// copy of part of its image to the window.
extern void (*_xwin_mouse_interrupt)(int dx, int dy, int dz, int dw, int botones);
void _xwin_redraw_window(int x, int y, int w, int h);
}
static void (*del_raton)(int dx, int dy, int dz, int dw, int botones); // the driver's own handler

// ---------------------------------------------------------------- the parts drawn on

// Each drawing call of the library into the picture tells the presentation the rectangle it
// touches: the calls the game makes (sprites, copies, filled rectangles, lines, text) through
// the picture's own table of drawing functions, which marks the rectangle and calls the
// library's; any other drawing asks, as every drawing into a bitmap outside the plain memory
// does, for the address of each row it writes, and that row is marked whole. A frame in which
// nothing was drawn costs nothing to present, and one in which little was drawn compares little.
static GFX_VTABLE propias;                  // the picture's drawing functions
static GFX_VTABLE *biblioteca;              // the library's, which they call
static thread_local int en_llamada;         // this thread is within a call whose rectangle is marked
static int hay_dibujo;                      // some row has been marked since the last presentation

static void marca_tramo(int fila, int a, int b)
{
    TramoFila antes = __atomic_load_n(&dibujado[fila], __ATOMIC_RELAXED), despues;
    do
        despues = junta_tramo(antes, a, b);
    while (despues != antes && !__atomic_compare_exchange_n(&dibujado[fila], &antes, despues, 1,
                                                            __ATOMIC_RELAXED, __ATOMIC_RELAXED));
    __atomic_store_n(&hay_dibujo, 1, __ATOMIC_RELEASE); // after the row's mark, which it makes seen
}

static uintptr_t marca_fila(BITMAP *b, int fila)
{
    if (fila >= 0 && fila < 480 && !en_llamada)
        marca_tramo(fila, 0, 640);
    return (uintptr_t)b->line[fila];
}

// The rectangle x0..x1, y0..y1 (ends excluded) of b, within its clip, marked drawn on.
static void marca(BITMAP *b, int x0, int y0, int x1, int y1)
{
    Rectangulo r = {x0, y0, x1, y1};
    if (b->clip)
        r = recorta(r, {b->cl, b->ct, b->cr, b->cb});
    r = recorta(r, {0, 0, 640, 480});
    for (int f = r.y0; f < r.y1; f++)
        marca_tramo(f, r.x0, r.x1);
}

template <typename F, typename... A> static void llama(F f, A... a)
{
    en_llamada++;
    f(a...);
    en_llamada--;
}

static void sprite_(BITMAP *b, BITMAP *s, int x, int y)
{
    marca(b, x, y, x + s->w, y + s->h);
    llama(biblioteca->draw_sprite, b, s, x, y);
}

static void sprite256_(BITMAP *b, BITMAP *s, int x, int y)
{
    marca(b, x, y, x + s->w, y + s->h);
    llama(biblioteca->draw_256_sprite, b, s, x, y);
}

static void caracter_(BITMAP *b, BITMAP *s, int x, int y, int color, int fondo)
{
    marca(b, x, y, x + s->w, y + s->h);
    llama(biblioteca->draw_character, b, s, x, y, color, fondo);
}

static void glifo_(BITMAP *b, AL_CONST FONT_GLYPH *g, int x, int y, int color, int fondo)
{
    marca(b, x, y, x + g->w, y + g->h);
    llama(biblioteca->draw_glyph, b, g, x, y, color, fondo);
}

static void rectangulo_(BITMAP *b, int x1, int y1, int x2, int y2, int color)
{
    marca(b, x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, (x1 > x2 ? x1 : x2) + 1, (y1 > y2 ? y1 : y2) + 1);
    llama(biblioteca->rectfill, b, x1, y1, x2, y2, color);
}

static void horizontal_(BITMAP *b, int x1, int y, int x2, int color)
{
    marca(b, x1 < x2 ? x1 : x2, y, (x1 > x2 ? x1 : x2) + 1, y + 1);
    llama(biblioteca->hline, b, x1, y, x2, color);
}

static void vertical_(BITMAP *b, int x, int y1, int y2, int color)
{
    marca(b, x, y1 < y2 ? y1 : y2, x + 1, (y1 > y2 ? y1 : y2) + 1);
    llama(biblioteca->vline, b, x, y1, y2, color);
}

static void punto_(BITMAP *b, int x, int y, int color)
{
    marca(b, x, y, x + 1, y + 1);
    llama(biblioteca->putpixel, b, x, y, color);
}

static void borra_(BITMAP *b, int color)
{
    marca(b, 0, 0, b->w, b->h);
    llama(biblioteca->clear_to_color, b, color);
}

// The copies: into the picture from a bitmap of the system's, of plain memory, from itself, masked.
#define COPIA(nombre, funcion)                                                                \
    static void nombre(BITMAP *s, BITMAP *d, int sx, int sy, int dx, int dy, int w, int h)   \
    {                                                                                         \
        marca(d, dx, dy, dx + w, dy + h);                                                     \
        llama(biblioteca->funcion, s, d, sx, sy, dx, dy, w, h);                               \
    }
COPIA(desde_sistema_, blit_from_system)
COPIA(desde_memoria_, blit_from_memory)
COPIA(en_si_, blit_to_self)
COPIA(enmascarada_, masked_blit)
#undef COPIA

// The picture's table: the library's, with the calls above in place of its own.
static void pon_propias(BITMAP *b)
{
    biblioteca = b->vtable;
    propias = *biblioteca;
    propias.draw_sprite = sprite_;
    propias.draw_256_sprite = sprite256_;
    propias.draw_character = caracter_;
    propias.draw_glyph = glifo_;
    propias.rectfill = rectangulo_;
    propias.hline = horizontal_;
    propias.vline = vertical_;
    propias.putpixel = punto_;
    propias.clear_to_color = borra_;
    propias.blit_from_system = desde_sistema_;
    propias.blit_from_memory = desde_memoria_;
    propias.blit_to_self = en_si_;
    propias.masked_blit = enmascarada_;
    b->vtable = &propias;
}

// ---------------------------------------------------------------- the pointer

static int botones_x;                       // the buttons down, as the window's events told them
static Display *propia;                     // this layer's own connection: the pointer's events

// Hands the driver a move to the place (wx, wy) of the window, in the picture's 640 by 480, with
// the buttons given, so that mouse_x and mouse_y, and the library's pointer drawn into the
// picture, are in the picture.
static void raton_en(int wx, int wy, int dz, int botones)
{
    int x, y;
    Vista v = vista;
    a_logica(&v, wx, wy, &x, &y);
    if (del_raton)
        del_raton(x - _mouse_x, y - _mouse_y, dz, 0, botones);
}

// The button bit of the library for an X button: left 1, right 2, middle 4.
static int bit_de(unsigned int boton)
{
    return boton == Button1 ? 1 : boton == Button3 ? 2 : boton == Button2 ? 4 : 0;
}

// The pointer's events as they came, handed to the game at its waits (entrega_raton).
struct Puntero {
    int x, y;                               // the place in the window
    int dz;                                 // the wheel's turn
    int botones;                            // the buttons down after it
};
static const int COLA = 512;
static Puntero cola[COLA];
static int cola_primero, cola_n;
static int botones_dados;                   // the buttons the game has been shown down
static int cuadros_pulsado;                 // frames since the game was shown the last press
static struct timespec pulsado_en;          // when that was

static void aplica(const Puntero &s)
{
    raton_en(s.x, s.y, s.dz, s.botones);
    botones_dados = s.botones;
}

static void pon_en_cola(int x, int y, int dz)
{
    if (cola_n == COLA) { // the game has not looked for long: the oldest goes to the driver now
        aplica(cola[cola_primero]);
        cola_primero = (cola_primero + 1) % COLA;
        cola_n--;
    }
    cola[(cola_primero + cola_n) % COLA] = {x, y, dz, botones_x};
    cola_n++;
}

// One event of the pointer or of the window's size, read on this layer's own connection. The
// pointer crossing the window's border counts as a move, so that a pointer that leaves by a jump
// stops at the picture's edge.
static void atiende(const XEvent &e)
{
    switch (e.type) {
    case EnterNotify:
    case LeaveNotify:
        pon_en_cola(e.xcrossing.x, e.xcrossing.y, 0);
        break;
    case MotionNotify:
        pon_en_cola(e.xmotion.x, e.xmotion.y, 0);
        break;
    case ButtonPress:
        if (e.xbutton.button == Button4 || e.xbutton.button == Button5)
            pon_en_cola(e.xbutton.x, e.xbutton.y, e.xbutton.button == Button4 ? 1 : -1);
        else {
            botones_x |= bit_de(e.xbutton.button);
            pon_en_cola(e.xbutton.x, e.xbutton.y, 0);
        }
        break;
    case ButtonRelease:
        botones_x &= ~bit_de(e.xbutton.button);
        pon_en_cola(e.xbutton.x, e.xbutton.y, 0);
        break;
    case ConfigureNotify:
        if (e.xconfigure.width != lienzo_w || e.xconfigure.height != lienzo_h) {
            lienzo_w = e.xconfigure.width;
            lienzo_h = e.xconfigure.height;
            otro_tamano = 1;
        }
        break;
    }
}

// A press is shown held for at least this long, as a person's click is, so that a tap that
// comes and goes between two frames is seen by every loop that looks for it.
static const int CUADROS_PULSADO = 6;
static const long NS_PULSADO = 200000000L;

static int suelta_pronto(void)
{
    struct timespec ahora;
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    long pasado = (ahora.tv_sec - pulsado_en.tv_sec) * 1000000000L + ahora.tv_nsec - pulsado_en.tv_nsec;
    return cuadros_pulsado < CUADROS_PULSADO && pasado < NS_PULSADO;
}

// At each wait the game is handed the pointer's moves that came, up to the next press or release;
// that is handed at a wait of its own, once the game has seen the pointer at its place, so that
// a press that came with a move acts where it was made, and each press and release is seen.
// The events come on this layer's connection: read at every frame, and at the steps of a busy
// wait when 4 ms have passed since they were last read (as often as the library reads its own),
// so that a wait for a click costs no more than the library's own reading of events.
static const long NS_LECTURA = 4000000L;

static void lee_eventos(int cuadro)
{
    static struct timespec leido;
    struct timespec ahora;
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    long pasado = (ahora.tv_sec - leido.tv_sec) * 1000000000L + ahora.tv_nsec - leido.tv_nsec;
    if (!propia || (!cuadro && pasado < NS_LECTURA && !XEventsQueued(propia, QueuedAlready)))
        return;
    leido = ahora;
    XEvent e;
    while (XPending(propia)) {
        XNextEvent(propia, &e);
        atiende(e);
    }
}

void entrega_raton(int cuadro)
{
    if (!del_raton)
        return;
    if (cuadro && cuadros_pulsado < CUADROS_PULSADO)
        cuadros_pulsado++;
    lee_eventos(cuadro);
    if (!cola_n)
        return; // nothing to hand on
    XLOCK();
    int movido = 0;
    while (cola_n) {
        Puntero s = cola[cola_primero];
        int x, y;
        Vista v = vista;
        a_logica(&v, s.x, s.y, &x, &y);
        PasoRaton paso = paso_raton(s.botones != botones_dados, movido, x == _mouse_x && y == _mouse_y,
                                    (botones_dados & ~s.botones) != 0, suelta_pronto());
        if (paso == RATON_ESPERA)
            break;
        if (paso == RATON_SOLO_LUGAR) {
            raton_en(s.x, s.y, 0, botones_dados);
            break;
        }
        if (paso == RATON_CAMBIA && (s.botones & ~botones_dados)) {
            cuadros_pulsado = 0;
            clock_gettime(CLOCK_MONOTONIC, &pulsado_en);
        }
        aplica(s);
        cola_primero = (cola_primero + 1) % COLA;
        cola_n--;
        if (paso == RATON_CAMBIA)
            break;
        movido = 1;
    }
    XUNLOCK();
}

static void sin_movimiento(int, int, int, int, int)
{
}

// Takes the pointer's events from the library, and puts the pointer where it stands now, as an
// event with no move would (once the picture has moved on the screen).
static void recoloca_raton(void)
{
    if (!del_raton) {
        if (!propia)
            return; // without a connection of its own the library moves the pointer itself
        del_raton = _xwin_mouse_interrupt;
        if (!del_raton)
            return;
        _xwin_mouse_interrupt = sin_movimiento;
    }
    XLOCK();
    Window raiz, hija;
    int rx, ry, wx = 0, wy = 0;
    unsigned int m;
    if (_xwin.display && _xwin.window &&
        XQueryPointer(_xwin.display, _xwin.window, &raiz, &hija, &rx, &ry, &wx, &wy, &m))
        raton_en(wx, wy, 0, botones_dados);
    XUNLOCK();
}

// ---------------------------------------------------------------- the window

static Window ventana_x(void)
{
    return _xwin.wm_window ? _xwin.wm_window : _xwin.window;
}

// The desktop ends the program with one line when it goes away (the X server ends, the session
// logs out), instead of the library's abort.
static int sin_escritorio(Display *)
{
    fputs("Error: Se ha perdido la conexión con el escritorio...\n", stdout);
    fflush(stdout);
    _exit(1);
}

// Asks the window manager to put the window on the whole screen or back, and sizes it so on a
// desktop without one.
static void pide_completa(int si)
{
    XLOCK();
    Display *d = _xwin.display;
    Window w = ventana_x();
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
        Tamano t = ventana_inicial(escritorio_w, escritorio_h, aumento);
        if (si)
            XMoveResizeWindow(d, w, 0, 0, escritorio_w, escritorio_h);
        else
            XResizeWindow(d, w, t.w, t.h);
        XFlush(d);
    }
    XUNLOCK();
}

// The window may be sized from 320 by 240 to the desktop, and tells this layer its size.
static void hazla_redimensionable(void)
{
    XLOCK();
    Display *d = _xwin.display;
    Window w = ventana_x();
    if (d && w) {
        XSizeHints *h = XAllocSizeHints();
        if (h) {
            h->flags = PMinSize | PMaxSize;
            h->min_width = 320;
            h->min_height = 240;
            h->max_width = escritorio_w;
            h->max_height = escritorio_h;
            XSetWMNormalHints(d, w, h);
            XFree(h);
        }
        XSetIOErrorHandler(sin_escritorio);
        // the pointer's presses, releases and moves, and the window's size, come to this layer on
        // a connection of its own, read at the game's waits; the library keeps the rest
        const long RATON = PointerMotionMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
        XWindowAttributes a;
        a.your_event_mask = 0;
        if (XGetWindowAttributes(d, _xwin.window, &a)) {
            XSelectInput(d, _xwin.window, a.your_event_mask & ~RATON);
            XSync(d, False);
            propia = XOpenDisplay(DisplayString(d));
        }
        if (propia) {
            long cruce = EnterWindowMask | LeaveWindowMask;
            if (w == _xwin.window)
                XSelectInput(propia, w, RATON | cruce | StructureNotifyMask);
            else {
                XSelectInput(propia, _xwin.window, RATON | cruce);
                XSelectInput(propia, w, StructureNotifyMask);
            }
            XSync(propia, False);
        } else if (a.your_event_mask)
            XSelectInput(d, _xwin.window, a.your_event_mask); // the library's own pointer
    }
    XUNLOCK();
}

// A mode of w by h: in the desktop's own true colour when it has one, so that the library has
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

// The screen's image is written directly, with the palette's colours, when the library's screen
// is that image in 32 bits a pixel; else the picture goes through the library's copies.
static int directa(void)
{
    return real && bitmap_color_depth(real) == 32 && _xwin.matching_formats && _xwin.ximage &&
           _xwin.ximage->bits_per_pixel == 32;
}

static uint32_t *fila_real(int y)
{
    return (uint32_t *)(_xwin.ximage->data + (long)y * _xwin.ximage->bytes_per_line);
}

// ---------------------------------------------------------------- the sharp tables

static std::vector<int> col_hasta, fila_hasta;   // per source column and row 0..640, 0..480: the
                                                 // first enlarged one that shows a source past it
static Nitida nitida;                            // the sharp enlargement, at a size that is not whole
static std::vector<uint32_t> ancha;              // one row enlarged along, before it is written

static void haz_tablas(void)
{
    std::vector<Muestra> columnas(vista.w), filas(vista.h);
    std::vector<int> desde;
    muestras_nitidas(640, vista.w, columnas.data());
    muestras_nitidas(480, vista.h, filas.data());
    limites_nitidos(columnas, 640, desde, col_hasta);
    limites_nitidos(filas, 480, desde, fila_hasta);
    if (!vista.k)
        nitida.prepara(vista.w, vista.h);
    // the one row at a whole factor: only what this size uses
    ancha.assign(vista.k ? 640 * vista.k : 0, 0);
    ancha.shrink_to_fit();
}

// ---------------------------------------------------------------- laying the picture out

// The picture's place for the window's size now, the screen black round it, every tile anew.
static void dispone(void)
{
    otro_tamano = 0;
    int w = lienzo_w, h = lienzo_h;
    if (w > real->w)
        w = real->w;
    if (h > real->h)
        h = real->h;
    vista = vista_en(w, h, aumento);
    haz_tablas();
    if (directa()) {
        for (int y = 0; y < h; y++)
            memset(fila_real(y), 0, w * 4);
        _xwin_redraw_window(0, 0, w, h);
    } else
        clear(real);
    memset(paleta_vista, 0xff, sizeof paleta_vista);
    entera = 1;
    recoloca_raton();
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
    // marked as a system bitmap, the library's drawing asks for every row it writes, sprites too
    logica->id |= BMP_ID_SYSTEM;
    logica->write_bank = (void *)marca_fila;
    for (int f = 0; f < 480; f++)
        dibujado[f] = TRAMO_VACIO;
    pon_propias(logica);
    // the library's screen is the desktop's size, so that the window may take any size up to it
    // without another mode; the window starts at its own size
    Tamano t = ventana_inicial(escritorio_w, escritorio_h, aumento);
    PALETTE paleta;
    get_palette(paleta);
    int fallo = pon_modo_de(escritorio_w, escritorio_h);
    if (fallo) {
        escritorio_w = t.w;
        escritorio_h = t.h;
        fallo = pon_modo_de(t.w, t.h);
    }
    if (fallo)
        return fallo;
    atexit(cierra_pantalla); // runs before the library's own shut-down, whatever way the program ends
    real = screen;
    screen = logica;
    set_palette_range(paleta, 0, PAL_SIZE - 1, FALSE); // no wait for a retrace: nothing is shown yet
    hazla_redimensionable();
    lienzo_w = completa ? escritorio_w : t.w;
    lienzo_h = completa ? escritorio_h : t.h;
    pide_completa(completa);
    dispone();
    return 0;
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
    if (!real)
        return;
    completa = !completa;
    pide_completa(completa);
    otro_tamano = 1;
}

// ---------------------------------------------------------------- finding the changes

// The tiles of the row of tiles at y that differ from the last presented picture, a bit each,
// compared eight pixels at a time on the parts drawn on since.
static unsigned long cambiadas(int y)
{
    const int palabras = TILE_W / 8;
    unsigned long mascara = 0, todas = (1UL << (640 / TILE_W)) - 1;
    for (int f = y; f < y + TILE_H && mascara != todas; f++) {
        // taken before it is compared: a drawing that comes meanwhile marks it again
        TramoFila t = __atomic_exchange_n(&dibujado[f], TRAMO_VACIO, __ATOMIC_RELAXED);
        int p0 = tramo_desde(t) / 8, p1 = (tramo_hasta(t) + 7) / 8;
        const uint64_t *a = (const uint64_t *)logica->line[f], *b = (const uint64_t *)anterior->line[f];
        if (p0 >= p1 || !memcmp(a + p0, b + p0, (p1 - p0) * 8))
            continue;
        for (int p = p0; p < p1; p++) {
            unsigned long bit = 1UL << (p / palabras);
            if (mascara & bit)
                p = (p / palabras + 1) * palabras - 1;
            else if (a[p] != b[p])
                mascara |= bit;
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

// ---------------------------------------------------------------- enlarging into the image

// Rows y0..y1, pixels x0..x1 of the presented picture, each a K by K block of the screen's image.
template <int K> static void agranda(int x0, int x1, int y0, int y1)
{
    const int ancho = (x1 - x0) * K;
    uint32_t *e0 = ancha.data();
    for (int f = y0; f < y1; f++) {
        const unsigned char *p = anterior->line[f] + x0, *fin = anterior->line[f] + x1;
        uint32_t *e = e0;
        for (; p + 4 <= fin; p += 4) {
            uint32_t a = color_de[p[0]], b = color_de[p[1]], c = color_de[p[2]], g = color_de[p[3]];
            for (int i = 0; i < K; i++)
                e[i] = a;
            for (int i = 0; i < K; i++)
                e[K + i] = b;
            for (int i = 0; i < K; i++)
                e[2 * K + i] = c;
            for (int i = 0; i < K; i++)
                e[3 * K + i] = g;
            e += 4 * K;
        }
        for (; p < fin; p++, e += K)
            for (int i = 0; i < K; i++)
                e[i] = color_de[*p];
        for (int i = 0; i < K; i++)
            escribe_pixeles(fila_real(vista.y + f * K + i) + vista.x + x0 * K, e0, ancho);
    }
}

// Rows y0..y1, pixels x0..x1, of the presented picture at its whole factor.
static void agranda_k(int x0, int x1, int y0, int y1)
{
    switch (vista.k) {
    case 1: agranda<1>(x0, x1, y0, y1); break;
    case 2: agranda<2>(x0, x1, y0, y1); break;
    case 3: agranda<3>(x0, x1, y0, y1); break;
    case 4: agranda<4>(x0, x1, y0, y1); break;
    case 5: agranda<5>(x0, x1, y0, y1); break;
    case 6: agranda<6>(x0, x1, y0, y1); break;
    case 7: agranda<7>(x0, x1, y0, y1); break;
    default: agranda<8>(x0, x1, y0, y1); break;
    }
}

// The part of row f within x0..x1 that differs from the presented picture, in whole words of
// eight pixels (all of it when todo); returns 0 when none does.
static int tramo_cambiado(int f, int x0, int x1, int todo, int *a, int *b)
{
    const uint64_t *n = (const uint64_t *)logica->line[f], *v = (const uint64_t *)anterior->line[f];
    int p0 = x0 / 8, p1 = x1 / 8;
    if (!todo) {
        while (p0 < p1 && n[p0] == v[p0])
            p0++;
        while (p1 > p0 && n[p1 - 1] == v[p1 - 1])
            p1--;
    }
    *a = p0 * 8;
    *b = p1 * 8;
    return p1 > p0;
}

// Row f's pixels a..b that differ from the presented picture, as runs of changed words of eight
// pixels (an unchanged word between two taken along), all of it when todo; with recorta each run
// from its first changed pixel to its last; each run taken as presented.
static void toma_cambios(int f, int a, int b, int todo, int recorta, Tramos &t)
{
    const uint64_t *n = (const uint64_t *)logica->line[f], *v = (const uint64_t *)anterior->line[f];
    int p = a / 8, fin = b / 8;
    t.n = 0;
    while (p < fin) {
        int q = p + 1;
        while (q < fin && (todo || n[q] != v[q] || (q + 1 < fin && n[q + 1] != v[q + 1])))
            q++;
        int desde = p * 8, hasta = q * 8;
        if (!todo && recorta) { // from the first pixel that differs to the last
            desde += __builtin_ctzll(n[p] ^ v[p]) / 8;
            hasta -= __builtin_clzll(n[q - 1] ^ v[q - 1]) / 8;
        }
        anade_tramo(t, desde, hasta, 0);
        for (p = q; p < fin && n[p] == v[p]; p++)
            ;
    }
    for (int i = 0; i < t.n; i++)
        memcpy(anterior->line[f] + t.a[i], logica->line[f] + t.a[i], t.b[i] - t.a[i]);
}

// Takes the pixels x0..x1 of the row of tiles at y as presented, and shows them enlarged,
// straight into the screen's image: at a whole factor only the changed words of each row; at
// another size only the enlarged pixels that read them, through the sharp tables; either sent to
// the window as one update. Without a true-colour image of the library's own, through the
// library's copies.
static void copia_tramo(int x0, int x1, int y, int todo)
{
    if (!directa()) {
        for (int f = y; f < y + TILE_H; f++)
            memcpy(anterior->line[f] + x0, logica->line[f] + x0, x1 - x0);
        int c0 = col_hasta[x0], c1 = col_hasta[x1], r0 = fila_hasta[y], r1 = fila_hasta[y + TILE_H];
        stretch_blit(anterior, real, x0, y, x1 - x0, TILE_H, vista.x + c0, vista.y + r0, c1 - c0, r1 - r0);
        return;
    }
    static Tramos cambios[TILE_H];
    int a0 = x1, a1 = x0, f0 = -1, f1 = -1; // the source rectangle that changed
    for (int f = y; f < y + TILE_H; f++) {
        Tramos &t = cambios[f - y];
        int a, b;
        t.n = 0;
        if (!tramo_cambiado(f, x0, x1, todo, &a, &b))
            continue;
        toma_cambios(f, a, b, todo, !vista.k, t);
        a0 = a < a0 ? a : a0;
        a1 = b > a1 ? b : a1;
        f0 = f0 < 0 ? f : f0;
        f1 = f + 1;
    }
    if (f0 < 0)
        return;
    const long paso = _xwin.ximage->bytes_per_line / 4;
    // at a factor of 2 or more, the pages that the rows write looked up together first
    for (int f = f0; vista.k > 1 && f < f1; f++)
        if (cambios[f - y].n)
            toca_paginas(fila_real(vista.y + f * vista.k) + vista.x, paso, vista.k, a0 * vista.k, a1 * vista.k);
    for (int f = f0; vista.k && f < f1; f++)
        for (int i = 0; i < cambios[f - y].n; i++)
            agranda_k(cambios[f - y].a[i], cambios[f - y].b[i], f, f + 1);
    Rectangulo e = {a0 * vista.k, f0 * vista.k, a1 * vista.k, f1 * vista.k};
    if (!vista.k)
        e = nitida.escribe(anterior->line, color_de, cambios, y, TILE_H, fila_real(vista.y) + vista.x, paso);
#ifdef __SSE2__
    _mm_sfence(); // the streamed pixels in memory before the desktop is asked to read them
#endif
    if (e.x1 > e.x0 && e.y1 > e.y0)
        _xwin_redraw_window(vista.x + e.x0, vista.y + e.y0, e.x1 - e.x0, e.y1 - e.y0);
}

// Each row of tiles is copied as few rectangles as it can: its changed tiles, with gaps of up to
// HUECO unchanged tiles between them taken along (each update of the window costs per call as
// well as per pixel). A frame with no drawing costs nothing.
static const int HUECO = 2;

void presenta(void)
{
    if (!real)
        return;
    if (otro_tamano)
        dispone();
    mira_paleta();
    if (!__atomic_exchange_n(&hay_dibujo, 0, __ATOMIC_ACQUIRE) && !entera)
        return; // nothing drawn: no row to look at
    for (int y = 0; y < 480; y += TILE_H) {
        unsigned long mascara;
        int todas = entera;
        if (entera) {
            mascara = (1UL << (640 / TILE_W)) - 1;
            for (int f = y; f < y + TILE_H; f++)
                __atomic_store_n(&dibujado[f], TRAMO_VACIO, __ATOMIC_RELAXED);
        } else
            mascara = cambiadas(y);
        int desde = -1, hasta = -1;
        for (int t = 0; mascara >> t; t++) {
            if (!(mascara & (1UL << t)))
                continue;
            int x = t * TILE_W;
            if (desde >= 0 && x - hasta > HUECO * TILE_W) {
                copia_tramo(desde, hasta, y, todas);
                desde = -1;
            }
            if (desde < 0)
                desde = x;
            hasta = x + TILE_W;
        }
        if (desde >= 0)
            copia_tramo(desde, hasta, y, todas);
    }
    entera = 0;
}

// The first picture's updates go to the desktop at once, not at the library's next look at the
// display, so that the title shows as soon as it is drawn. Later frames wait for that look, at
// most 10 ms: a flush every frame costs about half a point of a core.
void envia_presentado(void)
{
    static int enviado = 0;
    if (!real || enviado)
        return;
    enviado = 1;
    XLOCK();
    if (_xwin.display)
        XFlush(_xwin.display);
    XUNLOCK();
}
