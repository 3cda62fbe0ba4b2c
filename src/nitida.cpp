// nitida.cpp: the sharp enlargement of the picture, written only where it changed: each changed
// run of a source row becomes the enlarged columns that read it (its blended edges taken along),
// on the enlarged rows that read that row, and nothing else is blended or written.
#include "nitida.h"
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same, 32 bytes a write.
__attribute__((target("avx2"))) static void escribe_pixeles_avx2(uint32_t *d, const uint32_t *s, int n)
{
    for (; n > 0 && ((uintptr_t)d & 31); n--)
        *d++ = *s++;
    for (; n >= 8; n -= 8, d += 8, s += 8)
        _mm256_stream_si256((__m256i *)d, _mm256_loadu_si256((const __m256i *)s));
    for (; n > 0; n--)
        *d++ = *s++;
}
static const bool con_avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

void escribe_pixeles(uint32_t *d, const uint32_t *s, int n)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (con_avx2)
        return escribe_pixeles_avx2(d, s, n);
#endif
#ifdef __SSE2__
    for (; n > 0 && ((uintptr_t)d & 15); n--)
        *d++ = *s++;
    for (; n >= 4; n -= 4, d += 4, s += 4)
        _mm_stream_si128((__m128i *)d, _mm_loadu_si128((const __m128i *)s));
#endif
    for (; n > 0; n--)
        *d++ = *s++;
}

void toca_paginas(const uint32_t *imagen, long paso, int filas, int c0, int c1)
{
    const uintptr_t PAGINA = 4096;
    uint32_t suma = 0;
    for (int r = 0; r < filas && c0 < c1; r++) {
        const char *p = (const char *)(imagen + r * paso + c0), *fin = (const char *)(imagen + r * paso + c1);
        for (; p < fin; p = (const char *)(((uintptr_t)p + PAGINA) & ~(PAGINA - 1)))
            suma += *(const volatile uint32_t *)p;
    }
    (void)suma;
}

static inline uint32_t mezcla(uint32_t a, uint32_t b, int peso)
{
    uint32_t rb = ((a & 0xff00ff) * (256 - peso) + (b & 0xff00ff) * peso) >> 8;
    uint32_t g = ((a & 0x00ff00) * (256 - peso) + (b & 0x00ff00) * peso) >> 8;
    return (rb & 0xff00ff) | (g & 0x00ff00);
}

// The vectors below blend as mezcla does, a channel at a time in 16 bits: a + (b - a) * peso / 256
// rounded down, which is (a * (256 - peso) + b * peso) / 256 rounded down, taken as the high half
// of (b - a) * 128 times twice the weight. The pixels come without the top byte, and the blends
// leave it 0.
#ifdef __SSE2__
// Four pixels of a and b blended: the doubled weights of the first two pixels in the lanes of
// doble01 (four lanes each), of the last two in doble23.
static inline __m128i mezcla4(__m128i a, __m128i b, __m128i doble01, __m128i doble23)
{
    const __m128i cero = _mm_setzero_si128();
    __m128i p = _mm_unpacklo_epi8(a, cero), q = _mm_unpackhi_epi8(a, cero);
    __m128i dp = _mm_sub_epi16(_mm_unpacklo_epi8(b, cero), p), dq = _mm_sub_epi16(_mm_unpackhi_epi8(b, cero), q);
    p = _mm_add_epi16(p, _mm_mulhi_epi16(_mm_slli_epi16(dp, 7), doble01));
    q = _mm_add_epi16(q, _mm_mulhi_epi16(_mm_slli_epi16(dq, 7), doble23));
    return _mm_packus_epi16(p, q);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define CON_AVX2 1
#define AVX2 __attribute__((target("avx2")))
// Eight pixels of a and b blended, the doubled weights of pixels 0, 1, 4 and 5 in doble_bajo and
// of 2, 3, 6 and 7 in doble_alto, as unpacking within each half of the vector leaves them.
AVX2 static inline __m256i mezcla8(__m256i a, __m256i b, __m256i doble_bajo, __m256i doble_alto)
{
    const __m256i cero = _mm256_setzero_si256();
    __m256i p = _mm256_unpacklo_epi8(a, cero), q = _mm256_unpackhi_epi8(a, cero);
    __m256i dp = _mm256_sub_epi16(_mm256_unpacklo_epi8(b, cero), p);
    __m256i dq = _mm256_sub_epi16(_mm256_unpackhi_epi8(b, cero), q);
    p = _mm256_add_epi16(p, _mm256_mulhi_epi16(_mm256_slli_epi16(dp, 7), doble_bajo));
    q = _mm256_add_epi16(q, _mm256_mulhi_epi16(_mm256_slli_epi16(dq, 7), doble_alto));
    return _mm256_packus_epi16(p, q);
}

// The same where every weight is even: each channel of a and b side by side, times the halved
// weights in pares_bajo and pares_alto (as the pixels' pairs of bytes lie), the sum over 128;
// exactly mezcla's (a * (256 - peso) + b * peso) / 256.
AVX2 static inline __m256i mezcla8_pares(__m256i a, __m256i b, __m256i pares_bajo, __m256i pares_alto)
{
    __m256i p = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), pares_bajo);
    __m256i q = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), pares_alto);
    return _mm256_packus_epi16(_mm256_srli_epi16(p, 7), _mm256_srli_epi16(q, 7));
}

