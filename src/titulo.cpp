// titulo.cpp: the title screen and its menu: the program's outer loop.
#include <stdio.h>
#include <stdlib.h>
#include "recursos.h"
#include "texto.h"
#include "titulo.h"
#include "registro_juego.h"
#include "teclado.h"
#include "plataforma.h"
#include "espera.h"
#include "reglas.h"
#include "azar.h"
#include "bucle.h"
#include "partida.h"
#include "red.h"
#include "experto.h"

Letra letra[8];
Ovni ovni[35];
Boton men[7];
int LX = 200, LY = 180;

enum { EN_ESPERA, EN_DESLIZ, EN_MENU };

// One run of titulo: shared by the short steps of its frame.
static int estado;            // EN_ESPERA, EN_DESLIZ or EN_MENU
static int angulo;            // spin of the buttons' pictures, 0..254
static int color_puntero;     // colour of the title's own pointer
static int listo;             // a press may be taken
static int salir;             // the exit button was pressed
static int px, py;            // pointer position read this frame
static int apx, apy;          // pointer position read the frame before
static int foco;              // the button the keys press, 0..6
static int con_foco;          // the keys have been used: the focus is shown

static void espera_o_menu(void);

// per letter: object, x and y from (LX, LY), starting phase
static const int letras[8][4] = {
    {OB_LETRA + 5, 0, 0, 0},     {OB_LETRA + 0, 40, 18, 25},  {OB_LETRA + 6, 88, 18, 50},
    {OB_LETRA + 1, 110, 18, 75}, {OB_LETRA + 2, 155, -2, 100}, {OB_LETRA + 3, 200, 18, 125},
    {OB_LETRA + 7, 210, 18, 150}, {OB_LETRA + 4, 200, -10, 0},
};

// the token pictures of colours 0 to 3
static const int fichas[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};

static BITMAP *imagen(int objeto)
{
    return (BITMAP *)gfx[objeto].dat;
}

// ---------------------------------------------------------------- laying out

static void coloca_letras(void)
{
    for (int i = 0; i < 8; i++) {
        letra[i].imagen = imagen(letras[i][0]);
        letra[i].x = LX + letras[i][1];
        letra[i].y = LY + letras[i][2];
        letra[i].fase = letras[i][3];
    }
}

// New height, speed and colour of a flying token, drawn in this order.
static void sortea_vuelo(Ovni *o)
{
    o->y = saca(azar_programa) % 480 - 12;
    o->velocidad = saca(azar_programa) % 6 + 1;
    o->jugador = saca(azar_programa) % 4;
}

static void esparce_ovnis(void)
{
    for (int i = 0; i < 35; i++) {
        Ovni *o = &ovni[i];
        o->x = saca(azar_programa) % 664 - 24;
        sortea_vuelo(o);
        o->ox = o->x;
        o->oy = o->y;
    }
}

static void coloca_botones(void)
{
    for (int i = 0; i < 7; i++) {
        men[i].x = 260;
        men[i].y = 180 + 35 * i;
        men[i].imagen = imagen(i < 4 ? fichas[i] : i < 6 ? OB_ICONO : OB_SALIR);
    }
    men[5].rotulo = imagen(OB_ROT_JUGAR);
    men[6].rotulo = imagen(OB_ROT_SALIR);
}

void inicia_titulo(void)
{
    coloca_letras();
    esparce_ovnis();
    clear(scrvr);
    coloca_botones();
}

// ---------------------------------------------------------------- the menu

static void rotula_color(int k)
{
    men[k].rotulo = imagen(eleccion.ordenador[k] == EXPERTO ? OB_ROT_EXPERTO
                           : eleccion.ordenador[k]      ? OB_ROT_ORDENADOR
                                                        : red_rotulo(k));
}

static void rotula_modo(void)
{
    men[4].rotulo = imagen(eleccion.modo ? OB_ROT_PAREJAS : OB_ROT_INDIVIDUAL);
}

static void pon_rotulos(void)
{
    for (int k = 0; k < 4; k++)
        rotula_color(k);
    rotula_modo();
}

// The player after the colour's in the button's round: person, computer and, with -e, the strong
// player.
static int siguiente_jugador(int ordenador)
{
    if (ordenador == 1 && con_experto)
        return EXPERTO;
    return ordenador ? 0 : 1;
}

