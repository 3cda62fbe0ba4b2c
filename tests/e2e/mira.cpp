// mira.cpp: checks what the game's window shows against the data file itself: builds, from the
// data file's objects, what must be on the screen where the game draws them, and compares those
// pixels, through the palette, with the window (captured live, again and again until the checks
// hold or time runs out) or with a PPM picture.
//
// Usage: mira DATOS FUENTE [-t SEG] [-q MS] [-g FICHERO.ppm] COMPROBACION...
//   FUENTE      ventana:NOMBRE (the top-level window of that name), ventana:id:N (the window
//               of id N) or a PPM file
//   -t SEG      keep capturing for up to SEG seconds until every check holds (default: once)
//   -q MS       the checks must hold on every capture for MS milliseconds in a row
//   -g FICHERO  write the last capture there (to look at when a check fails)
//   -p          the library's pointer may be on the window: the box of 32 by 32 under the
//               pointer, and a margin of 4 above and left of it, is not compared
//   -c X:Y      the same for a picture file, the library's pointer being at (X, Y)
//   -k K:X:Y    the window shows the picture enlarged K times with its top-left corner at
//               (X, Y): every K-th pixel of every K-th row from there is the picture's
// Checks:
//   objeto:N:X:Y   object N drawn masked with its top-left corner at (X, Y)
//   texto:X:Y:T    the line of text T (the rest of the word) in white, its top-left at (X, Y)
//   giro:N:X:Y     object N turned about its centre by some even angle, unturned corner (X, Y)
//   puntero:X:Y    one of the four pointers at (X, Y); says which
//   letras:LX:LY[:SEG]  the title word laid out from (LX, LY), its letters bobbing in step
//                  as in one frame of the first SEG seconds since the layout (default 600;
//                  0: each letter at any offset, for a program whose frames do not keep time)
//   ovnis:MIN      at least MIN flying tokens, at any of their six sizes, outside the buttons
//   cara:C:F       the die of colour C showing face F (0: blank)
//   rueda:C        the die of colour C has shown at least three different faces so far
//   partida:T0:T1  a match just laid out, seeded with a clock second from T0 to T1: board,
//                  sixteen tokens, quit button, the first colour's panel, nothing else; says the
//                  second, the first colour and the first throw a person gets
//   partida:T0:T1:C  the same, with colour C first whatever the second: a joined machine's
//                  match, its tokens at home placed by its own clock, its first colour dealt
//   cronica:N      at least N pixels of the match's log in its column below the die panel,
//                  nothing else right of the board but the panel and the quit button; says
//                  its ink and a sum of its pixels
//   marco:X:Y:W:H  a box drawn over the board there: two frames of one colour, black between
//   velo           the board quieter under a box: half its pixels black, as a chequer
//   anillos:N      at least N rings round the board's tokens (0: none at all)
//   victoria:M     the victory screen of mode M (0 single, 1 teams) once its picture has grown,
//                  with the winners' names; says the winner
//   tira:C         the line above the log, at the top of the column below the die panel, reads
//                  "<colour C's name>: tira" in one shade, and nothing else on its row
//   nota:T         the newest entry of the log, at the foot of its column, reads T (the rest of
//                  the word, broken into rows as the game breaks it) in one shade, and nothing
//                  else on its rows
//   tablero:FICHERO.ppm  the board (the left 480 by 480) pixel for pixel as in that picture
// Exit status: 0 when every check held, 1 when one did not, 2 on a usage or set-up error.
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "caras.h"
#include "ventana_x.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "recursos.h"
#include "reglas.h"

static const int ANCHO = 640, ALTO = 480;
static const int TOLERANCIA = 6; // per 8-bit component, over the 6-bit palette's scaling

// ---------------------------------------------------------------- pictures

// A capture of the screen: 8-bit red, green and blue a pixel.
struct Captura {
    std::vector<unsigned char> rgb = std::vector<unsigned char>(ANCHO * ALTO * 3);
};

// What must be on the screen: a palette index a pixel, -1 where anything may be; every known
// pixel lies in the box from (x0, y0) to (x1, y1), last row and column excluded.
struct Esperado {
    std::vector<int> indice = std::vector<int>(ANCHO * ALTO, -1);
    int x0 = ANCHO, y0 = ALTO, x1 = 0, y1 = 0;
    void pon(int x, int y, int v)
    {
        if (x < 0 || x >= ANCHO || y < 0 || y >= ALTO)
            return;
        indice[y * ANCHO + x] = v;
        x0 = x < x0 ? x : x0;
        y0 = y < y0 ? y : y0;
        x1 = x >= x1 ? x + 1 : x1;
        y1 = y >= y1 ? y + 1 : y1;
    }
};

static RGB *paleta;

static int escala(int c)
{
    return c * 255 / 63;
}

// The box that the library's pointer may cover, left out of every comparison (-p).
static int cursor_x = -1000, cursor_y = -1000;

static int pixel_igual(const Captura &c, int i, int indice)
{
    int x = i % ANCHO - cursor_x, y = i / ANCHO - cursor_y;
    if (x >= -4 && x < 32 && y >= -4 && y < 32)
        return 1;
    const RGB &p = paleta[indice];
    const unsigned char *v = &c.rgb[i * 3];
    return abs(v[0] - escala(p.r)) <= TOLERANCIA && abs(v[1] - escala(p.g)) <= TOLERANCIA &&
           abs(v[2] - escala(p.b)) <= TOLERANCIA;
}

