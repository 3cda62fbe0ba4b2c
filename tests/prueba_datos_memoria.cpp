// prueba_datos_memoria.cpp: the data file read from its bytes gives the very objects that the
// library's loading of the file gives: every pixel, sample, glyph and property.
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "comun.h"
#include "datos_memoria.h"

// Two readers get the same bytes: load_datafile, working from a file, and datos_de_memoria,
// working from a buffer. The bytes are either the game's own data file or a small one built by
// hand with the pon helpers, which del_fichero passes through the disk for the library.
// como_el_fichero then walks both object lists in step, picks a comparison by object type and
// calls itself for nested files. The last test gives input that datos_de_memoria must refuse with
// null.
static std::vector<unsigned char> bytes_de(const char *nombre)
{
    std::vector<unsigned char> v;
    FILE *f = fopen(nombre, "rb");
    // A file that cannot be opened gives an empty vector, which the ASSERT_GT on the size in the
    // tests turns into a failure.
    if (!f)
        return v;
    unsigned char b[65536];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        v.insert(v.end(), b, b + n);
    fclose(f);
    return v;
}

// Joins the properties in list order, so two lists with the same entries in another order compare
// as different. A null list gives an empty string.
static std::string propiedades(const DATAFILE &d)
{
    std::string s;
    for (const DATAFILE_PROPERTY *q = d.prop; q && q->type != DAT_END; q++)
        s += std::to_string(q->type) + "=" + q->dat + ";";
    return s;
}

static bool mismos_pixeles(BITMAP *a, BITMAP *b)
{
    // Depth and size come first: equal pixel values mean little across depths, and the loops take
    // their limits from a alone.
    if (bitmap_color_depth(a) != bitmap_color_depth(b) || a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}

static bool mismo_sonido(const SAMPLE *a, const SAMPLE *b)
{
    // len counts sample frames, not bytes: a 16-bit stereo sample with len 2 holds 2 * 2 * 2 = 8
    // bytes.
    int bytes = (a->bits > 8 ? 2 : 1) * (a->stereo ? 2 : 1);
    // The && chain reaches memcmp only once bits, stereo and len agree, so a byte count worked out
    // from a also fits b.
    return a->bits == b->bits && a->stereo == b->stereo && a->freq == b->freq && a->len == b->len &&
           a->loop_start == b->loop_start && a->loop_end == b->loop_end &&
           !memcmp(a->data, b->data, (size_t)a->len * bytes);
}

// Every character of both fonts drawn, one by one, in a colour and on a background that no
// glyph uses.
static bool misma_fuente(FONT *a, FONT *b)
{
    int rangos = get_font_ranges(a);
    if (rangos != get_font_ranges(b) || text_height(a) != text_height(b) || is_color_font(a) != is_color_font(b))
        return false;
    BITMAP *ea = create_bitmap(128, 128), *eb = create_bitmap(128, 128);
    bool igual = true;
    // igual stands in both loop conditions, so the first difference ends the work and still
    // reaches the destroy_bitmap calls.
    for (int r = 0; r < rangos && igual; r++) {
        int desde = get_font_range_begin(a, r), hasta = get_font_range_end(a, r);
        igual = desde == get_font_range_begin(b, r) && hasta == get_font_range_end(b, r);
        for (int c = desde; c <= hasta && igual; c++) {
            char texto[8] = {0};
            // The inner usetc writes the character and returns its length in bytes; the outer one
            // puts the terminator right after it, whatever that length is.
            usetc(texto + usetc(texto, c), 0);
            clear_to_color(ea, 7);
            clear_to_color(eb, 7);
            textout_ex(ea, a, texto, 0, 0, 200, -1);
            textout_ex(eb, b, texto, 0, 0, 200, -1);
            // The length is compared as well as the pixels, since two glyphs can look alike and
            // still advance by different widths.
            igual = text_length(a, texto) == text_length(b, texto) && mismos_pixeles(ea, eb);
        }
    }
    destroy_bitmap(ea);
    destroy_bitmap(eb);
    return igual;
}

static void como_el_fichero(DATAFILE *a, DATAFILE *b)
{
    int i = 0;
    for (; a[i].type != DAT_END; i++) {
        // The casts below rely on equal types, so a mismatch leaves this function. It also stops
        // the walk when b is the shorter list, because its DAT_END differs from the type in a.
        ASSERT_EQ(a[i].type, b[i].type) << "object " << i;
        EXPECT_EQ(a[i].size, b[i].size) << "object " << i;
        EXPECT_EQ(propiedades(a[i]), propiedades(b[i])) << "object " << i;
        if (a[i].type == DAT_BITMAP)
            EXPECT_TRUE(mismos_pixeles((BITMAP *)a[i].dat, (BITMAP *)b[i].dat)) << "object " << i;
        else if (a[i].type == DAT_SAMPLE)
            EXPECT_TRUE(mismo_sonido((SAMPLE *)a[i].dat, (SAMPLE *)b[i].dat)) << "object " << i;
        else if (a[i].type == DAT_FONT)
            EXPECT_TRUE(misma_fuente((FONT *)a[i].dat, (FONT *)b[i].dat)) << "object " << i;
        else if (a[i].type == DAT_FILE)
            como_el_fichero((DATAFILE *)a[i].dat, (DATAFILE *)b[i].dat);
        else if (a[i].type == DAT_PALETTE)
            EXPECT_EQ(memcmp(a[i].dat, b[i].dat, sizeof(PALETTE)), 0) << "object " << i;
        else
            EXPECT_EQ(memcmp(a[i].dat, b[i].dat, a[i].size), 0) << "object " << i;
    }
    // The loop ends with a, so this is what catches extra objects in b.
    EXPECT_EQ(b[i].type, DAT_END);
}

// Most significant byte first, the order data files use: 3 becomes 0, 0, 0, 3.
static void pon32(std::vector<unsigned char> &v, unsigned long n)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back((n >> s) & 0xff);
}

