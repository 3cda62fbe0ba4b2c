// prueba_datos.cpp: the built data file: each object's kind and size, the board against the
// square geometry, transparency only where it is meant, and the sounds' length, rate and peak.
#include <math.h>
#include <algorithm>
#include <vector>
#include "comun.h"

namespace {

BITMAP *ob(int i)
{
    return (BITMAP *)gfx[i].dat;
}

const RGB &color(int indice)
{
    return ((const RGB *)gfx[OB_PALETA].dat)[indice];
}

// Brightness 0..255 of a palette colour.
double luz(int indice)
{
    const RGB &c = color(indice);
    return (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) * 255 / 63;
}

bool oscuro(int indice)
{
    return luz(indice) < 90;
}

bool claro(int indice)
{
    return luz(indice) > 150;
}

// Which of the four colours a palette colour leans to, or -1 for a neutral one.
int tinte(int indice)
{
    int r = color(indice).r * 4, g = color(indice).g * 4, b = color(indice).b * 4;
    if (r > b + 60 && g > b + 60 && std::abs(r - g) < 60)
        return 0;
    if (b > r + 40 && b > g + 10)
        return 1;
    if (r > g + 40 && r > b + 40)
        return 2;
    if (g > r + 30 && g > b + 30)
        return 3;
    return -1;
}

const int letra_de[8] = {26, 21, 27, 22, 23, 24, 28, 25};   // the word left to right, then the ornament
const int origen_letra[8][2] = {{0, 0}, {40, 18}, {88, 18}, {110, 18}, {155, -2}, {200, 18}, {210, 18}, {200, -10}};
const int ficha_de[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};

// Box of the non-transparent pixels: x0, y0, x1, y1 inclusive; x1 < x0 when there are none.
void caja_opaca(BITMAP *b, int c[4])
{
    c[0] = b->w;
    c[1] = b->h;
    c[2] = -1;
    c[3] = -1;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y)) {
                c[0] = std::min(c[0], x);
                c[1] = std::min(c[1], y);
                c[2] = std::max(c[2], x);
                c[3] = std::max(c[3], y);
            }
}

// True when every transparent pixel can be reached from the picture's edge through transparent
// pixels: no stray colour-0 pixel inside what is drawn.
bool sin_agujeros(BITMAP *b)
{
    std::vector<char> visto(b->w * b->h, 0);
    std::vector<int> pila;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if ((x == 0 || y == 0 || x == b->w - 1 || y == b->h - 1) && getpixel(b, x, y) == 0) {
                visto[y * b->w + x] = 1;
                pila.push_back(y * b->w + x);
            }
    while (!pila.empty()) {
        int p = pila.back();
        pila.pop_back();
        int x = p % b->w, y = p / b->w;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto &e : d) {
            int nx = x + e[0], ny = y + e[1];
            if (nx >= 0 && ny >= 0 && nx < b->w && ny < b->h && !visto[ny * b->w + nx] && getpixel(b, nx, ny) == 0) {
                visto[ny * b->w + nx] = 1;
                pila.push_back(ny * b->w + nx);
            }
        }
    }
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) == 0 && !visto[y * b->w + x])
                return false;
    return true;
}

class Arte : public Juego {
protected:
    // The rectangle of square s, from where a lone token stands on it.
    void caja(int s, int r[4])
    {
        vacia();
        pon(0, 0, s);
        int x = origenes[s].x, y = origenes[s].y;
        bool ancha = p.color[0].x[0] == x + 12;
        r[0] = x;
        r[1] = y;
        r[2] = ancha ? 48 : 24;
        r[3] = ancha ? 24 : 48;
    }
    // Centre of the spot where a lone token stands on s.
    void centro(int s, int *cx, int *cy)
    {
        vacia();
        pon(0, 0, s);
        *cx = p.color[0].x[0] + 12;
        *cy = p.color[0].y[0] + 12;
    }
    int pixel(int x, int y) { return getpixel(ob(OB_TABLERO), x, y); }
};

} // namespace

