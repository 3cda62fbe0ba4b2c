// inicio.cpp: start-up: the library, the command line, the data file, the window, then the title.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "datos_memoria.h"
#include "recursos.h"
#include "titulo.h"
#include "inicio.h"
#include "plataforma.h"
#include "pantalla.h"
#include "cronica.h"
#include "bucle.h"
#include "red.h"
#include "registro_juego.h"

static const char USO[] =
    "Formato: Tarvico [-s(0..4) [-m(0..4)] ]\n"
    "         Tarvico [-?]\n";

static const char AYUDA[] =
    "Formato: Tarvico [-s(0..4)]\n"
    "         Tarvico [-?]\n"
    "\n"
    "  -sN   volumen del sonido, de 0 (sin sonido) a 4\n"
    "  -mN   volumen de la musica, de 0 a 4 (tras -s)\n"
    "\n"
    "Tarvico: carreras de fichas para cuatro colores, solos o por parejas.\n"
    "Programa, dibujos y sonidos: el equipo de Tarvico.\n"
    "\n"
    "Tarvico es un programa gratuito (freeware), con licencia MIT: puede\n"
    "copiarse y regalarse libremente, y se ofrece tal cual, sin ninguna garantia.\n";

static const char ERR_RATON[] = "Error: No se ha encontrado el controlador del mouse...\n";
static const char ERR_AUDIO[] = "Error: No se ha podido inicializar el sistema de audio...\n";
static const char ERR_PANTALLA[] = "Error: No se ha podido abrir la pantalla...\n";
static const char ERR_DATOS[] = "Error: No se ha podido cargar el fichero tarvico.dat";
static const char ERR_MODO[] = "Error: No se ha podido poner el modo de 640x480 con 256 colores...\n";
static const char ERR_MEMORIA[] = "Error: No hay memoria para la pantalla virtual...\n";

// True when the word is -<letra> followed by a digit 0..4; the level is every digit from there,
// held at 255 so that no run of digits can overflow.
static int es_opcion(const char *w, char letra, int *nivel)
{
    if (w[0] != '-' || w[1] != letra || w[2] < '0' || w[2] > '4')
        return 0;
    int n = 0;
    for (const char *c = w + 2; *c >= '0' && *c <= '9'; c++) {
        n = n * 10 + (*c - '0');
        if (n > 255)
            n = 255;
    }
    *nivel = n;
    return 1;
}

const char *texto_uso(void)
{
    return USO;
}

const char *texto_ayuda(void)
{
    return AYUDA;
}

const char *texto_version(void)
{
    return "Tarvico " TARVICO_VERSION "\n";
}

// Reads the volumes from the command line. Returns -1 to go on, or the exit status with the
// text to print in *texto.
int lee_opciones(int argc, const char *const *argv, int *son, int *mid, const char **texto)
{
    int n;
    if (argc == 2) {
        const char *w = argv[1];
        if (w[0] != '-') {
            *texto = USO;
            return 1;
        }
        if (es_opcion(w, 's', &n)) {
            *son = *mid = 63 * n;
            return -1;
        }
        *texto = w[1] == '?' ? AYUDA : USO;
        return 1;
    }
    if (argc == 3) {
        if (!es_opcion(argv[1], 's', &n)) {
            *texto = USO;
            return 1;
        }
        *son = 63 * n;
        if (!es_opcion(argv[2], 'm', &n)) {
            *texto = USO;
            return 1;
        }
        *mid = 63 * n;
    }
    return -1;
}

// Hosts or joins as the words said; 0 and the error text when it cannot.
static int entra_en_red(const RedOpcion *o, const char **texto)
{
    if (o->abre && !red_abre(o->puerto, texto))
        return 0;
    if (o->abre)
        red_pide_router(o->puerto);
    if (o->une && !o->anfitrion[0])
        return red_busca_y_une(o->puerto, o->codigo, texto);
    if (o->une)
        return red_une(o->anfitrion, o->puerto, o->codigo, texto);
    return 1;
}

// ---------------------------------------------------------------- the data file

static unsigned long lee32(const unsigned char *p)
{
    return ((unsigned long)p[0] << 24) | ((unsigned long)p[1] << 16) | ((unsigned long)p[2] << 8) | p[3];
}

static int lee16(const unsigned char *p)
{
    return (short)((p[0] << 8) | p[1]);
}

