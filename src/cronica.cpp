// cronica.cpp: the match's log: one line per event, drawn in the column below the die panel.
#include <stdio.h>
#include <string.h>
#include "tarvico.h"

Suceso cronica[NUM_CRONICA];
int ncronica;

const char *const nombre_colores[4] = {"Amarillo", "Azul", "Rojo", "Verde"};

// The log's place on the screen: right of the board, below the die panel, above the quit button.
static const int COL_X = 490, COL_W = 146, COL_FONDO = 440, SANGRIA = 8;

// What the board was like before the count was played.
static struct {
    int activa;          // 0 when nothing was played (the quit button)
    int cuenta;          // the count evaluated
    int ultima;          // the token moved last before it
    int pos[4][4];       // every token's square
    int en_casa[4];      // tokens at home of each colour
    int en_meta[4];      // tokens in the goal of each colour
} antes;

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
    Suceso *s = &cronica[ncronica % NUM_CRONICA];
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
        const Suceso *s = &cronica[i % NUM_CRONICA];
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
    antes.activa = 0;
    dibuja_cronica();
}

void anota_antes(void)
{
    antes.activa = yata == 0;
    antes.cuenta = tirada;
    antes.ultima = ultima;
    for (int j = 0; j < 4; j++) {
        antes.en_casa[j] = ply[j].en_casa;
        antes.en_meta[j] = ply[j].en_meta;
        for (int k = 0; k < 4; k++)
            antes.pos[j][k] = ply[j].pos[k];
    }
}

// The colour other than the one on turn that has one more token at home than before, or -1.
static int echada(void)
{
    for (int j = 0; j < 4; j++)
        if (j != turno && ply[j].en_casa > antes.en_casa[j])
            return j;
    return -1;
}

// True when square s held a barrier of colour c before the count: two of its tokens on a safe
// square.
static int era_barrera(int c, int s)
{
    int n = 0;
    for (int k = 0; k < 4; k++)
        n += antes.pos[c][k] == s;
    return n == 2 && es_seguro(s);
}

// The lines of what the count just played did, in the words of the program.
static void anota_cuenta(void)
{
    char t[sizeof cronica[0].texto];
    const char *yo = nombre_colores[turno];
    int otra = echada(), cuenta = antes.cuenta;
    switch (nomov) {
    case 0: {
        int s = antes.pos[turno][ultima];
        if ((cuenta == 6 || cuenta == 7) && s >= 0 && s < 68 && era_barrera(turno, s)) {
            snprintf(t, sizeof t, "%s abre su barrera", yo);
            anota(turno, t);
        }
        if (otra >= 0) {
            snprintf(t, sizeof t, "%s come a %s: cuenta 20", yo, nombre_colores[otra]);
            anota(turno, t);
        }
        if (ply[turno].en_meta > antes.en_meta[turno]) {
            snprintf(t, sizeof t, "%s mete ficha: cuenta 10", yo);
            anota(turno, t);
        }
        break;
    }
    case 1:
        if (otra < 0)
            snprintf(t, sizeof t, "%s saca ficha", yo);
        else if (tirada == 20)
            snprintf(t, sizeof t, "%s saca ficha y come a %s: cuenta 20", yo, nombre_colores[otra]);
        else
            snprintf(t, sizeof t, "%s saca ficha y manda a casa a %s", yo, nombre_colores[otra]);
        anota(turno, t);
        break;
    case 2:
        if (antes.ultima < 0)
            snprintf(t, sizeof t, "%s: tercer seis, sin castigo", yo);
        else if (ply[turno].pos[antes.ultima] == EN_CASA && antes.pos[turno][antes.ultima] != EN_CASA)
            snprintf(t, sizeof t, "%s: tercer seis, ficha a casa", yo);
        else
            snprintf(t, sizeof t, "%s: tercer seis, pierde el turno", yo);
        anota(turno, t);
        break;
    default:
        if (cuenta > 9)
            snprintf(t, sizeof t, "%s pierde la cuenta de %d", yo, cuenta);
        else
            snprintf(t, sizeof t, "%s no puede mover", yo);
        anota(turno, t);
        break;
    }
}

void anota_jugada(void)
{
    if (!antes.activa)
        return;
    antes.activa = 0;
    int n = ncronica;
    anota_cuenta();
    if (yata == 0 && (tirada == 6 || tirada == 7)) {
        char t[sizeof cronica[0].texto];
        snprintf(t, sizeof t, "%s: tira otra vez", nombre_colores[turno]);
        anota(turno, t);
    }
    if (ncronica != n)
        dibuja_cronica();
}

// ---------------------------------------------------------------- the winners

void nombra_ganadores(int ganador, char *texto, int largo)
{
    if (modo == 0)
        snprintf(texto, largo, "Gana %s", nombre_colores[ganador - 1]);
    else if (ganador == 1)
        snprintf(texto, largo, "Ganan %s y %s", nombre_colores[0], nombre_colores[2]);
    else
        snprintf(texto, largo, "Ganan %s y %s", nombre_colores[1], nombre_colores[3]);
}

void escribe_ganadores(BITMAP *b, int ganador, int cx, int cy, int caja[4])
{
    FONT *f = (FONT *)gfx[OB_FUENTE_GRANDE].dat;
    char texto[64];
    nombra_ganadores(ganador, texto, sizeof texto);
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
