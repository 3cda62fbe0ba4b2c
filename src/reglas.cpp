// reglas.cpp: the rules of one count: what it allows, what a move does, leaving home, barriers
// and the third six.
#include "reglas.h"

void Sucesos::pon(int tipo, int color, int ficha, int desde, int hasta, int otro, int otra, int cuenta)
{
    if (n < (int)(sizeof s / sizeof s[0]))
        s[n++] = {tipo, color, ficha, desde, hasta, otro, otra, cuenta};
}

// ---------------------------------------------------------------- what a count allows

// Tells whether a token of colour c going from b to e passes ring square s on the way.
// The squares passed lie strictly after b, up to the last ring square before e.
static int pasa_por(int c, int b, int e, int s)
{
    int entrada = puestos[c].entrada;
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

int es_movible(const Partida &p, int ficha)
{
    int c = p.turno;
    int b = p.color[c].pos[ficha];
    if (b < 0)
        return 0;
    int e = calcula_destino(c, b, p.tirada);
    int meta = meta_de(c);
    if (e > meta)
        return 0;
    // the goal is no cell: its value is never looked up in the table
    if (e != meta && p.fichas[e] >= 2)
        return 0;
    for (int j = 0; j < 8; j++)
        if (p.barrera[j] != -1 && pasa_por(c, b, e, p.barrera[j]))
            return 0;
    return 1;
}

// Returns the slot of the barrier standing on square s, or -1.
static int busca_barrera(const Partida &p, int s)
{
    int slot = -1;
    for (int j = 0; j < 8; j++)
        if (p.barrera[j] != -1 && p.barrera[j] == s)
            slot = j;
    return slot;
}

// Lists the movable tokens of the colour on turn; none makes the outcome "no move".
static void lista_movibles(Partida &p)
{
    p.nmov = 0;
    for (int i = 0; i < 4; i++)
        p.fmov[i] = -1;
    for (int i = 0; i < 4; i++)
        if (es_movible(p, i))
            p.fmov[p.nmov++] = i;
    if (p.nmov == 0)
        p.caso = CASO_NADA;
}

// A six (or seven) with one barrier of the colour's own and more than two candidates
// keeps only the barrier's tokens.
static void abre_barrera(Partida &p)
{
    if ((p.tirada != 6 && p.tirada != 7) || p.nmov <= 2)
        return;
    int propias = 0, s = -1;
    for (int j = 0; j < 8; j++)
        if (p.barrerc[j] == p.turno) {
            propias++;
            s = p.barrera[j];
        }
    if (propias != 1)
        return;
    int n = 0;
    for (int i = 0; i < p.nmov; i++)
        if (p.color[p.turno].pos[p.fmov[i]] == s)
            p.fmov[n++] = p.fmov[i];
    p.nmov = 2;
    p.fmov[2] = p.fmov[3] = -1;
}

void evalua_numero(Partida &p)
{
    Color &j = p.color[p.turno];
    p.caso = CASO_LISTA;
    if (p.tirada == 5) {
        int b = busca_barrera(p, puestos[p.turno].salida);
        if (j.en_casa > 0 && (b == -1 || p.barrerc[b] != p.turno))
            p.caso = CASO_SALE;
    }
    if (p.tirada == 6) {
        p.seis++;
        if (j.en_casa == 0)
            p.tirada = 7;
        if (p.seis > 2) {
            p.caso = CASO_TERCER_SEIS;
            p.seis = 0;
        }
    }
    if (p.tirada <= 5)
        p.seis = 0;
    if (p.caso == CASO_LISTA)
        lista_movibles(p);
    if (p.caso == CASO_LISTA)
        abre_barrera(p);
    // two candidates on one cell make the same move
    if (p.caso == CASO_LISTA && p.nmov == 2 && j.pos[p.fmov[0]] == j.pos[p.fmov[1]]) {
        p.nmov = 1;
        p.fmov[1] = -1;
    }
}

// ---------------------------------------------------------------- what a move does

// Moves token k of colour q, already on square s, to the square's first spot.
static void pon_primera(Partida &p, int q, int k, int s)
{
    int x = origenes[s].x, y = origenes[s].y;
    if (s == 24) {
        x += 6;
        y += 6;
    } else if (s == 41) {
        x += 6;
        y -= 6;
    } else if (s == 42) {
        y += 12;
    }
    p.color[q].x[k] = x;
    p.color[q].y[k] = y;
}


int ficha_en(const Partida &p, int s, int *color, int *ficha)
{
    int hallada = 0;
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++)
            if (p.color[a].pos[b] == s) {
                *color = a;
                *ficha = b;
                hallada = 1;
            }
    return hallada;
}

// The token other than (q, k) on square s, keeping the last one found; 0 when there is none.
static int otra_en(const Partida &p, int s, int q, int k, int *jq, int *jk)
{
    int hallada = 0;
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++)
            if (p.color[a].pos[b] == s && !(a == q && b == k)) {
                *jq = a;
                *jk = b;
                hallada = 1;
            }
    return hallada;
}

// Sends token k of colour q home from square s.
static void manda_a_casa(Partida &p, int q, int k, int s)
{
    p.color[q].en_casa++;
    p.fichas[s]--;
    p.color[q].pos[k] = EN_CASA;
    posicion_ficha(p, q, k);
}

// One token leaves square s: the one left behind takes a lone token's spot.
static void deja_casilla(Partida &p, int s, int q, int k)
{
    p.fichas[s]--;
    int oq, ok;
    if (p.fichas[s] == 1 && otra_en(p, s, q, k, &oq, &ok))
        posicion_ficha(p, oq, ok);
}