// Buttons 1 to 4: the colour between person and computer; in teams its partner goes with it.
static void cambia_color(int k)
{
    toca(OB_SON_COLOR, 255);
    if (red_cambia_color(k)) {
        pon_rotulos();
        return;
    }
    if (!eleccion.modo) {
        eleccion.ordenador[k] = siguiente_jugador(eleccion.ordenador[k]);
        rotula_color(k);
        return;
    }
    int pareja = k + 2 > 3 ? k - 2 : k + 2;
    int nuevo = siguiente_jugador(eleccion.ordenador[k]);
    eleccion.ordenador[k] = eleccion.ordenador[pareja] = nuevo;
    rotula_color(k);
    rotula_color(pareja);
}

// Button 5: team mode; switching it on gives colour 2 colour 0's player and 3 colour 1's.
static void cambia_modo(void)
{
    toca(OB_SON_MODO, 255);
    if (eleccion.modo) {
        eleccion.modo = 0;
    } else {
        eleccion.modo = 1;
        eleccion.ordenador[2] = eleccion.ordenador[0];
        eleccion.ordenador[3] = eleccion.ordenador[1];
        rotula_color(2);
        rotula_color(3);
    }
    rotula_modo();
}

// One match (or more, while R asks for another), then the title laid out afresh once the button
// is up. The match shows the whole of scrvr beside its board, so it gets it clean, not with the
// title's last frame.
static int jugando;            // a match, or the way back from it, is under way

static void partida_y_titulo(void)
{
    jugando = 1;
    clear(scrvr);
    Partida partida;
    while (juego(partida)) { // R on the victory screen: another match, the same set-up
        funde_salida(3);
        clear(scrvr);
    }
    estado = EN_ESPERA;
    funde_salida(3);
    while (mouse_b & 1)
        espera_sondeo();
    LY = 180;
    clear(scrvr);
    clear(screen);
    set_pallete((RGB *)gfx[OB_PALETA].dat);
    inicia_titulo();
    espera_o_menu();
    jugando = 0;
}

int titulo_en_menu(void)
{
    return estado == EN_MENU && !jugando;
}

// Button 6: the match faded in from the title.
static void juega(void)
{
    toca(OB_SON_JUGAR, 255);
    funde_salida(3);
    partida_y_titulo();
}

// Button 7: the exit sound and the slow fade.
static void despide(void)
{
    toca(OB_SON_ADIOS, 255);
    funde_salida(1);
    salir = 1;
}

// The button whose picture's box holds the pointer, borders excluded; -1 for none.
static int boton_bajo_puntero(void)
{
    int hit = -1;
    for (int i = 0; i < 7; i++)
        if (px > men[i].x && px < men[i].x + 24 && py > men[i].y && py < men[i].y + 24)
            hit = i;
    return hit;
}

// The button pressed with the keys, -1 for none. The first key only shows the focus, on the
// first button (on the last for Up or Shift+Tab); then Up, Down and Tab move it round the
// buttons, and Space or Enter press the focused one.
static int boton_con_teclas(void)
{
    int p = tecla_paso(KEY_UP, KEY_DOWN);
    int pulsa = tecla_acepta();
    if (!p && !pulsa)
        return -1;
    if (!con_foco) {
        con_foco = 1;
        foco = p < 0 ? 6 : 0;
        return -1;
    }
    if (p) {
        foco = (foco + p + 7) % 7;
        return -1;
    }
    return foco;
}

static void pulsa_boton(int b)
{
    if (red_unido() && b < 6)
        return; // a joined machine shows the host's menu and may only leave
    if (b >= 0 && b < 4)
        cambia_color(b);
    else if (b == 4)
        cambia_modo();
    else if (b == 5)
        juega();
    else if (b == 6)
        despide();
}

static void atiende_menu(void)
{
    if ((mouse_b & 1) && listo) {
        pulsa_boton(boton_bajo_puntero());
        listo = 0;
        return;
    }
    pulsa_boton(boton_con_teclas());
}

// A joined machine follows the host's menu and plays the host's matches; the host keeps the
// joined machines told.
static void atiende_red(void)
{
    int orden = red_titulo();
    if (orden)
        pon_rotulos();
    if (orden == RED_JUGAR)
        juega();
}

// ---------------------------------------------------------------- the foot lines of play across machines

// A line of text on a black band, its left edge at x, on scrvr and copied to the screen.
static void escribe_linea(int x, int y, const char *texto)
{
    int w = ancho_texto(texto) + 8;
    rectfill(scrvr, x, y - 2, x + w - 1, y + 13, makecol(0, 0, 0));
    escribe_texto(scrvr, x + 4, y, makecol(255, 255, 255), texto);
    blit(scrvr, screen, x, y - 2, x, y - 2, w, 16);
}

