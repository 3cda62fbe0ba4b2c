// cronica.cpp: the match's log: one line per count played, drawn in the column below the die
// panel under the line that says what the game waits for.
#include <stdio.h>
#include <string.h>
#include "recursos.h"
#include "texto.h"
#include "teclado.h"
#include "reglas.h"
#include "azar.h"
#include "pantalla.h"
#include "bucle.h"
#include "cronica.h"

Linea cronica[NUM_CRONICA];
int ncronica;

const char *const nombre_colores[4] = {"Amarillo", "Azul", "Rojo", "Verde"};

// The log's place on the screen: right of the board, below the die panel, above the quit button;
// the bar that shows the log read back stands at the column's right edge.
static const int COL_X = 490, COL_W = 146, COL_FONDO = 440, SANGRIA = 8, TEXTO_W = COL_W - 4;

static BITMAP *hoja;         // the column, composed before it is copied to the screen
static int indicada = INDICA_NADA, color_indicado; // what the line above the log says
static int atras;            // lines of the log read back from the newest
static int visible;          // the column is on the screen: a match is shown
static int rueda_vista;      // the mouse wheel's place when last looked at
static int repite;           // the colour on turn has thrown this turn and throws again

// Top row of the column: below the tallest die panel.
static int cronica_y(void)
{
    int alto = 0;
    for (int c = 0; c < 4; c++)
        if (dado[c].fondo && dado[c].fondo->h > alto)
            alto = dado[c].fondo->h;
    return 10 + alto + 6;
}

void anota(int color, const char *texto)
{
    Linea *s = &cronica[ncronica % NUM_CRONICA];
    snprintf(s->texto, sizeof s->texto, "%s", texto);
    s->color = color;
    ncronica++;
    atras = 0;
}

void anota_cesion(int color, int hueco)
{
    char linea[48];
    snprintf(linea, sizeof linea, "%s: Remoto %d se fue, juega el ordenador", nombre_colores[color], hueco);
    anota(color, linea);
    if (screen)
        dibuja_cronica();
}

// ---------------------------------------------------------------- cutting lines

// True when the word starts with a number or a colour's name, which never opens a line cut.
static int pide_compania(const char *palabra)
{
    if (*palabra >= '0' && *palabra <= '9')
        return 1;
    for (const char *n : nombre_colores)
        if (!strncmp(palabra, n, strlen(n)))
            return 1;
    return 0;
}

int corte_permitido(const char *texto, int i)
{
    if (texto[i] != ' ' || i == 0 || !texto[i + 1])
        return 0;
    // a word of one letter before the space ("a", "y") stays with the next one
    int antes = i;
    while (antes > 0 && texto[antes - 1] != ' ')
        antes--;
    if (i - antes == 1)
        return 0;
    return !pide_compania(texto + i + 1);
}

int parte_linea(const char *texto, int ancho, int sangria, int corte[], int max)
{
    int n = 0, desde = 0, largo = (int)strlen(texto);
    while (desde < largo && n < max) {
        int cabe = ancho - (n ? sangria : 0), fin = largo, bueno = -1;
        char trozo[sizeof cronica[0].texto];
        for (int i = desde; i <= largo; i++) {
            if (i < largo && !corte_permitido(texto, i))
                continue;
            int k = i - desde < (int)sizeof trozo - 1 ? i - desde : (int)sizeof trozo - 1;
            memcpy(trozo, texto + desde, k);
            trozo[k] = 0;
            if (ancho_texto(trozo) > cabe && bueno >= 0) {
                fin = bueno;
                break;
            }
            bueno = i;
            fin = i;
        }
        corte[n++] = fin;
        desde = fin;
        while (desde < largo && texto[desde] == ' ')
            desde++;
    }
    return n;
}

// ---------------------------------------------------------------- the column

int texto_indicacion(int que, int color, char *t, int largo)
{
    const char *yo = color >= 0 && color < 4 ? nombre_colores[color] : "";
    switch (que) {
    case INDICA_TIRA:
        return snprintf(t, largo, "%s: tira", yo);
    case INDICA_OTRA_VEZ:
        return snprintf(t, largo, "%s: tira otra vez", yo);
    case INDICA_ELIGE:
        return snprintf(t, largo, "%s: elige ficha", yo);
    case INDICA_ESPERA:
        return snprintf(t, largo, "Esperando a %s", yo);
    }
    if (largo > 0)
        t[0] = 0;
    return 0;
}