// Pixels that must be known and differ; the first one goes to *donde.
static long diferencias(const Esperado &e, const Captura &c, int *donde = nullptr)
{
    long malos = 0;
    for (int y = e.y0; y < e.y1; y++)
        for (int i = y * ANCHO + e.x0; i < y * ANCHO + e.x1; i++)
            if (e.indice[i] >= 0 && !pixel_igual(c, i, e.indice[i])) {
                if (!malos && donde)
                    *donde = i;
                malos++;
            }
    return malos;
}

static long conocidos(const Esperado &e)
{
    long n = 0;
    for (int v : e.indice)
        n += v >= 0;
    return n;
}

// Every pixel of a rectangle of b, colour 0 included, as blit copies it.
static void pon_plano(Esperado &e, BITMAP *b, int sx, int sy, int x, int y, int w, int h)
{
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            e.pon(x + i, y + j, b->line[sy + j][sx + i]);
}

// The pixels of b but colour 0, as the masked sprite routines draw it.
static void pon_mascara(Esperado &e, BITMAP *b, int x, int y)
{
    for (int j = 0; j < b->h; j++)
        for (int i = 0; i < b->w; i++)
            if (b->line[j][i])
                e.pon(x + i, y + j, b->line[j][i]);
}

static void pon_color(Esperado &e, int x, int y, int w, int h, int color)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            e.pon(i, j, color);
}

// A screen-sized bitmap cleared to 0, for the library to draw a turned or stretched sprite on:
// what it draws is what is not 0 afterwards, within the box given.
static BITMAP *lienzo;

static void pon_lienzo(Esperado &e, int x0, int y0, int x1, int y1)
{
    x0 = x0 < 0 ? 0 : x0, y0 = y0 < 0 ? 0 : y0;
    x1 = x1 > ANCHO ? ANCHO : x1, y1 = y1 > ALTO ? ALTO : y1;
    for (int j = y0; j < y1; j++)
        for (int i = x0; i < x1; i++)
            if (lienzo->line[j][i]) {
                e.pon(i, j, lienzo->line[j][i]);
                lienzo->line[j][i] = 0;
            }
}

static DATAFILE *datos;

static BITMAP *objeto(int n)
{
    return (BITMAP *)datos[n].dat;
}

// The token picture of each colour.
static BITMAP *ficha(int color)
{
    static const int fichas[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};
    return objeto(fichas[color]);
}

// ---------------------------------------------------------------- sources

static int lee_ppm(const char *nombre, Captura &c)
{
    FILE *f = fopen(nombre, "rb");
    if (!f)
        return 0;
    int w, h, max;
    int bien = fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && w == ANCHO && h == ALTO && max == 255 &&
               fgetc(f) != EOF && fread(c.rgb.data(), 1, c.rgb.size(), f) == c.rgb.size();
    fclose(f);
    return bien;
}

static void escribe_ppm(const char *nombre, const Captura &c)
{
    FILE *f = fopen(nombre, "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", ANCHO, ALTO);
    fwrite(c.rgb.data(), 1, c.rgb.size(), f);
    fclose(f);
}

static int desplaza(unsigned long mascara)
{
    int s = 0;
    while (mascara && !(mascara & 1)) {
        mascara >>= 1;
        s++;
    }
    return s;
}

static int errores_x;

static int anota_error(Display *, XErrorEvent *)
{
    errores_x++;
    return 0;
}

// How the picture lies in the window: enlarged by a whole factor, from a corner.
struct Aumento {
    int factor = 1, x = 0, y = 0;
};

// Captures the picture from the window (640 by 480, or as enlarged); 0 when the window is
// gone or too small.
static int captura_ventana(Display *d, Window w, Captura &c, const Aumento &a)
{
    errores_x = 0;
    XImage *im = XGetImage(d, w, a.x, a.y, ANCHO * a.factor, ALTO * a.factor, AllPlanes, ZPixmap);
    XSync(d, False);
    if (!im || errores_x)
        return 0;
    int sr = desplaza(im->red_mask), sg = desplaza(im->green_mask), sb = desplaza(im->blue_mask);
    for (int y = 0; y < ALTO; y++)
        for (int x = 0; x < ANCHO; x++) {
            unsigned long p = XGetPixel(im, x * a.factor, y * a.factor);
            unsigned char *v = &c.rgb[(y * ANCHO + x) * 3];
            v[0] = (p & im->red_mask) >> sr;
            v[1] = (p & im->green_mask) >> sg;
            v[2] = (p & im->blue_mask) >> sb;
        }
    XDestroyImage(im);
    return 1;
}

// ---------------------------------------------------------------- checks

// Compares text drawn in colour 1 on b with the capture at (x0, y0): every pixel of the text
// lit in one shade, every other pixel black. Gives the text's pixels seen and counts the amiss.
static long compara_letras(const Captura &c, BITMAP *b, int x0, int y0, long *mal)
{
    long tinta = 0;
    int tono = -1;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            const unsigned char *p = &c.rgb[((y0 + y) * ANCHO + x0 + x) * 3];
            bool negro = p[0] < TOLERANCIA && p[1] < TOLERANCIA && p[2] < TOLERANCIA;
            bool debe = getpixel(b, x, y) != 0;
            int rgb = p[0] << 16 | p[1] << 8 | p[2];
            if (debe && !negro) {
                tinta++;
                *mal += tono >= 0 && rgb != tono;
                tono = rgb;
            } else
                *mal += debe != !negro;
        }
    return tinta;
}

struct Comprobacion {
    std::string nombre;
    std::string informe; // what the last look found
    virtual ~Comprobacion() {}
    virtual bool mira(const Captura &c) = 0;
};