// Checks that a font of ranges holds every character it claims, within its n bytes; the older
// kinds of font are refused.
static int fuente_sana(const unsigned char *p, unsigned long n)
{
    if (n < 4 || lee16(p) != 0)
        return 0;
    int rangos = lee16(p + 2);
    unsigned long i = 4;
    for (int r = 0; r < rangos; r++) {
        if (n - i < 9)
            return 0;
        int mono = p[i];
        unsigned long desde = lee32(p + i + 1), hasta = lee32(p + i + 5);
        i += 9;
        if (hasta < desde || hasta > 0x10ffff)
            return 0;
        for (unsigned long c = desde; c <= hasta; c++) {
            if (n - i < 4)
                return 0;
            int w = lee16(p + i), h = lee16(p + i + 2);
            i += 4;
            if (w < 0 || h < 0)
                return 0;
            unsigned long bytes = mono ? (unsigned long)(w + 7) / 8 * h : (unsigned long)w * h;
            if (bytes > n - i)
                return 0;
            i += bytes;
        }
    }
    return rangos >= 0;
}

// Checks that an object's contents are as long as its kind needs.
static int contenido_sano(unsigned long tipo, const unsigned char *p, unsigned long n)
{
    if (tipo == DAT_BITMAP) {
        if (n < 6)
            return 0;
        int bits = lee16(p), w = lee16(p + 2), h = lee16(p + 4);
        int bytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == 24 ? 3 : 4;
        return w >= 0 && h >= 0 && n >= 6 + (unsigned long)w * h * bytes;
    }
    if (tipo == DAT_SAMPLE) {
        if (n < 8)
            return 0;
        int bits = lee16(p);
        unsigned long largo = lee32(p + 4);
        unsigned long canales = bits < 0 ? 2 : 1;
        unsigned long bytes = (bits < 0 ? -bits : bits) > 8 ? 2 : 1;
        return largo <= n && n >= 8 + largo * canales * bytes;
    }
    if (tipo == DAT_PALETTE)
        return n >= PAL_SIZE * 4;
    if (tipo == DAT_FONT)
        return fuente_sana(p, n);
    return 1;
}

// Walks count objects from *p, never past fin; nested files are walked too.
static int objetos_sanos(const unsigned char **p, const unsigned char *fin, unsigned long cuenta, int hondo)
{
    if (hondo > 8)
        return 0;
    for (unsigned long i = 0; i < cuenta; i++) {
        unsigned long tipo;
        for (;;) {
            if (fin - *p < 4)
                return 0;
            tipo = lee32(*p);
            if (tipo != DAT_PROPERTY)
                break;
            if (fin - *p < 12)
                return 0;
            unsigned long largo = lee32(*p + 8);
            if (largo > (unsigned long)(fin - *p - 12))
                return 0;
            *p += 12 + largo;
        }
        if (fin - *p < 12)
            return 0;
        unsigned long guardado = lee32(*p + 4), largo = lee32(*p + 8);
        *p += 12;
        // only plain objects: a packed one cannot be measured without unpacking it
        if (largo != guardado || largo > (unsigned long)(fin - *p))
            return 0;
        const unsigned char *dentro = *p, *final = *p + largo;
        if (tipo == DAT_FILE) {
            if (largo < 4)
                return 0;
            dentro += 4;
            if (!objetos_sanos(&dentro, final, lee32(*p), hondo + 1))
                return 0;
        } else if (!contenido_sano(tipo, dentro, largo))
            return 0;
        *p = final;
    }
    return 1;
}

// The file's bytes, when it can be read whole and holds at most 64 MB; else none.
static std::vector<unsigned char> lee_entero(const char *nombre)
{
    std::vector<unsigned char> v;
    FILE *f = fopen(nombre, "rb");
    if (!f)
        return v;
    long largo = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        largo = ftell(f);
    if (largo >= 0 && largo <= (64L << 20) && fseek(f, 0, SEEK_SET) == 0) {
        v.resize(largo);
        if (fread(v.data(), 1, largo, f) != (size_t)largo)
            v.clear();
    }
    fclose(f);
    return v;
}

