// prueba_inicio.cpp: the command line and the start-up check of the data file.
#include <stdio.h>
#include <algorithm>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "comun.h"

// Drives the two readers of the command line with tables of words, and the two checks of the data
// file with the built file, damaged copies of it and small files made by hand. lee_opciones and
// lee_palabras return a negative number when the program goes on, with the volumes set, or else an
// exit status and a text to print. comprueba_datos judges only whether a file is well formed,
// while carga_datos also wants the game's own objects, so some files pass the first and fail the
// second. Test files are built in memory with pon32, written by escribe_temporal and removed by
// the test that made them.
struct Orden {
    std::vector<const char *> palabras; // after the program's name
    int estado;                         // -1 the program goes on
    int son, mid;                       // volumes when it goes on
    const char *empieza;                // start of the text printed otherwise
};

TEST(Opciones, VolumenesYTextos)
{
    const char *uso = "Formato: Tarvico [-s(0..4) [-m(0..4)] ]\n         Tarvico [-?]\n";
    const char *ayuda = "Formato: Tarvico [-s(0..4)]\n         Tarvico [-?]\n\n";
    // A volume is its number times 63, so -s2 gives 126; -s alone sets both and -m then replaces
    // the second. Characters after the number are ignored, and a huge number stops at 255, giving
    // 255 * 63. With three words or more nothing is read and the volumes keep their values.
    const Orden casos[] = {
        {{}, -1, 200, 200, 0},
        {{"-s0"}, -1, 0, 0, 0},
        {{"-s2"}, -1, 126, 126, 0},
        {{"-s3", "-m0"}, -1, 189, 0, 0},
        {{"-s0", "-m4"}, -1, 0, 252, 0},
        {{"-s4", "-m4"}, -1, 252, 252, 0},
        {{"-s3x"}, -1, 189, 189, 0},
        {{"-s34"}, -1, 34 * 63, 34 * 63, 0},
        {{"-s49999999999"}, -1, 255 * 63, 255 * 63, 0},
        {{"-s1", "-m2", "-x"}, -1, 200, 200, 0},
        {{"a", "b", "c", "d"}, -1, 200, 200, 0},
        {{"-m2"}, 1, 0, 0, uso},
        {{"-m2", "-s3"}, 1, 0, 0, uso},
        {{"-s5"}, 1, 0, 0, uso},
        {{"-s"}, 1, 0, 0, uso},
        {{"-S3"}, 1, 0, 0, uso},
        {{"s3"}, 1, 0, 0, uso},
        {{""}, 1, 0, 0, uso},
        {{"-"}, 1, 0, 0, uso},
        {{"-s3", "-s3"}, 1, 0, 0, uso},
        {{"-?"}, 1, 0, 0, ayuda},
        {{"-?xyz"}, 1, 0, 0, ayuda},
        {{"-?", "-m1"}, 1, 0, 0, uso},
    };
    for (const Orden &c : casos) {
        std::vector<const char *> argv = {"tarvico"};
        argv.insert(argv.end(), c.palabras.begin(), c.palabras.end());
        // 200 is not a multiple of 63, so a volume still at 200 was not written by an option.
        int son = 200, mid = 200;
        const char *texto = 0;
        std::string que = c.palabras.empty() ? "(none)" : c.palabras[0];
        int estado = lee_opciones((int)argv.size(), argv.data(), &son, &mid, &texto);
        EXPECT_EQ(estado, c.estado) << que;
        // The volumes are compared only when the program goes on; the zeros in the other rows are
        // fillers.
        if (c.estado < 0) {
            EXPECT_EQ(son, c.son) << que;
            EXPECT_EQ(mid, c.mid) << que;
        } else {
            ASSERT_NE(texto, nullptr) << que;
            // Only the start is compared, as the help goes on after its usage lines.
            EXPECT_EQ(strncmp(texto, c.empieza, strlen(c.empieza)), 0) << que << ": " << texto;
        }
    }
}

