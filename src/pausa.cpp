// pausa.cpp: the pause of a match. At every wait the game looks for ESC, P or a click on the quit
// button (the panel) and for F1 or H (the help); then the match stands still inside that wait,
// the panel over the board, until Seguir gives the screen back as it was and the match goes on
// at the same frame, or Abandonar ends it. In a match across machines the match cannot stand
// still: the panel is drawn again at every wait while the match goes on under it.
#include <stdio.h>
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include "recursos.h"
#include "texto.h"
#include "teclado.h"
#include "tablero.h"
#include "plataforma.h"
#include "ayuda.h"
#include "red.h"
#include "pausa.h"
#include "registro_juego.h"

const Caja CAJA_PANEL = {128, 156, 224, 168};
const Caja CAJA_SEGUIR = {144, 234, 90, 28};
const Caja CAJA_ABANDONAR = {246, 234, 90, 28};
const Caja CAJA_AYUDA = {16, 16, 448, 448};

namespace {

enum Vista { NADA, PANEL, AYUDA };

Partida *mesa;          // the match that may be paused
int abandonada;         // Abandonar has been chosen in it
Vista vista = NADA;     // what is shown over the board
int pagina;             // the help's page shown
int desde_panel;        // the help was opened from the panel: leaving it goes back there
int dentro;             // the match stands in the pause's own loop: its waits open nothing
int boton_contado;      // the left button's press has been taken: it counts again once let go
int sobre = -1;         // the button under the pointer when the panel was last drawn
int suelta;             // across machines: the click that closed the panel is not let go yet
int esc_cerro;          // ESC closed the panel and is still down: it opens nothing between turns
BITMAP *debajo;         // the screen as the pause found it
std::vector<PaginaAyuda> paginas;

const int MARGEN = 14;  // between the help's box and its text

int negro(void) { return makecol(0, 0, 0); }
int blanco(void) { return makecol(255, 255, 255); }
int gris(void) { return makecol(150, 150, 150); }
int alto_letra(void) { return text_height((FONT *)gfx[OB_FUENTE].dat); }
int tinta(void) { return tinta_color(mesa ? mesa->turno : 0); }

// The left button is down with a press not taken yet, as a key counts once each time it goes
// down; the press is taken by toma_clic.
int clic_nuevo(void)
{
    if (!(mouse_b & 1))
        boton_contado = 0;
    return (mouse_b & 1) && !boton_contado;
}

void toma_clic(void)
{
    boton_contado = 1;
}

// The help cut to the box, once: the font is the data file's.
int mide(const char *s)
{
    return ancho_texto(s);
}

int ancho_ayuda(void)
{
    return CAJA_AYUDA.w - 2 * MARGEN;
}

int lineas_ayuda(void)
{
    int pie = 2 * alto_letra() + 6;
    return (CAJA_AYUDA.h - 2 * MARGEN - pie) / (alto_letra() + 2);
}

void corta_ayuda(void)
{
    if (paginas.empty())
        paginas = pagina_ayuda(TEXTO_AYUDA, ancho_ayuda(), lineas_ayuda(), mide);
}

void centra(BITMAP *b, int cx, int y, int color, const char *t)
{
    escribe_texto(b, cx - ancho_texto(t) / 2, y, color, t);
}

// Half the board's pixels in black, as a chequer: the board shows, quieter, under the panel.
void oscurece(BITMAP *b)
{
    int n = negro();
    for (int y = 0; y < 480 && y < b->h; y++)
        for (int x = y & 1; x < 480 && x < b->w; x += 2)
            putpixel(b, x, y, n);
}

void marco(BITMAP *b, const Caja &c, int color)
{
    rectfill(b, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1, negro());
    rect(b, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1, color);
    rect(b, c.x + 3, c.y + 3, c.x + c.w - 4, c.y + c.h - 4, color);
}

void boton(BITMAP *b, const Caja &c, const char *t, bool encima)
{
    int t_color = encima ? tinta() : gris();
    rectfill(b, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1, negro());
    rect(b, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1, t_color);
    if (encima)
        rect(b, c.x + 1, c.y + 1, c.x + c.w - 2, c.y + c.h - 2, t_color);
    centra(b, c.x + c.w / 2, c.y + (c.h - alto_letra()) / 2, encima ? tinta() : blanco(), t);
}

// The button under the pointer: 0 Seguir, 1 Abandonar, -1 none.
int boton_bajo_puntero(void)
{
    if (CAJA_SEGUIR.dentro(mouse_x, mouse_y))
        return 0;
    if (CAJA_ABANDONAR.dentro(mouse_x, mouse_y))
        return 1;
    return -1;
}

void pinta_panel(BITMAP *b)
{
    const Caja &c = CAJA_PANEL;
    int h = alto_letra();
    sobre = boton_bajo_puntero();
    marco(b, c, tinta());
    FONT *grande = (FONT *)gfx[OB_FUENTE_GRANDE].dat;
    int y_titulo = (c.y + CAJA_SEGUIR.y - text_height(grande)) / 2;
    textout_centre_ex(b, grande, "Pausa", c.x + c.w / 2, y_titulo, -1, -1);
    boton(b, CAJA_SEGUIR, "Seguir", sobre == 0);
    boton(b, CAJA_ABANDONAR, "Abandonar", sobre == 1);
    int y = CAJA_SEGUIR.y + CAJA_SEGUIR.h + 12;
    centra(b, c.x + c.w / 2, y, gris(), "Espacio: seguir  ·  A: abandonar");
    centra(b, c.x + c.w / 2, y + h + 4, gris(), "F1: ayuda");
}

void pinta_ayuda(BITMAP *b)
{
    corta_ayuda();
    const Caja &c = CAJA_AYUDA;
    int h = alto_letra();
    marco(b, c, tinta());
    const PaginaAyuda &pg = paginas[pagina];
    int y = c.y + MARGEN;
    for (size_t i = 0; i < pg.lineas.size(); y += (h + 2) * alto_en_medias(pg.lineas[i]) / 2, i++) {
        if (!pg.titulo[i]) {
            escribe_texto(b, c.x + MARGEN, y, blanco(), pg.lineas[i].c_str());
            continue;
        }
        int w = ancho_texto(pg.lineas[i].c_str());
        centra(b, c.x + c.w / 2, y, tinta(), pg.lineas[i].c_str());
        hline(b, c.x + (c.w - w) / 2, y + h + 1, c.x + (c.w + w) / 2, gris());
    }
    char pie[96];
    if (pagina + 1 < (int)paginas.size())
        snprintf(pie, sizeof pie, "Espacio: página siguiente  ·  Esc: volver  ·  %d/%d", pagina + 1,
                 (int)paginas.size());
    else
        snprintf(pie, sizeof pie, "Espacio o Esc: volver  ·  %d/%d", pagina + 1, (int)paginas.size());
    centra(b, c.x + c.w / 2, c.y + c.h - MARGEN - h, gris(), pie);
}

// The board as the pause found it, and what is shown now over it. Across machines the match
// draws on under the panel, which is drawn again at every wait, and the board is given back
// from scrvr as the match has composed it there.
void pinta(void)
{
    static Vista pintada = NADA; // what was drawn over the board the last time
    int solo = !red_esperando();
    scare_mouse();
    if (solo && debajo)
        blit(debajo, screen, 0, 0, 0, 0, debajo->w, debajo->h);
    else if (vista != pintada)
        blit(scrvr, screen, 0, 0, 0, 0, 480, 480);
    pintada = vista;
    if (vista != NADA && solo)
        oscurece(screen);
    if (vista == PANEL)
        pinta_panel(screen);
    if (vista == AYUDA)
        pinta_ayuda(screen);
    unscare_mouse();
}

void abre(Vista v)
{
    vista = v;
    pagina = 0;
    desde_panel = 0;
    if (!red_esperando()) {
        if (!debajo)
            debajo = create_bitmap(screen->w, screen->h);
        scare_mouse();
        if (debajo)
            blit(screen, debajo, 0, 0, 0, 0, screen->w, screen->h);
        unscare_mouse();
    }
    pinta();
}

void cierra(void)
{
    vista = NADA;
    suelta = red_esperando() && (mouse_b & 1);
    pinta();
}

void abandona(void)
{
    abandonada = 1;
    if (mesa)
        mesa->fin = ACABA;
    cierra();
}

void atiende_panel(int clic)
{
    int b = clic ? boton_bajo_puntero() : -1;
    if (tecla_pulsada(KEY_A) || b == 1 || (clic && en_salir(mouse_x, mouse_y)))
        abandona();
    else if (tecla_pulsada(KEY_ESC)) {
        cierra();
        esc_cerro = 1;
    } else if (tecla_acepta() || tecla_pulsada(KEY_P) || b == 0)
        cierra();
    else if (tecla_pulsada(KEY_F1) || tecla_pulsada(KEY_H)) {
        vista = AYUDA;
        pagina = 0;
        desde_panel = 1;
        pinta();
    } else if (boton_bajo_puntero() != sobre)
        pinta();
}

// Leaves the help: back to the panel when it was opened from there.
void deja_ayuda(void)
{
    vista = desde_panel ? PANEL : NADA;
    pinta();
}

void atiende_ayuda(int clic)
{
    int paso = tecla_paso(KEY_LEFT, KEY_RIGHT);
    if (tecla_pulsada(KEY_PGUP))
        paso = -1;
    if (tecla_pulsada(KEY_PGDN))
        paso = 1;
    if (tecla_acepta() || clic)
        paso = 1;
    if (tecla_pulsada(KEY_ESC) || tecla_pulsada(KEY_F1) || tecla_pulsada(KEY_H) ||
        (paso > 0 && pagina + 1 >= (int)paginas.size())) {
        deja_ayuda();
        return;
    }
    if (paso != 0 && pagina + paso >= 0) {
        pagina += paso;
        pinta();
    }
}

void atiende(int clic)
{
    if (clic)
        toma_clic();
    if (vista == PANEL)
        atiende_panel(clic);
    else if (vista == AYUDA)
        atiende_ayuda(clic);
}

// What the person asks for at this wait: the panel, the help, or nothing. While a record plays
// back, ESC and the quit button leave the playback instead; P still pauses it.
Vista pedida(int clic)
{
    int repasa = repaso_en_curso();
    if (tecla_pulsada(KEY_P) || (!repasa && tecla_pulsada(KEY_ESC)))
        return PANEL;
    if (repasa)
        clic = 0;
    if (clic && en_salir(mouse_x, mouse_y)) {
        toma_clic();
        return PANEL;
    }
    if (tecla_pulsada(KEY_F1) || tecla_pulsada(KEY_H))
        return AYUDA;
    return NADA;
}

// The samples still sounding stop where they are, and go on from there with the match.
std::vector<int> calladas;

void calla(void)
{
    for (int v = 0; v < VIRTUAL_VOICES; v++)
        if (voice_check(v)) {
            voice_stop(v);
            calladas.push_back(v);
        }
}

void devuelve_sonido(void)
{
    for (int v : calladas)
        voice_start(v);
    calladas.clear();
}

// The match stands still here until the panel and the help are closed; the button let go
// before it goes on, so that the click that closed them does nothing more. An abandoned match
// leaves at once: the menu waits for the button itself.
void para_aqui(void)
{
    dentro = 1;
    calla();
    BITMAP *raton = _mouse_screen;
    show_mouse(NULL);
    show_mouse(screen);
    while (vista != NADA) {
        espera_retrazo();
        atiende(clic_nuevo());
    }
    while ((mouse_b & 1) && !abandonada)
        espera_sondeo();
    show_mouse(NULL);
    show_mouse(raton);
    devuelve_sonido();
    dentro = 0;
}

} // namespace