static std::string describe_fallo(const Esperado &e, const Captura &c)
{
    int donde = 0;
    long malos = diferencias(e, c, &donde);
    if (!malos)
        return "";
    const unsigned char *v = &c.rgb[donde * 3];
    const RGB &p = paleta[e.indice[donde]];
    char t[200];
    snprintf(t, sizeof t, "%ld of %ld pixels differ; first at (%d, %d): %d %d %d, wanted %d %d %d",
             malos, conocidos(e), donde % ANCHO, donde / ANCHO, v[0], v[1], v[2], escala(p.r),
             escala(p.g), escala(p.b));
    return t;
}

// Holds when every known pixel of the expected picture is on the screen.
static bool compara(const Esperado &e, const Captura &c, std::string &informe)
{
    informe = describe_fallo(e, c);
    return informe.empty();
}

struct Objeto : Comprobacion {
    int n, x, y;
    bool mira(const Captura &c) override
    {
        Esperado e;
        pon_mascara(e, objeto(n), x, y);
        return compara(e, c, informe);
    }
};

// A line of the game's text in white, its top-left corner at (x, y): its ink, as the font draws it.
struct Texto : Comprobacion {
    int x, y;
    std::string texto;
    bool mira(const Captura &c) override
    {
        Esperado e;
        textout_ex(lienzo, (FONT *)datos[OB_FUENTE].dat, texto.c_str(), x, y, bestfit_color(paleta, 63, 63, 63), -1);
        pon_lienzo(e, x, y, x + text_length((FONT *)datos[OB_FUENTE].dat, texto.c_str()), y + 16);
        return compara(e, c, informe);
    }
};

struct Giro : Comprobacion {
    int n, x, y;
    bool mira(const Captura &c) override
    {
        for (int a = 0; a < 256; a += 2) {
            Esperado e;
            BITMAP *b = objeto(n);
            int r = (b->w + b->h) / 2 + 1;
            rotate_sprite(lienzo, b, x, y, itofix(a));
            pon_lienzo(e, x + b->w / 2 - r, y + b->h / 2 - r, x + b->w / 2 + r, y + b->h / 2 + r);
            if (!diferencias(e, c)) {
                informe = "angle " + std::to_string(a);
                return true;
            }
        }
        informe = "at no angle";
        return false;
    }
};

struct Puntero : Comprobacion {
    int x, y;
    bool mira(const Captura &c) override
    {
        for (int k = 0; k < 4; k++) {
            Esperado e;
            pon_mascara(e, objeto(OB_PUNTERO + k), x, y);
            if (!diferencias(e, c)) {
                informe = "colour " + std::to_string(k);
                return true;
            }
        }
        informe = "no pointer";
        return false;
    }
};

// The bobbing offset of a letter at phase f: ten times the library's fixed-point sine, rounded
// to the nearest pixel, a half up.
static int desvio_de(int f)
{
    long v = 10L * fixsin(itofix(f));
    return (int)((v + 0x8000) >> 16);
}

// The frame of the title, counted from its layout, at which letters 0 to 6 bob by the offsets
// given: their phases start 25 apart, grow by 3 a frame and start again at 0 past 255. -1 when
// no frame up to the last one given fits. (As the phases drift against each other after every
// turn, a search over many minutes of frames would find chance fits.)
static long cuadro_de(const int *desvios, long ultimo)
{
    int fase[7];
    for (int i = 0; i < 7; i++)
        fase[i] = 25 * i;
    for (long f = 0; f <= ultimo; f++) {
        int i = 0;
        while (i < 7 && desvio_de(fase[i]) == desvios[i])
            i++;
        if (i == 7)
            return f;
        for (i = 0; i < 7; i++) {
            fase[i] += 3;
            if (fase[i] > 255)
                fase[i] = 0;
        }
    }
    return -1;
}

// The letters from the one drawn last: each at the bobbing offset where all its pixels that no
// later letter covers are on the screen; the offsets must be those of one frame of the title.
struct Letras : Comprobacion {
    int lx, ly;
    long ultimo; // the latest frame since the layout that the screen may show
    bool mira(const Captura &c) override
    {
        static const int obj[8] = {26, 21, 27, 22, 23, 24, 28, 25};
        static const int dx[8] = {0, 40, 88, 110, 155, 200, 210, 200};
        static const int dy[8] = {0, 18, 18, 18, -2, 18, 18, -10};
        static const int orden[8] = {7, 0, 1, 2, 3, 4, 5, 6};
        std::vector<char> tapado(ANCHO * ALTO, 0);
        int desvios[8];
        informe.clear();
        for (int l : orden) {
            BITMAP *b = objeto(obj[l]);
            int hallado = 99;
            for (int d = 0; d <= 20 && hallado == 99; d++) {
                int desvio = d % 2 ? (d + 1) / 2 : -d / 2; // 0, 1, -1, 2, -2, ...
                if (l == 7 && desvio != 0)
                    break;
                Esperado e;
                pon_mascara(e, b, lx + dx[l], ly + dy[l] + desvio);
                for (int y = e.y0; y < e.y1; y++)
                    for (int i = y * ANCHO + e.x0; i < y * ANCHO + e.x1; i++)
                        if (tapado[i])
                            e.indice[i] = -1;
                if (!diferencias(e, c))
                    hallado = desvio;
            }
            if (hallado == 99) {
                informe = "letter " + std::to_string(l) + " is not there";
                return false;
            }
            Esperado e;
            pon_mascara(e, b, lx + dx[l], ly + dy[l] + hallado);
            for (int y = e.y0; y < e.y1; y++)
                for (int i = y * ANCHO + e.x0; i < y * ANCHO + e.x1; i++)
                    if (e.indice[i] >= 0)
                        tapado[i] = 1;
            desvios[l] = hallado;
            informe += (informe.empty() ? "offsets " : " ") + std::to_string(hallado);
        }
        if (ultimo < 0)
            return true;
        long f = cuadro_de(desvios, ultimo);
        if (f < 0) {
            informe += ": the letters bob out of step";
            return false;
        }
        informe += ", frame " + std::to_string(f) + " of the bobbing";
        return true;
    }
};