// The lines of one entry of the log drawn upwards from the row that ends at y; returns the
// rows' new top.
static int pinta_linea(const Linea *s, int y, int fila)
{
    int corte[4], n = parte_linea(s->texto, TEXTO_W, SANGRIA, corte, 4);
    y -= n * fila;
    int desde = 0;
    for (int k = 0; k < n; k++) {
        char trozo[sizeof s->texto];
        int largo = corte[k] - desde;
        memcpy(trozo, s->texto + desde, largo);
        trozo[largo] = 0;
        escribe_texto(hoja, k ? SANGRIA : 0, y + k * fila, tinta_color(s->color), trozo);
        desde = corte[k];
        while (s->texto[desde] == ' ')
            desde++;
    }
    return y;
}

static int guardadas(void)
{
    return ncronica < NUM_CRONICA ? ncronica : NUM_CRONICA;
}

void dibuja_cronica(void)
{
    int y0 = cronica_y(), alto = COL_FONDO - y0, fila = text_height((FONT *)gfx[OB_FUENTE].dat);
    if (!hoja || hoja->h != alto)
        hoja = create_bitmap(COL_W, alto);
    if (!hoja)
        return;
    clear(hoja);
    char t[48];
    if (texto_indicacion(indicada, color_indicado, t, sizeof t) > 0)
        escribe_texto(hoja, 0, 0, tinta_color(color_indicado), t);
    // the log below the line of what the game waits for, newest at the bottom
    int y = alto, arriba = fila, primera = ncronica - guardadas();
    for (int i = ncronica - 1 - atras; i >= primera; i--) {
        const Linea *s = &cronica[i % NUM_CRONICA];
        int corte[4];
        if (y - parte_linea(s->texto, TEXTO_W, SANGRIA, corte, 4) * fila < arriba)
            break;
        y = pinta_linea(s, y, fila);
    }
    // read back: a bar at the right edge, as high up the column as the lines left below
    if (atras > 0) {
        int total = guardadas(), hueco = alto - arriba;
        int b = arriba + hueco - 1 - (hueco - 8) * atras / (total > 1 ? total - 1 : 1);
        rectfill(hoja, COL_W - 2, b - 7, COL_W - 1, b, tinta_color(cronica[(ncronica - 1 - atras) % NUM_CRONICA].color));
    }
    scare_mouse_area(COL_X, y0, COL_W, alto);
    blit(hoja, screen, 0, 0, COL_X, y0, COL_W, alto);
    unscare_mouse();
}

void inicia_cronica(void)
{
    ncronica = 0;
    atras = 0;
    indicada = INDICA_NADA;
    visible = 1;
    rueda_vista = mouse_z;
    dibuja_cronica();
}

void oculta_cronica(void)
{
    visible = 0;
    indicada = INDICA_NADA;
}

void indica(int que, int color)
{
    if (que == indicada && (que == INDICA_NADA || color == color_indicado))
        return;
    indicada = que;
    color_indicado = color;
    if (visible && screen)
        dibuja_cronica();
}

int indicacion(void)
{
    return indicada;
}

void indica_tirada(int color)
{
    indica(repite ? INDICA_OTRA_VEZ : INDICA_TIRA, color);
}

int lineas_atras(void)
{
    return atras;
}

void lee_atras(int lineas)
{
    int antes = atras, tope = guardadas() - 1;
    atras += lineas;
    atras = atras > tope ? tope : atras < 0 ? 0 : atras;
    if (atras != antes && visible && screen)
        dibuja_cronica();
}

void mira_cronica(void)
{
    if (!visible)
        return;
    int giro = mouse_z - rueda_vista;
    rueda_vista = mouse_z;
    int paso = giro;
    if (tecla_pulsada(KEY_PGUP))
        paso += PAGINA_CRONICA;
    if (tecla_pulsada(KEY_PGDN))
        paso -= PAGINA_CRONICA;
    if (paso)
        lee_atras(paso);
}

// ---------------------------------------------------------------- the lines of a count

