// aprende_experto.cpp: learns the strong player's table of board values for single mode from its
// own matches on the rules alone, one of it against three standard computers, seats rotated, on
// seeds apart from the benchmark's and the tuning's. Every board where the strong colour's turn
// starts (where its playouts end) is kept with the match's winner; the table is fitted to them by
// the likelihood of each colour's chance, the hand-made logit given, by temporal differences
// (each board's target the next board's chances and that board's own target, in the shares
// 1 - LAMBDA and LAMBDA; the winner alone at LAMBDA 1), with a small penalty on every entry.
// The table written holds a share of the change the fitted table makes to the hand-made sum.
// Each round plays fresh matches with the table learnt so far, and fits again on every board
// played. The last tenth of each round's matches is held out to choose the penalty and to tell
// how well the hand-made sum and the table foretell the winner. Everything depends on the seeds
// alone, not on the threads. $APRENDE_DATOS: a prefix of files that keep the boards played, read
// again by a run with the same settings; $APRENDE_BINARIA: fitted to whether the strong colour
// wins alone.
// Usage: aprende_experto [MATCHES [ROUNDS [THREADS [PLAYOUTS [LAMBDA]]]]]   learn; the header on
//                                                                 stdout
//        aprende_experto --mide MATCHES THREADS SEED TABLE|- [RESULTS]   wins with the table of the
//                                                                   header TABLE at the playouts'
//                                                                   ends and in the strong
//                                                                   player's own moves in them, as
//                                                                   the game plays, or the
//                                                                   hand-made sum alone; match by
//                                                                   match in the file RESULTS
//                                                                   ($APRENDE_DONDE: h the ends
//                                                                   alone, r the own moves alone)
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include "enfrenta.h"
#include "experto_valor.h"

static const unsigned SEMILLA = 9000001;    // apart from the benchmark's and the tuning's seeds
// Penalties on the square of every entry but the scale, tried in turn: the one whose table
// foretells the held-out winners best is kept.
static const double PENALTIES[] = {1e-5, 1e-4, 1e-3};
static double penalty;
static const int PASOS = 400;               // steps of the fit
static const int TROZO = 4096;              // boards a thread's share of the fit takes at a time
static int binaria = 0;     // fitted to whether the strong colour wins alone, not to who wins

// One board: the hand-made logits, its entries in e[ini, fin), the winner's colour, whether it
// is its match's last, and the chances it is fitted to: the winner's alone, or with lambda below
// one the chances of the boards that follow it, the nearer the more.
struct Tablero {
    float z[4];
    long ini, fin;
    int yo, ganador, ultimo;
    float g[4];
};

struct Datos {
    std::vector<Tablero> t;
    std::vector<unsigned short> e;
};

// Keeps the boards where the strong colour's turn starts.
struct Recoge : Oyente {
    int yo;
    Datos d;
    void turno(const Partida &p) override
    {
        if (p.turno != yo || p.fin != SIGUE)
            return;
        Tablero b;
        double z[4];
        logits_experto(p, yo, pesos_experto, z);
        for (int c = 0; c < 4; c++)
            b.z[c] = (float)z[c];
        Rasgos r;
        rasgos_valor(p, yo, r);
        b.ini = (long)d.e.size();
        d.e.insert(d.e.end(), r.r, r.r + r.n);
        b.fin = (long)d.e.size();
        b.yo = yo;
        b.ganador = -1;
        d.t.push_back(b);
    }
};

// Boards kept in a file, to fit again with other settings.
static int lee_datos(const std::string &fichero, Datos &d)
{
    FILE *f = fopen(fichero.c_str(), "rb");
    if (!f)
        return 0;
    long n[2] = {};
    int bien = fread(n, sizeof n, 1, f) == 1 && n[0] >= 0 && n[1] >= 0 && n[0] < (1L << 28) && n[1] < (1L << 32);
    if (bien) {
        d.t.resize(n[0]);
        d.e.resize(n[1]);
        bien = fread(d.t.data(), sizeof(Tablero), n[0], f) == (size_t)n[0] &&
               fread(d.e.data(), sizeof(unsigned short), n[1], f) == (size_t)n[1];
    }
    fclose(f);
    for (long i = 0; bien && i < n[0]; i++) {
        const Tablero &b = d.t[i];
        bien = b.yo >= 0 && b.yo < 4 && b.ini >= 0 && b.ini <= b.fin && b.fin <= n[1] && b.ganador >= 0 && b.ganador < 4 &&
               (b.ultimo || i + 1 < n[0]);
    }
    for (long j = 0; bien && j < n[1]; j++)
        bien = d.e[j] < 4 * NUM_VALOR;
    if (!bien)
        d = Datos();
    return bien;
}