// Flying tokens: every place where a token picture, at one of the six sizes the title draws,
// shows whole; buttons 1 to 4 spin token pictures too, so their column is left out.
struct Ovnis : Comprobacion {
    int minimo;
    bool mira(const Captura &c) override
    {
        static const int fichas[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};
        std::vector<char> usado(ANCHO * ALTO, 0);
        int halladas = 0;
        for (int v = 6; v >= 1; v--)
            for (int k = 0; k < 4; k++) {
                int lado = v == 6 ? 24 : 3 * v + 6;
                BITMAP *m = create_bitmap(lado, lado);
                clear(m);
                if (v == 6)
                    draw_sprite(m, objeto(fichas[k]), 0, 0);
                else
                    stretch_sprite(m, objeto(fichas[k]), 0, 0, lado, lado);
                halladas += busca(c, m, usado);
                destroy_bitmap(m);
            }
        informe = std::to_string(halladas) + " flying tokens";
        return halladas >= minimo;
    }

    int busca(const Captura &c, BITMAP *m, std::vector<char> &usado)
    {
        std::vector<int> px;
        for (int j = 0; j < m->h; j++)
            for (int i = 0; i < m->w; i++)
                if (getpixel(m, i, j))
                    px.push_back(j * ANCHO + i), px.push_back(getpixel(m, i, j));
        int n = 0;
        for (int y = 0; y + m->h <= ALTO; y++)
            for (int x = 0; x + m->w <= ANCHO; x++) {
                if (usado[y * ANCHO + x] || (x > 250 && x < 390 && y > 170 && y < 420))
                    continue;
                size_t i = 0;
                while (i < px.size() && pixel_igual(c, y * ANCHO + x + px[i], px[i + 1]))
                    i += 2;
                if (i < px.size())
                    continue;
                n++;
                for (int j = -m->h; j < m->h; j++)
                    for (int k = -m->w; k < m->w; k++)
                        if (y + j >= 0 && y + j < ALTO && x + k >= 0 && x + k < ANCHO)
                            usado[(y + j) * ANCHO + x + k] = 1;
            }
        return n;
    }
};

static void pon_cara(Esperado &e, int color, int cara)
{
    pon_plano(e, objeto(OB_PANEL + color), 30, 20, 520, 30, 80, 100);
    int xy[6][2], n = pips_de_cara(cara, xy);
    for (int i = 0; i < n; i++)
        pon_mascara(e, objeto(OB_PUNTO + color), xy[i][0], xy[i][1]);
}

struct Cara : Comprobacion {
    int color, cara;
    bool mira(const Captura &c) override
    {
        Esperado e;
        pon_cara(e, color, cara);
        return compara(e, c, informe);
    }
};

struct Rueda : Comprobacion {
    int color;
    int vistas = 0; // bit f: face f has been seen
    bool mira(const Captura &c) override
    {
        for (int f = 1; f <= 6; f++) {
            Esperado e;
            pon_cara(e, color, f);
            if (!diferencias(e, c))
                vistas |= 1 << f;
        }
        int n = __builtin_popcount(vistas);
        informe = std::to_string(n) + " faces seen";
        return n >= 3;
    }
};

// Where a match starts, worked out here from the board's layout rather than taken from the
// game: the first colour, then for each colour its token 0 alone on its exit square and tokens
// 1 to 3 scattered in its home corner, two draws each, and the person's first throw after them.
struct Salida {
    int turno, tirada;
    int x[4][4], y[4][4];
};

static Salida reparte(long hora)
{
    static const int en_salida[4][2] = {{96, 276}, {276, 360}, {360, 180}, {180, 96}};
    static const int casa[4][2] = {{0, 312}, {312, 312}, {312, 0}, {0, 0}};
    Salida r;
    srandom((unsigned)hora);
    r.turno = random() % 4;
    for (int j = 0; j < 4; j++) {
        r.x[j][0] = en_salida[j][0];
        r.y[j][0] = en_salida[j][1];
        for (int k = 1; k < 4; k++) {
            r.x[j][k] = casa[j][0] + 24 + random() % 96;
            r.y[j][k] = casa[j][1] + 24 + random() % 96;
        }
    }
    r.tirada = random() % 6 + 1;
    return r;
}

// The screen of a match just laid out: the board, the sixteen tokens, the quit button and the
// first colour's panel, and nothing else.
static void pon_partida(Esperado &e, const Salida &r)
{
    pon_color(e, 0, 0, ANCHO, ALTO, 0);
    pon_plano(e, objeto(OB_TABLERO), 0, 0, 0, 0, 480, 480);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++)
            pon_mascara(e, ficha(j), r.x[j][k], r.y[j][k]);
    pon_mascara(e, objeto(OB_SALIR), 605, 445);
    pon_mascara(e, objeto(OB_PANEL + r.turno), 490, 10);
    // the line above the log, which says what is awaited, is checked by tira:C
    int panel = 10;
    for (int k = 0; k < 4; k++)
        panel = std::max(panel, 10 + objeto(OB_PANEL + k)->h);
    int fila = text_height((FONT *)datos[OB_FUENTE].dat);
    for (int y = panel + 6; y < panel + 6 + fila; y++)
        for (int x = 490; x < 636; x++)
            e.indice[y * ANCHO + x] = -1;
}