// ---------------------------------------------------------------- kinds and sizes

TEST_F(Arte, ElArranqueLoAcepta)
{
    DATAFILE *d = carga_datos(TARVICO_DAT);
    ASSERT_NE(d, nullptr);
    unload_datafile(d);
}

TEST_F(Arte, CadaObjetoDeSuClaseYTamano)
{
    struct {
        int objeto, tipo, w_min, w_max, h_min, h_max;
    } tabla[] = {
        {OB_TABLERO, DAT_BITMAP, 480, 480, 480, 480},
        {OB_FICHA_0, DAT_BITMAP, 24, 24, 24, 24}, {OB_FICHA_1, DAT_BITMAP, 24, 24, 24, 24},
        {OB_FICHA_2, DAT_BITMAP, 24, 24, 24, 24}, {OB_FICHA_3, DAT_BITMAP, 24, 24, 24, 24},
        {OB_ICONO, DAT_BITMAP, 24, 24, 24, 24}, {OB_SALIR, DAT_BITMAP, 24, 24, 24, 24},
        {OB_MARCA, DAT_BITMAP, 1, 32, 1, 32},
        // the panel holds the face at (30, 20), fits right of the board and above the quit button
        {OB_PANEL + 0, DAT_BITMAP, 110, 150, 120, 435}, {OB_PANEL + 1, DAT_BITMAP, 110, 150, 120, 435},
        {OB_PANEL + 2, DAT_BITMAP, 110, 150, 120, 435}, {OB_PANEL + 3, DAT_BITMAP, 110, 150, 120, 435},
        // pips 20 apart must not overlap
        {OB_PUNTO + 0, DAT_BITMAP, 1, 20, 1, 20}, {OB_PUNTO + 1, DAT_BITMAP, 1, 20, 1, 20},
        {OB_PUNTO + 2, DAT_BITMAP, 1, 20, 1, 20}, {OB_PUNTO + 3, DAT_BITMAP, 1, 20, 1, 20},
        // labels between x + 34 and x + 120, within 20 rows
        {OB_ROT_PAREJAS, DAT_BITMAP, 1, 86, 1, 20}, {OB_ROT_HUMANO, DAT_BITMAP, 1, 86, 1, 20},
        {OB_ROT_JUGAR, DAT_BITMAP, 1, 86, 1, 20}, {OB_ROT_ORDENADOR, DAT_BITMAP, 1, 86, 1, 20},
        {OB_ROT_INDIVIDUAL, DAT_BITMAP, 1, 86, 1, 20}, {OB_ROT_SALIR, DAT_BITMAP, 1, 86, 1, 20},
        // drawn over tokens of 320 by 320, centred at (240, 240) or (320, 240)
        {OB_VICTORIA, DAT_BITMAP, 30, 480, 30, 480},
    };
    for (auto &t : tabla) {
        SCOPED_TRACE(t.objeto);
        ASSERT_EQ(gfx[t.objeto].type, t.tipo);
        BITMAP *b = ob(t.objeto);
        EXPECT_EQ(bitmap_color_depth(b), 8);
        EXPECT_GE(b->w, t.w_min);
        EXPECT_LE(b->w, t.w_max);
        EXPECT_GE(b->h, t.h_min);
        EXPECT_LE(b->h, t.h_max);
    }
    for (int i = 0; i < 4; i++) {
        BITMAP *b = ob(OB_PUNTERO + i);
        EXPECT_LE(b->w, 32);
        EXPECT_LE(b->h, 32);
        EXPECT_NE(getpixel(b, 0, 0), 0) << "the pointer's hot spot is its top-left pixel";
    }
    EXPECT_EQ(gfx[OB_PALETA].type, DAT_PALETTE);
    EXPECT_EQ(color(0).r + color(0).g + color(0).b, 0) << "colour 0 is the black behind everything";
}