static void escribe_datos(const std::string &fichero, const Datos &d)
{
    FILE *f = fopen(fichero.c_str(), "wb");
    if (!f)
        return;
    long n[2] = {(long)d.t.size(), (long)d.e.size()};
    fwrite(n, sizeof n, 1, f);
    fwrite(d.t.data(), sizeof(Tablero), n[0], f);
    fwrite(d.e.data(), sizeof(unsigned short), n[1], f);
    fclose(f);
}

static Datos juega_partidas(long n, unsigned semilla, int hilos);

// The boards of the matches, or with $APRENDE_DATOS those kept in its file of the same name
// (made by an earlier run with the same settings), or kept there once played.
static Datos juega(long n, unsigned semilla, int hilos)
{
    const char *prefijo = getenv("APRENDE_DATOS");
    std::string f = prefijo ? std::string(prefijo) + "." + std::to_string(semilla) + "." + std::to_string(n) : "";
    Datos d;
    if (prefijo && lee_datos(f, d))
        return d;
    d = juega_partidas(n, semilla, hilos);
    if (prefijo)
        escribe_datos(f, d);
    return d;
}

// Matches semilla .. semilla + n - 1, the strong player on seat i % 4 with the table in use; the
// boards of every match in order of its seed.
static Datos juega_partidas(long n, unsigned semilla, int hilos)
{
    std::vector<Datos> por_partida(n);
    std::atomic<long> siguiente{0};
    std::vector<std::thread> t;
    for (int h = 0; h < hilos; h++)
        t.emplace_back([&] {
            FuenteExperto f(pesos_experto);
            for (long i; (i = siguiente.fetch_add(1)) < n;) {
                Cuenta c;
                Recoge r;
                r.yo = (int)(i % 4);
                Partida p;
                inicia_partida(p, semilla + (unsigned)i, 0);
                Mesa m;
                for (int j = 0; j < 4; j++) {
                    p.color[j].ordenador = j == r.yo ? 0 : 1;
                    m.fuente[j] = &f;
                }
                m.oyente[0] = &c;
                m.oyente[1] = &r;
                cuenta_del_hilo = &c;
                m.corta = corta_larga;
                juega_partida(p, m);
                for (Tablero &b : r.d.t) {
                    b.ganador = p.ganador - 1;
                    b.ultimo = &b == &r.d.t.back();
                    for (int c = 0; c < 4; c++)
                        b.g[c] = c == b.ganador;
                }
                por_partida[i] = std::move(r.d);
            }
        });
    for (std::thread &h : t)
        h.join();
    Datos d;
    for (Datos &x : por_partida)
        for (Tablero b : x.t) {
            if (b.ganador < 0)
                continue;
            long base = (long)d.e.size() - b.ini;
            d.e.insert(d.e.end(), x.e.begin() + b.ini, x.e.begin() + b.fin);
            b.ini += base;
            b.fin += base;
            d.t.push_back(b);
        }
    return d;
}

static void une(Datos &a, const Datos &b)
{
    long base = (long)a.e.size();
    a.e.insert(a.e.end(), b.e.begin(), b.e.end());
    for (Tablero x : b.t) {
        x.ini += base;
        x.fin += base;
        a.t.push_back(x);
    }
}

// The chances a board gives by the table w.
static void chances(const Datos &d, const Tablero &b, const double *w, double z[4])
{
    for (int c = 0; c < 4; c++)
        z[c] = w[VA_ESCALA] * b.z[c];
    for (long j = b.ini; j < b.fin; j++)
        z[d.e[j] / NUM_VALOR] += w[d.e[j] % NUM_VALOR];
    double m = fmax(fmax(z[0], z[1]), fmax(z[2], z[3])), s = 0;
    for (int c = 0; c < 4; c++)
        s += z[c] = exp(z[c] - m);
    for (int c = 0; c < 4; c++)
        z[c] /= s;
}

// The log-loss of the chances fitted to over boards [ini, fin), and its gradient added into g.
static double perdida(const Datos &d, long ini, long fin, const double *w, double *g)
{
    double total = 0;
    for (long i = ini; i < fin; i++) {
        const Tablero &b = d.t[i];
        double z[4];
        chances(d, b, w, z);
        if (binaria) {
            // only whether the strong colour wins: its chance against the others' together
            double q = fmin(fmax(z[b.yo], 1e-12), 1 - 1e-12), y = b.g[b.yo];
            total -= y * log(q) + (1 - y) * log(1 - q);
            if (!g)
                continue;
            for (int c = 0; c < 4; c++)
                z[c] = c == b.yo ? q - y : -(q - y) * z[c] / (1 - q);
        } else {
            for (int c = 0; c < 4; c++)
                total -= b.g[c] * log(fmax(z[c], 1e-300));
            if (!g)
                continue;
            for (int c = 0; c < 4; c++)
                z[c] -= b.g[c];
        }
        for (int c = 0; c < 4; c++)
            g[VA_ESCALA] += z[c] * b.z[c];
        for (long j = b.ini; j < b.fin; j++)
            g[d.e[j] % NUM_VALOR] += z[d.e[j] / NUM_VALOR];
    }
    return total;
}

