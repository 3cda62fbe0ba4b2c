// prueba_nitida.cpp: the sharp enlargement written only where the picture changed: runs of a
// row joined, and the enlarged picture after any changes equal, pixel for pixel, to the whole
// picture enlarged afresh from its definition.
#include <stdint.h>
#include <random>
#include <vector>
#include "comun.h"
#include "nitida.h"

TEST(Nitida, LosTramosDeUnaFila)
{
    struct Caso {
        std::vector<int> anadidos; // a, b pairs, appended in turn
        int hueco;
        std::vector<int> esperado; // a, b pairs
    } casos[] = {
        {{0, 8, 8, 16}, 0, {0, 16}},              // touching: one run
        {{0, 8, 16, 24}, 0, {0, 8, 16, 24}},      // apart
        {{0, 8, 16, 24}, 8, {0, 24}},             // within the gap
        {{0, 8, 17, 24}, 8, {0, 8, 17, 24}},
        {{0, 40, 10, 20}, 0, {0, 40}},            // within the last: nothing new
        {{0, 10, 5, 30}, 0, {0, 30}},             // overlapping: widened
        {{5, 5, 7, 3}, 0, {}},                    // empty runs left out
        {{100, 120, 130, 140, 130, 150}, 0, {100, 120, 130, 150}},
    };
    for (const Caso &c : casos) {
        Tramos t;
        t.n = 0;
        for (size_t i = 0; i < c.anadidos.size(); i += 2)
            anade_tramo(t, c.anadidos[i], c.anadidos[i + 1], c.hueco);
        std::vector<int> dado;
        for (int i = 0; i < t.n; i++) {
            dado.push_back(t.a[i]);
            dado.push_back(t.b[i]);
        }
        EXPECT_EQ(dado, c.esperado) << "gap " << c.hueco << ", first " << c.anadidos[0];
    }
}

TEST(Nitida, SinSitioElUltimoTramoSeEnsancha)
{
    Tramos t;
    t.n = 0;
    for (int i = 0; i < Tramos::MAX + 5; i++)
        anade_tramo(t, i * 4, i * 4 + 2, 0);
    ASSERT_EQ(t.n, Tramos::MAX);
    EXPECT_EQ(t.a[Tramos::MAX - 1], (Tramos::MAX - 1) * 4);
    EXPECT_EQ(t.b[Tramos::MAX - 1], (Tramos::MAX + 4) * 4 + 2);
}

// The picture at one size, and its enlargement as the definition gives it.
struct Imagen {
    int w, h;
    std::vector<unsigned char> pixeles = std::vector<unsigned char>(640 * 480);
    std::vector<const unsigned char *> filas = std::vector<const unsigned char *>(480);
    uint32_t color[256];
    Imagen(int ancho, int alto) : w(ancho), h(alto)
    {
        for (int f = 0; f < 480; f++)
            filas[f] = pixeles.data() + f * 640;
        std::mt19937 azar(7);
        for (uint32_t &c : color)
            c = azar() & 0xffffff;
    }
    static uint32_t mezcla(uint32_t a, uint32_t b, int peso)
    {
        uint32_t r = 0;
        for (int canal = 0; canal < 24; canal += 8) {
            uint32_t x = (a >> canal) & 0xff, y = (b >> canal) & 0xff;
            r |= ((x * (256 - peso) + y * peso) >> 8) << canal;
        }
        return r;
    }
    // each pixel blended along its row from its two source pixels, then across from two rows
    std::vector<uint32_t> agrandada(void) const
    {
        std::vector<Muestra> mc(w), mf(h);
        muestras_nitidas(640, w, mc.data());
        muestras_nitidas(480, h, mf.data());
        std::vector<uint32_t> d((size_t)w * h);
        auto a_lo_largo = [&](int s, int c) {
            int otra = mc[c].peso ? mc[c].s + 1 : mc[c].s;
            return mezcla(color[filas[s][mc[c].s]], color[filas[s][otra]], mc[c].peso);
        };
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) {
                uint32_t a = a_lo_largo(mf[r].s, c);
                d[(size_t)r * w + c] = mf[r].peso ? mezcla(a, a_lo_largo(mf[r].s + 1, c), mf[r].peso) : a;
            }
        return d;
    }
};

// The picture's changes laid out as the presentation finds them: each row's changed runs, in
// strips of 16 rows, written through the sharp tables into the image (its rows paso pixels
// apart, the picture from pixel desde on).
static void presenta_cambios(Nitida &n, const Imagen &im, const std::vector<unsigned char> &antes,
                             std::vector<uint32_t> &imagen, int todo, long paso = 0, int desde = 0)
{
    if (!paso)
        paso = im.w;
    for (int y = 0; y < 480; y += 16) {
        Tramos cambios[16];
        for (int j = 0; j < 16; j++) {
            cambios[j].n = 0;
            const unsigned char *a = im.filas[y + j], *b = antes.data() + (y + j) * 640;
            for (int x = 0; x < 640; x += 8)
                if (todo || memcmp(a + x, b + x, 8))
                    anade_tramo(cambios[j], x, x + 8, 0);
        }
        Rectangulo r = n.escribe(im.filas.data(), im.color, cambios, y, 16, imagen.data() + desde, paso);
        EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= im.w && r.y1 <= im.h);
    }
}