struct PartidaVista : Comprobacion {
    long desde, hasta;
    int primero = -1;       // the first colour, when it is not the second's
    bool mira(const Captura &c) override
    {
        long mejor = -1;
        std::string fallo;
        for (long t = desde; t <= hasta; t++) {
            Salida r = reparte(t);
            if (primero >= 0)
                r.turno = primero;
            Esperado e;
            pon_partida(e, r);
            long malos = diferencias(e, c);
            if (!malos) {
                informe = "hora " + std::to_string(t) + " turno " + std::to_string(r.turno) +
                          " tirada " + std::to_string(r.tirada);
                return true;
            }
            if (mejor < 0 || malos < mejor) {
                mejor = malos;
                fallo = "second " + std::to_string(t) + ": " + describe_fallo(e, c);
            }
        }
        informe = "no second fits; the nearest, " + fallo;
        return false;
    }
};

// The winners' tokens stretched to 320 by 320, the victory picture over them once it has grown,
// and the winners' names in the big letters, centred above it; only what these draw is known,
// the board beneath is not.
struct Victoria : Comprobacion {
    int modo_;
    bool mira(const Captura &c) override
    {
        static const char *const nombres[2][4] = {{"Gana Amarillo", "Gana Azul", "Gana Rojo", "Gana Verde"},
                                                  {"Ganan Amarillo y Rojo", "Ganan Azul y Verde"}};
        FONT *f = (FONT *)datos[OB_FUENTE_GRANDE].dat;
        for (int g = 0; g < (modo_ ? 2 : 4); g++) {
            int cx = 240, cy = 240;
            if (modo_) { // side by side, the second clear of the first's mark
                stretch_sprite(lienzo, ficha(g == 0 ? 2 : 1), 212, 112, 216, 216);
                stretch_sprite(lienzo, ficha(g == 0 ? 0 : 3), 52, 112, 216, 216);
            } else
                stretch_sprite(lienzo, ficha(g), 80, 80, 320, 320);
            BITMAP *v = objeto(OB_VICTORIA);
            stretch_sprite(lienzo, v, cx - v->w / 2, cy - v->h / 2, v->w, v->h);
            const char *nombre = nombres[modo_][g];
            int w = text_length(f, nombre), x = cx - w / 2, y = cy - v->h / 2 - text_height(f) - 4;
            textout_ex(lienzo, f, nombre, x < 4 ? 4 : x + w > 636 ? 636 - w : x, y < 4 ? 4 : y, -1, -1);
            Esperado e;
            pon_lienzo(e, 0, 0, ANCHO, ALTO);
            if (!diferencias(e, c)) {
                informe = "winner " + std::to_string(g + 1) + ", named \"" + nombre + "\"";
                return true;
            }
        }
        informe = "no winner's screen fits";
        return false;
    }
};

// The line above the log at a person's throw: the colour's name and "tira" in the game's font at
// the column's top-left, every pixel of its ink in one shade, the rest of its row black.
struct Tira : Comprobacion {
    int color;
    bool mira(const Captura &c) override
    {
        static const char *const nombres[4] = {"Amarillo", "Azul", "Rojo", "Verde"};
        int panel = 10;
        for (int k = 0; k < 4; k++)
            panel = std::max(panel, 10 + objeto(OB_PANEL + k)->h);
        FONT *f = (FONT *)datos[OB_FUENTE].dat;
        int x0 = 490, y0 = panel + 6, w = 146, h = text_height(f);
        BITMAP *b = create_bitmap(w, h);
        clear(b);
        textout_ex(b, f, (std::string(nombres[color]) + ": tira").c_str(), 0, 0, 1, -1);
        long mal = 0, tinta = compara_letras(c, b, x0, y0, &mal);
        destroy_bitmap(b);
        informe = std::to_string(tinta) + " pixels of the line, " + std::to_string(mal) + " amiss";
        return tinta > 0 && mal == 0;
    }
};

// The newest entry of the log: the text broken into the column's rows as the game breaks it (at
// a space, never after a word of one letter nor before a number or a colour's name; the rows
// after the first indented), its last row at the column's foot, every pixel of its ink in one
// shade and the rest of its rows black.
struct Nota : Comprobacion {
    std::string texto;
    static bool corta_en(const std::string &t, size_t i)
    {
        static const char *const nombres[4] = {"Amarillo", "Azul", "Rojo", "Verde"};
        if (t[i] != ' ' || i == 0 || i + 1 >= t.size())
            return false;
        size_t antes = t.rfind(' ', i - 1);
        if (i - (antes == std::string::npos ? 0 : antes + 1) == 1)
            return false;
        if (t[i + 1] >= '0' && t[i + 1] <= '9')
            return false;
        for (const char *n : nombres)
            if (t.compare(i + 1, strlen(n), n) == 0)
                return false;
        return true;
    }
    std::vector<std::string> filas(FONT *f) const
    {
        static const int ANCHO_TEXTO = 142, SANGRIA = 8;
        std::vector<std::string> r;
        size_t desde = 0;
        while (desde < texto.size() && r.size() < 4) {
            int cabe = ANCHO_TEXTO - (r.empty() ? 0 : SANGRIA);
            size_t fin = texto.size();
            long bueno = -1;
            for (size_t i = desde; i <= texto.size(); i++) {
                if (i < texto.size() && !corta_en(texto, i))
                    continue;
                if (text_length(f, texto.substr(desde, i - desde).c_str()) > cabe && bueno >= 0) {
                    fin = (size_t)bueno;
                    break;
                }
                bueno = (long)i;
                fin = i;
            }
            r.push_back(texto.substr(desde, fin - desde));
            desde = fin;
            while (desde < texto.size() && texto[desde] == ' ')
                desde++;
        }
        return r;
    }
    bool mira(const Captura &c) override
    {
        FONT *f = (FONT *)datos[OB_FUENTE].dat;
        std::vector<std::string> r = filas(f);
        int fila = text_height(f), x0 = 490, w = 146, h = fila * (int)r.size(), y0 = 440 - h;
        BITMAP *b = create_bitmap(w, h);
        clear(b);
        for (size_t k = 0; k < r.size(); k++)
            textout_ex(b, f, r[k].c_str(), k ? 8 : 0, (int)k * fila, 1, -1);
        long mal = 0, tinta = compara_letras(c, b, x0, y0, &mal);
        destroy_bitmap(b);
        informe = std::to_string(r.size()) + " rows, " + std::to_string(tinta) + " pixels of the entry, " +
                  std::to_string(mal) + " amiss";
        return tinta > 0 && mal == 0;
    }
};

