// generador.cpp: draws every picture and makes every sound of the game, and writes tarvico.dat.
#include <stdio.h>
#include "dibujos.h"
#include "escritor.h"
#include "letras.h"
#include "sonidos.h"
#include "recursos.h"
#include "pantalla.h"

// Makes all the game's pictures, sounds and fonts in memory and writes them as one data file. The
// main function opens the TrueType font, builds the palette, fills a vector whose index is the
// object number the game uses, and hands it to escribe_datos. The font has to be open before the
// text font is made, and the one palette is shared by the pictures and stored in the file too, so
// their colour indices agree. Nothing is written until every object has been built.
static Objeto imagen(const Imagen &im, const char *nombre)
{
    Objeto o = objeto_imagen(im.w, im.h, im.p);
    o.nombre = nombre;
    return o;
}

static Objeto muestra(const std::vector<double> &onda, const char *nombre)
{
    // The sample is stamped with FRECUENCIA, so a wave computed for another rate would play at the
    // wrong pitch and length.
    Objeto o = objeto_muestra(FRECUENCIA, onda);
    o.nombre = nombre;
    return o;
}

// The characters of the game's fonts: printable ASCII and the Latin-1 letters and signs.
static const unsigned long tramos[2][2] = {{0x20, 0x7e}, {0xa0, 0xff}};

// Gives 95 characters from the first range and 96 from the second, 191 in all. This order is what
// ties the drawn characters to their codes in fuente.
static std::vector<unsigned long> caracteres(void)
{
    std::vector<unsigned long> todos;
    for (auto &t : tramos)
        for (unsigned long c = t[0]; c <= t[1]; c++)
            todos.push_back(c);
    return todos;
}

// A font of the two ranges from one picture a character, in the order of caracteres().
static Objeto fuente(bool mono, const std::vector<int> &w, const std::vector<int> &h,
                     const std::vector<std::vector<uint8_t>> &p, const char *nombre)
{
    std::vector<Rango> r;
    // The counter is not reset between ranges: the first takes entries 0 to 94 and the second
    // starts at 95, which is character 0xa0. The three vectors therefore need an entry for each of
    // the 191 characters.
    size_t n = 0;
    for (auto &t : tramos) {
        Rango x{mono, t[0], t[1], {}, {}, {}};
        for (unsigned long c = t[0]; c <= t[1]; c++, n++) {
            x.w.push_back(w[n]);
            x.h.push_back(h[n]);
            x.pixeles.push_back(p[n]);
        }
        r.push_back(x);
    }
    Objeto o = objeto_fuente(r);
    o.nombre = nombre;
    return o;
}

// The game's text font, hinted at an em of ancho by alto pixels, one bit a pixel.
static Objeto fuente_texto(int ancho, int alto)
{
    // Needed only for the call: the cells already share one height and baseline, so the value is
    // not stored.
    int base;
    std::vector<int> w, h;
    std::vector<std::vector<uint8_t>> p;
    // A character the font lacks still comes back, with zero width, so the entries stay in step
    // with the character codes.
    for (const Glifo &g : glifos(caracteres(), ancho, alto, &base)) {
        w.push_back(g.w);
        h.push_back(g.h);
        p.push_back(g.tinta);
    }
    return fuente(true, w, h, p, "FUENTE");
}