TEST(Opciones, LaAyudaTraeCreditosYAviso)
{
    const char *argv[] = {"tarvico", "-?"};
    int son = 200, mid = 200;
    const char *texto = 0;
    lee_opciones(2, argv, &son, &mid, &texto);
    EXPECT_NE(strstr(texto, "freeware"), nullptr);
    EXPECT_NE(strstr(texto, "garantia"), nullptr);
    // The closing newline lets lee_palabras add its own lines straight after this text.
    EXPECT_EQ(texto[strlen(texto) - 1], '\n');
}

// ---------------------------------------------------------------- the data file

TEST(Datos, LaCarpetaInstaladaEstaJuntoALaDelPrograma)
{
    // The program's name and the folder holding it are dropped and share/games/tarvico takes their
    // place, whatever that folder is called. With one folder or none above the program, the result
    // starts at the root.
    const char *casos[][2] = {
        {"/usr/games/tarvico", "/usr/share/games/tarvico"},
        {"/home/ana/.local/bin/tarvico", "/home/ana/.local/share/games/tarvico"},
        {"/opt/t/games/tarvico", "/opt/t/share/games/tarvico"},
        {"/tarvico", "/share/games/tarvico"},
        {"/a/tarvico", "/share/games/tarvico"},
    };
    for (auto &c : casos)
        EXPECT_EQ(carpeta_instalada(c[0]), c[1]) << c[0];
}

// Gives an empty vector when the file can't be opened, so callers check the size before using the
// bytes.
static std::vector<unsigned char> lee_fichero(const char *nombre)
{
    std::vector<unsigned char> v;
    FILE *f = fopen(nombre, "rb");
    if (!f)
        return v;
    // An int, not a char: a byte of 0xff must stay distinct from EOF.
    int c;
    while ((c = fgetc(f)) != EOF)
        v.push_back((unsigned char)c);
    fclose(f);
    return v;
}

// Returns the name of a new file holding v; the caller removes it.
static std::string escribe_temporal(const std::vector<unsigned char> &v)
{
    // A writable array, because mkstemp puts the real name over the X's.
    char nombre[] = "/tmp/tarvico_datos_XXXXXX";
    int fd = mkstemp(nombre);
    FILE *f = fdopen(fd, "wb");
    fwrite(v.data(), 1, v.size(), f);
    // Closes the descriptor too, and writes out what is still buffered, so the file is complete
    // before it is read by name.
    fclose(f);
    return nombre;
}

// Appends the low 32 bits of n with the highest byte first, the order the data file uses: 258
// becomes 0, 0, 1, 2.
static void pon32(std::vector<unsigned char> &v, unsigned long n)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back((n >> s) & 0xff);
}

TEST(Datos, ElFicheroConstruidoSeCarga)
{
    EXPECT_TRUE(comprueba_datos(TARVICO_DAT));
    // The loaded objects belong to the caller, who unloads them.
    DATAFILE *d = carga_datos(TARVICO_DAT);
    ASSERT_NE(d, nullptr);
    unload_datafile(d);
}

TEST(Datos, UnFicheroCortadoOFaltanteSeRechaza)
{
    std::vector<unsigned char> todo = lee_fichero(TARVICO_DAT);
    // Catches a file that could not be read, and keeps the cuts below within its size: with an
    // empty vector, size() - 100 would wrap round to a huge number.
    ASSERT_GT(todo.size(), 1000u);
    // The first cuts fall in and around the 12-byte header of two magic numbers and the object
    // count: 8 loses the count, 11 its last byte, and 12 keeps the header without any object. The
    // last ones lose only the tail.
    const size_t cortes[] = {0, 3, 8, 11, 12, 13, 20, 100, todo.size() / 2, todo.size() - 100, todo.size() - 1};
    for (size_t n : cortes) {
        std::string nombre = escribe_temporal(std::vector<unsigned char>(todo.begin(), todo.begin() + n));
        EXPECT_FALSE(comprueba_datos(nombre.c_str())) << "cut at " << n;
        EXPECT_EQ(carga_datos(nombre.c_str()), nullptr) << "cut at " << n;
        remove(nombre.c_str());
    }
    std::vector<unsigned char> largo = todo;
    // The file must end exactly where its last object does.
    largo.push_back(0);
    std::string nombre = escribe_temporal(largo);
    EXPECT_FALSE(comprueba_datos(nombre.c_str())) << "trailing byte";
    remove(nombre.c_str());
    EXPECT_EQ(carga_datos("/nonexistent/tarvico.dat"), nullptr);
}