// The mean log-loss over every board and its gradient, penalty included, in pieces of TROZO
// boards summed in their order whatever thread took them.
static double perdida_total(const Datos &d, const double *w, double *g, int hilos)
{
    long n = (long)d.t.size(), trozos = (n + TROZO - 1) / TROZO;
    std::vector<double> gs(g ? trozos * NUM_VALOR : 0, 0.0), ls(trozos, 0.0);
    std::atomic<long> siguiente{0};
    std::vector<std::thread> t;
    for (int h = 0; h < hilos; h++)
        t.emplace_back([&] {
            for (long k; (k = siguiente.fetch_add(1)) < trozos;)
                ls[k] = perdida(d, k * TROZO, std::min(n, (k + 1) * TROZO), w, g ? &gs[k * NUM_VALOR] : nullptr);
        });
    for (std::thread &h : t)
        h.join();
    double l = 0;
    for (long k = 0; k < trozos; k++)
        l += ls[k];
    l /= n;
    if (g) {
        for (int i = 0; i < NUM_VALOR; i++) {
            double s = 0;
            for (long k = 0; k < trozos; k++)
                s += gs[k * NUM_VALOR + i];
            g[i] = s / n;
        }
        for (int i = 1; i < NUM_VALOR; i++)
            g[i] += 2 * penalty * w[i];
    }
    for (int i = 1; i < NUM_VALOR; i++)
        l += penalty * w[i] * w[i];
    return l;
}

static double lambda = 0.6; // how much the winner counts against the next board's chances

// Every board's chances to fit: the next board's by the table w and the next board's own, in
// the shares 1 - lambda and lambda; the last board's, the winner's.
static void objetivos(Datos &d, const double *w)
{
    float sigue[4] = {};
    for (long i = (long)d.t.size() - 1; i >= 0; i--) {
        Tablero &b = d.t[i];
        if (b.ultimo) {
            for (int c = 0; c < 4; c++)
                b.g[c] = c == b.ganador;
        } else {
            double z[4];
            chances(d, d.t[i + 1], w, z);
            for (int c = 0; c < 4; c++)
                b.g[c] = (float)((1 - lambda) * z[c] + lambda * sigue[c]);
        }
        for (int c = 0; c < 4; c++)
            sigue[c] = b.g[c];
    }
}

// The table fitted to the boards by Adam's steps, from w.
static void ajusta(Datos &d, double *w, int hilos)
{
    std::vector<double> g(NUM_VALOR), m(NUM_VALOR, 0.0), v(NUM_VALOR, 0.0);
    const double paso = 0.02, b1 = 0.9, b2 = 0.999;
    for (int k = 1; k <= PASOS; k++) {
        if (lambda < 1 && k % 50 == 1)
            objetivos(d, w);
        double l = perdida_total(d, w, g.data(), hilos);
        for (int i = 0; i < NUM_VALOR; i++) {
            m[i] = b1 * m[i] + (1 - b1) * g[i];
            v[i] = b2 * v[i] + (1 - b2) * g[i] * g[i];
            w[i] -= paso * (m[i] / (1 - pow(b1, k))) / (sqrt(v[i] / (1 - pow(b2, k))) + 1e-8);
        }
        if (k % 100 == 0)
            fprintf(stderr, "  step %d: loss %.5f\n", k, l);
    }
}

// The table played and written: the hand-made sum with a share of the change the fitted table
// makes to it, as the whole change measured weaker.
static const double MEZCLA = 0.4;

static void mezcla(const double *w, double *x)
{
    for (int i = 1; i < NUM_VALOR; i++)
        x[i] = MEZCLA * w[i];
    x[VA_ESCALA] = 1 + MEZCLA * (w[VA_ESCALA] - 1);
}

static void escribe_tabla(FILE *f, const double *w)
{
    fprintf(f, "// experto_valor_tabla.h: the strong player's learnt table, written by scripts/aprende_experto.\n"
           "#ifndef EXPERTO_VALOR_TABLA_H\n#define EXPERTO_VALOR_TABLA_H\n\n#include \"experto_valor.h\"\n\n"
           "const double valor_experto[NUM_VALOR] = {\n");
    for (int i = 0; i < NUM_VALOR; i += 8) {
        fprintf(f, "   ");
        for (int j = i; j < NUM_VALOR && j < i + 8; j++)
            fprintf(f, " %.5g,", w[j]);
        fprintf(f, "\n");
    }
    fprintf(f, "};\n\n#endif\n");
}