// True when the bytes are a plain data file whose every object lies within its length, so that
// the library can read it without running off its end.
static int bytes_sanos(const std::vector<unsigned char> &v)
{
    if (v.size() < 12 || lee32(v.data()) != F_NOPACK_MAGIC || lee32(v.data() + 4) != DAT_MAGIC)
        return 0;
    const unsigned char *p = v.data() + 12, *fin = v.data() + v.size();
    return objetos_sanos(&p, fin, lee32(v.data() + 8), 0) && p == fin;
}

int comprueba_datos(const char *nombre)
{
    return bytes_sanos(lee_entero(nombre));
}

// True when the font is of its kind (one that draws in any colour, or one of its own colours),
// its cells between alto_min and alto_max rows, and it holds printable ASCII and every Latin-1
// letter and sign.
static int fuente_buena(FONT *f, int en_color, int alto_min, int alto_max)
{
    if ((en_color ? !is_color_font(f) : !is_mono_font(f)) || text_height(f) < alto_min || text_height(f) > alto_max)
        return 0;
    int rangos = get_font_ranges(f);
    for (int c = 0x20; c <= 0xff; c = c == 0x7e ? 0xa0 : c + 1) {
        int esta = 0;
        for (int r = 0; r < rangos; r++)
            esta |= c >= get_font_range_begin(f, r) && c <= get_font_range_end(f, r);
        if (!esta)
            return 0;
    }
    return 1;
}

// The kind of each object and the sizes that the program relies on.
static int objeto_bueno(DATAFILE *d, int i)
{
    BITMAP *b = (BITMAP *)d[i].dat;
    switch (i) {
    case OB_NADA:
        return 1;
    case OB_FUENTE:
        return d[i].type == DAT_FONT && fuente_buena((FONT *)d[i].dat, 0, 10, 16);
    case OB_FUENTE_GRANDE:
        return d[i].type == DAT_FONT && fuente_buena((FONT *)d[i].dat, 1, 20, 60);
    case OB_PALETA:
        return d[i].type == DAT_PALETTE;
    case OB_SON_DADO: case OB_SON_SALE: case OB_SON_LLEGA: case OB_SON_META: case OB_SON_VICTORIA:
    case OB_SON_COLOR: case OB_SON_MODO: case OB_SON_JUGAR: case OB_SON_ADIOS:
        return d[i].type == DAT_SAMPLE;
    }
    if (d[i].type != DAT_BITMAP || bitmap_color_depth(b) != 8)
        return 0;
    if (i >= OB_FICHA_0 && i <= OB_FICHA_1)
        return b->w == 24 && b->h == 24;
    if (i == OB_TABLERO)
        return b->w == 480 && b->h == 480;
    if (i < OB_PANEL || i == OB_MARCA)
        return b->w <= 32 && b->h <= 32;
    if (i < OB_FICHA_0)
        return b->w >= 110 && b->h >= 120;
    return 1;
}

// Loads the data file when it is sound and holds every object the program uses: read from the
// disk once, checked, then its objects read from those bytes.
DATAFILE *carga_datos(const char *nombre)
{
    std::vector<unsigned char> bytes = lee_entero(nombre);
    if (!bytes_sanos(bytes))
        return 0;
    DATAFILE *d = datos_de_memoria(bytes.data(), (long)bytes.size());
    if (!d)
        return 0;
    int n = 0;
    while (d[n].type != DAT_END)
        n++;
    int bueno = n >= NUM_OBJETOS;
    for (int i = 0; bueno && i < NUM_OBJETOS; i++)
        bueno = objeto_bueno(d, i);
    if (!bueno) {
        unload_datafile(d);
        return 0;
    }
    return d;
}

// The folder of the installed data file for the program at the absolute path exe:
// share/games/tarvico beside the folder that holds it ("/usr/games/tarvico" gives
// "/usr/share/games/tarvico").
std::string carpeta_instalada(const std::string &exe)
{
    std::string carpeta = exe.substr(0, exe.rfind('/'));
    size_t barra = carpeta.rfind('/');
    return carpeta.substr(0, barra == std::string::npos ? 0 : barra) + "/share/games/tarvico";
}

// The data file in the current folder when there is one, else the one installed with the
// program; *buscado gets the folders looked in, for the error message.
static std::string ruta_datos(std::string *buscado)
{
    const char *aqui = "tarvico.dat";
    char carpeta[4096];
    *buscado = getcwd(carpeta, sizeof carpeta) ? carpeta : "la carpeta actual";
    if (access(aqui, F_OK) == 0)
        return aqui;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return aqui;
    exe[n] = 0;
    std::string instalada = carpeta_instalada(exe);
    *buscado += " y en " + instalada;
    return instalada + "/tarvico.dat";
}