// A line of text at the foot of the title screen, centred.
static void escribe_pie(int y, const char *texto)
{
    escribe_linea(320 - (ancho_texto(texto) + 8) / 2, y, texto);
}

// The host's join words, one line for each of its addresses, in the column left of the
// buttons, its last line just above the foot: at most six, the last one (the router's public
// address, when it came) always among them.
static void escribe_palabras(void)
{
    int total = red_palabras(), n = total < 6 ? total : 6;
    if (!n)
        return;
    int y = 404 - 18 * n;
    escribe_linea(8, y, "Para unirse desde otra máquina:");
    for (int i = 0; i < n; i++)
        escribe_linea(8, y + 18 * (i + 1), red_palabra(i < n - 1 ? i : total - 1));
}

// A joined machine frames its own colours on the menu.
static void enmarca_propios(void)
{
    for (int k = 0; k < 4; k++)
        if (red_mio(k)) {
            rect(scrvr, men[k].x + 31, men[k].y, men[k].x + 119, men[k].y + 23, makecol(255, 255, 255));
            blit(scrvr, screen, men[k].x, men[k].y, men[k].x, men[k].y, 120, 24);
        }
}

// Host: the wrong codes strangers gave, once there is one, in the black below the foot lines.
static void dibuja_intentos(void)
{
    if (!red_anfitrion() || red_intentos_fallidos() == 0)
        return;
    char linea[40];
    snprintf(linea, sizeof linea, "Intentos fallidos: %u", red_intentos_fallidos());
    escribe_pie(462, linea);
}

// The join code and the machines joined, or this machine's place, and the network's notice.
static void dibuja_red(int en_menu)
{
    char linea[80];
    if (red_anfitrion()) {
        snprintf(linea, sizeof linea, "Código: %06u   Unidos: %d de 3", red_codigo(), red_unidos());
        escribe_pie(424, linea);
        escribe_palabras();
    } else if (red_unido()) {
        snprintf(linea, sizeof linea, "Unido como Remoto %d: el anfitrión elige y empieza", red_hueco());
        escribe_pie(424, linea);
        if (en_menu)
            enmarca_propios();
    }
    if (red_aviso())
        escribe_pie(446, red_aviso());
    dibuja_intentos();
}

// ---------------------------------------------------------------- one frame

static void lee_raton(void)
{
    if (!(mouse_b & 1))
        listo = 1;
    apx = px;
    apy = py;
    px = mouse_x;
    py = mouse_y;
    if (estado == EN_ESPERA && ((mouse_b & 1) || tecla_acepta())) {
        listo = 0;
        estado = EN_DESLIZ;
    }
}

static void desliza(void)
{
    LY -= 2;
    for (int i = 0; i < 8; i++)
        letra[i].y -= 2;
    if (LY <= 40)
        estado = EN_MENU;
}

// A joined machine has nothing to do on the waiting title: its title starts on the menu, the
// word already slid up.
static void espera_o_menu(void)
{
    estado = EN_ESPERA;
    if (!red_unido())
        return;
    estado = EN_DESLIZ;
    while (estado == EN_DESLIZ)
        desliza();
}

static void borra_menu(void)
{
    angulo += 2;
    if (angulo > 255)
        angulo = 0;
    for (int i = 0; i < 7; i++)
        rectfill(scrvr, men[i].x, men[i].y, men[i].x + 120, men[i].y + 24, 0);
    rectfill(scrvr, apx, apy, apx + 32, apy + 32, 0);
}

// Clears each token's place and sends the ones past the right edge back to the left.
static void borra_ovnis(void)
{
    for (int i = 0; i < 35; i++) {
        Ovni *o = &ovni[i];
        o->ox = o->x;
        o->oy = o->y;
        rectfill(scrvr, o->ox, o->oy, o->ox + 24, o->oy + 24, 0);
        if (o->x > 639) {
            o->x = -24;
            sortea_vuelo(o);
        }
    }
}

