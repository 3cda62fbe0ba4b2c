// experto.cpp: the strong computer player: every movable token tried on a copy of the match and
// the turns that follow played out many times, every rival as the standard computer and the die
// from a generator of the player's own seeded from the match's state; where each playout ends
// is valued as a chance to win by a tuned sum of what each colour has on the board (in single
// mode with a learnt table added, experto_valor). The same value, with the bonus a move earns,
// chooses the player's own moves inside the playouts.
#include "experto.h"
#include <math.h>
#include <stdint.h>
#include "experto_pesos.h"
#include "experto_valor.h"
#include "ordenador.h"

namespace {

const int LARGO_RUTA = 71;      // squares from the exit to the goal
const double GANADA = 1e6;      // the value of a won match

// Squares a token of the colour has travelled from its exit: 0..63 on the ring, 64..70 in its
// home column, 71 in the goal.
int avance(int color, int s)
{
    return recorridos.de(color, s);
}

// Whether colours a and b play against each other.
int rivales(const Partida &p, int a, int b)
{
    return a != b && !(p.modo != 0 && b == companero_de(a));
}

// For every colour and ring square, the throws of that colour's tokens that land there.
struct Alcance {
    signed char n[4][NUM_ANILLO];
};

void calcula_alcance(const Partida &p, Alcance &a)
{
    static const int con_casa[] = {1, 2, 3, 4, 6};
    static const int sin_casa[] = {1, 2, 3, 4, 5, 7};
    for (int c = 0; c < 4; c++) {
        for (int s = 0; s < NUM_ANILLO; s++)
            a.n[c][s] = 0;
        const int *tiros = p.color[c].en_casa ? con_casa : sin_casa;
        int ntiros = p.color[c].en_casa ? 5 : 6;
        for (int k = 0; k < 4; k++) {
            int b = p.color[c].pos[k];
            if (b < 0 || b >= NUM_ANILLO)
                continue;
            for (int t = 0; t < ntiros; t++) {
                int e = destinos_tiro.e[c][b][tiros[t]];
                if (e < NUM_ANILLO)
                    a.n[c][e]++;
            }
        }
    }
}

// For every colour and ring square, the faces of that colour's next throw (bit t for face t)
// with which it captures a lone token there: a count that lands on it off the safe squares,
// no barrier on the way, or a five that brings a token out onto its exit full with two.
struct Golpes {
    unsigned char caras[4][NUM_ANILLO];
};

// Whether a barrier stands on the ring strictly between squares b and e, going forward.
int barrera_entre(const Partida &p, int b, int e)
{
    int largo = (e - b + NUM_ANILLO) % NUM_ANILLO;
    for (int j = 0; j < 8; j++) {
        if (p.barrera[j] < 0)
            continue;
        int d = (p.barrera[j] - b + NUM_ANILLO) % NUM_ANILLO;
        if (d > 0 && d < largo)
            return 1;
    }
    return 0;
}

int sale_con_cinco(const Partida &p, int c)
{
    if (p.color[c].en_casa == 0)
        return 0;
    int salida = puestos[c].salida;
    for (int j = 0; j < 8; j++)
        if (p.barrera[j] == salida && p.barrerc[j] == c)
            return 0;
    return 1;
}

void calcula_golpes(const Partida &p, Golpes &g)
{
    for (int c = 0; c < 4; c++) {
        for (int s = 0; s < NUM_ANILLO; s++)
            g.caras[c][s] = 0;
        int sale = sale_con_cinco(p, c);
        if (sale && p.fichas[puestos[c].salida] == 2)
            g.caras[c][puestos[c].salida] |= 1 << 5;
        for (int t = 1; t <= 6; t++) {
            if (t == 5 && sale)
                continue;
            int cuenta = t == 6 && p.color[c].en_casa == 0 ? 7 : t;
            for (int k = 0; k < 4; k++) {
                int b = p.color[c].pos[k];
                if (b < 0 || b >= NUM_ANILLO)
                    continue;
                int e = destinos_tiro.e[c][b][cuenta];
                if (e < NUM_ANILLO && !es_seguro(e) && p.fichas[e] == 1 && !barrera_entre(p, b, e))
                    g.caras[c][e] |= (unsigned char)(1 << t);
            }
        }
    }
}

// The chance that the token of colour c on ring square s is captured by one of its rivals'
// next throws.
double golpe(const Partida &p, const Golpes &g, int c, int s)
{
    double queda = 1;
    for (int e = 0; e < 4; e++)
        if (rivales(p, c, e) && g.caras[e][s])
            queda *= 1 - __builtin_popcount(g.caras[e][s]) / 6.0;
    return 1 - queda;
}

// The rival tokens that a barrier of colour c on square s holds within a throw behind it.
int bloqueados(const Partida &p, int c, int s)
{
    int n = 0;
    for (int e = 0; e < 4; e++) {
        if (!rivales(p, c, e))
            continue;
        int ds = avance(e, s);
        if (ds >= 64)
            continue;
        for (int k = 0; k < 4; k++) {
            int b = p.color[e].pos[k];
            if (b < 0 || b >= NUM_ANILLO)
                continue;
            int d = ds - avance(e, b);
            n += d > 0 && d <= 7;
        }
    }
    return n;
}

// What the board shows to the evaluation: where every colour's throws reach.
struct Vista {
    Alcance a;
    Golpes g;
};

// The place of a colour in the order of play that follows yo's turn: 0 plays first, yo last.
int orden_tras(int yo, int c)
{
    return (c - yo + 3) % 4;
}

// The chance-like threat on a token of colour c standing on the ring square s.
double amenaza(const Partida &p, const Alcance &a, int yo, int c, int s, const double *peso)
{
    if (es_seguro(s))
        return 0;
    double r = 0;
    for (int e = 0; e < 4; e++) {
        if (!rivales(p, c, e) || a.n[e][s] == 0)
            continue;
        double v = a.n[e][s] >= 6 ? 1.0 : a.n[e][s] / 6.0;
        // a rival that plays after the token's colour gives it a chance to get away first
        if (orden_tras(yo, e) > orden_tras(yo, c))
            v *= peso[PE_SIGUIENTE];
        r += v;
    }
    return r;
}

int es_salida_rival_llena(const Partida &p, int c, int s)
{
    if (p.fichas[s] != 2)
        return 0;
    for (int e = 0; e < 4; e++)
        if (e != c && puestos[e].salida == s && p.color[e].en_casa > 0)
            return 1;
    return 0;
}

// What colour c has on the board, valued from yo's side of the table.
double valora_color(const Partida &p, const Vista &vista, int yo, int c, int propio, const double *peso)
{
    const Alcance &a = vista.a;
    const Color &col = p.color[c];
    double v = col.en_casa * peso[PE_CASA] + col.en_meta * peso[PE_META];
    for (int k = 0; k < 4; k++) {
        int s = col.pos[k];
        if (s < 0)
            continue;
        int d = avance(c, s);
        v += peso[PE_AVANCE] * d + peso[PE_AVANCE2] * d * d / LARGO_RUTA;
        if (s >= NUM_ANILLO) {
            v += peso[PE_PASILLO];
            continue;
        }
        if (es_seguro(s))
            v += peso[PE_SEGURO];
        double r = amenaza(p, a, yo, c, s, peso);
        if (propio)
            v += r * (peso[PE_RIESGO] + peso[PE_RIESGO_AVANCE] * d / LARGO_RUTA);
        else
            v += r * peso[PE_RIESGO_AJENO] * (1.0 + (double)d / LARGO_RUTA);
        if (es_salida_rival_llena(p, c, s))
            v += peso[PE_SALIDA_LLENA];
        if (peso[PE_GOLPE] != 0)
            v += peso[PE_GOLPE] * golpe(p, vista.g, c, s) * (d + 20);
    }
    for (int b = 0; b < 8; b++)
        if (p.barrerc[b] == c) {
            v += peso[PE_BARRERA];
            if (peso[PE_BLOQUEO] != 0)
                v += peso[PE_BLOQUEO] * bloqueados(p, c, p.barrera[b]);
        }
    return v;
}

double valora_fin(const Partida &p, int yo)
{
    int mio = p.modo == 0 ? yo + 1 : yo % 2 + 1;
    return p.ganador == mio ? GANADA : -GANADA;
}

struct Busca {
    int yo;
    const double *peso;
};

double resuelve(const Busca &b, Partida &q, int prof);

// The count in tirada played by its best move; q is used up.
double juega_tirada(const Busca &b, Partida &q, int prof)
{
    evalua_numero(q);
    if (q.caso == CASO_LISTA && q.nmov >= 2) {
        double mejor = -2 * GANADA;
        for (int k = 0; k < q.nmov; k++) {
            Partida r = q;
            Sucesos s;
            aplica_cuenta(r, q.fmov[k], s);
            double v = resuelve(b, r, prof + 1);
            if (v > mejor)
                mejor = v;
        }
        return mejor;
    }
    Sucesos s;
    aplica_cuenta(q, q.caso == CASO_LISTA ? q.fmov[0] : -1, s);
    return resuelve(b, q, prof + 1);
}

const int HONDO_BONO = 6;   // counts played out after the decision, bonuses included
const int HONDO_TIRO = 1;   // further throws of the same turn averaged over the die's faces

// The value of q once its current count has been played: the rest of the turn played out.
double resuelve(const Busca &b, Partida &q, int prof)
{
    if (q.fin != SIGUE)
        return valora_fin(q, b.yo);
    if (q.tirada == 10 || q.tirada == 20) {
        if (prof < HONDO_BONO)
            return juega_tirada(b, q, prof);
    } else if ((q.tirada == 6 || q.tirada == 7) && prof <= HONDO_TIRO) {
        double suma = 0;
        for (int cara = 1; cara <= 6; cara++) {
            Partida r = q;
            r.tirada = cara;
            suma += juega_tirada(b, r, prof);
        }
        return suma / 6;
    }
    return valora_experto(q, b.yo, b.peso);
}

// ---------------------------------------------------------------- playouts

// The chance that the throw of colour c captures a lone rival token somewhere.
static double caza(const Partida &p, const Golpes &g, int c)
{
    int caras = 0;
    for (int e = 0; e < 4; e++) {
        if (!rivales(p, c, e))
            continue;
        for (int k = 0; k < 4; k++) {
            int s = p.color[e].pos[k];
            if (s >= 0 && s < NUM_ANILLO)
                caras |= g.caras[c][s];
        }
    }
    return __builtin_popcount(caras) / 6.0;
}

// The value of every colour's board as yo sees it: its own side's and its rivals'; where a
// playout ends, the side on turn's chance to capture with its throw.
static void valora_colores(const Partida &p, int yo, const double *peso, double v[4], int al_final = 0)
{
    Vista vista;
    calcula_alcance(p, vista.a);
    int golpes = peso[PE_GOLPE] != 0 || (al_final && peso[PE_CAZA] != 0);
    if (golpes)
        calcula_golpes(p, vista.g);
    for (int c = 0; c < 4; c++)
        v[c] = valora_color(p, vista, yo, c, !rivales(p, yo, c), peso);
    if (al_final && peso[PE_CAZA] != 0)
        v[p.turno] += peso[PE_CAZA] * caza(p, vista.g, p.turno);
}

// The squares colour c has still to run, a token at home counted as one at its exit and the
// throws it waits for a five.
static int por_correr(const Partida &p, int c)
{
    int r = 0;
    for (int k = 0; k < 4; k++) {
        int s = p.color[c].pos[k];
        r += s == EN_CASA ? LARGO_RUTA + 8 : s == EN_META ? 0 : LARGO_RUTA - avance(c, s);
    }
    return r;
}

// Single mode: the temperature of the chances, lower as the leaders near the goal, where a
// lead is harder to lose.
static double temple(const Partida &p, int yo, const double v[4], const double *peso)
{
    if (peso[PE_TEMPLE_FASE] == 0)
        return peso[PE_TEMPLE];
    int lider = -1;
    for (int c = 0; c < 4; c++)
        if (c != yo && (lider < 0 || v[c] > v[lider]))
            lider = c;
    double fase = (por_correr(p, yo) + por_correr(p, lider)) / (8.0 * (LARGO_RUTA + 8));
    return peso[PE_TEMPLE] * pow(fase > 0.05 ? fase : 0.05, peso[PE_TEMPLE_FASE]);
}

// The chance that yo's side wins, from the value of every colour's board: a colour's chance
// grows as e to its value over the temperature.
double probabilidad(const Partida &p, int yo, const double *peso)
{
    double v[4];
    valora_colores(p, yo, peso, v, 1);
    if (p.modo != 0) {
        int r = (yo + 1) % 4;
        double d = v[yo] + v[companero_de(yo)] - v[r] - v[companero_de(r)];
        return 1 / (1 + exp(-d / peso[PE_TEMPLE_PAREJA]));
    }
    double t = temple(p, yo, v, peso), suma = 0;
    if (valor_en_uso) {
        for (int c = 0; c < 4; c++)
            v[c] /= t;
        chances_valor(p, yo, valor_en_uso, v);
        return v[yo];
    }
    for (int c = 0; c < 4; c++)
        suma += exp((v[c] - v[yo]) / t);
    return 1 / suma;
}


const int TURNOS_SIMULADOS = 12;    // three rounds of the table

// The board a move of yo's leaves, valued for elige_rapido: in single mode with a learnt table,
// the log of yo's chance by it, in the units of the hand-made sum; else the hand-made sum.
static double valora_rapido(const Partida &q, int yo, const double *peso)
{
    if (q.fin != SIGUE || q.modo != 0 || !rapido_en_uso)
        return valora_experto(q, yo, peso);
    double z[4];
    valora_colores(q, yo, peso, z);
    double t = temple(q, yo, z, peso);
    for (int c = 0; c < 4; c++)
        z[c] /= t;
    chances_valor(q, yo, rapido_en_uso, z);
    return t * log(z[yo] > 1e-300 ? z[yo] : 1e-300);
}

// The side's best move by the evaluation of the board it leaves and the bonus it earns,
// nothing played out.
int elige_rapido(const Partida &p, const double *peso)
{
    int mejor = p.fmov[0];
    double vmejor = -3 * GANADA;
    for (int k = 0; k < p.nmov; k++) {
        Partida q = p;
        Sucesos s;
        aplica_cuenta(q, p.fmov[k], s);
        double v = valora_rapido(q, p.turno, peso);
        if (q.fin == SIGUE && (q.tirada == 10 || q.tirada == 20))
            v += peso[PE_BONO] * q.tirada;
        if (v > vmejor) {
            vmejor = v;
            mejor = p.fmov[k];
        }
    }
    return mejor;
}

// The playout's own die: the same faces in the same order for every move tried, whatever
// else the moves draw (splitmix64).
int cara_simulada(uint64_t &estado)
{
    uint64_t z = (estado += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return (int)(z % 6) + 1;
}

// One count of the colour on turn, as the match loop plays it, with no die turned: the strong
// side by elige_rapido, its rivals by the standard computer.
void juega_cuenta_simulada(Partida &r, int yo, const double *peso, uint64_t &dados, GastoExperto &g)
{
    if (pide_tirada(r))
        r.tirada = cara_simulada(dados);
    evalua_numero(r);
    int ficha = -1;
    if (r.caso == CASO_LISTA) {
        if (r.nmov <= 1) {
            ficha = r.fmov[0];
        } else if (rivales(r, yo, r.turno)) {
            ficha = elige_ordenador(r);
            g.elecciones++;
        } else {
            ficha = elige_rapido(r, peso);
            g.valoraciones += r.nmov;
        }
    }
    Sucesos s;
    aplica_cuenta(r, ficha, s);
    g.cuentas++;
}

// The rest of yo's turn and the turns that follow, with the die drawn from a stream of the
// playout's own (from semilla) and the match's stream replaced by azar, seeded from it; the
// board then valued as yo sees it.
double simula(const Partida &q, int yo, unsigned semilla, const Azar &azar, const double *peso, GastoExperto &g)
{
    Partida r = q;
    r.azar = azar;
    uint64_t dados = semilla;
    g.jugadas++;
    for (int turnos = 0; turnos < TURNOS_SIMULADOS && r.fin == SIGUE; turnos++) {
        while (r.tirada != 0 && r.fin == SIGUE)
            juega_cuenta_simulada(r, yo, peso, dados, g);
        if (r.fin != SIGUE)
            break;
        pasa_turno(r);
        empieza_turno(r);
    }
    if (r.fin != SIGUE) {
        int mio = r.modo == 0 ? yo + 1 : yo % 2 + 1;
        return r.ganador == mio ? 1 : 0;
    }
    g.valoraciones++;
    return probabilidad(r, yo, peso);
}

} // namespace

static int elige_experto_con(const Partida &p, const double peso[NUM_PESOS]);

namespace {

const int LOTE = 8;             // playouts given to every move still in the race at a time
const int TOPE_JUGADAS = 512;   // the most playouts a move is given
const double MARGEN = 2.5;      // standard errors a move must trail the leader by to drop out
// The work of a decision's playouts, in thousandths of a unit each, as their times on one core
// weigh them: a count played, the standard computer's choice, a board valued.
const long C_CUENTA = 250, C_ELECCION = 1000, C_VALORACION = 900;

// The moves still in the race after n playouts each: every one that trails the leader, paired
// playout by playout on the same dice, by more than MARGEN standard errors of the mean
// difference drops out. The leader, by the sum of its values.
int descarta(const double val[4][TOPE_JUGADAS], const double suma[4], int vivo[4], int nmov, int n)
{
    int lider = -1;
    for (int k = 0; k < nmov; k++)
        if (vivo[k] && (lider < 0 || suma[k] > suma[lider]))
            lider = k;
    for (int k = 0; k < nmov; k++) {
        if (!vivo[k] || k == lider)
            continue;
        double m = 0, m2 = 0;
        for (int j = 0; j < n; j++) {
            double d = val[lider][j] - val[k][j];
            m += d;
            m2 += d * d;
        }
        m /= n;
        double var = m2 / n - m * m;
        if (m > MARGEN * sqrt(var / n) + 1e-12)
            vivo[k] = 0;
    }
    return lider;
}

} // namespace

long GastoExperto::trabajo() const
{
    return (C_CUENTA * cuentas + C_ELECCION * elecciones + C_VALORACION * valoraciones) / 1000;
}

void GastoExperto::suma(const GastoExperto &g)
{
    jugadas += g.jugadas;
    cuentas += g.cuentas;
    elecciones += g.elecciones;
    valoraciones += g.valoraciones;
    cortadas += g.cortadas;
}

// Every move played out LOTE times at a time on the same dice (playout j of every move from the
// same seed), the moves plainly behind dropping out, until one is left, each has had its
// playouts, the decision twice a move's playouts or its work the budget: the leader then.
// The budget is looked at after each round of one playout per move, so the moves always share
// their count of playouts, and it counts work, not time, so that every machine stops alike.
int elige_experto_simulando(const Partida &p, const double peso[NUM_PESOS], int jugadas, GastoExperto *gasto,
                            long presupuesto)
{
    if (jugadas == 0)
        return elige_experto_con(p, peso);
    if (p.nmov <= 1)
        return p.fmov[0];
    if (jugadas > TOPE_JUGADAS)
        jugadas = TOPE_JUGADAS;
    if (presupuesto < 0)
        presupuesto = PRESUPUESTO_EXPERTO[modo_experto(p)];
    const int tope = 2 * jugadas; // the most playouts of all the moves together
    unsigned base = resume_partida(p);
    Partida q[4];
    int vivo[4] = {};
    double suma[4] = {};
    static thread_local double val[4][TOPE_JUGADAS];
    for (int k = 0; k < p.nmov; k++) {
        q[k] = p;
        Sucesos s;
        aplica_cuenta(q[k], p.fmov[k], s);
        if (q[k].fin != SIGUE)
            return p.fmov[k]; // the move wins the match
        vivo[k] = 1;
    }
    GastoExperto g;
    int lider = 0, vivos = p.nmov, agotado = 0;
    for (int n = 0, hechas = 0; n < jugadas && hechas + vivos * LOTE <= tope && !agotado;) {
        int hasta = n + LOTE < jugadas ? n + LOTE : jugadas;
        hechas += vivos * (hasta - n);
        while (n < hasta) {
            unsigned semilla = base + 7919u * (unsigned)n;
            Azar azar;
            siembra(azar, semilla);
            for (int k = 0; k < p.nmov; k++)
                if (vivo[k])
                    suma[k] += val[k][n] = simula(q[k], p.turno, semilla, azar, peso, g);
            n++;
            if (g.trabajo() >= presupuesto) {
                agotado = 1;
                break;
            }
        }
        int entera = n == hasta;
        lider = descarta(val, suma, vivo, p.nmov, n);
        vivos = 0;
        for (int k = 0; k < p.nmov; k++)
            vivos += vivo[k];
        // the budget ended the race where the playouts would have gone on without it
        g.cortadas = agotado && (!entera || (vivos > 1 && n < jugadas && hechas + vivos * LOTE <= tope));
        if (vivos == 1)
            break;
    }
    if (gasto)
        gasto->suma(g);
    return p.fmov[lider];
}

double valora_experto(const Partida &p, int yo, const double peso[NUM_PESOS])
{
    if (p.fin != SIGUE)
        return valora_fin(p, yo);
    double v[4];
    valora_colores(p, yo, peso, v);
    if (p.modo != 0) {
        int r = (yo + 1) % 4;
        return v[yo] + v[companero_de(yo)] - v[r] - v[companero_de(r)];
    }
    double maximo = -2 * GANADA, suma = 0;
    for (int c = 0; c < 4; c++) {
        if (c == yo)
            continue;
        suma += v[c];
        if (v[c] > maximo)
            maximo = v[c];
    }
    return v[yo] - peso[PE_MAXIMO] * maximo - (1 - peso[PE_MAXIMO]) * suma / 3;
}

static int elige_experto_con(const Partida &p, const double peso[NUM_PESOS])
{
    if (p.nmov <= 1)
        return p.fmov[0];
    Busca b{p.turno, peso};
    int mejor = p.fmov[0];
    double vmejor = -3 * GANADA;
    for (int k = 0; k < p.nmov; k++) {
        Partida q = p;
        Sucesos s;
        aplica_cuenta(q, p.fmov[k], s);
        double v = resuelve(b, q, 1);
        if (v > vmejor) {
            vmejor = v;
            mejor = p.fmov[k];
        }
    }
    return mejor;
}

int elige_experto(const Partida &p)
{
    return elige_experto_simulando(p, pesos_experto, JUGADAS_EXPERTO[modo_experto(p)]);
}

int elige_experto_en_partida(Partida &p)
{
    int ficha = elige_experto(p);
    elige_ordenador(p);
    return ficha;
}

void logits_experto(const Partida &p, int yo, const double peso[NUM_PESOS], double z[4])
{
    valora_colores(p, yo, peso, z, 1);
    double t = temple(p, yo, z, peso);
    for (int c = 0; c < 4; c++)
        z[c] /= t;
}
