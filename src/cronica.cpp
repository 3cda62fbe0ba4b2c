// cronica.cpp: the match's log: one line per event, drawn in the column below the die panel.
#include <stdio.h>
#include <string.h>
#include "recursos.h"
#include "texto.h"
#include "reglas.h"
#include "azar.h"
#include "pantalla.h"
#include "bucle.h"
#include "cronica.h"

Linea cronica[NUM_CRONICA];
int ncronica;

const char *const nombre_colores[4] = {"Amarillo", "Azul", "Rojo", "Verde"};

// The log's place on the screen: right of the board, below the die panel, above the quit button.
static const int COL_X = 490, COL_W = 146, COL_FONDO = 440, SANGRIA = 8;

static BITMAP *hoja; // the column, composed before it is copied to the screen

// Top row of the log: below the tallest die panel.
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
}

void anota_cesion(int color, int hueco)
{
    char linea[48];
    snprintf(linea, sizeof linea, "%s: Remoto %d se fue, juega el ordenador", nombre_colores[color], hueco);
    anota(color, linea);
    if (screen)
        dibuja_cronica();
}

int parte_linea(const char *texto, int ancho, int sangria, int corte[], int max)
{
    int n = 0, desde = 0, largo = (int)strlen(texto);
    while (desde < largo && n < max) {
        int cabe = ancho - (n ? sangria : 0), fin = largo, bueno = -1;
        char trozo[sizeof cronica[0].texto];
        for (int i = desde; i <= largo; i++) {
            if (i < largo && texto[i] != ' ')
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

void dibuja_cronica(void)
{
    int y0 = cronica_y(), alto = COL_FONDO - y0, fila = text_height((FONT *)gfx[OB_FUENTE].dat);
    if (!hoja || hoja->h != alto)
        hoja = create_bitmap(COL_W, alto);
    if (!hoja)
        return;
    clear(hoja);
    int y = alto;
    int primera = ncronica > NUM_CRONICA ? ncronica - NUM_CRONICA : 0;
    for (int i = ncronica - 1; i >= primera; i--) {
        const Linea *s = &cronica[i % NUM_CRONICA];
        int corte[4], n = parte_linea(s->texto, COL_W, SANGRIA, corte, 4);
        if (y - n * fila < 0)
            break;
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
    }
    blit(hoja, screen, 0, 0, COL_X, y0, COL_W, alto);
}

void inicia_cronica(void)
{
    ncronica = 0;
    dibuja_cronica();
}

// The line of one event of the count, in the words of the program; 0 when it has none.
static int describe(const Suceso &e, int salio, char *t, int largo)
{
    const char *yo = nombre_colores[e.color];
    switch (e.tipo) {
    case SUCESO_ABRE:
        return snprintf(t, largo, "%s abre su barrera", yo);
    case SUCESO_COME:
        return salio ? 0 : snprintf(t, largo, "%s come a %s: cuenta 20", yo, nombre_colores[e.otro]);
    case SUCESO_META:
        return snprintf(t, largo, "%s mete ficha: cuenta 10", yo);
    case SUCESO_SALE:
        if (e.otro < 0)
            return snprintf(t, largo, "%s saca ficha", yo);
        if (e.cuenta == 20)
            return snprintf(t, largo, "%s saca ficha y come a %s: cuenta 20", yo, nombre_colores[e.otro]);
        return snprintf(t, largo, "%s saca ficha y manda a casa a %s", yo, nombre_colores[e.otro]);
    case SUCESO_TERCER_SEIS:
        if (e.ficha >= 0)
            return snprintf(t, largo, "%s: tercer seis, ficha a casa", yo);
        if (e.desde < 0)
            return snprintf(t, largo, "%s: tercer seis, sin castigo", yo);
        return snprintf(t, largo, "%s: tercer seis, pierde el turno", yo);
    case SUCESO_NADA:
        if (e.cuenta > 9)
            return snprintf(t, largo, "%s pierde la cuenta de %d", yo, e.cuenta);
        return snprintf(t, largo, "%s no puede mover", yo);
    case SUCESO_OTRA_VEZ:
        return snprintf(t, largo, "%s: tira otra vez", yo);
    }
    return 0;
}

void anota_sucesos(const Sucesos &s)
{
    int n = ncronica, salio = 0;
    for (int i = 0; i < s.n; i++) {
        char t[sizeof cronica[0].texto];
        salio |= s.s[i].tipo == SUCESO_SALE;
        if (describe(s.s[i], salio, t, sizeof t) > 0)
            anota(s.s[i].color, t);
    }
    if (ncronica != n)
        dibuja_cronica();
}

void Cronica::cuenta(const Partida &p, const Sucesos &s)
{
    anota_sucesos(s);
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
