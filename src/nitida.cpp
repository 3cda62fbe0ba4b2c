// nitida.cpp: the sharp enlargement of the picture, written only where it changed: each changed
// run of a source row becomes the enlarged columns that read it (its blended edges taken along),
// on the enlarged rows that read that row, and nothing else is blended or written.
#include "nitida.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

void anade_tramo(Tramos &t, int a, int b, int hueco)
{
    if (a >= b)
        return;
    if (t.n && a <= t.b[t.n - 1] + hueco) {
        if (b > t.b[t.n - 1])
            t.b[t.n - 1] = b;
        return;
    }
    if (t.n == Tramos::MAX) {
        t.b[t.n - 1] = b;
        return;
    }
    t.a[t.n] = a;
    t.b[t.n] = b;
    t.n++;
}

void escribe_pixeles(uint32_t *d, const uint32_t *s, int n)
{
#ifdef __SSE2__
    for (; n > 0 && ((uintptr_t)d & 15); n--)
        *d++ = *s++;
    for (; n >= 4; n -= 4, d += 4, s += 4)
        _mm_stream_si128((__m128i *)d, _mm_loadu_si128((const __m128i *)s));
#endif
    for (; n > 0; n--)
        *d++ = *s++;
}

static inline uint32_t mezcla(uint32_t a, uint32_t b, int peso)
{
    uint32_t rb = ((a & 0xff00ff) * (256 - peso) + (b & 0xff00ff) * peso) >> 8;
    uint32_t g = ((a & 0x00ff00) * (256 - peso) + (b & 0x00ff00) * peso) >> 8;
    return (rb & 0xff00ff) | (g & 0x00ff00);
}

#ifdef __SSE2__
// Four pixels of a and b blended as mezcla blends them, a channel at a time in 16 bits: the
// weights of the first two pixels in the lanes of peso01 (four lanes each), of the last two in
// peso23.
static inline __m128i mezcla4(__m128i a, __m128i b, __m128i peso01, __m128i peso23)
{
    const __m128i cero = _mm_setzero_si128(), entero = _mm_set1_epi16(256);
    __m128i p = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, cero), _mm_sub_epi16(entero, peso01)),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(b, cero), peso01));
    __m128i q = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, cero), _mm_sub_epi16(entero, peso23)),
                              _mm_mullo_epi16(_mm_unpackhi_epi8(b, cero), peso23));
    return _mm_and_si128(_mm_packus_epi16(_mm_srli_epi16(p, 8), _mm_srli_epi16(q, 8)),
                         _mm_set1_epi32(0xffffff));
}
#endif

// n pixels of two rows enlarged along, blended by peso into the image, past the cache as
// escribe_pixeles writes.
static void mezcla_en(uint32_t *d, const uint32_t *a, const uint32_t *b, int n, int peso)
{
#ifdef __SSE2__
    for (; n > 0 && ((uintptr_t)d & 15); n--)
        *d++ = mezcla(*a++, *b++, peso);
    const __m128i w = _mm_set1_epi16((short)peso);
    for (; n >= 4; n -= 4, d += 4, a += 4, b += 4)
        _mm_stream_si128((__m128i *)d, mezcla4(_mm_loadu_si128((const __m128i *)a),
                                               _mm_loadu_si128((const __m128i *)b), w, w));
#endif
    for (; n > 0; n--)
        *d++ = mezcla(*a++, *b++, peso);
}

// Pixels in a line of the processor's cache.
static const int LINEA_CACHE = 16;

void limites_nitidos(const std::vector<Muestra> &t, int n, std::vector<int> &desde, std::vector<int> &hasta)
{
    int largo = (int)t.size();
    desde.assign(n + 1, largo);
    hasta.assign(n + 1, largo);
    for (int c = largo - 1; c >= 0; c--) {
        int ultima = t[c].s + (t[c].peso > 0);
        for (int s = t[c].s + 1; s <= ultima && s <= n; s++)
            desde[s] = c;
        desde[t[c].s] = c;
        hasta[t[c].s] = c;
    }
    for (int s = n - 1; s >= 0; s--) {
        if (desde[s] > desde[s + 1])
            desde[s] = desde[s + 1];
        if (hasta[s] > hasta[s + 1])
            hasta[s] = hasta[s + 1];
    }
}

void Nitida::prepara(int w, int h)
{
    ancho = w;
    alto = h;
    std::vector<Muestra> columnas(w);
    filas.resize(h);
    muestras_nitidas(640, w, columnas.data());
    muestras_nitidas(480, h, filas.data());
    col_fuente.resize(w);
    col_otra.resize(w);
    col_pesos.resize(w);
    for (int c = 0; c < w; c++) {
        col_fuente[c] = columnas[c].s;
        col_otra[c] = columnas[c].peso ? columnas[c].s + 1 : columnas[c].s;
        col_pesos[c] = (uint64_t)columnas[c].peso * 0x0001000100010001ULL;
    }
    limites_nitidos(columnas, 640, col_desde, col_hasta);
    limites_nitidos(filas, 480, fila_desde, fila_hasta);
    lineas.assign((size_t)2 * w, 0);
    // a line of the cache a bit, or more where the row has more lines than bits (a bit for a
    // line more, past the first line's start)
    unidad = LINEA_CACHE;
    while (w + LINEA_CACHE > unidad * PALABRAS * 64)
        unidad *= 2;
}

// The lines of cache (groups of unidad enlarged columns) that read source row y + j's changed
// runs, none outside the rows given.
const Nitida::Lineas &Nitida::mascara(int n, int j) const
{
    static const Lineas nada = {};
    return j >= 0 && j < n ? mascaras[j] : nada;
}