// n pixels of two rows enlarged along, blended by peso into the image past the cache (by pairs
// of bytes where peso is even).
AVX2 static void mezcla_en_avx2(uint32_t *d, const uint32_t *a, const uint32_t *b, int n, int peso)
{
    for (; n > 0 && ((uintptr_t)d & 31); n--)
        *d++ = mezcla(*a++, *b++, peso);
    if (!(peso & 1)) {
        const __m256i w = _mm256_set1_epi16((short)((128 - peso / 2) | (peso / 2) << 8));
        for (; n >= 8; n -= 8, d += 8, a += 8, b += 8)
            _mm256_stream_si256((__m256i *)d, mezcla8_pares(_mm256_loadu_si256((const __m256i *)a),
                                                            _mm256_loadu_si256((const __m256i *)b), w, w));
    }
    const __m256i w = _mm256_set1_epi16((short)(2 * peso));
    for (; n >= 8; n -= 8, d += 8, a += 8, b += 8)
        _mm256_stream_si256((__m256i *)d, mezcla8(_mm256_loadu_si256((const __m256i *)a),
                                                  _mm256_loadu_si256((const __m256i *)b), w, w));
    for (; n > 0; n--)
        *d++ = mezcla(*a++, *b++, peso);
}
#endif

// n pixels of two rows enlarged along, blended by peso into the image, past the cache as
// escribe_pixeles writes; with avx2, eight at a time.
static void mezcla_en(uint32_t *d, const uint32_t *a, const uint32_t *b, int n, int peso, bool avx2)
{
#ifdef CON_AVX2
    if (avx2)
        return mezcla_en_avx2(d, a, b, n, peso);
#endif
#ifdef __SSE2__
    for (; n > 0 && ((uintptr_t)d & 15); n--)
        *d++ = mezcla(*a++, *b++, peso);
    const __m128i w = _mm_set1_epi16((short)(2 * peso));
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

void Nitida::prepara(int w, int h, bool sse2)
{
    ancho = w;
    alto = h;
#ifdef CON_AVX2
    avx2 = !sse2 && __builtin_cpu_supports("avx2");
#endif
    std::vector<Muestra> columnas(w);
    filas.resize(h);
    muestras_nitidas(640, w, columnas.data());
    muestras_nitidas(480, h, filas.data());
    col_fuente.resize(w);
    col_otra.resize(w);
    col_peso.resize(w);
    for (int c = 0; c < w; c++) {
        col_fuente[c] = columnas[c].s;
        col_otra[c] = columnas[c].peso ? columnas[c].s + 1 : columnas[c].s;
        col_peso[c] = columnas[c].peso;
    }
    pares = true;
    for (int c = 0; c < w; c++)
        pares &= !(col_peso[c] & 1);
    prepara_grupos();
    memset(paleta_dada, 0, sizeof paleta_dada);
    memset(paleta, 0, sizeof paleta);
    limites_nitidos(columnas, 640, col_desde, col_hasta);
    limites_nitidos(filas, 480, fila_desde, fila_hasta);
    lineas.assign((size_t)2 * grupos.size() * 8, 0);
    colores.assign(640 + 8, 0);
    // a line of the cache a bit, or more where the row has more lines than bits (a bit for a
    // line more, past the first line's start)
    unidad = LINEA_CACHE;
    while (w + LINEA_CACHE > unidad * PALABRAS * 64)
        unidad *= 2;
}

// Each group of eight columns, those past the row's end as its last column.
void Nitida::prepara_grupos(void)
{
    sueltos = false;
    grupos.assign((ancho + 7) / 8, Grupo{});
    for (size_t g = 0; g < grupos.size(); g++) {
        Grupo &q = grupos[g];
        int cols[8], mezcla = 0;
        for (int i = 0; i < 8; i++) {
            cols[i] = (int)g * 8 + i < ancho ? (int)g * 8 + i : ancho - 1;
            mezcla |= col_peso[cols[i]];
        }
        q.desde = col_fuente[cols[0]];
        q.hasta = col_otra[cols[7]] + 1;
        q.clase = !mezcla ? GRUPO_COPIA : q.hasta - q.desde > 8 ? GRUPO_SUELTO : GRUPO_MEZCLA;
        sueltos |= q.clase == GRUPO_SUELTO;
        for (int i = 0; i < 8; i++) {
            q.propio[i] = col_fuente[cols[i]] - q.desde;
            q.otro[i] = col_otra[cols[i]] - q.desde;
            // pixels 0, 1, 4, 5 in the first lanes' order, 2, 3, 6, 7 in the second's
            int mitad = (i >> 1) & 1, lugar = (i >> 2) * 2 + (i & 1);
            const int peso = col_peso[cols[i]], mitad_peso = peso ? peso / 2 : 64;
            for (int canal = 0; canal < 4; canal++) {
                q.pesos[mitad][lugar * 4 + canal] = (int16_t)(2 * peso);
                q.pares[mitad][(lugar * 4 + canal) * 2] = (int8_t)(128 - mitad_peso);
                q.pares[mitad][(lugar * 4 + canal) * 2 + 1] = (int8_t)mitad_peso;
            }
        }
    }
}

// The lines of cache (groups of unidad enlarged columns) that read source row y + j's changed
// runs, none outside the rows given.
const Nitida::Lineas &Nitida::mascara(int n, int j) const
{
    static const Lineas nada = {};
    return j >= 0 && j < n ? mascaras[j] : nada;
}

// m made the lines of a, b and c together; returns whether that changed it.
bool Nitida::junta(Lineas &m, const Lineas &a, const Lineas &b, const Lineas &c) const
{
    uint64_t distinto = 0;
    for (int p = 0; p < palabras; p++) {
        const uint64_t w = a.w[p] | b.w[p] | c.w[p];
        distinto |= w ^ m.w[p];
        m.w[p] = w;
    }
    return distinto != 0;
}

// Marks the lines that the enlarged columns c0..c1 of a row fall in.
void Nitida::marca_columnas(Lineas &m, int c0, int c1) const
{
    int i = (c0 + fase) / unidad, fin = (c1 - 1 + fase) / unidad + 1;
    while (i < fin) {
        int hasta = (i / 64 + 1) * 64 < fin ? (i / 64 + 1) * 64 : fin, n = hasta - i;
        m.w[i / 64] |= (n == 64 ? ~0ULL : ((1ULL << n) - 1)) << (i % 64);
        i = hasta;
    }
}

// The marked lines as runs of enlarged columns, within the row: each run of set bits found by
// adding its lowest bit, which carries past its end.
void Nitida::columnas_de(const Lineas &m, Tramos &salida) const
{
    salida.n = 0;
    for (int p = 0; p < palabras; p++)
        for (uint64_t w = m.w[p]; w;) {
            const int i = __builtin_ctzll(w);
            const uint64_t suma = w + (w & -w);
            const int largo = (suma ? __builtin_ctzll(suma) : 64) - i;
            w &= suma;
            // a run carried on from the word before joins the last
            const int c0 = (p * 64 + i) * unidad - fase, c1 = c0 + largo * unidad;
            anade_tramo(salida, c0 < 0 ? 0 : c0, c1 > ancho ? ancho : c1, 0);
        }
}

// Pixels x0..x1 of a source row taken through the palette into s, eight a step.
static inline void toma_colores(const unsigned char *__restrict p, const uint32_t *__restrict color,
                                uint32_t *__restrict s, int x0, int x1)
{
    int x = x0;
    for (; x + 8 <= x1; x += 8) {
        const uint32_t c0 = color[p[x]], c1 = color[p[x + 1]], c2 = color[p[x + 2]], c3 = color[p[x + 3]];
        const uint32_t c4 = color[p[x + 4]], c5 = color[p[x + 5]], c6 = color[p[x + 6]], c7 = color[p[x + 7]];
        s[x] = c0, s[x + 1] = c1, s[x + 2] = c2, s[x + 3] = c3;
        s[x + 4] = c4, s[x + 5] = c5, s[x + 6] = c6, s[x + 7] = c7;
    }
    for (; x < x1; x++)
        s[x] = color[p[x]];
}

// Groups g0..g1 along a row from its pixels as the image's: each column its source pixel or the
// blend of two.
#ifdef __SSE2__
static void alarga_sse2(const uint32_t *s, const Nitida::Grupo *g, int g0, int g1, uint32_t *d)
{
    for (int i = g0; i < g1; i++) {
        const Nitida::Grupo &q = g[i];
        const uint32_t *f = s + q.desde;
        for (int h = 0; h < 8; h += 4) {
            __m128i a = _mm_setr_epi32(f[q.propio[h]], f[q.propio[h + 1]], f[q.propio[h + 2]], f[q.propio[h + 3]]);
            if (q.clase != Nitida::GRUPO_COPIA) {
                __m128i b = _mm_setr_epi32(f[q.otro[h]], f[q.otro[h + 1]], f[q.otro[h + 2]], f[q.otro[h + 3]]);
                a = mezcla4(a, b, _mm_loadu_si128((const __m128i *)(q.pesos[0] + 2 * h)),
                            _mm_loadu_si128((const __m128i *)(q.pesos[1] + 2 * h)));
            }
            _mm_storeu_si128((__m128i *)(d + i * 8 + h), a);
        }
    }
}
#else
static void alarga_sse2(const uint32_t *s, const Nitida::Grupo *g, int g0, int g1, uint32_t *d)
{
    for (int i = g0; i < g1; i++)
        for (int k = 0; k < 8; k++) {
            const Nitida::Grupo &q = g[i];
            d[i * 8 + k] = mezcla(s[q.desde + q.propio[k]], s[q.desde + q.otro[k]], q.pesos[(k >> 1) & 1][((k >> 2) * 2 + (k & 1)) * 4] / 2);
        }
}
#endif

#ifdef CON_AVX2
// The same for every run of t, each taken through the palette first, eight columns at a time:
// the eight source pixels from the group's first, each column's two taken from them by place;
// a group whose pixels lie further apart (only with SUELTOS) as above. PARES: every weight
// even, blended by pairs of bytes.
template <bool PARES, bool SUELTOS>
AVX2 static void alarga_avx2(const unsigned char *p, const uint32_t *color, uint32_t *s, const Nitida::Grupo *g,
                             const Tramos &t, uint32_t *d)
{
    for (int j = 0; j < t.n; j++) {
        const int g0 = t.a[j] / 8, g1 = (t.b[j] + 7) / 8;
        toma_colores(p, color, s, g[g0].desde, g[g1 - 1].hasta);
        for (int i = g0; i < g1; i++) {
            const Nitida::Grupo &q = g[i];
            if (SUELTOS && q.clase == Nitida::GRUPO_SUELTO) {
                alarga_sse2(s, g, i, i + 1, d);
                continue;
            }
            __m256i v = _mm256_loadu_si256((const __m256i *)(s + q.desde));
            __m256i a = _mm256_permutevar8x32_epi32(v, _mm256_loadu_si256((const __m256i *)q.propio));
            if (q.clase == Nitida::GRUPO_MEZCLA) {
                __m256i b = _mm256_permutevar8x32_epi32(v, _mm256_loadu_si256((const __m256i *)q.otro));
                if (PARES)
                    a = mezcla8_pares(a, b, _mm256_loadu_si256((const __m256i *)q.pares[0]),
                                      _mm256_loadu_si256((const __m256i *)q.pares[1]));
                else
                    a = mezcla8(a, b, _mm256_loadu_si256((const __m256i *)q.pesos[0]),
                                _mm256_loadu_si256((const __m256i *)q.pesos[1]));
            }
            _mm256_storeu_si256((__m256i *)(d + i * 8), a);
        }
    }
}
#endif

// A source row enlarged along over the enlarged columns of t (out to whole groups of eight),
// into d (a whole enlarged row): the source pixels that the groups read taken through the
// palette once, then each group from them.
void Nitida::alarga(const unsigned char *p, const uint32_t *color, const Tramos &t, uint32_t *d)
{
    uint32_t *s = colores.data();
#ifdef CON_AVX2
    if (avx2) {
        if (pares && sueltos)
            alarga_avx2<true, true>(p, color, s, grupos.data(), t, d);
        else if (pares)
            alarga_avx2<true, false>(p, color, s, grupos.data(), t, d);
        else if (sueltos)
            alarga_avx2<false, true>(p, color, s, grupos.data(), t, d);
        else
            alarga_avx2<false, false>(p, color, s, grupos.data(), t, d);
        return;
    }
#endif
    for (int i = 0; i < t.n; i++) {
        const int g0 = t.a[i] / 8, g1 = (t.b[i] + 7) / 8;
        toma_colores(p, color, s, grupos[g0].desde, grupos[g1 - 1].hasta);
        alarga_sse2(s, grupos.data(), g0, g1, d);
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
    if (memcmp(color, paleta_dada, sizeof paleta_dada)) { // the colours without the top byte
        memcpy(paleta_dada, color, sizeof paleta_dada);
        for (int i = 0; i < 256; i++)
            paleta[i] = color[i] & 0xffffff;
    }
    // Where every row of the image starts on a line of the processor's cache at the same column
    // of it, the runs are written in whole lines: a line written in part costs more than whole.
    // Each source row's changed runs are marked as the lines of enlarged columns that read them.
    const uintptr_t linea_bytes = LINEA_CACHE * 4;
    fase = (paso * 4) % linea_bytes ? 0 : (int)(((uintptr_t)imagen % linea_bytes) / 4);
    palabras = (ancho + fase) / unidad / 64 + 1;
    if (palabras > PALABRAS)
        palabras = PALABRAS;
    if ((int)mascaras.size() < n)
        mascaras.resize(n);
    for (int j = 0; j < n; j++) {
        for (int p = 0; p < palabras; p++)
            mascaras[j].w[p] = 0;
        for (int i = 0; i < cambios[j].n; i++)
            marca_columnas(mascaras[j], col_desde[cambios[j].a[i]], col_hasta[cambios[j].b[i]]);
    }
    Tramos fila, vecinas;
    int c0 = ancho, c1 = 0; // the columns that the rows write, at most
    for (int j = f0; j < f1; j++)
        if (cambios[j].n) {
            c0 = col_desde[cambios[j].a[0]] < c0 ? col_desde[cambios[j].a[0]] : c0;
            c1 = col_hasta[cambios[j].b[cambios[j].n - 1]] > c1 ? col_hasta[cambios[j].b[cambios[j].n - 1]] : c1;
        }
    const int r0 = fila_desde[y + f0], r1 = fila_hasta[y + f1];
    toca_paginas(imagen + r0 * paso, paso, r1 - r0, c0, c1);
    // The source row y + j enlarged along, over every column that an enlarged row reading it
    // writes. The enlarged rows read the source rows in order, two at a time: two lines hold
    // them, the one of the even row and the one of the odd, and stay in the cache.
    int en_linea[2] = {-2, -2};
    uint32_t *const linea[2] = {lineas.data(), lineas.data() + grupos.size() * 8};
    Lineas tres = {};
    vecinas.n = 0;
    auto alarga_fila = [&](int j) __attribute__((noinline)) {
        en_linea[j & 1] = j;
        if (junta(tres, mascara(n, j - 1), mascara(n, j), mascara(n, j + 1))) // else the same columns as the row before
            columnas_de(tres, vecinas);
        alarga(fuente[y + j], paleta, vecinas, linea[j & 1]);
    };
    int clave_fila = -10;
    Lineas dos = {};
    fila.n = 0;
    for (int r = r0; r < r1; r++) {
        const Muestra m = filas[r];
        const int j = m.s - y;
        const int clave = 2 * j + (m.peso > 0); // the rows it reads: the runs of the row before, if the same
        if (clave != clave_fila) {
            clave_fila = clave;
            const Lineas &despues = m.peso ? mascara(n, j + 1) : mascara(n, -1);
            if (junta(dos, mascara(n, j), despues, mascara(n, -1))) // else the same lines as the rows before, the same runs
                columnas_de(dos, fila);
            if (fila.n) {
                hecho.x0 = fila.a[0] < hecho.x0 ? fila.a[0] : hecho.x0;
                hecho.x1 = fila.b[fila.n - 1] > hecho.x1 ? fila.b[fila.n - 1] : hecho.x1;
            }
        }
        if (!fila.n)
            continue;
        if (en_linea[j & 1] != j)
            alarga_fila(j);
        const uint32_t *a = linea[j & 1], *b = nullptr;
        if (m.peso) {
            if (en_linea[(j + 1) & 1] != j + 1)
                alarga_fila(j + 1);
            b = linea[(j + 1) & 1];
        }
        uint32_t *d = imagen + r * paso;
        for (int i = 0; i < fila.n; i++) {
            const int c0 = fila.a[i], w = fila.b[i] - c0;
            if (!b)
                escribe_pixeles(d + c0, a + c0, w);
            else
                mezcla_en(d + c0, a + c0, b + c0, w, m.peso, avx2);
        }
        hecho.y0 = r < hecho.y0 ? r : hecho.y0;
        hecho.y1 = r + 1;
    }
    if (hecho.x0 >= hecho.x1)
        return {0, 0, 0, 0};
    return hecho;
}