// Moves and draws the tokens slowest first, so that the small ones lie behind the large.
static void vuelan_ovnis(void)
{
    for (int v = 1; v <= 6; v++)
        for (int i = 0; i < 35; i++) {
            Ovni *o = &ovni[i];
            if (o->velocidad != v)
                continue;
            o->x += v;
            BITMAP *f = imagen_ficha[o->jugador];
            if (v < 6)
                stretch_sprite(scrvr, f, o->x, o->y, 3 * v + 6, 3 * v + 6);
            else
                draw_sprite(scrvr, f, o->x, o->y);
        }
}

// Ten times the sine of the phase, rounded to the nearest pixel.
static int desvio(int fase)
{
    return fixtoi(10 * fixsin(itofix(fase)));
}

static void dibuja_letras(void)
{
    for (int i = 6; i >= 0; i--)
        draw_sprite(scrvr, letra[i].imagen, letra[i].x, letra[i].y + desvio(letra[i].fase));
    for (int i = 0; i < 7; i++) {
        letra[i].fase += 3;
        if (letra[i].fase > 255)
            letra[i].fase = 0;
    }
    draw_sprite(scrvr, letra[7].imagen, letra[7].x, letra[7].y);
}

// The focus of the keys: a ring round the button's spinning picture and brackets at the corners
// of its box, inside the button's rectangle, which every menu frame clears and copies.
static void dibuja_foco(void)
{
    const Boton *b = &men[foco];
    int claro = bestfit_color((const RGB *)gfx[OB_PALETA].dat, 63, 63, 63);
    int x0 = b->x, y0 = b->y, x1 = b->x + 23, y1 = b->y + 23;
    circle(scrvr, x0 + 12, y0 + 12, 11, claro);
    for (int d = 0; d < 2; d++) {
        hline(scrvr, x0, y0 + d, x0 + 6, claro);
        hline(scrvr, x1 - 6, y0 + d, x1, claro);
        hline(scrvr, x0, y1 - d, x0 + 6, claro);
        hline(scrvr, x1 - 6, y1 - d, x1, claro);
        vline(scrvr, x0 + d, y0, y0 + 6, claro);
        vline(scrvr, x1 - d, y0, y0 + 6, claro);
        vline(scrvr, x0 + d, y1 - 6, y1, claro);
        vline(scrvr, x1 - d, y1 - 6, y1, claro);
    }
}

static void dibuja_menu(void)
{
    for (int i = 0; i < 7; i++) {
        rotate_sprite(scrvr, men[i].imagen, men[i].x, men[i].y, itofix(angulo));
        draw_sprite(scrvr, men[i].rotulo, men[i].x + 34, men[i].y + 4);
    }
    if (con_foco)
        dibuja_foco();
    draw_sprite(scrvr, dado[color_puntero].cursor, px, py);
}

// Copies to the screen only what this frame may have changed.
static void copia_cambios(void)
{
    for (int i = 0; i < 35; i++)
        blit(scrvr, screen, ovni[i].ox, ovni[i].oy, ovni[i].ox, ovni[i].oy, 30, 24);
    blit(scrvr, screen, LX, LY - 14, LX, LY - 14, 260, 100);
    if (estado != EN_MENU)
        return;
    for (int i = 0; i < 7; i++)
        blit(scrvr, screen, men[i].x, men[i].y, men[i].x, men[i].y, 120, 24);
    blit(scrvr, screen, apx, apy, apx, apy, 32, 32);
    draw_sprite(screen, dado[color_puntero].cursor, px, py);
}

static void cuadro(void)
{
    lee_raton();
    if (estado == EN_DESLIZ)
        desliza();
    if (estado == EN_MENU)
        borra_menu();
    rectfill(scrvr, LX, LY - 14, LX + 260, LY + 86, 0);
    borra_ovnis();
    vuelan_ovnis();
    dibuja_letras();
    if (estado == EN_MENU)
        dibuja_menu();
    espera_retrazo();
    copia_cambios();
    dibuja_red(estado == EN_MENU);
    if (estado == EN_MENU)
        atiende_menu();
    atiende_red();
}

void titulo(void)
{
    siembra(azar_programa, (unsigned)semilla_partida());
    color_puntero = saca(azar_programa) % 4;
    pon_rotulos();
    LY = 180;
    espera_o_menu();
    angulo = 0;
    listo = 1;
    salir = 0;
    foco = 0;
    con_foco = 0;
    px = apx = mouse_x;
    py = apy = mouse_y;
    if (repaso_pendiente()) { // -r: the recorded match comes before the title
        set_palette(black_palette);
        partida_y_titulo();
    }
    while (!salir) {
        cuadro();
        if (cierre_pedido())
            salir = 1;
    }
}