// What one event of the count adds to its line; 0 when it adds nothing.
static int describe(const Suceso &e, int salio, char *t, int largo)
{
    switch (e.tipo) {
    case SUCESO_ABRE:
        return snprintf(t, largo, "abre su barrera");
    case SUCESO_COME:
        return salio ? 0 : snprintf(t, largo, "come a %s: cuenta 20", nombre_colores[e.otro]);
    case SUCESO_META:
        return snprintf(t, largo, "mete ficha: cuenta 10");
    case SUCESO_SALE:
        if (e.otro < 0)
            return snprintf(t, largo, "saca ficha");
        if (e.cuenta == 20)
            return snprintf(t, largo, "saca ficha y come a %s: cuenta 20", nombre_colores[e.otro]);
        return snprintf(t, largo, "saca ficha y manda a casa a %s", nombre_colores[e.otro]);
    case SUCESO_TERCER_SEIS:
        if (e.ficha >= 0)
            return snprintf(t, largo, "tercer seis, ficha a casa");
        if (e.desde < 0)
            return snprintf(t, largo, "tercer seis, sin castigo");
        return snprintf(t, largo, "tercer seis, pierde el turno");
    case SUCESO_NADA:
        return snprintf(t, largo, e.cuenta > 9 ? "se pierde" : "no mueve");
    }
    return 0;
}

// The count a list of events played: a thrown face, a six that counts seven, or a bonus.
static int cuenta_jugada(const Sucesos &s)
{
    for (int i = 0; i < s.n; i++)
        switch (s.s[i].tipo) {
        case SUCESO_MUEVE:
        case SUCESO_NADA:
            return s.s[i].cuenta;
        case SUCESO_SALE:
            return 5;
        case SUCESO_TERCER_SEIS:
            return 6;
        }
    return 0;
}

int describe_cuenta(const Sucesos &s, char *t, int largo)
{
    int cuenta = cuenta_jugada(s);
    if (cuenta <= 0 || largo <= 0) {
        if (largo > 0)
            t[0] = 0;
        return 0;
    }
    const char *yo = nombre_colores[s.s[0].color];
    int n;
    if (cuenta > 9)
        n = snprintf(t, largo, "%s: cuenta %d", yo, cuenta);
    else if (cuenta == 7)
        n = snprintf(t, largo, "%s: 6 (vale 7)", yo);
    else
        n = snprintf(t, largo, "%s: %d", yo, cuenta);
    int salio = 0;
    for (int i = 0; i < s.n && n < largo; i++) {
        char parte[sizeof cronica[0].texto];
        salio |= s.s[i].tipo == SUCESO_SALE;
        if (describe(s.s[i], salio, parte, sizeof parte) > 0)
            n += snprintf(t + n, largo - n, ", %s", parte);
    }
    return n < largo ? n : largo - 1;
}

void anota_sucesos(const Sucesos &s)
{
    char t[sizeof cronica[0].texto];
    if (describe_cuenta(s, t, sizeof t) > 0) {
        anota(s.s[0].color, t);
        dibuja_cronica();
    }
}

// A turn starts with its first throw; a count that gives another throw makes the next one the
// colour's throw again; the turn's end leaves the line empty. What the game waits for is said by
// the person's source: the computer's turns, the rolls and the glides show nothing.
void Cronica::turno(const Partida &p)
{
    repite = 0;
}

void Cronica::cuenta(const Partida &p, const Sucesos &s)
{
    for (int i = 0; i < s.n; i++)
        repite |= s.s[i].tipo == SUCESO_OTRA_VEZ;
    anota_sucesos(s);
}

void Cronica::fin_turno(const Partida &p)
{
    indica(INDICA_NADA, p.turno);
}

// ---------------------------------------------------------------- the winners

void nombra_ganadores(int modo, int ganador, char *texto, int largo)
{
    if (modo == 0)
        snprintf(texto, largo, "Gana %s", nombre_colores[ganador - 1]);
    else if (ganador == 1)
        snprintf(texto, largo, "Ganan %s y %s", nombre_colores[0], nombre_colores[2]);
    else
        snprintf(texto, largo, "Ganan %s y %s", nombre_colores[1], nombre_colores[3]);
}

void escribe_ganadores(BITMAP *b, int modo, int ganador, int cx, int cy, int caja[4])
{
    FONT *f = (FONT *)gfx[OB_FUENTE_GRANDE].dat;
    char texto[64];
    nombra_ganadores(modo, ganador, texto, sizeof texto);
    int w = text_length(f, texto), h = text_height(f);
    int x = cx - w / 2, y = cy - Vict->h / 2 - h - 4;
    x = x < 4 ? 4 : x + w > 636 ? 636 - w : x;
    y = y < 4 ? 4 : y;
    textout_ex(b, f, texto, x, y, -1, -1);
    caja[0] = x;
    caja[1] = y;
    caja[2] = x + w - 1;
    caja[3] = y + h - 1;
}
