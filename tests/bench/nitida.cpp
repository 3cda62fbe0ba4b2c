// nitida.cpp: the sharp enlargement's own cost on the title's frames: the title runs headless
// for a number of frames, each kept, and then the frames are presented one after another through
// the sharp tables at each size given, as the presentation finds their changes, into an image as
// wide as a desktop, the caches taken by other work between frames; prints the thread's time a
// frame in the quickest pass (with the processor's wider vectors where it has them, and with
// SSE2 alone, measured in turn), and the enlarged pixels written against those that read a
// changed pixel.
// Usage: bench_nitida DATAFILE [FRAMES [PASSES [WxH ...]]]   (default 600 frames, 5 passes,
// 921x691 and 1440x1080)
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <stdexcept>
#include <vector>
#include <algorithm>
#include "inicio.h"
#include "nitida.h"
#include "prueba.h"
#include "titulo.h"

namespace {

struct Basta : std::runtime_error {
    Basta() : std::runtime_error("enough frames") {}
};

const int DESCARTA = 120; // the frames before the title settles

double ahora(void)
{
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Row f's changed pixels against the row before, as runs of words of eight pixels (a single
// unchanged word between two taken along), as the presentation takes them.
void cambios_de(const unsigned char *n, const unsigned char *v, Tramos &t)
{
    t.n = 0;
    const uint64_t *a = (const uint64_t *)n, *b = (const uint64_t *)v;
    int p = 0, fin = 640 / 8;
    while (p < fin && a[p] == b[p])
        p++;
    while (p < fin) {
        int q = p + 1;
        while (q < fin && (a[q] != b[q] || (q + 1 < fin && a[q + 1] != b[q + 1])))
            q++;
        anade_tramo(t, p * 8, q * 8, 0);
        for (p = q; p < fin && a[p] == b[p]; p++)
            ;
    }
}

struct Medida {
    double segundos = 1e9;    // enlarging all frames, the quickest pass
    long escritos = 0;        // enlarged pixels written, all frames
    long necesarios = 0;      // enlarged pixels that read a changed source pixel
};

// Every frame after the first presented at w by h, the image's rows paso pixels apart.
Medida mide(const std::vector<std::vector<unsigned char>> &cuadros, const uint32_t *color, int w, int h,
            int pasadas, int cuenta, bool sse2)
{
    Medida m;
    const long paso = 3840;
    std::vector<uint32_t> memoria((size_t)paso * h + 16);
    uint32_t *imagen = (uint32_t *)(((uintptr_t)memoria.data() + 63) & ~(uintptr_t)63);
    Nitida n;
    n.prepara(w, h, sse2);
    std::vector<Muestra> mc(w), mf(h);
    muestras_nitidas(640, w, mc.data());
    muestras_nitidas(480, h, mf.data());
    const uint32_t NADA = 0xff000000; // no pixel of the picture has this
    std::vector<Tramos> cambios(480);
    // the processor's caches and tables of pages taken by other work between frames, as the
    // program sleeps between them
    std::vector<unsigned char> frio(32 << 20);
    // the picture as presented, where the presentation reads it, as the presentation keeps it
    std::vector<unsigned char> presentado = cuadros[0];
    std::vector<const unsigned char *> filas(480);
    for (int f = 0; f < 480; f++)
        filas[f] = presentado.data() + f * 640;
    for (int pasada = 0; pasada < pasadas + cuenta; pasada++) {
        double esta = 0;
        memcpy(presentado.data(), cuadros[0].data(), presentado.size());
        for (size_t i = 1; i < cuadros.size(); i++) {
            const unsigned char *nuevo = cuadros[i].data(), *viejo = cuadros[i - 1].data();
            if (pasada >= pasadas)
                for (int r = 0; r < h; r++)
                    for (int c = 0; c < w; c++)
                        imagen[r * paso + c] = NADA;
            for (size_t k = 0; k < frio.size(); k += 64) // what runs between two frames
                frio[k]++;
            for (int f = 0; f < 480; f++) {
                Tramos &t = cambios[f];
                cambios_de(nuevo + f * 640, presentado.data() + f * 640, t);
                for (int k = 0; k < t.n; k++)
                    memcpy(presentado.data() + f * 640 + t.a[k], nuevo + f * 640 + t.a[k], t.b[k] - t.a[k]);
            }
            double t0 = ahora();
            for (int y = 0; y < 480; y += 16)
                n.escribe(filas.data(), color, cambios.data() + y, y, 16, imagen, paso);
            if (pasada < pasadas) {
                esta += ahora() - t0;
                continue;
            }
            for (int r = 0; r < h; r++)
                for (int c = 0; c < w; c++) {
                    m.escritos += imagen[r * paso + c] != NADA;
                    int s = mf[r].s, t = mf[r].peso ? s + 1 : s, u = mc[c].s, v = mc[c].peso ? u + 1 : u;
                    m.necesarios += nuevo[s * 640 + u] != viejo[s * 640 + u] || nuevo[s * 640 + v] != viejo[s * 640 + v] ||
                                    nuevo[t * 640 + u] != viejo[t * 640 + u] || nuevo[t * 640 + v] != viejo[t * 640 + v];
                }
        }
        if (pasada < pasadas && esta < m.segundos)
            m.segundos = esta;
    }
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: bench_nitida DATAFILE [FRAMES [PASSES [WxH ...]]]\n");
        return 2;
    }
    int total = argc > 2 ? atoi(argv[2]) : 600, pasadas = argc > 3 ? atoi(argv[3]) : 5;
    std::vector<Tamano> tamanos;
    for (int i = 4; i < argc; i++) {
        Tamano t;
        if (sscanf(argv[i], "%dx%d", &t.w, &t.h) != 2 || t.w < 1 || t.h < 1 || t.w > 3840 || t.h > 2160) {
            fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        tamanos.push_back(t);
    }
    if (tamanos.empty())
        tamanos = {{921, 691}, {1440, 1080}};
    if (total < 2 || pasadas < 1)
        return 2;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(8);
    if (!prepara_juego(argv[1], PREPARA_TITULO)) {
        fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    std::vector<std::vector<unsigned char>> cuadros;
    long vistos = 0;
    prueba_reinicia();
    prueba_gancho = [&] {
        if (++vistos <= DESCARTA)
            return;
        std::vector<unsigned char> c(640 * 480);
        for (int f = 0; f < 480; f++)
            memcpy(c.data() + f * 640, screen->line[f], 640);
        cuadros.push_back(std::move(c));
        if ((int)cuadros.size() == total)
            throw Basta();
    };
    try {
        titulo();
    } catch (const Basta &) {
    }
    prueba_gancho = nullptr;
    PALETTE paleta;
    get_palette(paleta);
    uint32_t color[256];
    for (int i = 0; i < 256; i++)
        color[i] = (uint32_t)(paleta[i].r * 255 / 63) << 16 | (uint32_t)(paleta[i].g * 255 / 63) << 8 |
                   (uint32_t)(paleta[i].b * 255 / 63);
    long cambiados = 0;
    for (size_t i = 1; i < cuadros.size(); i++)
        for (int p = 0; p < 640 * 480; p++)
            cambiados += cuadros[i][p] != cuadros[i - 1][p];
    int n = (int)cuadros.size() - 1;
    printf("%d title frames, %.0f changed pixels a frame\n", n, (double)cambiados / n);
    for (Tamano t : tamanos) {
        // the processor's wider vectors and the plain ones, in turn, the quickest of each
        Medida m = mide(cuadros, color, t.w, t.h, 0, 1, false), anchos, sse2;
        for (int vuelta = 0; vuelta < 3; vuelta++) {
            Medida a = mide(cuadros, color, t.w, t.h, pasadas, 0, false);
            Medida b = mide(cuadros, color, t.w, t.h, pasadas, 0, true);
            anchos.segundos = std::min(anchos.segundos, a.segundos);
            sse2.segundos = std::min(sse2.segundos, b.segundos);
        }
        printf("%4dx%-4d %7.1f us a frame (%.1f with SSE2 alone)  %7.0f pixels written a frame, %7.0f reading a change\n",
               t.w, t.h, 1e6 * anchos.segundos / n, 1e6 * sse2.segundos / n, (double)m.escritos / n,
               (double)m.necesarios / n);
    }
    return 0;
}
