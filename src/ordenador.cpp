// ordenador.cpp: the computer's player: a score for every movable token from the squares it
// leaves and reaches, a capture above all, and a draw among the best.
#include "ordenador.h"

const int NUM_DESTINOS = 128;    // past every square a count of up to 20 leads to

// For every square, the rival tokens (of every colour but the one on turn) that one throw of
// theirs would bring onto it.
struct ATiro {
    signed char n[NUM_DESTINOS];
    int de(int casilla) const { return casilla >= 0 && casilla < NUM_DESTINOS ? n[casilla] : 0; }
};


static void calcula_a_tiro(const Partida &p, ATiro &a)
{
    static const int con_casa[] = {1, 2, 3, 4, 6};
    static const int sin_casa[] = {1, 2, 3, 4, 5, 7};
    for (int s = 0; s < NUM_DESTINOS; s++)
        a.n[s] = 0;
    for (int i = 0; i < 4; i++) {
        if (i == p.turno)
            continue;
        const int *tiros = p.color[i].en_casa ? con_casa : sin_casa;
        int ntiros = p.color[i].en_casa ? 5 : 6;
        for (int j = 0; j < 4; j++) {
            int b = p.color[i].pos[j];
            if (b < 0)
                continue;
            for (int n = 0; n < ntiros; n++)
                a.n[destinos_tiro.e[i][b][tiros[n]]]++;
        }
    }
}

// The colour whose exit square s is, or -1 when s is no exit square.
static int dueno_salida(int s)
{
    for (int i = 0; i < 4; i++)
        if (puestos[i].salida == s)
            return i;
    return -1;
}

// True on a rival's exit square while that rival still has tokens to bring out.
static int salida_rival_abierta(const Partida &p, int s)
{
    int d = dueno_salida(s);
    return d >= 0 && d != p.turno && p.color[d].en_casa > 0;
}

static int es_seguro_llano(int s)
{
    return es_seguro(s) && dueno_salida(s) < 0;
}

// The colour of the first token standing on s, or -1 when none does.
static int busca_ocupante(const Partida &p, int s)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (p.color[i].pos[j] == s)
                return i;
    return -1;
}

static int de_mi_lado(const Partida &p, int color)
{
    return color == p.turno || (p.modo != 0 && color == p.companero);
}

// The positional score of one candidate move, from the square it leaves and the one it reaches.
static int puntua_posicion(const Partida &p, const ATiro &a, int src, int dst)
{
    int ocupante = busca_ocupante(p, dst);
    int v = 0;
    if (src == puestos[p.turno].salida)
        v--;
    for (int b = 0; b < 8; b++)
        if (p.barrera[b] == src)
            v--;
    if (salida_rival_abierta(p, dst) && p.fichas[dst] == 1)
        v--;
    if (es_seguro_llano(src))
        v--;
    if (!es_seguro(src) && p.fichas[src] == 2)
        v--;
    if (!es_seguro(dst) && !de_mi_lado(p, ocupante))
        v -= a.de(dst);
    if (!es_seguro(src) && p.fichas[src] <= 1)
        v += a.de(src);
    if (!es_seguro(dst) && de_mi_lado(p, ocupante))
        v++;
    if (dst == meta_de(p.turno))
        v++;
    if (salida_rival_abierta(p, src) && p.fichas[src] == 2)
        v++;
    if (es_seguro(dst) && ocupante == p.turno)
        v++;
    if (es_seguro_llano(dst))
        v++;
    return v;
}

// True when the move to dst lands on a lone rival token that it may capture.
static int captura_en(const Partida &p, int dst)
{
    int ocupante = busca_ocupante(p, dst);
    return ocupante != -1 && !(p.modo != 0 && ocupante == p.companero) && ocupante != p.turno &&
           !es_seguro(dst);
}

static int busca_maximo(const Partida &p, const int valor[4])
{
    int m = valor[0];
    for (int k = 0; k < p.nmov; k++)
        if (valor[k] > m)
            m = valor[k];
    return m;
}

void puntua_jugadas(const Partida &p, int valor[4])
{
    int destino[4];
    for (int k = 0; k < 4; k++)
        valor[k] = 0;
    ATiro a;
    calcula_a_tiro(p, a);
    for (int k = 0; k < p.nmov; k++) {
        int src = p.color[p.turno].pos[p.fmov[k]];
        destino[k] = calcula_destino(p.turno, src, p.tirada);
        valor[k] = puntua_posicion(p, a, src, destino[k]);
    }
    int m = busca_maximo(p, valor);
    for (int k = 0; k < p.nmov; k++)
        if (captura_en(p, destino[k]))
            valor[k] = m + 1;
}

int elige_ordenador(Partida &p)
{
    int valor[4];
    puntua_jugadas(p, valor);
    int m = busca_maximo(p, valor);
    int k;
    do
        k = saca_hasta(p.azar, p.nmov);
    while (valor[k] != m);
    return p.fmov[k];
}
