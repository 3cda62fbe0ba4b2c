// turno.cpp: the match around the counts: setting it up and where tokens stand, the throw, the
// turn order, a count played from end to end, victory; the invariants and the digest.
#include <initializer_list>
#include "reglas.h"

// ---------------------------------------------------------------- setting up and places

void inicia_partida(Partida &p, unsigned semilla, int modo)
{
    p = Partida{};
    for (int i = 0; i < 8; i++)
        p.barrera[i] = p.barrerc[i] = -1;
    for (int i = 0; i < 4; i++)
        p.fmov[i] = -1;
    p.ultima = -1;
    p.modo = modo;
    siembra(p.azar, semilla);
    p.turno = saca_hasta(p.azar, 4);
    p.tturno = -1;
    for (int j = 0; j < 4; j++) {
        Color &c = p.color[j];
        c.en_casa = 3;
        c.pos[0] = puestos[j].salida;
        p.fichas[c.pos[0]] = 1;
        posicion_ficha(p, j, 0);
        for (int k = 1; k < 4; k++) {
            c.pos[k] = EN_CASA;
            posicion_ficha(p, j, k);
        }
    }
}

// Where a lone token and the second of a pair stand on a square, from its origin.
static void en_casilla(const Partida &p, int s, int *x, int *y)
{
    int cx = origenes[s].x, cy = origenes[s].y;
    if (p.fichas[s] == 1) {
        *x = en_vertical(s) ? cx + 12 : cx;
        *y = en_vertical(s) ? cy : cy + 12;
        return;
    }
    switch (s) {
    case 7:  *x = cx + 18; *y = cy + 6; return;
    case 8:  *x = cx + 6;  *y = cy + 18; return;
    case 25: *x = cx + 18; *y = cy - 6; return;
    case 58: *x = cx - 6;  *y = cy + 18; return;
    }
    *x = en_vertical(s) ? cx + 24 : cx;
    *y = en_vertical(s) ? cy : cy + 24;
}

void posicion_ficha(Partida &p, int c, int k)
{
    Color &j = p.color[c];
    const Puesto &u = puestos[c];
    int s = j.pos[k];
    if (s == EN_META) {
        int r1 = (int)saca(p.azar), r2 = (int)saca(p.azar);
        int ancho = c == 0 || c == 2 ? 12 : 24;
        j.x[k] = u.meta_x + r1 % ancho;
        j.y[k] = u.meta_y + r2 % (36 - ancho);
    } else if (s == EN_CASA) {
        int r1 = (int)saca(p.azar), r2 = (int)saca(p.azar);
        j.x[k] = u.casa_x + 24 + r1 % 96;
        j.y[k] = u.casa_y + 24 + r2 % 96;
    } else if (p.fichas[s] == 1 || p.fichas[s] == 2) {
        en_casilla(p, s, &j.x[k], &j.y[k]);
    }
}

// ---------------------------------------------------------------- throws and turns

int tira_dado(Partida &p)
{
    p.tirada = saca_hasta(p.azar, 6) + 1;
    return p.tirada;
}

// The die turns through its faces for 5 to 9 cycles, a fresh bound drawn before every cycle.
int vueltas_dado(Partida &p)
{
    for (int k = 0;; k++)
        if (k >= saca_hasta(p.azar, 5) + 5)
            return k;
}

void empieza_turno(Partida &p)
{
    p.seis = 0;
    p.tirada = 1;
}

int pide_tirada(const Partida &p)
{
    return p.tirada <= 9;
}

// Hands the turn on; in teams a partner plays the turn of a colour that has finished.
void pasa_turno(Partida &p)
{
    if (p.modo == 0) {
        p.turno = (p.turno + 1) % 4;
        return;
    }
    if (p.tturno != -1)
        p.turno = p.tturno;
    p.turno = (p.turno + 1) % 4;
    p.companero = companero_de(p.turno);
    p.tturno = -1;
    if (p.color[p.turno].en_meta == 4) {
        p.tturno = p.turno;
        p.turno = p.companero;
    }
}

// ---------------------------------------------------------------- the count played

int ha_terminado(const Partida &p, int color)
{
    return p.color[color].en_meta == 4;
}