// The mover has joined the lone token on square e: a capture or a pair.
static void encuentra_ficha(Partida &p, int e, Sucesos &s)
{
    int q, k;
    if (!ficha_en(p, e, &q, &k))
        return;
    if (q != p.turno && !es_seguro(e) && !(p.modo != 0 && q == p.companero)) {
        manda_a_casa(p, q, k, e);
        p.tirada = 20;
        s.pon(SUCESO_COME, p.turno, p.ultima, -1, e, q, k, 20);
    } else {
        pon_primera(p, q, k, e);
    }
}

// True when square s holds a barrier of colour c: two of its tokens on a safe square.
static int es_barrera_de(const Partida &p, int c, int s)
{
    int n = 0;
    for (int k = 0; k < 4; k++)
        n += p.color[c].pos[k] == s;
    return n == 2 && es_seguro(s);
}

void evalua_movimiento(Partida &p, Sucesos &s)
{
    int c = p.turno, i = p.ultima;
    Color &j = p.color[c];
    int b = j.pos[i];
    int t = p.tirada;
    int e = calcula_destino(c, b, t);
    if ((t == 6 || t == 7) && b >= 0 && b < NUM_ANILLO && es_barrera_de(p, c, b))
        s.pon(SUCESO_ABRE, c, i, b);
    deja_casilla(p, b, c, i);
    // the goal test comes before any cell count: the goal is no cell
    if (e == meta_de(c)) {
        j.pos[i] = EN_META;
        p.tirada = 10;
        j.en_meta++;
        s.pon(SUCESO_META, c, i, b, EN_META, -1, -1, 10);
    } else {
        if (t != 6 && t != 7)
            p.tirada = 0;
        p.fichas[e]++;
        if (p.fichas[e] == 2)
            encuentra_ficha(p, e, s);
        j.pos[i] = e;
    }
    posicion_ficha(p, c, i);
    s.pon(SUCESO_MUEVE, c, i, b, j.pos[i], -1, -1, t);
}

// Picks the token that a five sends home from the full exit square s of colour c:
// the other colour's token drawn further right or further down, that is the later arrival.
static void elige_expulsada(const Partida &p, int c, int s, int *jq, int *jk)
{
    int x0 = 0, y0 = 0;
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            if (p.color[q].pos[k] == s && q != c) {
                *jq = q;
                *jk = k;
                x0 = p.color[q].x[k];
                y0 = p.color[q].y[k];
            }
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            if (p.color[q].pos[k] == s && q != c &&
                (p.color[q].x[k] > x0 || p.color[q].y[k] > y0)) {
                *jq = q;
                *jk = k;
            }
}

void saca_ficha(Partida &p, Sucesos &s)
{
    int c = p.turno;
    Color &j = p.color[c];
    int e = puestos[c].salida;
    int q = -1, k = -1;
    p.tirada = 0;
    if (p.fichas[e] == 2) {
        elige_expulsada(p, c, e, &q, &k);
        if (q != -1) {
            manda_a_casa(p, q, k, e);
            if (!(p.modo != 0 && q == p.companero))
                p.tirada = 20;
        }
    }
    j.en_casa--;
    int oq, ok;
    if (p.fichas[e] == 1 && ficha_en(p, e, &oq, &ok))
        pon_primera(p, oq, ok, e);
    int f = 0;
    while (f < 3 && j.pos[f] != EN_CASA)
        f++;
    j.pos[f] = e;
    p.fichas[e]++;
    posicion_ficha(p, c, f);
    s.pon(SUCESO_SALE, c, f, EN_CASA, e, q, k, p.tirada);
    if (q != -1)
        s.pon(p.tirada == 20 ? SUCESO_COME : SUCESO_ECHA, c, f, -1, e, q, k, p.tirada);
}

// The third six in a row sends the token moved last home, unless it is in its home column.
void castiga_tercer_seis(Partida &p, Sucesos &s)
{
    int c = p.turno, u = p.ultima;
    if (u == -1) {
        s.pon(SUCESO_TERCER_SEIS, c);
        return;
    }
    p.tirada = 0;
    p.seis = 0;
    Color &j = p.color[c];
    int b = j.pos[u];
    if (b >= puestos[c].pasillo) {
        s.pon(SUCESO_TERCER_SEIS, c, -1, b);
        return;
    }
    deja_casilla(p, b, c, u);
    j.en_casa++;
    j.pos[u] = EN_CASA;
    posicion_ficha(p, c, u);
    s.pon(SUCESO_TERCER_SEIS, c, u, b, EN_CASA);
}

void busca_barreras(Partida &p)
{
    for (int j = 0; j < 8; j++)
        p.barrera[j] = p.barrerc[j] = -1;
    // two tokens of one colour on a safe square of the ring, alone there, from the lowest square
    int n = 0;
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            for (int l = k + 1; l < 4; l++) {
                int s = p.color[q].pos[k];
                if (s != p.color[q].pos[l] || s < 0 || s >= NUM_ANILLO || p.fichas[s] != 2 || !es_seguro(s) ||
                    n == 8)
                    continue;
                int j = n++;
                for (; j > 0 && p.barrera[j - 1] > s; j--) {
                    p.barrera[j] = p.barrera[j - 1];
                    p.barrerc[j] = p.barrerc[j - 1];
                }
                p.barrera[j] = s;
                p.barrerc[j] = q;
            }
}