TEST(Datos, UnFicheroSanoSinLosObjetosDelJuegoSeRechaza)
{
    // a well-formed file of 46 data objects: readable, but nothing is of the right kind
    std::vector<unsigned char> v;
    pon32(v, F_NOPACK_MAGIC);
    pon32(v, DAT_MAGIC);
    pon32(v, NUM_OBJETOS);
    for (int i = 0; i < NUM_OBJETOS; i++) {
        // An object is its kind, its stored size and its unpacked size, then its bytes; here a
        // single byte, so both sizes are 1.
        pon32(v, DAT_ID('D', 'A', 'T', 'A'));
        pon32(v, 1);
        pon32(v, 1);
        v.push_back(7);
    }
    std::string nombre = escribe_temporal(v);
    EXPECT_TRUE(comprueba_datos(nombre.c_str()));
    EXPECT_EQ(carga_datos(nombre.c_str()), nullptr);
    remove(nombre.c_str());

    // a picture whose header claims more pixels than it holds
    std::vector<unsigned char> b;
    pon32(b, F_NOPACK_MAGIC);
    pon32(b, DAT_MAGIC);
    pon32(b, 1);
    pon32(b, DAT_BITMAP);
    pon32(b, 10);
    pon32(b, 10);
    // Depth 8, width 2 and height 2 as 16-bit numbers, then the four pixels: the 10 bytes both
    // sizes announce.
    const unsigned char cabecera[] = {0, 8, 0, 2, 0, 2, 1, 2, 3, 4};
    b.insert(b.end(), cabecera, cabecera + 10);
    // Five from the end, just before the four pixels, is the low byte of the height.
    b[b.size() - 5] = 100; // height 100: 200 pixels claimed, 4 present
    nombre = escribe_temporal(b);
    EXPECT_FALSE(comprueba_datos(nombre.c_str()));
    remove(nombre.c_str());
}

// A data file of one font object whose glyphs are 8 by 2 pixels.
struct FuenteFalsa {
    const char *que;
    int clase;                    // 0 the font of ranges; 8 an older kind
    int rangos_dichos;            // ranges the header claims
    int mono;                     // the range's flag
    // Both ends belong to the range: 'A' to 'B' is two glyphs.
    unsigned long desde, hasta;   // its characters
    int alto_dicho;               // rows each glyph claims
    int bytes_glifo;              // bytes each glyph holds
    bool sana;
};

// Builds a whole file around one font. Only the font's own fields can lie: the object's sizes are
// taken from the bytes really written, so a refusal has to come from reading the font.
static std::vector<unsigned char> fichero_fuente(const FuenteFalsa &f)
{
    // The kind and the number of ranges are 16-bit numbers; the flag is one byte and opens the
    // range.
    std::vector<unsigned char> cuerpo = {(unsigned char)(f.clase >> 8), (unsigned char)f.clase, 0,
                                         (unsigned char)f.rangos_dichos, (unsigned char)f.mono};
    pon32(cuerpo, f.desde);
    pon32(cuerpo, f.hasta);
    // At most four glyphs are written, so a range of millions stays a small file, and one that
    // ends before it starts gets none.
    for (unsigned long c = f.desde; c <= f.hasta && c < f.desde + 4; c++) {
        const unsigned char cabecera[4] = {0, 8, 0, (unsigned char)f.alto_dicho};
        cuerpo.insert(cuerpo.end(), cabecera, cabecera + 4);
        cuerpo.insert(cuerpo.end(), f.bytes_glifo, 0x81);
    }
    std::vector<unsigned char> v;
    pon32(v, F_NOPACK_MAGIC);
    pon32(v, DAT_MAGIC);
    pon32(v, 1);
    pon32(v, DAT_FONT);
    pon32(v, cuerpo.size());
    pon32(v, cuerpo.size());
    v.insert(v.end(), cuerpo.begin(), cuerpo.end());
    return v;
}