// ---------------------------------------------------------------- transparency

TEST_F(Arte, ElColorCeroSoloDondeSeTransparenta)
{
    BITMAP *t = ob(OB_TABLERO);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 480; x++)
            ASSERT_NE(getpixel(t, x, y), 0) << "board pixel " << x << "," << y;
    // the die face is copied plainly from the panel, so every pixel of it is drawn
    for (int c = 0; c < 4; c++)
        for (int y = 20; y < 120; y++)
            for (int x = 30; x < 110; x++)
                ASSERT_NE(getpixel(ob(OB_PANEL + c), x, y), 0) << "panel " << c << " at " << x << "," << y;
    std::vector<int> solidos = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3, OB_ICONO, OB_SALIR, OB_VICTORIA};
    for (int i = 0; i < 4; i++) {
        solidos.push_back(OB_PUNTERO + i);
        solidos.push_back(OB_PANEL + i);
        solidos.push_back(OB_PUNTO + i);
    }
    for (int o : solidos)
        EXPECT_TRUE(sin_agujeros(ob(o))) << "object " << o << " has a transparent hole";
}

// Each panel is drawn over the previous one, so all must cover the very same pixels.
TEST_F(Arte, LosPanelesTapanLosMismosPixeles)
{
    BITMAP *p0 = ob(OB_PANEL);
    for (int c = 1; c < 4; c++) {
        BITMAP *p = ob(OB_PANEL + c);
        ASSERT_EQ(p->w, p0->w);
        ASSERT_EQ(p->h, p0->h);
        for (int y = 0; y < p->h; y++)
            for (int x = 0; x < p->w; x++)
                ASSERT_EQ(getpixel(p, x, y) == 0, getpixel(p0, x, y) == 0) << c << " at " << x << "," << y;
    }
}

// The marker rings the landing square and leaves a token standing on it in view.
TEST_F(Arte, LaMarcaDeDestinoNoTapaLaFicha)
{
    BITMAP *m = ob(OB_MARCA);
    double cx = m->w / 2.0, cy = m->h / 2.0;
    int anillo = 0;
    for (int y = 0; y < m->h; y++)
        for (int x = 0; x < m->w; x++) {
            double d = hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < 12.5) {
                ASSERT_EQ(getpixel(m, x, y), 0) << x << "," << y;
            } else if (getpixel(m, x, y))
                anillo++;
        }
    EXPECT_GT(anillo, 100);
}

// ---------------------------------------------------------------- round pictures

// The menu spins tokens and icons about their centre and clears only the button's rectangle,
// 24 pixels high: at every angle of the spin the picture must stay inside it.
TEST_F(Arte, LasImagenesQueGiranNoSalenDeSuSitio)
{
    BITMAP *b = create_bitmap(80, 80);
    for (int o : {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3, OB_ICONO, OB_SALIR}) {
        for (int a = 0; a < 256; a += 2) {
            clear(b);
            rotate_sprite(b, ob(o), 20, 20, itofix(a));
            for (int y = 0; y < 80; y++)
                for (int x = 0; x < 80; x++)
                    if (getpixel(b, x, y)) {
                        ASSERT_TRUE(x >= 20 && x <= 44 && y >= 20 && y <= 44)
                            << "object " << o << " at angle " << a << " reaches " << x << "," << y;
                    }
        }
        int c[4];
        caja_opaca(ob(o), c);
        EXPECT_TRUE(c[0] <= 1 && c[1] <= 1 && c[2] >= 22 && c[3] >= 22) << "object " << o << " fills its place";
    }
    destroy_bitmap(b);
}

// ---------------------------------------------------------------- die