// The match's log: ink in its column below the die panel and above the quit button, and right
// of the board nothing else outside the panel and the button; reports its ink and a sum of its
// pixels, which changes when a line is added.
struct Cronica : Comprobacion {
    long minimo;
    bool mira(const Captura &c) override
    {
        int panel = 10;
        for (int k = 0; k < 4; k++)
            panel = std::max(panel, 10 + objeto(OB_PANEL + k)->h);
        long tinta = 0, fuera = 0, suma = 0;
        int donde = -1;
        for (int y = 0; y < ALTO; y++)
            for (int x = 480; x < ANCHO; x++) {
                if ((x >= 490 && x < 490 + objeto(OB_PANEL)->w && y >= 10 && y < panel) ||
                    (x >= 605 && y >= 445))
                    continue;
                const unsigned char *p = &c.rgb[(y * ANCHO + x) * 3];
                bool negro = p[0] < TOLERANCIA && p[1] < TOLERANCIA && p[2] < TOLERANCIA;
                if (x >= 490 && x <= 635 && y > panel && y < 440) {
                    tinta += !negro;
                    suma = (suma * 31 + p[0] * 65536 + p[1] * 256 + p[2]) % 1000000007;
                } else if (!negro) {
                    fuera++;
                    donde = donde < 0 ? y * ANCHO + x : donde;
                }
            }
        informe = "tinta " + std::to_string(tinta) + " suma " + std::to_string(suma);
        if (fuera)
            informe += ", and " + std::to_string(fuera) + " pixels drawn outside the column, the first at " +
                       std::to_string(donde % ANCHO) + "," + std::to_string(donde / ANCHO);
        return tinta >= minimo && !fuera;
    }
};

// ---------------------------------------------------------------- the pause and the rings

static bool es_negro(const Captura &c, int x, int y)
{
    const unsigned char *p = &c.rgb[(y * ANCHO + x) * 3];
    return p[0] < TOLERANCIA && p[1] < TOLERANCIA && p[2] < TOLERANCIA;
}

static bool mismo(const Captura &c, int x, int y, const unsigned char *q)
{
    const unsigned char *p = &c.rgb[(y * ANCHO + x) * 3];
    return abs(p[0] - q[0]) <= TOLERANCIA && abs(p[1] - q[1]) <= TOLERANCIA && abs(p[2] - q[2]) <= TOLERANCIA;
}

// A box drawn over the board: two frames of one colour, four pixels apart, black between them.
struct Marco : Comprobacion {
    int x, y, w, h;
    bool mira(const Captura &c) override
    {
        const unsigned char *color = &c.rgb[(y * ANCHO + x) * 3];
        long malos = 0, vistos = 0;
        auto marco = [&](int d, bool negro) {
            for (int i = x + d; i < x + w - d; i++)
                for (int j : {y + d, y + h - 1 - d}) {
                    vistos++;
                    malos += negro ? !es_negro(c, i, j) : !mismo(c, i, j, color);
                }
            for (int j = y + d; j < y + h - d; j++)
                for (int i : {x + d, x + w - 1 - d}) {
                    vistos++;
                    malos += negro ? !es_negro(c, i, j) : !mismo(c, i, j, color);
                }
        };
        marco(0, false);
        marco(3, false);
        marco(1, true);
        marco(2, true);
        informe = std::to_string(malos) + " of " + std::to_string(vistos) + " pixels of the frames wrong";
        // the pointer may cover a corner of it
        return !es_negro(c, x, y) && malos * 50 < vistos;
    }
};

// The board quieter under a panel: half its pixels black, as a chequer, the other half showing.
struct Velo : Comprobacion {
    bool mira(const Captura &c) override
    {
        long pares = 0, negros = 0, impares = 0, vistos = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 16; x++) { // the left edge, beside every box drawn over it
                if ((x + y) % 2 == 0) {
                    pares++;
                    negros += es_negro(c, x, y);
                } else {
                    impares++;
                    vistos += !es_negro(c, x, y);
                }
            }
        informe = std::to_string(negros) + " of " + std::to_string(pares) + " black, " +
                  std::to_string(vistos) + " of " + std::to_string(impares) + " showing";
        return negros * 100 >= pares * 99 && vistos * 2 >= impares;
    }
};

