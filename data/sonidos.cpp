// sonidos.cpp: every sound of the data file, synthesised from code.
#include "sonidos.h"
#include <math.h>
#include <stdint.h>

typedef std::vector<double> Onda;

static const double PICO = 0.85;        // highest peak: below -1 dBFS (0.891)
static const double SONORIDAD = 0.14;   // RMS of the loudest 50 ms of every sound

static int muestras(double segundos)
{
    return (int)lround(segundos * FRECUENCIA);
}

// A repeatable noise source, so that every build makes the same sounds.
static uint32_t semilla;

static double ruido(void)
{
    semilla ^= semilla << 13;
    semilla ^= semilla >> 17;
    semilla ^= semilla << 5;
    return (semilla & 0xffffff) / 8388608.0 - 1.0;
}

static double nota(int semitono)   // semitones from A4
{
    return 440.0 * pow(2.0, semitono / 12.0);
}

// A two-pole resonator: noise or clicks through it ring at its pitch.
struct Resonador {
    double a1, a2, g, y1 = 0, y2 = 0;
    Resonador(double f, double decae)
    {
        double r = exp(-1.0 / (decae * FRECUENCIA));
        a1 = 2 * r * cos(2 * M_PI * f / FRECUENCIA);
        a2 = -r * r;
        g = 1 - r;
    }
    double paso(double x)
    {
        double y = g * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Adds a plucked or struck tone: partials of the given ratios and weights, each decaying.
static void tono(Onda &o, double desde, double f, double largo, double ataque, const std::vector<double> &razon,
                 const std::vector<double> &peso, double decae, double volumen)
{
    int i0 = muestras(desde), n = muestras(largo);
    for (int i = 0; i < n && i0 + i < (int)o.size(); i++) {
        double t = (double)i / FRECUENCIA;
        double env = (t < ataque ? t / ataque : 1.0) * exp(-t / decae);
        double fin = n - i < muestras(0.01) ? (double)(n - i) / muestras(0.01) : 1.0;
        double v = 0;
        for (size_t k = 0; k < razon.size(); k++)
            v += peso[k] * sin(2 * M_PI * f * razon[k] * t) * exp(-t * k * 2.0);
        o[i0 + i] += volumen * env * fin * v;
    }
}

// Raises the loudest 50 ms to the common loudness, keeps the peak below -1 dBFS, and fades both
// ends so that nothing clicks.
static Onda acaba(Onda o, double entra, double sale)
{
    int ne = muestras(entra), ns = muestras(sale);
    int n = (int)o.size();
    for (int i = 0; i < n; i++) {
        double g = 1;
        if (i < ne)
            g = 0.5 - 0.5 * cos(M_PI * i / ne);
        if (n - 1 - i < ns)
            g *= 0.5 - 0.5 * cos(M_PI * (n - 1 - i) / ns);
        o[i] *= g;
    }
    int v = muestras(0.05) < n ? muestras(0.05) : n;
    double mayor = 0;
    for (int i = 0; i + v <= n; i += v / 8) {
        double suma = 0;
        for (int k = i; k < i + v; k++)
            suma += o[k] * o[k];
        mayor = fmax(mayor, sqrt(suma / v));
    }
    double pico = 0;
    for (double x : o)
        pico = fmax(pico, fabs(x));
    double k = mayor > 0 ? SONORIDAD / mayor : 1;
    if (pico * k > PICO)
        k = PICO / pico;
    for (double &x : o)
        x *= k;
    return o;
}

// ---------------------------------------------------------------- the board

// A die tumbling on the board: four knocks of falling strength, all within 90 ms, so that it
// can play again at every cycle of the roll.
Onda suena_dado(void)
{
    semilla = 0x1234567u;
    Onda o(muestras(0.092), 0.0);
    const double golpe[4] = {0.0, 0.021, 0.043, 0.066}, fuerza[4] = {1.0, 0.7, 0.85, 0.5};
    const double tonos[4] = {1850, 2300, 2050, 2600};
    for (int g = 0; g < 4; g++) {
        Resonador a(tonos[g], 0.006), b(tonos[g] * 1.7, 0.004), c(700, 0.01);
        int i0 = muestras(golpe[g]);
        for (int i = 0; i0 + i < (int)o.size(); i++) {
            double x = i < muestras(0.0025) ? ruido() * fuerza[g] : 0;
            o[i0 + i] += 6 * a.paso(x) + 4 * b.paso(x) + 5 * c.paso(x);
        }
    }
    return acaba(o, 0.001, 0.008);
}

// A soft rising sweep as a token lifts off.
Onda suena_sale(void)
{
    Onda o(muestras(0.16), 0.0);
    double fase = 0;
    for (size_t i = 0; i < o.size(); i++) {
        double t = (double)i / FRECUENCIA, u = t / 0.16;
        double f = 392 * pow(2.0, u * 0.75);
        fase += 2 * M_PI * f / FRECUENCIA;
        double env = sin(M_PI * pow(u, 0.7));
        o[i] = env * (sin(fase) + 0.18 * sin(2 * fase) + 0.05 * sin(3 * fase));
    }
    return acaba(o, 0.004, 0.03);
}

// A wooden tap as the token lands: a click through a few hollow resonances.
Onda suena_llega(void)
{
    semilla = 0x9e3779b9u;
    Onda o(muestras(0.11), 0.0);
    Resonador a(560, 0.03), b(1230, 0.014), c(2750, 0.006);
    for (size_t i = 0; i < o.size(); i++) {
        double x = i < (size_t)muestras(0.0015) ? ruido() : 0;
        o[i] = 5 * a.paso(x) + 3 * b.paso(x) + 1.6 * c.paso(x);
    }
    return acaba(o, 0.0008, 0.02);
}

// A bright two-note bell as a token reaches the goal.
Onda suena_meta(void)
{
    Onda o(muestras(1.0), 0.0);
    const std::vector<double> razon = {1, 2.0, 2.76, 4.07, 5.43}, peso = {1, 0.5, 0.35, 0.2, 0.12};
    tono(o, 0.0, nota(19), 0.9, 0.002, razon, peso, 0.32, 0.8);    // E6
    tono(o, 0.09, nota(26), 0.91, 0.002, razon, peso, 0.36, 0.7);  // B6
    return acaba(o, 0.001, 0.15);
}

// Brass-like notes: a few harmonics that open up after the attack, and on long notes a vibrato
// that eases in.
static void metal(Onda &o, double desde, int semitono, double largo, double volumen)
{
    int i0 = muestras(desde), n = muestras(largo);
    double f = nota(semitono), fase = 0;
    for (int i = 0; i < n && i0 + i < (int)o.size(); i++) {
        double t = (double)i / FRECUENCIA;
        double env = fmin(1.0, t / 0.02) * (0.75 + 0.25 * exp(-t / 0.08));
        double rel = n - i < muestras(0.04) ? (double)(n - i) / muestras(0.04) : 1.0;
        double hondo = 0.004 * fmin(1.0, fmax(0.0, (t - 0.2) / 0.2));
        fase += 2 * M_PI * f * (1 + hondo * sin(2 * M_PI * 5.5 * t)) / FRECUENCIA;
        double brillo = fmin(1.0, t / 0.05);
        double v = 0;
        for (int k = 1; k <= 6; k++)
            v += sin(k * fase) * pow(k, -1.3) * (k == 1 ? 1 : brillo);
        o[i0 + i] += volumen * env * rel * v;
    }
}

// A short fanfare for the winners.
Onda suena_victoria(void)
{
    Onda o(muestras(1.9), 0.0);
    metal(o, 0.00, -2, 0.14, 0.5);   // G4
    metal(o, 0.15, 3, 0.14, 0.5);    // C5
    metal(o, 0.30, 7, 0.14, 0.5);    // E5
    metal(o, 0.45, 10, 0.28, 0.55);  // G5
    metal(o, 0.75, 7, 0.13, 0.45);   // E5
    metal(o, 0.90, 10, 0.98, 0.4);   // G5, held over the chord
    metal(o, 0.90, 3, 0.98, 0.3);    // C5
    metal(o, 0.90, 7, 0.98, 0.3);    // E5
    metal(o, 0.90, 15, 0.98, 0.25);  // C6
    return acaba(o, 0.003, 0.3);
}

// ---------------------------------------------------------------- the menu

// Mallet notes, for the menu's jingles.
static void mazo(Onda &o, double desde, int semitono, double largo, double volumen)
{
    tono(o, desde, nota(semitono), largo, 0.003, {1, 4.0, 10.0}, {1, 0.25, 0.06}, largo * 0.45, volumen);
}

// A colour switched between person and computer: a quick, round pop.
Onda suena_color(void)
{
    Onda o(muestras(0.07), 0.0);
    double fase = 0;
    for (size_t i = 0; i < o.size(); i++) {
        double t = (double)i / FRECUENCIA;
        fase += 2 * M_PI * (620 + 500 * exp(-t / 0.012)) / FRECUENCIA;
        o[i] = exp(-t / 0.022) * sin(fase);
    }
    return acaba(o, 0.001, 0.015);
}

// Team mode switched: two notes a fifth apart.
Onda suena_modo(void)
{
    Onda o(muestras(0.2), 0.0);
    mazo(o, 0.0, 3, 0.09, 0.8);    // C5
    mazo(o, 0.075, 10, 0.125, 0.8); // G5
    return acaba(o, 0.001, 0.03);
}

// A match starts: a quick rising arpeggio.
Onda suena_jugar(void)
{
    Onda o(muestras(0.7), 0.0);
    mazo(o, 0.00, 3, 0.16, 0.7);   // C5
    mazo(o, 0.08, 7, 0.16, 0.7);   // E5
    mazo(o, 0.16, 10, 0.16, 0.7);  // G5
    mazo(o, 0.24, 15, 0.46, 0.8);  // C6
    return acaba(o, 0.001, 0.12);
}

// The program leaves: a gentle falling farewell, done before the screen has faded out.
Onda suena_adios(void)
{
    Onda o(muestras(1.0), 0.0);
    mazo(o, 0.00, 10, 0.24, 0.7);  // G5
    mazo(o, 0.16, 7, 0.24, 0.7);   // E5
    mazo(o, 0.32, 3, 0.24, 0.7);   // C5
    mazo(o, 0.48, -2, 0.52, 0.8);  // G4
    return acaba(o, 0.001, 0.2);
}