// Pip top-left corners lie 20 apart from (530, 50); a pip centred in its 20 by 20 picture, and
// the die centred in the 80 by 100 face, make every face sit in the middle of the die.
TEST_F(Arte, LasCarasQuedanCentradasEnElDado)
{
    for (int c = 0; c < 4; c++) {
        SCOPED_TRACE(c);
        int k[4];
        caja_opaca(ob(OB_PUNTO + c), k);
        EXPECT_NEAR((k[0] + k[2] + 1) / 2.0, 10, 0.5);
        EXPECT_NEAR((k[1] + k[3] + 1) / 2.0, 10, 0.5);
        // the die: the light pixels of the face area
        BITMAP *p = ob(OB_PANEL + c);
        int x0 = 999, y0 = 999, x1 = -1, y1 = -1;
        for (int y = 20; y < 120; y++)
            for (int x = 30; x < 110; x++)
                if (luz(getpixel(p, x, y)) > 200) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        EXPECT_NEAR((x0 + x1 + 1) / 2.0, 70, 1.5);
        EXPECT_NEAR((y0 + y1 + 1) / 2.0, 70, 1.5);
        EXPECT_GT(x1 - x0, 60) << "the die is wide enough for the outer pips";
        EXPECT_GT(y1 - y0, 60);
    }
}

// ---------------------------------------------------------------- title and menu

// Every bobbing letter stays inside the word's rectangle, which the title clears and copies each
// frame, also while the word slides up two rows a frame, and the ornament keeps clear of the C
// below it.
TEST_F(Arte, LasLetrasNoSalenDelRecuadroDelTitulo)
{
    for (int k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        BITMAP *b = ob(letra_de[k]);
        int bob = k < 7 ? 10 : 0;
        int x = origen_letra[k][0], y = origen_letra[k][1];
        EXPECT_GE(x, 0);
        EXPECT_LE(x + b->w, 260);
        EXPECT_GE(y - bob, -14);
        // the rows copied end at 85 below the reference point, which the slide raises by 2
        EXPECT_LE(2 + y + b->h + bob, 86);
        int c[4];
        caja_opaca(b, c);
        EXPECT_GT(c[2] - c[0], 8) << "the picture shows something";
    }
    int orn[4], cc[4];
    caja_opaca(ob(25), orn);
    caja_opaca(ob(24), cc);
    EXPECT_LT(-10 + orn[3], 18 - 10 + cc[1]) << "the C at the top of its bob touches the ornament";
}

// ---------------------------------------------------------------- victory

// The victory picture is centred on the winner's token stretched to 320 by 320, or in teams half
// way between the two: the disc of each token's mark (reach 4.9 of 12 and its rim of 1, 78
// pixels) is left clear, and so is the way from the middle out through the top, so that the screen's
// redraw of the picture once grown leaves no smaller copy there.
TEST_F(Arte, LaVictoriaDejaVerLaMarca)
{
    BITMAP *v = ob(OB_VICTORIA);
    int cx = v->w / 2, cy = v->h / 2;
    for (int dx : {-80, 0, 80}) {
        for (int y = -78; y <= 78; y++)
            for (int x = -78; x <= 78; x++) {
                if (x * x + y * y <= 78 * 78) {
                    ASSERT_EQ(getpixel(v, cx + dx + x, cy + y), 0) << "mark at " << dx << " covered at " << x << "," << y;
                }
            }
    }
    for (int y = 0; y < cy; y++)
        EXPECT_EQ(getpixel(v, cx - 30, y), 0) << "the wreath is open above the token, row " << y;
}

// ---------------------------------------------------------------- text

// Rows of a string's ink, drawn at the top-left of a cleared picture.
static std::vector<int> filas_de(const char *texto, BITMAP *b)
{
    clear(b);
    escribe_texto(b, 0, 0, 1, texto);
    std::vector<int> filas(b->h, 0);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            filas[y] += getpixel(b, x, y) != 0;
    return filas;
}