const std::vector<PaginaAyuda> &ayuda_cortada(int *ancho, int *alto)
{
    corta_ayuda();
    *ancho = ancho_ayuda();
    *alto = lineas_ayuda();
    return paginas;
}

void arma_pausa(Partida *p)
{
    if (vista != NADA && !dentro)
        cierra();
    mesa = p;
    dentro = 0;
    esc_cerro = 0;
    abandonada = 0;
    vista = NADA;
    suelta = 0;
    boton_contado = 0;
}

void mira_pausa(void)
{
    if (!mesa || dentro)
        return;
    int clic = clic_nuevo();
    suelta &= mouse_b & 1;
    esc_cerro &= tecla_abajo(KEY_ESC);
    if (vista != NADA) { // across machines: the panel stays over the match that goes on
        if (mesa->fin != SIGUE)
            cierra();
        else {
            atiende(clic);
            if (vista != NADA)
                pinta();
        }
        return;
    }
    if (mesa->fin != SIGUE || abandonada)
        return;
    Vista v = pedida(clic);
    if (v == NADA)
        return;
    abre(v);
    if (!red_esperando())
        para_aqui();
}

int pausa_abierta(void)
{
    return vista != NADA || suelta || dentro;
}

int pausa_en_ayuda(void)
{
    return vista == AYUDA ? pagina + 1 : 0;
}

int pausa_abandona(void)
{
    return mesa && abandonada;
}

// ESC held, as it is looked at between turns: down, not only gone down.
int pausa_entre_turnos(void)
{
    if (mesa && !abandonada && vista == NADA && !dentro && mesa->fin == SIGUE &&
        tecla_abajo(KEY_ESC) && !esc_cerro) {
        tecla_pulsada(KEY_ESC);
        abre(PANEL);
        if (!red_esperando())
            para_aqui();
    }
    return pausa_abandona();
}