// ---------------------------------------------------------------- the start-up sequence

// The text on standard output; its error lines on standard error too.
static void dice_texto(const char *texto)
{
    fputs(texto, stdout);
    fflush(stdout);
    for (const char *l = texto; *l;) {
        const char *fin = strchr(l, '\n');
        size_t largo = fin ? (size_t)(fin - l + 1) : strlen(l);
        if (!strncmp(l, "Error:", 6))
            fwrite(l, 1, largo, stderr);
        l += largo;
    }
}

static int falla(const char *texto)
{
    dice_texto(texto);
    return 1;
}

static int hasta_255(int v)
{
    return v > 255 ? 255 : v;
}

// The data file error, on one line with the folders looked in.
static int falla_datos(const std::string &buscado)
{
    std::string linea = std::string(ERR_DATOS) + " (buscado en " + buscado + ")...\n";
    return falla(linea.c_str());
}

// scrvr, and a memory screen where there is no window, both cleared; 0 when there is no memory.
static int crea_pantallas(void)
{
    if (!screen) {
        screen = create_bitmap(640, 480);
        if (!screen)
            return 0;
        clear(screen);
    }
    scrvr = create_bitmap(640, 480);
    if (!scrvr)
        return 0;
    clear(scrvr);
    return 1;
}

int prepara_juego(const char *datos, int hasta)
{
    if (datos)
        gfx = load_datafile(datos);
    if (!gfx)
        return 0;
    if (hasta >= PREPARA_PANTALLAS && !crea_pantallas())
        return 0;
    if (hasta >= PREPARA_PALETA)
        set_palette_range((RGB *)gfx[OB_PALETA].dat, 0, PAL_SIZE - 1, FALSE); // before any frame: no retrace awaited
    if (hasta >= PREPARA_TITULO)
        inicia_titulo();
    inicia_fichas();
    inicia_dados();
    return 1;
}

// The keyboard, without the desktop's table of compose sequences: the library's keyboard opens
// the desktop's input method, which reads that table whole (half a megabyte of text for the
// usual locale, some 30 ms before the first frame) for composing typed text, and the game reads
// keys alone, never text. The table named for that moment is an empty one; the setting is given
// back after.
static void instala_teclado(void)
{
    const char *propia = getenv("XCOMPOSEFILE");
    std::string antes = propia ? propia : "";
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    install_keyboard();
    if (propia)
        setenv("XCOMPOSEFILE", antes.c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

int arranca(int argc, char **argv)
{
    prepara_escritorio();
    if (allegro_init() != 0) {
        // without a window the words are still read: the help and the usage need none
        int son, mid;
        const char *texto = 0;
        int fin = lee_palabras(argc, argv, &son, &mid, &texto);
        if (fin >= 0)
            dice_texto(texto);
        return fin >= 0 ? fin : falla(ERR_PANTALLA);
    }
    instala_teclado();
    install_timer();
    if (install_mouse() < 0)
        return falla(ERR_RATON);
    inicia_plataforma();
    sonido = 200;
    midi = 200;
    const char *texto = 0;
    int fin = lee_palabras(argc, argv, &sonido, &midi, &texto);
    if (fin >= 0) {
        dice_texto(texto);
        return fin;
    }
    if (!prepara_registros(&texto))
        return falla(texto);
    std::string buscado;
    gfx = carga_datos(ruta_datos(&buscado).c_str());
    if (!gfx)
        return falla_datos(buscado);
    if (!entra_en_red(&red_pedida, &texto))
        return falla(texto);
    if (sonido && midi) {
        if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, NULL) != 0)
            return falla(ERR_AUDIO);
        set_volume(hasta_255(sonido), hasta_255(midi));
    }
    set_color_depth(8);
    if (abre_pantalla() != 0)
        return falla(ERR_MODO);
    if (!prepara_juego(NULL, PREPARA_TITULO))
        return falla(ERR_MEMORIA);
    titulo();
    red_cierra();
    cierra_pantalla();
    allegro_exit();
    return 0;
}