// Each letter and sign of Spanish is in the font, drawn from its own glyph: an accent, a tilde or
// a diaeresis adds ink above the plain letter, and the opening signs are not the closing ones.
TEST_F(Arte, LaFuenteEscribeElCastellano)
{
    ASSERT_EQ(gfx[OB_FUENTE].type, DAT_FONT);
    FONT *f = (FONT *)gfx[OB_FUENTE].dat;
    EXPECT_TRUE(is_mono_font(f));
    EXPECT_GE(text_height(f), 11);
    EXPECT_LE(text_height(f), 14);
    BITMAP *b = create_bitmap(40, text_height(f) + 4);
    const char *pares[][2] = {{"\u00e1", "a"}, {"\u00e9", "e"}, {"\u00f3", "o"},
                              {"\u00fa", "u"}, {"\u00fc", "u"}, {"\u00f1", "n"}, {"\u00c1", "A"},
                              {"\u00c9", "E"}, {"\u00cd", "I"}, {"\u00d3", "O"}, {"\u00da", "U"},
                              {"\u00d1", "N"}, {"\u00dc", "U"}};
    for (auto &p : pares) {
        SCOPED_TRACE(p[0]);
        std::vector<int> con = filas_de(p[0], b), sin = filas_de(p[1], b);
        int primera_con = 0, primera_sin = 0;
        while (primera_con < b->h && con[primera_con] == 0)
            primera_con++;
        while (primera_sin < b->h && sin[primera_sin] == 0)
            primera_sin++;
        EXPECT_LT(primera_con, primera_sin) << "no mark above the letter";
        for (int y = text_height(f); y < b->h; y++)
            EXPECT_EQ(con[y], 0) << "ink below the cell";
    }
    EXPECT_NE(filas_de("\u00ed", b), filas_de("i", b));
    // the opening signs hang below the line where the closing ones stand on it
    std::vector<int> abre = filas_de("\u00a1\u00bf", b), cierra = filas_de("!?", b);
    EXPECT_NE(abre, cierra);
    destroy_bitmap(b);
}

// Text is drawn in the colour's own shade, light enough to read on black, with no background.
TEST_F(Arte, ElTextoSeEscribeEnLaTintaDeSuColor)
{
    BITMAP *b = create_bitmap(200, 20);
    for (int c = 0; c < 4; c++) {
        SCOPED_TRACE(c);
        int t = tinta_color(c);
        EXPECT_EQ(tinte(t), c);
        EXPECT_TRUE(claro(t));
        clear_to_color(b, 0);
        escribe_texto(b, 3, 2, t, "Tira otra vez");
        int tinta = 0, otras = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int p = getpixel(b, x, y);
                tinta += p == t;
                otras += p != t && p != 0;
            }
        EXPECT_GT(tinta, 50);
        EXPECT_EQ(otras, 0);
    }
    EXPECT_EQ(ancho_texto("Tira otra vez"), text_length((FONT *)gfx[OB_FUENTE].dat, "Tira otra vez"));
    destroy_bitmap(b);
}

// ---------------------------------------------------------------- the board

// At every square's spot for a lone token the board shows the square's plain fill.
TEST_F(Arte, CadaCasillaTieneRellenoDondeVaLaFicha)
{
    for (int s = 0; s < 96; s++) {
        int cx, cy;
        centro(s, &cx, &cy);
        int fondo = pixel(cx, cy);
        EXPECT_TRUE(claro(fondo)) << "square " << s;
        for (int y = cy - 3; y <= cy + 3; y++)
            for (int x = cx - 3; x <= cx + 3; x++)
                ASSERT_EQ(pixel(x, y), fondo) << "square " << s << " at " << x << "," << y;
    }
}