// The library trusts a font's sizes and counts: one that claims more than it holds is refused
// before it is read.
TEST(Datos, UnaFuenteQueMienteSeRechaza)
{
    // A mono glyph 8 pixels wide takes one byte a row, so 2 rows need 2 bytes and 3 rows claim one
    // too many. A colour glyph takes a byte for each pixel: 8 by 2 is 16.
    const FuenteFalsa casos[] = {
        {"sound mono", 0, 1, 1, 'A', 'B', 2, 2, true},
        {"sound colour", 0, 1, 0, 'A', 'B', 2, 16, true},
        {"more rows than bytes", 0, 1, 1, 'A', 'B', 3, 2, false},
        {"colour glyphs of mono size", 0, 1, 0, 'A', 'B', 2, 2, false},
        {"more ranges than written", 0, 2, 1, 'A', 'B', 2, 2, false},
        {"a range that ends before it starts", 0, 1, 1, 'B', 'A', 2, 2, false},
        {"a range of millions of characters", 0, 1, 1, 'A', 0x7fffffff, 2, 2, false},
        {"an older kind of font", 8, 1, 1, 'A', 'B', 2, 2, false},
    };
    for (const FuenteFalsa &f : casos) {
        std::string nombre = escribe_temporal(fichero_fuente(f));
        EXPECT_EQ(comprueba_datos(nombre.c_str()) != 0, f.sana) << f.que;
        remove(nombre.c_str());
    }
}

// The game's font must draw in any colour and hold every character it may be given: the same
// font shifted by one character (no space, an unknown 0x7f) is refused.
TEST(Datos, UnaFuenteSinTodasSusLetrasSeRechaza)
{
    std::vector<unsigned char> todo = lee_fichero(TARVICO_DAT);
    const char nombre_fuente[] = "FUENTE";
    // The object's name is stored just before the object, so finding it leads to the font. The
    // search covers six letters, without the closing zero of the array.
    auto it = std::search(todo.begin(), todo.end(), nombre_fuente, nombre_fuente + 6);
    ASSERT_NE(it, todo.end());
    size_t font = it - todo.begin() + 6;
    // Makes sure the bytes found are the ones meant before any offset is counted from them.
    ASSERT_EQ(std::string(todo.begin() + font, todo.begin() + font + 4), "FONT");
    // Past the kind and two sizes, 12 bytes, and the font's own kind and range count, 4 more,
    // stands the range's flag.
    size_t rango = font + 12 + 4;
    // After the flag come the first and last characters in four bytes each, highest first, so
    // their low bytes are at 4 and 8. Moving both by one keeps the number of glyphs: the file
    // stays well formed and only carga_datos can refuse it.
    todo[rango + 4] += 1;
    todo[rango + 8] += 1;
    std::string nombre = escribe_temporal(todo);
    EXPECT_TRUE(comprueba_datos(nombre.c_str()));
    EXPECT_EQ(carga_datos(nombre.c_str()), nullptr);
    remove(nombre.c_str());
}

// ---------------------------------------------------------------- the newer words

