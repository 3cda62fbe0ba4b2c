// reglas.cpp: the rules: what a count allows, what a move does, leaving home, barriers.
#include "tarvico.h"

// The twelve safe squares of the ring.
static const int seguras[12] = {4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};

int calcula_destino(int p, int b, int t)
{
    const Jugador *j = &ply[p];
    int e = b + t;
    if (e > j->entrada && b <= j->entrada)
        return j->pasillo + (e - j->entrada - 1);
    if (e > 67 && b < j->pasillo)
        e -= 68;
    // colour 2 turns in after crossing from 67 to 0 (a count of 20 from 65, 66 or 67)
    if (p == 2 && e >= 17 && e <= 19)
        e += 58;
    return e;
}

int es_seguro(int s)
{
    for (int i = 0; i < 12; i++)
        if (seguras[i] == s)
            return 1;
    return 0;
}

// Tells whether a token of colour p going from b to e passes ring square s on the way.
// The squares passed lie strictly after b, up to the last ring square before e.
static int pasa_por(int p, int b, int e, int s)
{
    int entrada = ply[p].entrada;
    if (b > 67)
        return 0;                       // home columns hold no barriers
    if (e <= 67) {
        if (e > b)
            return s > b && s < e;
        return s > b || s < e;          // crossed from 67 to 0
    }
    if (b <= entrada)
        return s > b && s <= entrada;   // into the home column, or the goal
    return s > b || s <= entrada;       // colour 2: across the wrap into its column
}

int es_movible(int ficha)
{
    int p = turno;
    int b = ply[p].pos[ficha];
    if (b < 0)
        return 0;
    int e = calcula_destino(p, b, tirada);
    int meta = ply[p].pasillo + 7;
    if (e > meta)
        return 0;
    // the goal is no cell: its value is never looked up in the table
    if (e != meta && casilla[e].fichas >= 2)
        return 0;
    for (int j = 0; j < 8; j++)
        if (barrera[j] != -1 && pasa_por(p, b, e, barrera[j]))
            return 0;
    return 1;
}

// Returns the slot of the barrier standing on square s, or -1.
static int busca_barrera(int s)
{
    int slot = -1;
    for (int j = 0; j < 8; j++)
        if (barrera[j] != -1 && barrera[j] == s)
            slot = j;
    return slot;
}

// Lists the movable tokens of the colour on turn; none makes the outcome "no move".
static void lista_movibles(void)
{
    nmov = 0;
    for (int i = 0; i < 4; i++)
        fmov[i] = -1;
    for (int i = 0; i < 4; i++)
        if (es_movible(i))
            fmov[nmov++] = i;
    if (nmov == 0)
        nomov = 3;
}

// A six (or seven) with one barrier of the colour's own and more than two candidates
// keeps only the barrier's tokens.
static void abre_barrera(void)
{
    if ((tirada != 6 && tirada != 7) || nmov <= 2)
        return;
    int propias = 0, s = -1;
    for (int j = 0; j < 8; j++)
        if (barrerc[j] == turno) {
            propias++;
            s = barrera[j];
        }
    if (propias != 1)
        return;
    int n = 0;
    for (int i = 0; i < nmov; i++)
        if (ply[turno].pos[fmov[i]] == s)
            fmov[n++] = fmov[i];
    nmov = 2;
    fmov[2] = fmov[3] = -1;
}

void evalua_numero(void)
{
    Jugador *j = &ply[turno];
    nomov = 0;
    if (tirada == 5) {
        int b = busca_barrera(j->salida);
        if (j->en_casa > 0 && (b == -1 || barrerc[b] != turno))
            nomov = 1;
    }
    if (tirada == 6) {
        seis++;
        if (j->en_casa == 0)
            tirada = 7;
        if (seis > 2) {
            nomov = 2;
            seis = 0;
        }
    }
    if (tirada <= 5)
        seis = 0;
    if (nomov == 0)
        lista_movibles();
    if (nomov == 0)
        abre_barrera();
    // two candidates on one cell make the same move
    if (nomov == 0 && nmov == 2 && j->pos[fmov[0]] == j->pos[fmov[1]]) {
        nmov = 1;
        fmov[1] = -1;
    }
}

// Finds the token on square s, colours 0 to 3 and tokens 0 to 3, keeping the last match;
// token k of colour q is left out. Returns 0 when there is none.
static int busca_ficha(int s, int q, int k, int *jq, int *jk)
{
    int hallada = 0;
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++)
            if (ply[a].pos[b] == s && !(a == q && b == k)) {
                *jq = a;
                *jk = b;
                hallada = 1;
            }
    return hallada;
}