// Where two squares' rectangles meet, a border line runs on both sides of the shared edge.
TEST_F(Arte, HayBordeDondeSeTocanLasCasillas)
{
    int r[96][4];
    for (int s = 0; s < 96; s++)
        caja(s, r[s]);
    int lados = 0;
    for (int a = 0; a < 96; a++)
        for (int b = 0; b < 96; b++) {
            int ax1 = r[a][0] + r[a][2], ay1 = r[a][1] + r[a][3];
            int lo, hi;
            // b to the right of a, or below it
            if (ax1 == r[b][0] && (lo = std::max(r[a][1], r[b][1])) < (hi = std::min(ay1, r[b][1] + r[b][3]))) {
                int y = (lo + hi) / 2;
                EXPECT_TRUE(oscuro(pixel(ax1 - 1, y)) && oscuro(pixel(ax1, y))) << a << " | " << b;
                lados++;
            }
            if (ay1 == r[b][1] && (lo = std::max(r[a][0], r[b][0])) < (hi = std::min(ax1, r[b][0] + r[b][2]))) {
                int x = (lo + hi) / 2;
                EXPECT_TRUE(oscuro(pixel(x, ay1 - 1)) && oscuro(pixel(x, ay1))) << a << " / " << b;
                lados++;
            }
        }
    EXPECT_GT(lados, 100);
}

// Where two lanes cross at a corner of the goal, the diagonal from the goal's corner splits the
// crossing between the two squares.
TEST_F(Arte, LosCrucesSePartenEnDiagonal)
{
    struct {
        int a, b;        // the two squares
        int gx, gy;      // the goal's corner
        int ex, ey;      // the crossing's opposite corner
    } cruces[] = {{7, 8, 288, 288, 312, 312}, {24, 25, 288, 192, 312, 168},
                  {41, 42, 192, 192, 168, 168}, {58, 59, 192, 288, 168, 312}};
    for (auto &c : cruces) {
        SCOPED_TRACE(c.a);
        int mx = (c.gx + c.ex) / 2, my = (c.gy + c.ey) / 2;
        // the diagonal's middle, taken a pixel inward on each side of it
        EXPECT_TRUE(oscuro(pixel(mx - (c.ex < c.gx), my - (c.ey < c.gy))));
        // the two corners of the crossing off the diagonal fall to different squares' fills
        int px = c.gx + (c.ex > c.gx ? 20 : -21), py = c.gy + (c.ey > c.gy ? 3 : -4);
        int qx = c.gx + (c.ex > c.gx ? 3 : -4), qy = c.gy + (c.ey > c.gy ? 20 : -21);
        EXPECT_TRUE(claro(pixel(px, py)));
        EXPECT_TRUE(claro(pixel(qx, qy)));
    }
}

// Colours: exit squares and home columns in their colour, plain squares neutral, every safe
// square marked, the home corners and the goal's triangles in their colour.
TEST_F(Arte, LosColoresDelTablero)
{
    int cx, cy;
    for (int c = 0; c < 4; c++) {
        SCOPED_TRACE(c);
        centro(puestos[c].salida, &cx, &cy);
        EXPECT_EQ(tinte(pixel(cx, cy)), c);
        for (int s = puestos[c].pasillo; s < puestos[c].pasillo + 7; s++) {
            centro(s, &cx, &cy);
            EXPECT_EQ(tinte(pixel(cx, cy)), c) << "home column cell " << s;
        }
        EXPECT_EQ(tinte(pixel(puestos[c].casa_x + 84, puestos[c].casa_y + 5)), c) << "home corner";
        EXPECT_EQ(tinte(pixel(puestos[c].casa_x + 40, puestos[c].casa_y + 120)), c) << "home yard";
        // the goal area's middle lies on the colour's triangle
        int gx = puestos[c].meta_x + (c % 2 == 0 ? 6 : 12) + 6, gy = puestos[c].meta_y + (c % 2 == 0 ? 12 : 6) + 6;
        EXPECT_EQ(tinte(pixel(gx, gy)), c) << "goal triangle";
    }
    int liso = -1, seguro = -1;
    for (int s = 0; s < 68; s++) {
        centro(s, &cx, &cy);
        int f = pixel(cx, cy);
        bool salida = s == puestos[0].salida || s == puestos[1].salida || s == puestos[2].salida || s == puestos[3].salida;
        if (es_seguro(s)) {
            // the safe mark: a ring round the spot
            int aro = 0;
            for (int a = 0; a < 16; a++) {
                int x = cx + (int)lround(8.4 * cos(a * M_PI / 8)), y = cy + (int)lround(8.4 * sin(a * M_PI / 8));
                aro += pixel(x, y) != f;
            }
            EXPECT_GE(aro, 12) << "safe square " << s;
            if (!salida) {
                EXPECT_TRUE(seguro == -1 || seguro == f) << "safe square " << s;
                seguro = f;
            }
        } else {
            EXPECT_EQ(tinte(f), -1) << "square " << s;
            EXPECT_TRUE(liso == -1 || liso == f) << "square " << s;
            liso = f;
        }
    }
    EXPECT_NE(liso, seguro);
}