// Ends the match once a colour, or in teams a pair, has all its tokens in the goal.
void comprueba_victoria(Partida &p)
{
    if (p.modo == 0) {
        for (int i = 0; i < 4; i++)
            if (ha_terminado(p, i)) {
                p.ganador = i + 1;
                p.fin = ACABA;
            }
        return;
    }
    for (int pareja = 0; pareja < 2; pareja++)
        if (ha_terminado(p, pareja) && ha_terminado(p, pareja + 2)) {
            p.ganador = pareja + 1;
            p.fin = ACABA;
        }
}

void juega_caso(Partida &p, int ficha, Sucesos &s)
{
    switch (p.caso) {
    case CASO_LISTA:
        p.ultima = ficha;
        evalua_movimiento(p, s);
        break;
    case CASO_SALE:
        saca_ficha(p, s);
        break;
    case CASO_TERCER_SEIS:
        castiga_tercer_seis(p, s);
        break;
    default:
        s.pon(SUCESO_NADA, p.turno, -1, -1, -1, -1, -1, p.tirada);
        if (p.tirada != 6 && p.tirada != 7)
            p.tirada = 0;
        p.ultima = -1;
        break;
    }
}

void cierra_cuenta(Partida &p, int jugada, Sucesos &s)
{
    busca_barreras(p);
    if (p.tirada == 0 && p.seis != 0)
        p.tirada = 6;
    if (p.tirada <= 5)
        p.tirada = 0;
    comprueba_victoria(p);
    if (p.ganador)
        s.pon(SUCESO_VICTORIA, p.turno);
    else if (jugada && p.fin == SIGUE && (p.tirada == 6 || p.tirada == 7))
        s.pon(SUCESO_OTRA_VEZ, p.turno);
}

void aplica_cuenta(Partida &p, int ficha, Sucesos &s)
{
    int jugada = p.fin == SIGUE;
    if (jugada)
        juega_caso(p, ficha, s);
    cierra_cuenta(p, jugada, s);
}

// ---------------------------------------------------------------- checks

const char *comprueba_estado(const Partida &p)
{
    int cuenta[NUM_CASILLAS] = {0};
    for (int j = 0; j < 4; j++) {
        int casa = 0, meta = 0;
        for (int k = 0; k < 4; k++) {
            int s = p.color[j].pos[k];
            if (s == EN_CASA)
                casa++;
            else if (s == EN_META)
                meta++;
            else if (s >= 0 && s < NUM_CASILLAS)
                cuenta[s]++;
            else
                return "una ficha fuera del tablero";
        }
        if (casa != p.color[j].en_casa)
            return "en_casa no cuenta las fichas en casa";
        if (meta != p.color[j].en_meta)
            return "en_meta no cuenta las fichas en la meta";
    }
    for (int s = 0; s < NUM_CASILLAS; s++) {
        if (p.fichas[s] != cuenta[s])
            return "una casilla no cuenta las fichas que tiene";
        if (cuenta[s] > 2)
            return "una casilla con mas de dos fichas";
    }
    return 0;
}

static void mezcla(unsigned *h, int v)
{
    for (int i = 0; i < 4; i++) {
        *h ^= (unsigned)(v >> (8 * i)) & 0xff;
        *h *= 16777619u;
    }
}

// FNV-1a over the rule state, in the order the machines of one match compare it.
unsigned resume_partida(const Partida &p)
{
    unsigned h = 2166136261u;
    for (int j = 0; j < 4; j++) {
        for (int k = 0; k < 4; k++)
            mezcla(&h, p.color[j].pos[k]);
        mezcla(&h, p.color[j].en_casa);
        mezcla(&h, p.color[j].en_meta);
        mezcla(&h, p.color[j].ordenador);
    }
    for (int s = 0; s < NUM_CASILLAS; s++)
        mezcla(&h, p.fichas[s]);
    for (int b = 0; b < 8; b++) {
        mezcla(&h, p.barrera[b]);
        mezcla(&h, p.barrerc[b]);
    }
    for (int i = 0; i < 4; i++)
        mezcla(&h, p.fmov[i]);
    for (int v : {p.nmov, p.caso, p.tirada, p.seis, p.turno, p.tturno, p.ultima, p.companero, p.modo})
        mezcla(&h, v);
    return h;
}