// Moves token k of colour q, already on square s, to the square's first spot.
static void pon_primera(int q, int k, int s)
{
    Jugador *j = &ply[q];
    int x = casilla[s].x, y = casilla[s].y;
    if (s == 24) {
        x += 6;
        y += 6;
    } else if (s == 41) {
        x += 6;
        y -= 6;
    } else if (s == 42) {
        y += 12;
    }
    j->ox[k] = j->x[k];
    j->oy[k] = j->y[k];
    j->x[k] = x;
    j->y[k] = y;
}

// Sends token k of colour q home from square s.
static void manda_a_casa(int q, int k, int s)
{
    ply[q].en_casa++;
    casilla[s].fichas--;
    ply[q].pos[k] = EN_CASA;
    posicion_ficha(q, k);
}

// The mover has joined the lone token on square e: a capture or a pair.
static void encuentra_ficha(int e)
{
    int q, k;
    if (!busca_ficha(e, -1, -1, &q, &k))
        return;
    if (q != turno && !es_seguro(e) && !(modo != 0 && q == comp)) {
        manda_a_casa(q, k, e);
        tirada = 20;
    } else {
        pon_primera(q, k, e);
    }
}

void evalua_movimiento(void)
{
    int p = turno, i = ultima;
    Jugador *j = &ply[p];
    int b = j->pos[i];
    int t = tirada;
    int e = calcula_destino(p, b, t);
    int meta = j->pasillo + 7;
    casilla[b].fichas--;
    if (casilla[b].fichas == 1) {
        int q, k;
        if (busca_ficha(b, p, i, &q, &k))
            posicion_ficha(q, k);
    }
    // the goal test comes before any cell count: the goal is no cell
    if (e == meta) {
        j->pos[i] = EN_META;
        tirada = 10;
        j->en_meta++;
        toca(OB_SON_META, 255);
    } else {
        if (t != 6 && t != 7)
            tirada = 0;
        casilla[e].fichas++;
        if (casilla[e].fichas == 2)
            encuentra_ficha(e);
        j->pos[i] = e;
    }
    posicion_ficha(p, i);
    centrar_ficha(p, i);
}

// Picks the token that a five sends home from the full exit square s of colour p:
// the other colour's token drawn further right or further down, that is the later arrival.
static void elige_expulsada(int p, int s, int *jq, int *jk)
{
    int x0 = 0, y0 = 0;
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            if (ply[q].pos[k] == s && q != p) {
                *jq = q;
                *jk = k;
                x0 = ply[q].x[k];
                y0 = ply[q].y[k];
            }
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            if (ply[q].pos[k] == s && q != p && (ply[q].x[k] > x0 || ply[q].y[k] > y0)) {
                *jq = q;
                *jk = k;
            }
}

void saca_ficha(void)
{
    int p = turno;
    Jugador *j = &ply[p];
    int s = j->salida;
    tirada = 0;
    if (casilla[s].fichas == 2) {
        int q = -1, k = -1;
        elige_expulsada(p, s, &q, &k);
        if (q != -1) {
            manda_a_casa(q, k, s);
            if (!(modo != 0 && q == comp))
                tirada = 20;
        }
    }
    j->en_casa--;
    if (casilla[s].fichas == 1) {
        int q, k;
        if (busca_ficha(s, -1, -1, &q, &k))
            pon_primera(q, k, s);
    }
    int k = 0;
    while (k < 3 && j->pos[k] != EN_CASA)
        k++;
    j->pos[k] = s;
    casilla[s].fichas++;
    posicion_ficha(p, k);
    centrar_ficha(p, k);
}

void busca_barreras(void)
{
    for (int j = 0; j < 8; j++)
        barrera[j] = barrerc[j] = -1;
    int n = 0;
    for (int s = 0; s <= 67; s++) {
        if (casilla[s].fichas != 2)
            continue;
        int primera = -1, segunda = -1;
        for (int q = 0; q < 4; q++)
            for (int k = 0; k < 4; k++)
                if (ply[q].pos[k] == s) {
                    if (primera == -1)
                        primera = q;
                    else if (segunda == -1)
                        segunda = q;
                }
        if (segunda != -1 && primera == segunda && es_seguro(s) && n < 8) {
            barrera[n] = s;
            barrerc[n] = primera;
            n++;
        }
    }
}