TEST(Palabras, SeQuitanPrimeroYElRestoSeLeeComoAntes)
{
    const char *uso = "Formato: Tarvico [-s(0..4) [-m(0..4)] ]\n         Tarvico [-?]\n";
    const char *ayuda = "Formato: Tarvico [-s(0..4)]\n         Tarvico [-?]\n\n";
    // The newer words are taken out before the rest is counted: -s2 -z1 -m3 leaves two words and
    // sets the volumes, while -s2 -m3 x leaves three and sets none. When -z comes twice, the last
    // one counts. A request for help with -h or --help wins over the other words and gives status
    // 0, where -? alone gives 1.
    struct Caso {
        std::vector<const char *> palabras;
        int estado, son, mid;
        int aumento, completa;
        const char *empieza;
    } casos[] = {
        {{}, -1, 200, 200, 0, 0, 0},
        {{"-z3"}, -1, 200, 200, 3, 0, 0},
        {{"-f"}, -1, 200, 200, 0, 1, 0},
        {{"-f", "-s2", "-m3"}, -1, 126, 189, 0, 1, 0},
        {{"-s2", "-z1", "-m3"}, -1, 126, 189, 1, 0, 0},
        {{"-s2", "-m3", "-z8", "-f"}, -1, 126, 189, 8, 1, 0},
        {{"-s2", "-m3", "x"}, -1, 200, 200, 0, 0, 0},
        {{"-z2", "-s2", "-m3", "x"}, -1, 200, 200, 2, 0, 0},
        {{"-z2", "-z4"}, -1, 200, 200, 4, 0, 0},
        {{"-z"}, 1, 0, 0, 0, 0, uso},
        {{"-z0"}, 1, 0, 0, 0, 0, uso},
        {{"-z9"}, 1, 0, 0, 0, 0, uso},
        {{"-zx"}, 1, 0, 0, 0, 0, uso},
        {{"-z22"}, 1, 0, 0, 0, 0, uso},
        {{"-fx"}, 1, 0, 0, 0, 0, uso},
        {{"-s2", "-m3", "-z", "x", "y"}, 1, 0, 0, 0, 0, uso},
        {{"-f", "-s5"}, 1, 0, 0, 0, 1, uso},
        {{"-f", "-?"}, 1, 0, 0, 0, 1, ayuda},
        {{"-Z3"}, 1, 0, 0, 0, 0, uso},
        {{"--help"}, 0, 0, 0, 0, 0, ayuda},
        {{"-h"}, 0, 0, 0, 0, 0, ayuda},
        {{"-s2", "-m3", "--help"}, 0, 0, 0, 0, 0, ayuda},
        {{"-?", "-h"}, 0, 0, 0, 0, 0, ayuda},
        {{"a", "b", "c", "--help"}, 0, 0, 0, 0, 0, ayuda},
        {{"-hx"}, 1, 0, 0, 0, 0, uso},
        {{"--helpx"}, 1, 0, 0, 0, 0, uso},
        {{"--"}, 1, 0, 0, 0, 0, uso},
        {{"-?"}, 1, 0, 0, 0, 0, ayuda},
    };
    // Both the usage and the help must end with exactly these six lines.
    const char *linea = "Opciones: -z(1..8) imagen N veces mayor, -f pantalla completa\n"
        "En red:   -a[puerto] abre una partida, -u[anfitrion][:puerto]/codigo se une a ella o la busca en la red local\n"
        "Partidas: -gfichero guarda cada partida, -rfichero la repite y sigue la que no acabo\n"
        "Experto:  -e el menu ofrece tambien el ordenador Experto\n"
        "Ayuda:    -h, --help esta ayuda (estado 0), --version la version del programa\n"
        "Teclas:   Esc o P pausa la partida, F1 o H muestran la ayuda\n";
    for (const Caso &c : casos) {
        std::vector<const char *> argv = {"tarvico"};
        argv.insert(argv.end(), c.palabras.begin(), c.palabras.end());
        std::string que;
        for (const char *w : c.palabras)
            que += std::string(w) + " ";
        // These are globals that a row without -z or -f leaves alone: the 3 of -z3 would otherwise
        // still be there for the -f row, which expects 0.
        aumento = completa = 0;
        int son = 200, mid = 200;
        const char *texto = 0;
        int estado = lee_palabras((int)argv.size(), argv.data(), &son, &mid, &texto);
        EXPECT_EQ(estado, c.estado) << que;
        if (c.estado < 0) {
            EXPECT_EQ(son, c.son) << que;
            EXPECT_EQ(mid, c.mid) << que;
            EXPECT_EQ(aumento, c.aumento) << que;
            EXPECT_EQ(completa, c.completa) << que;
            // Rows that stop the program have only their text left to check; their settings are
            // not compared.
            continue;
        }
        ASSERT_NE(texto, nullptr) << que;
        std::string t = texto;
        EXPECT_EQ(t.compare(0, strlen(c.empieza), c.empieza), 0) << que << ": " << t;
        // Without this, a shorter text would make the subtraction below wrap round and substr
        // throw.
        ASSERT_GE(t.size(), strlen(linea));
        EXPECT_EQ(t.substr(t.size() - strlen(linea)), linea) << que;
    }
    aumento = completa = 0;
}