// The numbers of a table's header, in order, from the first brace on.
static int lee_tabla(const char *fichero, double *w)
{
    FILE *f = fopen(fichero, "r");
    if (!f)
        return 0;
    std::string s;
    for (int c; (c = fgetc(f)) != EOF;)
        s += (char)c;
    fclose(f);
    size_t i = s.find('{');
    int n = 0;
    const char *q = i == std::string::npos ? "" : s.c_str() + i + 1;
    while (n < NUM_VALOR) {
        char *fin;
        double x = strtod(q, &fin);
        if (fin == q)
            break;
        w[n++] = x;
        q = fin;
        while (*q == ',' || *q == ' ' || *q == '\n')
            q++;
    }
    for (int k = n; k < NUM_VALOR; k++)
        w[k] = 0;
    return n > 0;
}

static int mide(int argc, char **argv)
{
    if (argc < 6)
        return 2;
    long n = atol(argv[2]);
    int hilos = atoi(argv[3]);
    unsigned semilla = (unsigned)strtoul(argv[4], nullptr, 10);
    static double w[NUM_VALOR];
    if (strcmp(argv[5], "-") == 0)
        valor_en_uso = rapido_en_uso = nullptr;
    else if (lee_tabla(argv[5], w))
        valor_en_uso = rapido_en_uso = w;
    else {
        fprintf(stderr, "no table in %s\n", argv[5]);
        return 2;
    }
    if (n < 4 || hilos < 1)
        return 2;
    const char *donde = getenv("APRENDE_DONDE");    // h: leaves, r: own moves in playouts
    if (donde && valor_en_uso) {
        rapido_en_uso = strchr(donde, 'r') ? valor_en_uso : nullptr;
        valor_en_uso = strchr(donde, 'h') ? valor_en_uso : nullptr;
    }
    std::vector<char> g;
    Resultado r = enfrenta_muchas(n, semilla, 0, 0, pesos_experto, hilos, &g);
    if (argc > 6 && escribe_resultados(argv[6], g))
        return 1;
    printf("%ld of %ld won, %.2f%%, decision mean %.3f ms, worst %.2f ms\n", r.ganadas, n, 100.0 * r.ganadas / n,
           r.decisiones ? 1000 * r.total / r.decisiones : 0.0, 1000 * r.peor);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "--mide") == 0)
        return mide(argc, argv);
    long n = argc > 1 ? atol(argv[1]) : 12000;
    int rondas = argc > 2 ? atoi(argv[2]) : 1;
    int hilos = argc > 3 ? atoi(argv[3]) : 6;
    jugadas_experto = argc > 4 ? atoi(argv[4]) : -1;
    lambda = argc > 5 ? atof(argv[5]) : 0.6;
    binaria = getenv("APRENDE_BINARIA") != nullptr;
    if (n < 40 || rondas < 1 || hilos < 1 || lambda < 0 || lambda > 1)
        return 2;
    static double w[NUM_VALOR], jugada[NUM_VALOR];
    w[VA_ESCALA] = 1;
    valor_en_uso = rapido_en_uso = nullptr;
    Datos todo, prueba;
    unsigned semilla = SEMILLA;
    for (int r = 0; r < rondas; r++) {
        long aparte = n / 10;
        une(todo, juega(n - aparte, semilla, hilos));
        Datos nueva = juega(aparte, semilla + (unsigned)(n - aparte), hilos);
        semilla += (unsigned)n;
        double mano[NUM_VALOR] = {1};
        fprintf(stderr, "round %d: %zu boards; held out %zu: hand-made %.5f, table before %.5f\n", r,
                todo.t.size(), nueva.t.size(), perdida_total(nueva, mano, nullptr, hilos),
                perdida_total(nueva, w, nullptr, hilos));
        une(prueba, nueva);
        double mejor = 1e300, elegida[NUM_VALOR];
        for (double q : PENALTIES) {
            double x[NUM_VALOR];
            memcpy(x, w, sizeof x);
            penalty = q;
            ajusta(todo, x, hilos);
            penalty = 0;
            double l = perdida_total(prueba, x, nullptr, hilos);
            fprintf(stderr, "round %d, penalty %g: held out: hand-made %.5f, table %.5f\n", r, q,
                    perdida_total(prueba, mano, nullptr, hilos), l);
            if (l < mejor) {
                mejor = l;
                memcpy(elegida, x, sizeof x);
            }
        }
        memcpy(w, elegida, sizeof w);
        mezcla(w, jugada);
        valor_en_uso = rapido_en_uso = jugada;
        if (const char *ronda = getenv("APRENDE_RONDAS")) {
            std::string f = std::string(ronda) + "." + std::to_string(r);
            if (FILE *o = fopen(f.c_str(), "w")) {
                escribe_tabla(o, jugada);
                fclose(o);
            }
        }
    }
    escribe_tabla(stdout, jugada);
    return 0;
}
