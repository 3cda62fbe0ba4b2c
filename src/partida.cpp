// partida.cpp: the match loop: turns, bonus counts, the third six, turn order, victory.
#include "tarvico.h"

static int ganador; // 0 while nobody has won; the winning colour + 1, or in teams the pair 1 or 2

// Resets the board, shows it with the quit button and the tokens, and fades it in.
static void empieza_partida(void)
{
    ganador = 0;
    yata = 0;
    inicia_globales();
    blit(tablero, scrvr, 0, 0, 0, 0, 480, 480);
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    draw_sprite(screen, (BITMAP *)gfx[OB_SALIR].dat, 605, 445);
    dibuja_fichas();
    inicia_cronica();
    funde_entrada((const RGB *)gfx[OB_PALETA].dat, 3);
}

// Finds the token other than (color, ficha) that stands on s, keeping the last one found.
static void busca_companera(int s, int color, int ficha, int *q, int *k)
{
    *q = *k = -1;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (ply[i].pos[j] == s && !(i == color && j == ficha)) {
                *q = i;
                *k = j;
            }
}

// The third six in a row sends the token moved last home, unless it is in its home column.
void castiga_tercer_seis(void)
{
    if (ultima == -1)
        return;
    tirada = 0;
    seis = 0;
    Jugador *p = &ply[turno];
    int s = p->pos[ultima];
    if (s >= p->pasillo)
        return;
    casilla[s].fichas--;
    if (casilla[s].fichas == 1) {
        int q, k;
        busca_companera(s, turno, ultima, &q, &k);
        if (q >= 0)
            posicion_ficha(q, k);
    }
    p->en_casa++;
    p->pos[ultima] = EN_CASA;
    posicion_ficha(turno, ultima);
}

// Plays what evalua_numero decided for the count in tirada.
static void actua(void)
{
    switch (nomov) {
    case 0:
        if (nmov <= 1)
            ultima = fmov[0];
        else if (ply[turno].ordenador)
            mueve_comp();
        else
            espera_movimiento();
        evalua_movimiento();
        break;
    case 1:
        saca_ficha();
        break;
    case 2:
        castiga_tercer_seis();
        break;
    default:
        if (tirada != 6 && tirada != 7)
            tirada = 0;
        ultima = -1;
        break;
    }
}

// Glides every token that was placed anew but is still drawn at its old place.
static void desliza_pendientes(void)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (ply[i].ox[j] != ply[i].x[j] || ply[i].oy[j] != ply[i].y[j])
                centrar_ficha(i, j);
}

// Ends the match once a colour, or in teams a pair, has all its tokens in the goal.
static void comprueba_victoria(void)
{
    if (modo == 0) {
        for (int i = 0; i < 4; i++)
            if (ply[i].en_meta == 4) {
                ganador = i + 1;
                yata = 1;
            }
        return;
    }
    if (ply[0].en_meta == 4 && ply[2].en_meta == 4) {
        ganador = 1;
        yata = 1;
    }
    if (ply[1].en_meta == 4 && ply[3].en_meta == 4) {
        ganador = 2;
        yata = 1;
    }
}

// One throw or one bonus count of the colour on turn, and what follows from it.
static void juega_cuenta(void)
{
    if (tirada <= 9) {
        if (ply[turno].ordenador)
            tirada_comp();
        else
            espera_tirada();
    }
    evalua_numero();
    anota_antes();
    if (yata == 0)
        actua();
    busca_barreras();
    tras_accion();
    desliza_pendientes();
    dibuja_fichas();
    if (tirada == 0 && seis != 0)
        tirada = 6;
    if (tirada <= 5)
        tirada = 0;
    comprueba_victoria();
    anota_jugada();
}

// Hands the turn on; in teams a partner plays the turn of a colour that has finished.
void pasa_turno(void)
{
    if (modo == 0) {
        turno = (turno + 1) % 4;
        return;
    }
    if (tturno != -1)
        turno = tturno;
    turno = (turno + 1) % 4;
    comp = (turno + 2) % 4;
    tturno = -1;
    if (ply[turno].en_meta == 4) {
        tturno = turno;
        turno = comp;
    }
}

// One turn: the die panel, then throws and bonus counts until nothing is left to play.
static void juega_turno(void)
{
    seis = 0;
    tirada = 1;
    draw_sprite(screen, dado[turno].fondo, 490, 10);
    while (tirada != 0 && yata == 0)
        juega_cuenta();
    pasa_turno();
    show_mouse(NULL);
}

// Draws the winners' tokens large on scrvr and says where the victory picture is centred.
static void dibuja_ganadores(int *cx, int *cy)
{
    if (modo == 0) {
        stretch_sprite(scrvr, ply[ganador - 1].ficha, 80, 80, 320, 320);
        *cx = 240;
        *cy = 240;
        return;
    }
    int detras = ganador == 1 ? 2 : 1, delante = ganador == 1 ? 0 : 3;
    stretch_sprite(scrvr, ply[detras].ficha, 240, 80, 320, 320);
    stretch_sprite(scrvr, ply[delante].ficha, 80, 80, 320, 320);
    *cx = 320;
    *cy = 240;
}

// Once the victory picture has grown: the board, the winners' tokens and the picture drawn once
// again, so that the smaller copies of the growth leave nothing in the picture's open middle,
// and the winners named above it.
static void nombra_victoria(BITMAP *fondo, int cx, int cy)
{
    if (fondo) {
        blit(fondo, scrvr, 0, 0, 0, 0, 640, 480);
        dibuja_ganadores(&cx, &cy);
        stretch_sprite(scrvr, Vict, cx - Vict->w / 2, cy - Vict->h / 2, Vict->w, Vict->h);
    }
    int caja[4];
    escribe_ganadores(scrvr, ganador, cx, cy, caja);
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
}

// The winners' tokens, the victory picture growing over 30 frames, its sound, and a click or
// Space or Enter.
static void muestra_victoria(void)
{
    int cx, cy;
    blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    BITMAP *fondo = create_bitmap(640, 480); // the board as the match left it
    if (fondo)
        blit(scrvr, fondo, 0, 0, 0, 0, 640, 480);
    dibuja_ganadores(&cx, &cy);
    int w = Vict->w, h = Vict->h;
    for (int n = 30; n >= 1; n--) {
        espera_retrazo();
        stretch_sprite(scrvr, Vict, cx - w / (2 * n), cy - h / (2 * n), w / n, h / n);
        blit(scrvr, screen, 0, 0, 0, 0, 640, 480);
    }
    nombra_victoria(fondo, cx, cy);
    if (fondo)
        destroy_bitmap(fondo);
    toca(OB_SON_VICTORIA, 255);
    while (!(mouse_b & 1) && !tecla_acepta())
        espera_sondeo();
    while (mouse_b & 1)
        espera_sondeo();
}

void juego(void)
{
    empieza_partida();
    while (!key[KEY_ESC] && yata == 0)
        juega_turno();
    if (ganador != 0)
        muestra_victoria();
}