// Rings round the tokens that may move: a circle of one colour with a white one inside it and a
// black one outside; anillos:0 holds when there is none, anillos:N when there are at least N.
struct Anillos : Comprobacion {
    long minimo;
    static std::vector<std::pair<int, int>> puntos(int r)
    {
        BITMAP *b = create_bitmap(41, 41);
        clear_to_color(b, 0);
        circle(b, 20, 20, r, 1);
        std::vector<std::pair<int, int>> v;
        for (int y = 0; y < 41; y++)
            for (int x = 0; x < 41; x++)
                if (b->line[y][x])
                    v.push_back({x - 20, y - 20});
        destroy_bitmap(b);
        return v;
    }
    bool mira(const Captura &c) override
    {
        int n = 0;
        for (int r = 13; r <= 15; r++) {
            auto anillo = puntos(r), dentro = puntos(r - 1), fuera = puntos(r + 2);
            for (int cy = r + 2; cy < 480 - r - 2; cy++)
                for (int cx = r + 2; cx < 480 - r - 2; cx++) {
                    const unsigned char *color = &c.rgb[((cy + anillo[0].second) * ANCHO + cx + anillo[0].first) * 3];
                    if (es_negro(c, cx + anillo[0].first, cy + anillo[0].second))
                        continue;
                    size_t bien = 0;
                    for (auto &q : anillo)
                        bien += mismo(c, cx + q.first, cy + q.second, color);
                    if (bien * 10 < anillo.size() * 9)
                        continue;
                    size_t negros = 0, claros = 0;
                    for (auto &q : fuera)
                        negros += es_negro(c, cx + q.first, cy + q.second);
                    for (auto &q : dentro) {
                        const unsigned char *p = &c.rgb[((cy + q.second) * ANCHO + cx + q.first) * 3];
                        claros += p[0] > 240 && p[1] > 240 && p[2] > 240;
                    }
                    n += negros * 10 >= fuera.size() * 9 && claros * 10 >= dentro.size() * 9;
                }
        }
        informe = std::to_string(n) + " rings";
        return minimo == 0 ? n == 0 : n >= minimo;
    }
};

// The board as a picture taken before shows it, every pixel within the tolerance.
struct TableroIgual : Comprobacion {
    Captura antes;
    bool mira(const Captura &c) override
    {
        long malos = 0;
        int donde = -1;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 480; x++) {
                int i = y * ANCHO + x, dx = x - cursor_x, dy = y - cursor_y;
                if (dx >= -4 && dx < 32 && dy >= -4 && dy < 32)
                    continue;
                const unsigned char *a = &antes.rgb[i * 3], *v = &c.rgb[i * 3];
                if (abs(a[0] - v[0]) > TOLERANCIA || abs(a[1] - v[1]) > TOLERANCIA || abs(a[2] - v[2]) > TOLERANCIA) {
                    donde = donde < 0 ? i : donde;
                    malos++;
                }
            }
        informe = malos ? std::to_string(malos) + " pixels of the board differ, the first at " +
                              std::to_string(donde % ANCHO) + "," + std::to_string(donde / ANCHO)
                        : "";
        return !malos;
    }
};

// ---------------------------------------------------------------- the command line

static std::unique_ptr<Comprobacion> lee_comprobacion(const char *texto)
{
    std::string t(texto);
    std::string clase = t.substr(0, t.find(':'));
    std::vector<long> v;
    for (size_t p = t.find(':'); p != std::string::npos; p = t.find(':', p + 1))
        v.push_back(atol(t.c_str() + p + 1));
    auto pide = [&](size_t n) { return v.size() == n; };
    std::unique_ptr<Comprobacion> c;
    size_t tercero = t.find(':', t.find(':', t.find(':') + 1) + 1);
    if (clase == "tablero") {
        auto o = new TableroIgual;
        c.reset(o);
        if (!lee_ppm(t.c_str() + 8, o->antes))
            c.reset();
    } else if (clase == "texto" && v.size() >= 3 && tercero != std::string::npos) {
        // texto:X:Y:the text, which may hold colons of its own
        auto o = new Texto;
        o->x = v[0], o->y = v[1], o->texto = t.substr(tercero + 1);
        c.reset(o);
    } else if (clase == "objeto" && pide(3) && v[0] >= 0 && v[0] < NUM_OBJETOS &&
        datos[v[0]].type == DAT_BITMAP) {
        auto o = new Objeto;
        o->n = v[0], o->x = v[1], o->y = v[2];
        c.reset(o);
    } else if (clase == "giro" && pide(3) && v[0] >= 0 && v[0] < NUM_OBJETOS &&
               datos[v[0]].type == DAT_BITMAP) {
        auto o = new Giro;
        o->n = v[0], o->x = v[1], o->y = v[2];
        c.reset(o);
    } else if (clase == "puntero" && pide(2)) {
        auto o = new Puntero;
        o->x = v[0], o->y = v[1];
        c.reset(o);
    } else if (clase == "letras" && (pide(2) || pide(3))) {
        auto o = new Letras;
        o->lx = v[0], o->ly = v[1];
        o->ultimo = v.size() < 3 ? 60L * 600 : v[2] > 0 ? 60 * v[2] + 6 : -1;
        c.reset(o);
    } else if (clase == "ovnis" && pide(1)) {
        auto o = new Ovnis;
        o->minimo = v[0];
        c.reset(o);
    } else if (clase == "cronica" && pide(1)) {
        auto o = new Cronica;
        o->minimo = v[0];
        c.reset(o);
    } else if (clase == "cara" && pide(2) && v[0] >= 0 && v[0] < 4 && v[1] >= 0 && v[1] <= 6) {
        auto o = new Cara;
        o->color = v[0], o->cara = v[1];
        c.reset(o);
    } else if (clase == "rueda" && pide(1) && v[0] >= 0 && v[0] < 4) {
        auto o = new Rueda;
        o->color = v[0];
        c.reset(o);
    } else if (clase == "partida" && (pide(2) || (pide(3) && v[2] >= 0 && v[2] < 4)) && v[0] <= v[1] &&
               v[1] - v[0] < 1000) {
        auto o = new PartidaVista;
        o->desde = v[0], o->hasta = v[1];
        if (v.size() == 3)
            o->primero = (int)v[2];
        c.reset(o);
    } else if (clase == "tira" && pide(1) && v[0] >= 0 && v[0] < 4) {
        auto o = new Tira;
        o->color = v[0];
        c.reset(o);
    } else if (clase == "nota" && t.size() > 5) {
        auto o = new Nota;
        o->texto = t.substr(5);
        c.reset(o);
    } else if (clase == "marco" && pide(4) && v[0] >= 0 && v[1] >= 0 && v[2] > 8 && v[3] > 8 &&
               v[0] + v[2] <= ANCHO && v[1] + v[3] <= ALTO) {
        auto o = new Marco;
        o->x = v[0], o->y = v[1], o->w = v[2], o->h = v[3];
        c.reset(o);
    } else if (clase == "velo" && pide(0)) {
        c.reset(new Velo);
    } else if (clase == "anillos" && pide(1) && v[0] >= 0) {
        auto o = new Anillos;
        o->minimo = v[0];
        c.reset(o);
    } else if (clase == "victoria" && pide(1) && (v[0] == 0 || v[0] == 1)) {
        auto o = new Victoria;
        o->modo_ = v[0];
        c.reset(o);
    }
    if (c)
        c->nombre = t;
    return c;
}