// Marks the lines that the enlarged columns c0..c1 of a row fall in.
void Nitida::marca_columnas(Lineas &m, int c0, int c1) const
{
    for (int i = (c0 + fase) / unidad, fin = (c1 - 1 + fase) / unidad; i <= fin; i++)
        m.w[i / 64] |= 1ULL << (i % 64);
}

// The marked lines as runs of enlarged columns, within the row.
void Nitida::columnas_de(const Lineas &m, Tramos &salida) const
{
    salida.n = 0;
    for (int p = 0; p < PALABRAS; p++)
        for (uint64_t w = m.w[p]; w;) {
            int i = p * 64 + __builtin_ctzll(w);
            w &= w - 1;
            int c0 = i * unidad - fase, c1 = c0 + unidad;
            anade_tramo(salida, c0 < 0 ? 0 : c0, c1 > ancho ? ancho : c1, 0);
        }
}

// A source row enlarged along over the enlarged columns of t, into d (a whole enlarged row). A
// column wholly within one source pixel blends it with itself, which leaves it as it is: no
// column waits on a choice.
void Nitida::alarga(const unsigned char *p, const uint32_t *color, const Tramos &t, uint32_t *d) const
{
    for (int i = 0; i < t.n; i++) {
        int c = t.a[i];
        const int c1 = t.b[i];
#ifdef __SSE2__
        for (; c + 4 <= c1; c += 4) {
            const int *f = col_fuente.data() + c, *o = col_otra.data() + c;
            __m128i a = _mm_setr_epi32(color[p[f[0]]], color[p[f[1]]], color[p[f[2]]], color[p[f[3]]]);
            __m128i b = _mm_setr_epi32(color[p[o[0]]], color[p[o[1]]], color[p[o[2]]], color[p[o[3]]]);
            const __m128i *w = (const __m128i *)(col_pesos.data() + c);
            _mm_storeu_si128((__m128i *)(d + c), mezcla4(a, b, _mm_loadu_si128(w), _mm_loadu_si128(w + 1)));
        }
#endif
        for (; c < c1; c++)
            d[c] = mezcla(color[p[col_fuente[c]]], color[p[col_otra[c]]], (int)(col_pesos[c] & 0xffff));
    }
}

Rectangulo Nitida::escribe(const unsigned char *const *fuente, const uint32_t *color, const Tramos *cambios,
                           int y, int n, uint32_t *imagen, long paso)
{
    Rectangulo hecho = {ancho, alto, 0, 0};
    int f0 = 0, f1 = n;
    while (f0 < n && !cambios[f0].n)
        f0++;
    while (f1 > f0 && !cambios[f1 - 1].n)
        f1--;
    if (f0 >= f1 || !ancho)
        return {0, 0, 0, 0};
    // Where every row of the image starts on a line of the processor's cache at the same column
    // of it, the runs are written in whole lines: a line written in part costs more than whole.
    // Each source row's changed runs are marked as the lines of enlarged columns that read them.
    const uintptr_t linea_bytes = LINEA_CACHE * 4;
    fase = (paso * 4) % linea_bytes ? 0 : (int)(((uintptr_t)imagen % linea_bytes) / 4);
    if ((int)mascaras.size() < n)
        mascaras.resize(n);
    for (int j = 0; j < n; j++) {
        mascaras[j] = Lineas{};
        for (int i = 0; i < cambios[j].n; i++)
            marca_columnas(mascaras[j], col_desde[cambios[j].a[i]], col_hasta[cambios[j].b[i]]);
    }
    Tramos fila, vecinas;
    // The source row y + j enlarged along, over every column that an enlarged row reading it
    // writes. The enlarged rows read the source rows in order, two at a time: two lines hold
    // them, the one of the even row and the one of the odd, and stay in the cache.
    int en_linea[2] = {-2, -2};
    auto linea = [&](int j) -> const uint32_t * {
        uint32_t *d = lineas.data() + (size_t)(j & 1) * ancho;
        if (en_linea[j & 1] != j) {
            en_linea[j & 1] = j;
            Lineas tres = mascara(n, j - 1);
            for (int p = 0; p < PALABRAS; p++)
                tres.w[p] |= mascara(n, j).w[p] | mascara(n, j + 1).w[p];
            columnas_de(tres, vecinas);
            alarga(fuente[y + j], color, vecinas, d);
        }
        return d;
    };
    int clave_fila = -10;
    for (int r = fila_desde[y + f0]; r < fila_hasta[y + f1]; r++) {
        const Muestra m = filas[r];
        const int j = m.s - y;
        const int clave = 2 * j + (m.peso > 0); // the rows it reads: the runs of the row before, if the same
        if (clave != clave_fila) {
            clave_fila = clave;
            Lineas dos = mascara(n, j);
            for (int p = 0; m.peso && p < PALABRAS; p++)
                dos.w[p] |= mascara(n, j + 1).w[p];
            columnas_de(dos, fila);
        }
        if (!fila.n)
            continue;
        const uint32_t *a = linea(j), *b = m.peso ? linea(j + 1) : nullptr;
        uint32_t *d = imagen + r * paso;
        for (int i = 0; i < fila.n; i++) {
            const int c0 = fila.a[i], w = fila.b[i] - c0;
            if (b)
                mezcla_en(d + c0, a + c0, b + c0, w, m.peso);
            else
                escribe_pixeles(d + c0, a + c0, w);
        }
        hecho.x0 = fila.a[0] < hecho.x0 ? fila.a[0] : hecho.x0;
        hecho.x1 = fila.b[fila.n - 1] > hecho.x1 ? fila.b[fila.n - 1] : hecho.x1;
        hecho.y0 = r < hecho.y0 ? r : hecho.y0;
        hecho.y1 = r + 1;
    }
    if (hecho.x0 >= hecho.x1)
        return {0, 0, 0, 0};
    return hecho;
}