// The picture within a wider image, its rows apart by paso and starting at pixel desde: what
// was written there, row by row.
static std::vector<uint32_t> dentro(const std::vector<uint32_t> &imagen, int w, int h, long paso, int desde)
{
    std::vector<uint32_t> d((size_t)w * h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            d[(size_t)r * w + c] = imagen[desde + r * paso + c];
    return d;
}

// At every size, with the processor's wider vectors and with SSE2 alone, the image's rows on
// lines of the cache and not, downscaled, barely enlarged (groups of eight columns that read
// more than eight source pixels) and at the sharp sizes of the usual screens.
TEST(Nitida, SoloLoCambiadoYComoLaImagenEntera)
{
    struct Caso {
        Tamano t;
        long mas;   // the image's rows this much wider than the picture
        int desde;  // where the picture starts in it
    } casos[] = {
        {{921, 691}, 0, 0},    {{1440, 1080}, 0, 0}, {{1024, 768}, 0, 0}, {{800, 600}, 0, 0},
        {{1080, 810}, 0, 0},   {{267, 200}, 0, 0},   {{700, 525}, 0, 0},  {{921, 691}, 3, 5},
        {{1440, 1080}, 480, 13},
    };
    for (const Caso &k : casos)
        for (bool sse2 : {false, true}) {
            const Tamano t = k.t;
            const long paso = t.w + k.mas;
            Imagen im(t.w, t.h);
            std::mt19937 azar(t.w);
            for (unsigned char &p : im.pixeles)
                p = azar() & 0xff;
            Nitida n;
            n.prepara(t.w, t.h, sse2);
            std::vector<uint32_t> imagen((size_t)paso * t.h + k.desde, 0);
            presenta_cambios(n, im, im.pixeles, imagen, 1, paso, k.desde);
            ASSERT_TRUE(dentro(imagen, t.w, t.h, paso, k.desde) == im.agrandada())
                << t.w << "x" << t.h << " whole, sse2 " << sse2 << ", rows " << paso;
            // small rectangles anywhere, at the edges of the picture and of the strips among them
            for (int vuelta = 0; vuelta < 6; vuelta++) {
                std::vector<unsigned char> antes = im.pixeles;
                for (int k = 0; k < 12; k++) {
                    int x = azar() % 640, y = azar() % 480, w = 1 + azar() % 40, h = 1 + azar() % 20;
                    if (k == 0)
                        x = 0, y = 15 + 16 * (azar() % 29);
                    if (k == 1)
                        x = 639, y = 479;
                    for (int f = y; f < y + h && f < 480; f++)
                        for (int c = x; c < x + w && c < 640; c++)
                            im.pixeles[f * 640 + c] = azar() & 0xff;
                }
                presenta_cambios(n, im, antes, imagen, 0, paso, k.desde);
                ASSERT_TRUE(dentro(imagen, t.w, t.h, paso, k.desde) == im.agrandada())
                    << t.w << "x" << t.h << " after changes " << vuelta << ", sse2 " << sse2 << ", rows " << paso;
            }
        }
}

// Only the pixels that read a changed pixel are written: one changed pixel in the middle touches
// a few enlarged pixels around its own block, out to whole lines of the cache, and no others.
TEST(Nitida, UnPixelCambiadoEscribeSuBloque)
{
    Imagen im(1440, 1080);
    Nitida n;
    n.prepara(1440, 1080);
    std::vector<uint32_t> imagen((size_t)1440 * 1080, 0);
    presenta_cambios(n, im, im.pixeles, imagen, 1);
    std::vector<uint32_t> marcada(imagen.size(), 0xff000000); // no pixel of the picture has this
    std::vector<unsigned char> antes = im.pixeles;
    im.pixeles[240 * 640 + 320] = 1;
    presenta_cambios(n, im, antes, marcada, 0);
    int escritos = 0, x0 = 1440, x1 = 0, y0 = 1080, y1 = 0;
    for (int r = 0; r < 1080; r++)
        for (int c = 0; c < 1440; c++)
            if (marcada[(size_t)r * 1440 + c] != 0xff000000) {
                escritos++;
                x0 = std::min(x0, c), x1 = std::max(x1, c + 1), y0 = std::min(y0, r), y1 = std::max(y1, r + 1);
            }
    // the changed word of eight pixels, 320..328, enlarged with its blended edges (some 21
    // pixels), in lines of 16
    EXPECT_LE(x0, 720);
    EXPECT_GE(x1, 723);
    EXPECT_LE(x1 - x0, 3 * 16);
    EXPECT_LE(y0, 540);
    EXPECT_GE(y1, 542);
    EXPECT_LE(y1 - y0, 4);
    EXPECT_EQ(escritos, (x1 - x0) * (y1 - y0));
}