TEST(Palabras, LosTextosGuardanSusLineasYGananUnaPorGrupoAlFinal)
{
    // One word that brings the help and one that brings the usage.
    for (const char *w : {"-?", "x"}) {
        const char *viejo[] = {"tarvico", w}, *nuevo[] = {"tarvico", w};
        int son = 200, mid = 200;
        const char *antes = 0, *ahora = 0;
        lee_opciones(2, viejo, &son, &mid, &antes);
        // Copied before the second call, so the comparison does not rest on what that call does
        // with the text's storage.
        std::string texto_antes = antes;
        lee_palabras(2, nuevo, &son, &mid, &ahora);
        std::string t = ahora;
        EXPECT_EQ(t.compare(0, texto_antes.size(), texto_antes), 0) << w;
        // What lee_palabras added after the older text, which the check above wants unchanged at
        // the front.
        std::string resto = t.substr(texto_antes.size());
        // one line each for the picture's words, the network's, the records', the strong player's,
        // the help's and a match's keys
        EXPECT_EQ(std::count(resto.begin(), resto.end(), '\n'), 6) << w << ": " << resto;
        for (const char *palabra : {"-z", "-f", "-a", "-u", "-g", "-r", "-e", "-h", "--help", "--version", "Esc o P", "F1 o H"})
            EXPECT_NE(resto.find(palabra), std::string::npos) << palabra;
    }
}

// --version prints the version alone, with status 0, wherever it stands and whatever the other
// words are; the first of the help and the version asked is printed.
TEST(Palabras, LaVersionSeDiceConEstadoCero)
{
    const struct {
        std::vector<const char *> palabras;
        // Null where the help is expected, whose start alone is then checked.
        const char *texto;
    } casos[] = {
        {{"--version"}, "Tarvico 1.0\n"},
        {{"-s2", "-m3", "-z2", "--version"}, "Tarvico 1.0\n"},
        {{"--version", "--help"}, "Tarvico 1.0\n"},
        {{"--help", "--version"}, nullptr}, // the help
    };
    for (auto &c : casos) {
        std::vector<const char *> argv = {"tarvico"};
        argv.insert(argv.end(), c.palabras.begin(), c.palabras.end());
        int son = 200, mid = 200;
        const char *texto = 0;
        EXPECT_EQ(lee_palabras((int)argv.size(), argv.data(), &son, &mid, &texto), 0);
        ASSERT_NE(texto, nullptr);
        // The version must be the whole text. For the help, a backward search from position 0 can
        // match only at the very start, so a result of 0 means the text begins with that line.
        if (c.texto)
            EXPECT_STREQ(texto, c.texto);
        else
            EXPECT_EQ(std::string(texto).rfind("Formato: Tarvico [-s(0..4)]\n", 0), 0u) << texto;
    }
    // The -z2 in one of the rows must not reach later tests through the globals.
    aumento = completa = 0;
}