// The victory screen's big letters, drawn in the palette's colours.
static Objeto fuente_grande(const Paleta &pal)
{
    std::vector<int> w, h;
    std::vector<std::vector<uint8_t>> p;
    // The pictures have to come back one a character and in the order given, since fuente pairs
    // them with codes by position alone.
    for (const Imagen &im : dibuja_letras_grandes(pal, caracteres())) {
        w.push_back(im.w);
        h.push_back(im.h);
        p.push_back(im.p);
    }
    return fuente(false, w, h, p, "FUENTE_GRANDE");
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "uso: generador FUENTE.ttf tarvico.dat\n");
        return 2;
    }
    if (!abre_fuente(argv[1])) {
        fprintf(stderr, "generador: no se puede abrir la fuente %s\n", argv[1]);
        return 1;
    }
    Paleta pal;
    // Slots start with an empty kind, which cannot be written out, so each number below
    // NUM_OBJETOS needs an assignment further down. A new object number means a new line here.
    std::vector<Objeto> o(NUM_OBJETOS);
    static const char *const punteros[4] = {"PUNTERO_AMARILLO", "PUNTERO_AZUL", "PUNTERO_ROJO", "PUNTERO_VERDE"};
    static const char *const paneles[4] = {"PANEL_AMARILLO", "PANEL_AZUL", "PANEL_ROJO", "PANEL_VERDE"};
    static const char *const puntos[4] = {"PUNTO_AMARILLO", "PUNTO_AZUL", "PUNTO_ROJO", "PUNTO_VERDE"};
    static const char *const fichas[4] = {"FICHA_AMARILLA", "FICHA_AZUL", "FICHA_ROJA", "FICHA_VERDE"};
    // The token numbers are looked up in a table, so they need not be consecutive. Pointers,
    // panels and dots are reached by adding the colour to a first number, so theirs must be.
    static const int ob_ficha[4] = {OB_FICHA_0, OB_FICHA_1, OB_FICHA_2, OB_FICHA_3};
    for (int c = 0; c < 4; c++) {
        o[OB_PUNTERO + c] = imagen(dibuja_puntero(pal, c), punteros[c]);
        o[OB_PANEL + c] = imagen(dibuja_panel(pal, c), paneles[c]);
        o[OB_PUNTO + c] = imagen(dibuja_punto(pal, c), puntos[c]);
        o[ob_ficha[c]] = imagen(dibuja_ficha(pal, c), fichas[c]);
    }
    // One zero byte gives this slot a valid kind and some contents.
    o[OB_NADA] = Objeto{"DATA", "NADA", {0}};
    o[OB_PALETA] = objeto_paleta(pal.rgb);
    o[OB_PALETA].nombre = "PALETA";
    o[OB_VICTORIA] = imagen(dibuja_victoria(pal), "VICTORIA");
    o[OB_SON_DADO] = muestra(suena_dado(), "SON_DADO");
    o[OB_SON_SALE] = muestra(suena_sale(), "SON_SALE");
    o[OB_SON_LLEGA] = muestra(suena_llega(), "SON_LLEGA");
    o[OB_SON_META] = muestra(suena_meta(), "SON_META");
    o[OB_SON_VICTORIA] = muestra(suena_victoria(), "SON_VICTORIA");
    o[OB_MARCA] = imagen(dibuja_destino(pal), "DESTINO");
    static const char *const letras[8] = {"LETRA_T", "LETRA_A", "LETRA_R", "LETRA_V",
                                          "LETRA_I", "LETRA_C", "LETRA_O", "ADORNO"};
    // the word's pictures left to right are objects 26, 21, 27, 22, 23, 24, 28; 25 the ornament
    static const int ob_letra[8] = {26, 21, 27, 22, 23, 24, 28, 25};
    // The index k picks the drawing, the name and the slot together: k = 1 draws the second
    // letter, names it LETRA_A and stores it as object 21. The three orders must change together.
    for (int k = 0; k < 8; k++)
        o[ob_letra[k]] = imagen(dibuja_letra(pal, k), letras[k]);
    o[OB_ROT_PAREJAS] = imagen(dibuja_rotulo(pal, "Parejas"), "ROTULO_PAREJAS");
    o[OB_ROT_HUMANO] = imagen(dibuja_rotulo(pal, "Humano"), "ROTULO_HUMANO");
    o[OB_ICONO] = imagen(dibuja_icono(pal), "ICONO");
    o[OB_ROT_JUGAR] = imagen(dibuja_rotulo(pal, "Jugar"), "ROTULO_JUGAR");
    o[OB_ROT_ORDENADOR] = imagen(dibuja_rotulo(pal, "Ordenador"), "ROTULO_ORDENADOR");
    o[OB_ROT_INDIVIDUAL] = imagen(dibuja_rotulo(pal, "Individual"), "ROTULO_INDIVIDUAL");
    o[OB_ROT_SALIR] = imagen(dibuja_rotulo(pal, "Salir"), "ROTULO_SALIR");
    o[OB_SALIR] = imagen(dibuja_salir(pal), "SALIR");
    o[OB_SON_COLOR] = muestra(suena_color(), "SON_COLOR");
    o[OB_SON_MODO] = muestra(suena_modo(), "SON_MODO");
    o[OB_SON_JUGAR] = muestra(suena_jugar(), "SON_JUGAR");
    o[OB_SON_ADIOS] = muestra(suena_adios(), "SON_ADIOS");
    o[OB_TABLERO] = imagen(dibuja_tablero(pal), "TABLERO");
    o[OB_FUENTE] = fuente_texto(10, 11);
    o[OB_FUENTE_GRANDE] = fuente_grande(pal);
    static const char *const remotos[3] = {"ROTULO_REMOTO_1", "ROTULO_REMOTO_2", "ROTULO_REMOTO_3"};
    for (int n = 0; n < 3; n++) {
        // The longest text, such as "Remoto 3", takes 8 characters and the terminator, so it fits
        // with room to spare.
        char rotulo[16];
        snprintf(rotulo, sizeof rotulo, "Remoto %d", n + 1);
        o[OB_ROT_REMOTO + n] = imagen(dibuja_rotulo(pal, rotulo), remotos[n]);
    }
    o[OB_ROT_ANFITRION] = imagen(dibuja_rotulo(pal, "Anfitrión"), "ROTULO_ANFITRION");
    o[OB_ROT_EXPERTO] = imagen(dibuja_rotulo(pal, "Experto"), "ROTULO_EXPERTO");
    if (!escribe_datos(argv[2], o)) {
        fprintf(stderr, "generador: no se puede escribir %s\n", argv[2]);
        return 1;
    }
    return 0;
}