// ---------------------------------------------------------------- sounds

TEST_F(Arte, LosSonidos)
{
    struct {
        int objeto;
        double min, max;   // seconds
    } tabla[] = {
        // the roll plays the rattle every six frames: it has to be over by then
        {OB_SON_DADO, 0.04, 0.1},  {OB_SON_SALE, 0.05, 0.4},    {OB_SON_LLEGA, 0.03, 0.3},
        {OB_SON_META, 0.3, 1.5},   {OB_SON_VICTORIA, 0.8, 3.0}, {OB_SON_COLOR, 0.03, 0.3},
        {OB_SON_MODO, 0.05, 0.5},  {OB_SON_JUGAR, 0.2, 1.0},    {OB_SON_ADIOS, 0.3, 1.5},
    };
    std::vector<double> sonoridad;
    for (auto &t : tabla) {
        SCOPED_TRACE(t.objeto);
        ASSERT_EQ(gfx[t.objeto].type, DAT_SAMPLE);
        SAMPLE *m = (SAMPLE *)gfx[t.objeto].dat;
        ASSERT_TRUE(m->bits == 8 || m->bits == 16);
        EXPECT_FALSE(m->stereo);
        EXPECT_GE(m->freq, 22050);
        double s = (double)m->len / m->freq;
        EXPECT_GE(s, t.min);
        EXPECT_LE(s, t.max);
        // the library holds 16-bit samples unsigned with silence at 0x8000: a file written signed
        // or high byte first would not start and end near silence
        std::vector<double> v(m->len);
        for (unsigned long i = 0; i < m->len; i++)
            v[i] = m->bits == 16 ? (((unsigned short *)m->data)[i] - 32768) / 32768.0
                                 : (((unsigned char *)m->data)[i] - 128) / 128.0;
        double pico = 0;
        for (double x : v)
            pico = std::max(pico, fabs(x));
        EXPECT_LE(pico, pow(10, -1 / 20.0)) << "peaks at most -1 dBFS";
        EXPECT_GT(pico, 0.05) << "not silent";
        EXPECT_LE(fabs(v.front()), 0.01) << "starts without a click";
        EXPECT_LE(fabs(v.back()), 0.01) << "ends without a click";
        // loudness: the RMS of the loudest 50 ms
        int n = m->freq / 20;
        double mayor = 0;
        for (size_t i = 0; i + n <= v.size(); i += n / 4) {
            double e = 0;
            for (int k = 0; k < n; k++)
                e += v[i + k] * v[i + k];
            mayor = std::max(mayor, sqrt(e / n));
        }
        sonoridad.push_back(20 * log10(mayor));
    }
    double alta = *std::max_element(sonoridad.begin(), sonoridad.end());
    double baja = *std::min_element(sonoridad.begin(), sonoridad.end());
    EXPECT_LE(alta - baja, 6.0) << "loudness matched so that none startles";
}
