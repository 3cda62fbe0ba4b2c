// prueba_escala.cpp: the window's size, the picture's place on any screen, where a point of the
// screen falls in it, the tables of the sharp enlargement, and the parts of the picture drawn on.
#include "comun.h"

// Each test runs a table of cases through one of the functions that scale and place a 640x480
// picture, with the expected results written out as numbers. They go from the choice of window and
// view, through the mapping of screen points back to the picture and the blending tables, to mouse
// steps, clipping and the drawn part of a row. The tests share no state and can run in any order.
// One test has no fixed results and checks instead properties that must hold at ten widths.
TEST(Escala, FactorEnteroDeLaVentana)
{
    struct Caso {
        int ancho, alto, pedido;
        // The expected factor is the largest whose window fits in nine tenths of the screen, but
        // at least 1. A factor of 2 needs 1280 / 0.9 = 1422.2 by 960 / 0.9 = 1066.7, so 1423x1067
        // gives 2 and one pixel less either way gives 1. A nonzero pedido only lowers the result:
        // 8 on 1920x1080 still gives 2.
        int ventana;
    } casos[] = {
        {640, 480, 0, 1},   {800, 600, 0, 1},   {1024, 768, 0, 1},  {1280, 1024, 0, 1},
        {1920, 1080, 0, 2}, {1920, 1200, 0, 2}, {2560, 1440, 0, 2}, {3840, 2160, 0, 4},
        {7680, 4320, 0, 8}, {1920, 1080, 1, 1}, {1920, 1080, 3, 2}, {1920, 1080, 8, 2},
        {3840, 2160, 3, 3}, {800, 600, 2, 1},   {1423, 1067, 0, 2}, {1422, 1067, 0, 1},
        {1423, 1066, 0, 1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(factor_ventana(c.ancho, c.alto, c.pedido), c.ventana)
            << c.ancho << "x" << c.alto << " -z" << c.pedido;
}

TEST(Escala, LaVentanaAlEmpezar)
{
    struct Caso {
        int ancho, alto, pedido;
        // With pedido 0 a 4:3 window of nine tenths of the screen is expected only where it is
        // clearly larger than the whole-factor one. On 1366x768 that is 921x691 against 640x480,
        // so it is taken; on 1920x1200 it would be 1440x1080 against 1280x960, and the whole
        // factor stays. A nonzero pedido gives whole factors in these cases.
        int w, h;
    } casos[] = {
        {800, 600, 0, 640, 480},     {1920, 1080, 0, 1280, 960}, {3840, 2160, 0, 2560, 1920},
        {1366, 768, 0, 921, 691},    {1600, 900, 0, 1080, 810},  {1024, 768, 0, 921, 691},
        {1400, 600, 0, 640, 480},    {640, 480, 0, 640, 480},    {2560, 1440, 0, 1728, 1296},
        {1920, 1080, 3, 1280, 960},  {3840, 2160, 3, 1920, 1440}, {1366, 768, 1, 640, 480},
        {800, 600, 2, 640, 480},     {1920, 1200, 0, 1280, 960},
    };
    for (const Caso &c : casos) {
        Tamano t = ventana_inicial(c.ancho, c.alto, c.pedido);
        EXPECT_EQ(t.w, c.w) << c.ancho << "x" << c.alto << " -z" << c.pedido;
        EXPECT_EQ(t.h, c.h) << c.ancho << "x" << c.alto << " -z" << c.pedido;
    }
}

TEST(Escala, LaImagenEnCadaTamano)
{
    struct Caso {
        int ancho, alto, pedido;
        // The Vista values are x, y, w, h and k, where k is the whole factor, or 0 when the
        // enlargement is not whole. On 1920x1080 with pedido 0 the full height gives 1080 * 4 / 3
        // = 1440 across and a left margin of (1920 - 1440) / 2 = 240. Asking for 3 there falls
        // back to 2, since 1440 rows do not fit. On 300x200 not even 1 fits, so the picture
        // shrinks to 267x200.
        Vista v;
    } casos[] = {
        {1920, 1080, 0, {240, 0, 1440, 1080, 0}}, {1920, 1080, 2, {320, 60, 1280, 960, 2}},
        {1920, 1080, 3, {320, 60, 1280, 960, 2}}, {1280, 960, 0, {0, 0, 1280, 960, 2}},
        {1366, 768, 0, {171, 0, 1024, 768, 0}},   {1200, 600, 0, {200, 0, 800, 600, 0}},
        {921, 691, 0, {0, 0, 921, 691, 0}},       {640, 480, 0, {0, 0, 640, 480, 1}},
        {640, 480, 5, {0, 0, 640, 480, 1}},       {3840, 2160, 0, {480, 0, 2880, 2160, 0}},
        {2560, 1920, 0, {0, 0, 2560, 1920, 4}},   {800, 1200, 0, {0, 300, 800, 600, 0}},
        {300, 200, 2, {16, 0, 267, 200, 0}},      {1920, 1440, 0, {0, 0, 1920, 1440, 3}},
    };
    for (const Caso &c : casos) {
        Vista v = vista_en(c.ancho, c.alto, c.pedido);
        EXPECT_EQ(v.x, c.v.x) << c.ancho << "x" << c.alto << " -z" << c.pedido;
        EXPECT_EQ(v.y, c.v.y) << c.ancho << "x" << c.alto << " -z" << c.pedido;
        EXPECT_EQ(v.w, c.v.w) << c.ancho << "x" << c.alto << " -z" << c.pedido;
        EXPECT_EQ(v.h, c.v.h) << c.ancho << "x" << c.alto << " -z" << c.pedido;
        EXPECT_EQ(v.k, c.v.k) << c.ancho << "x" << c.alto << " -z" << c.pedido;
    }
}

TEST(Escala, ElPuntoDeLaPantallaEnLaImagen)
{
    struct Caso {
        // The margin is taken off, the rest is scaled down and rounded down, and the result is
        // held to 0..639 and 0..479. With factor 2 on 1920x1080 the margins are 320 and 60, so
        // 864,794 gives 544 / 2 = 272 and 734 / 2 = 367. Points in the margins land on the nearest
        // edge of the picture.
        Vista v;
        int rx, ry;
        int x, y;
    } casos[] = {
        {vista_entera(640, 480, 1), 0, 0, 0, 0},          {vista_entera(640, 480, 1), 639, 479, 639, 479},
        {vista_entera(1280, 960, 2), 0, 0, 0, 0},         {vista_entera(1280, 960, 2), 1, 1, 0, 0},
        {vista_entera(1280, 960, 2), 545, 735, 272, 367}, {vista_entera(1280, 960, 2), 1279, 959, 639, 479},
        {vista_entera(1920, 1440, 3), 818, 1103, 272, 367}, {vista_entera(1920, 1440, 3), 2, 3, 0, 1},
        {vista_entera(1920, 1080, 2), 320, 60, 0, 0},     {vista_entera(1920, 1080, 2), 319, 59, 0, 0},
        {vista_entera(1920, 1080, 2), 0, 0, 0, 0},        {vista_entera(1920, 1080, 2), 1919, 1079, 639, 479},
        {vista_entera(1920, 1080, 2), 1599, 1019, 639, 479}, {vista_entera(1920, 1080, 2), 864, 794, 272, 367},
        {vista_entera(1024, 768, 1), 192 + 100, 144 + 50, 100, 50},
        {vista_en(1366, 768, 0), 171, 0, 0, 0},           {vista_en(1366, 768, 0), 1194, 767, 639, 479},
        {vista_en(1366, 768, 0), 171 + 512, 384, 320, 240}, {vista_en(1366, 768, 0), 170, 900, 0, 479},
        {vista_en(1366, 768, 0), 1365, 0, 639, 0},        {vista_en(1920, 1080, 0), 240 + 612, 826, 272, 367},
        {vista_en(921, 691, 0), 392, 277, 272, 192},      {vista_en(921, 691, 0), 920, 690, 639, 479},
    };
    for (const Caso &c : casos) {
        // No case expects -1, so an output left unwritten shows up as a failure.
        int x = -1, y = -1;
        a_logica(&c.v, c.rx, c.ry, &x, &y);
        EXPECT_EQ(x, c.x) << c.v.w << "x" << c.v.h << "+" << c.v.x << " at " << c.rx << "," << c.ry;
        EXPECT_EQ(y, c.y) << c.v.w << "x" << c.v.h << "+" << c.v.y << " at " << c.rx << "," << c.ry;
    }
}

TEST(Escala, LasMuestrasNitidas)
{
    struct Caso {
        int fuente, destino, c;
        // s is a source pixel and peso the share of the next one, in 256ths. From 640 to 1440 a
        // source pixel is 2.25 wide, so output 2, spanning 2 to 3, has a quarter of pixel 0 and
        // three quarters of pixel 1: s 0, peso 192. Shares are cut, not rounded: at 921, output 1
        // has 0.5609 * 256 = 143.6, which gives 143.
        Muestra m;
    } casos[] = {
        {640, 1280, 0, {0, 0}},    {640, 1280, 1, {0, 0}},    {640, 1280, 1279, {639, 0}},
        {640, 1440, 0, {0, 0}},    {640, 1440, 1, {0, 0}},    {640, 1440, 2, {0, 192}},
        {640, 1440, 3, {1, 0}},    {640, 1440, 4, {1, 128}},    {640, 1440, 5, {2, 0}},
        {640, 1440, 1439, {639, 0}}, {480, 1080, 2, {0, 192}}, {640, 640, 17, {17, 0}},
        {640, 921, 1, {0, 143}},   {640, 921, 0, {0, 0}},     {640, 921, 920, {639, 0}},
        {640, 1920, 5, {1, 0}},    {480, 691, 690, {479, 0}},
    };
    for (const Caso &c : casos) {
        // The table needs one entry for each output pixel, as muestras_nitidas fills all of
        // destino.
        std::vector<Muestra> t(c.destino);
        muestras_nitidas(c.fuente, c.destino, t.data());
        EXPECT_EQ(t[c.c].s, c.m.s) << c.fuente << " to " << c.destino << " at " << c.c;
        EXPECT_EQ(t[c.c].peso, c.m.peso) << c.fuente << " to " << c.destino << " at " << c.c;
    }
}

// Any size: the source pixels in order, each blend between two neighbours, no pixel of the art
// wider than another by more than the one blended pixel, whole factors without blends, and
// every source pixel covering its share of the enlarged size.
TEST(Escala, LasMuestrasNitidasCubrenCadaPixelPorIgual)
{
    for (int destino : {640, 800, 921, 1024, 1080, 1280, 1440, 1920, 2160, 2880}) {
        std::vector<Muestra> t(destino);
        muestras_nitidas(640, destino, t.data());
        // cubre adds up the output width each source pixel receives, blends included; enteros
        // counts only the outputs that show it unblended.
        std::vector<double> cubre(640, 0.0);
        std::vector<int> enteros(640, 0);
        for (int c = 0; c < destino; c++) {
            if (c > 0)
                EXPECT_LE(t[c - 1].s, t[c].s) << destino << " at " << c;
            ASSERT_GE(t[c].s, 0);
            // A blend also reads s + 1, so the last source pixel may appear only with peso 0.
            // Being an ASSERT, it also keeps the sums below from indexing past their 640 entries.
            ASSERT_LT(t[c].s + (t[c].peso > 0), 640) << destino << " at " << c;
            if (destino % 640 == 0)
                EXPECT_EQ(t[c].peso, 0) << destino << " at " << c;
            // Each output pixel hands out exactly 1 in total, split between s and its neighbour by
            // peso.
            cubre[t[c].s] += (256 - t[c].peso) / 256.0;
            if (t[c].peso)
                cubre[t[c].s + 1] += t[c].peso / 256.0;
            else
                enteros[t[c].s]++;
        }
        int menos = destino, mas = 0;
        for (int s = 0; s < 640; s++) {
            // The tolerance allows for the cut weights: a source pixel can be blended at both its
            // ends, and each cut shifts less than 1/256.
            EXPECT_NEAR(cubre[s], destino / 640.0, 2.0 / 256) << destino << " source " << s;
            menos = std::min(menos, enteros[s]);
            mas = std::max(mas, enteros[s]);
        }
        // At 1440, pixel 0 has two unblended outputs and pixel 1 has one, a difference of 1 that
        // is allowed; more would make the art look uneven.
        EXPECT_LE(mas - menos, 1) << destino;
    }
}

TEST(Escala, ElPasoDelRatonEnCadaEspera)
{
    struct Caso {
        // The rows show an order of precedence. Without cambia the step is RATON_MUEVE whatever
        // the rest. With it, movido or a zero mismo gives RATON_SOLO_LUGAR, even when suelta and
        // pronto are both set. Only after that do suelta and pronto together give RATON_ESPERA,
        // and what remains is RATON_CAMBIA.
        int cambia, movido, mismo, suelta, pronto;
        PasoRaton paso;
    } casos[] = {
        {0, 0, 1, 0, 0, RATON_MUEVE},      {0, 1, 0, 0, 1, RATON_MUEVE},
        {1, 0, 1, 0, 0, RATON_CAMBIA},     {1, 0, 1, 0, 1, RATON_CAMBIA},   // a press at once
        {1, 1, 1, 0, 0, RATON_SOLO_LUGAR}, {1, 0, 0, 0, 0, RATON_SOLO_LUGAR}, // after a move
        {1, 1, 0, 1, 1, RATON_SOLO_LUGAR}, {1, 0, 1, 1, 1, RATON_ESPERA},   // held a while yet
        {1, 0, 1, 1, 0, RATON_CAMBIA},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(paso_raton(c.cambia, c.movido, c.mismo, c.suelta, c.pronto), c.paso)
            << c.cambia << c.movido << c.mismo << c.suelta << c.pronto;
}

TEST(Escala, ElRectanguloDentroDeOtro)
{
    struct Caso {
        // x1 and y1 lie just outside the rectangle, so two that share only an edge do not overlap.
        // Every empty result is expected as four zeros, not as a leftover reversed rectangle.
        Rectangulo r, dentro, esperado;
    } casos[] = {
        {{10, 20, 30, 40}, {0, 0, 640, 480}, {10, 20, 30, 40}},
        {{-5, -8, 30, 40}, {0, 0, 640, 480}, {0, 0, 30, 40}},
        {{600, 470, 700, 500}, {0, 0, 640, 480}, {600, 470, 640, 480}},
        {{10, 20, 30, 40}, {15, 25, 20, 35}, {15, 25, 20, 35}},
        {{10, 20, 30, 40}, {30, 0, 640, 480}, {0, 0, 0, 0}},   // touching its right end: empty
        {{10, 20, 30, 40}, {0, 40, 640, 480}, {0, 0, 0, 0}},
        {{30, 20, 10, 40}, {0, 0, 640, 480}, {0, 0, 0, 0}},    // reversed: empty
        {{700, 20, 800, 40}, {0, 0, 640, 480}, {0, 0, 0, 0}},
    };
    for (const Caso &c : casos) {
        Rectangulo r = recorta(c.r, c.dentro);
        EXPECT_TRUE(r.x0 == c.esperado.x0 && r.y0 == c.esperado.y0 && r.x1 == c.esperado.x1 &&
                    r.y1 == c.esperado.y1)
            << c.r.x0 << "," << c.r.y0 << "-" << c.r.x1 << "," << c.r.y1 << " gave " << r.x0 << ","
            << r.y0 << "-" << r.x1 << "," << r.y1;
    }
}

TEST(Escala, LaParteDibujadaDeUnaFila)
{
    struct Caso {
        int desde, hasta;           // the part so far (desde >= hasta: none)
        int a, b;                   // drawn on now
        // The result is one span that covers both parts and the gap between them: 10..20 with
        // 30..40 gives 10..40. The new part is first cut to 0..640, so -50..700 becomes 0..640,
        // while -9..0 and 650..700 leave nothing and the old span stays as it was.
        int esperado_desde, esperado_hasta;
    } casos[] = {
        {640, 0, 10, 20, 10, 20},   {10, 20, 30, 40, 10, 40},  {10, 40, 0, 5, 0, 40},
        {10, 40, 15, 25, 10, 40},   {10, 40, 25, 25, 10, 40},  {640, 0, 30, 20, 640, 0},
        {640, 0, -50, 700, 0, 640}, {640, 0, 650, 700, 640, 0}, {640, 0, -9, 0, 640, 0},
        {0, 640, 100, 200, 0, 640}, {640, 0, 639, 640, 639, 640},
    };
    for (const Caso &c : casos) {
        // A span is packed with its start in the high 16 bits and its end in the low ones. The
        // cast comes before the shift, so the shift is done in the type of the span.
        TramoFila t = c.desde >= c.hasta ? TRAMO_VACIO : (TramoFila)c.desde << 16 | (TramoFila)c.hasta;
        TramoFila r = junta_tramo(t, c.a, c.b);
        // An empty result is compared as a whole value, so it must be exactly TRAMO_VACIO and not
        // just some span whose start is past its end.
        if (c.esperado_desde >= c.esperado_hasta) {
            EXPECT_EQ(r, TRAMO_VACIO) << c.a << ".." << c.b;
        } else {
            EXPECT_EQ(tramo_desde(r), c.esperado_desde) << c.a << ".." << c.b;
            EXPECT_EQ(tramo_hasta(r), c.esperado_hasta) << c.a << ".." << c.b;
        }
    }
}