// The size goes in twice, as stored and as unpacked; the two are equal because the body is not
// compressed.
static void pon_objeto(std::vector<unsigned char> &v, unsigned long tipo, const std::vector<unsigned char> &cuerpo)
{
    pon32(v, tipo);
    pon32(v, cuerpo.size());
    pon32(v, cuerpo.size());
    v.insert(v.end(), cuerpo.begin(), cuerpo.end());
}

// A property belongs to the object that follows it, so this must be called before that object's
// pon_objeto. The text is stored by length, without a terminator.
static void pon_propiedad(std::vector<unsigned char> &v, unsigned long tipo, const std::string &texto)
{
    pon32(v, DAT_PROPERTY);
    pon32(v, tipo);
    pon32(v, texto.size());
    v.insert(v.end(), texto.begin(), texto.end());
}

static DATAFILE *del_fichero(const std::vector<unsigned char> &v)
{
    char nombre[] = "/tmp/tarvico_memoria_XXXXXX";
    int fd = mkstemp(nombre);
    FILE *f = fdopen(fd, "wb");
    fwrite(v.data(), 1, v.size(), f);
    // Closing flushes the bytes to disk, which must happen before the library opens the file by
    // name.
    fclose(f);
    DATAFILE *d = load_datafile(nombre);
    remove(nombre);
    return d;
}

TEST(DatosDeMemoria, ElFicheroDelJuegoDaLosMismosObjetos)
{
    std::vector<unsigned char> v = bytes_de(TARVICO_DAT);
    ASSERT_GT(v.size(), 1000u);
    DATAFILE *a = load_datafile(TARVICO_DAT), *b = datos_de_memoria(v.data(), (long)v.size());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    como_el_fichero(a, b);
    unload_datafile(a);
    unload_datafile(b);
}

// Properties (two of one kind kept both, in their order), a nested file, a kind the library
// does not know, and a 16-bit stereo sample, as the library reads them.
TEST(DatosDeMemoria, PropiedadesFicherosDentroYClasesDesconocidas)
{
    std::vector<unsigned char> dentro;
    // A nested file starts straight with its object count, without the two marks of the outer one.
    // Properties are not counted.
    pon32(dentro, 2);
    pon_propiedad(dentro, DAT_ID('N', 'A', 'M', 'E'), "UNO");
    pon_objeto(dentro, DAT_ID('R', 'A', 'R', 'O'), {1, 2, 3});
    // Depth 8, width 2 and height 1 as 16-bit numbers, then the two pixels 9 and 10.
    pon_objeto(dentro, DAT_BITMAP, {0, 8, 0, 2, 0, 1, 9, 10});
    // 16 bits mono, frequency 0x2b11 = 11025, length 2. Mono needs only four data bytes, so the
    // last four are left over in the object.
    std::vector<unsigned char> sonido = {0, 16, 0x2b, 0x11, 0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<unsigned char> v;
    pon32(v, F_NOPACK_MAGIC);
    pon32(v, DAT_MAGIC);
    pon32(v, 3);
    pon_propiedad(v, DAT_ID('N', 'A', 'M', 'E'), "PRIMERO");
    pon_propiedad(v, DAT_ID('O', 'R', 'I', 'G'), "a.pcx");
    pon_propiedad(v, DAT_ID('N', 'A', 'M', 'E'), "SEGUNDO");
    pon_objeto(v, DAT_FILE, dentro);
    // A negative bit count marks stereo: 0xfff0 is -16. Two frames of four bytes use all eight
    // data bytes.
    pon_objeto(v, DAT_SAMPLE, std::vector<unsigned char>{0xff, 0xf0, 0x2b, 0x11, 0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8});
    pon_objeto(v, DAT_SAMPLE, sonido);
    DATAFILE *a = del_fichero(v), *b = datos_de_memoria(v.data(), (long)v.size());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(propiedades(b[0]), propiedades(a[0]));
    // Agreement alone would also hold if both readers dropped the second NAME, so its presence is
    // checked by itself.
    EXPECT_EQ(propiedades(b[0]).find("SEGUNDO") != std::string::npos, true);
    como_el_fichero(a, b);
    unload_datafile(a);
    unload_datafile(b);
}

TEST(DatosDeMemoria, SoloUnFicheroLlano)
{
    std::vector<unsigned char> v = bytes_de(TARVICO_DAT);
    ASSERT_GT(v.size(), 12u);
    // The two marks and the object count take 12 bytes, so 11 cut the header short.
    EXPECT_EQ(datos_de_memoria(v.data(), 11), nullptr);
    v[3] ^= 1; // not the plain file's mark
    EXPECT_EQ(datos_de_memoria(v.data(), (long)v.size()), nullptr);
}