static double ahora(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static int uso(void)
{
    fprintf(stderr, "usage: mira DATOS ventana:NOMBRE|FICHERO.ppm [-t SEG] [-q MS] [-g FICHERO] [-p] [-c X:Y] "
                    "[-k K:X:Y] COMPROBACION...\n");
    return 2;
}

// Starts the library headless with the data file.
static int prepara(const char *nombre)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 0;
    set_color_depth(8);
    datos = load_datafile(nombre);
    if (!datos)
        return 0;
    int n = 0;
    while (datos[n].type != DAT_END)
        n++;
    if (n < NUM_OBJETOS || datos[OB_PALETA].type != DAT_PALETTE)
        return 0;
    paleta = (RGB *)datos[OB_PALETA].dat;
    lienzo = create_bitmap(ANCHO, ALTO);
    clear(lienzo);
    return 1;
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return uso();
    if (!prepara(argv[1])) {
        fprintf(stderr, "mira: cannot load %s\n", argv[1]);
        return 2;
    }
    const char *fuente = argv[2], *guarda = nullptr;
    double durante = 0, quieta = 0;
    bool con_cursor = false;
    Aumento aumento;
    std::vector<std::unique_ptr<Comprobacion>> lista;
    for (int i = 3; i < argc; i++) {
        if (!strcmp(argv[i], "-t") && i + 1 < argc)
            durante = atof(argv[++i]);
        else if (!strcmp(argv[i], "-q") && i + 1 < argc)
            quieta = atof(argv[++i]) / 1000;
        else if (!strcmp(argv[i], "-p"))
            con_cursor = true;
        else if (!strcmp(argv[i], "-c") && i + 1 < argc &&
                 sscanf(argv[i + 1], "%d:%d", &cursor_x, &cursor_y) == 2)
            i++;
        else if (!strcmp(argv[i], "-k") && i + 1 < argc &&
                 sscanf(argv[i + 1], "%d:%d:%d", &aumento.factor, &aumento.x, &aumento.y) == 3 &&
                 aumento.factor >= 1 && aumento.factor <= 8 && aumento.x >= 0 && aumento.y >= 0)
            i++;
        else if (!strcmp(argv[i], "-g") && i + 1 < argc)
            guarda = argv[++i];
        else if (auto c = lee_comprobacion(argv[i]))
            lista.push_back(std::move(c));
        else {
            fprintf(stderr, "mira: unknown check %s\n", argv[i]);
            return uso();
        }
    }
    Display *d = nullptr;
    Window w = 0;
    if (!strncmp(fuente, "ventana:", 8)) {
        d = XOpenDisplay(nullptr);
        if (!d) {
            fprintf(stderr, "mira: no display\n");
            return 2;
        }
        XSetErrorHandler(anota_error);
    }
    Captura c;
    double t0 = ahora(), desde_bien = -1;
    bool bien = false;
    for (;;) {
        bool leida;
        if (d) {
            // ventana:id:N names one window of several with the same name by its id
            if (!w && !strncmp(fuente + 8, "id:", 3))
                w = (Window)strtoul(fuente + 11, nullptr, 0);
            else if (!w)
                w = busca_ventana(d, DefaultRootWindow(d), fuente + 8);
            leida = w && captura_ventana(d, w, c, aumento);
            if (!leida)
                w = 0;
        } else
            leida = lee_ppm(fuente, c);
        if (!leida && !d) {
            fprintf(stderr, "mira: cannot read %s\n", fuente);
            return 2;
        }
        if (leida && con_cursor) {
            Window r, h;
            int rx, ry, wx, wy;
            unsigned int m;
            if (XQueryPointer(d, w, &r, &h, &rx, &ry, &wx, &wy, &m))
                cursor_x = (wx - aumento.x) / aumento.factor, cursor_y = (wy - aumento.y) / aumento.factor;
        }
        bool todas = leida;
        for (auto &k : lista)
            todas = k->mira(c) && todas;
        double t = ahora();
        if (!todas)
            desde_bien = -1;
        else if (desde_bien < 0)
            desde_bien = t;
        if (todas && t - desde_bien >= quieta) {
            bien = true;
            break;
        }
        if (!d || t - t0 > durante)
            break;
    }
    if (guarda)
        escribe_ppm(guarda, c);
    for (auto &k : lista)
        printf("%s: %s\n", k->nombre.c_str(), k->informe.empty() ? "ok" : k->informe.c_str());
    if (d)
        XCloseDisplay(d);
    return bien ? 0 : 1;
}
END_OF_MAIN()
