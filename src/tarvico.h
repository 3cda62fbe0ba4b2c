// tarvico.h: the records, globals and routines that every module of the game shares.
#ifndef TARVICO_H
#define TARVICO_H

#include <allegro.h>
#include <time.h>
#include <string>
#include "azar.h"
#include "reglas.h"
#include "espera.h"

// ---------------------------------------------------------------- records

// The die and pointer pictures of one colour.
struct Dado {
    BITMAP *fondo;          // die panel
    BITMAP *punto;          // pip
    BITMAP *cursor;         // mouse pointer
};

// One letter of the title word.
struct Letra {
    int x, y;               // left edge, and top edge at rest
    BITMAP *imagen;         // the letter picture
    int fase;               // bobbing phase, 0..255
};

// One token flying across the title screen.
struct Ovni {
    int x, y;               // top-left corner now
    int ox, oy;             // top-left corner at the start of the frame
    int velocidad;          // pixels a frame, 1..6; also sets the drawn size
    int jugador;            // colour whose token picture is drawn
};

// One menu button.
struct Boton {
    BITMAP *imagen;         // picture that spins at the button's place
    BITMAP *rotulo;         // label beside it
    int x, y;               // top-left corner of the spinning picture
};

// ---------------------------------------------------------------- data file objects

enum {
    OB_PUNTERO = 0,         // 0..3 mouse pointer of colour 0..3
    OB_PANEL = 4,           // 4..7 die panel of colour 0..3
    OB_FICHA_0 = 8,         // token of colour 0
    OB_FICHA_3 = 9,         // token of colour 3
    OB_FICHA_2 = 10,        // token of colour 2
    OB_FICHA_1 = 11,        // token of colour 1
    OB_NADA = 12,           // not used
    OB_PALETA = 13,         // the 256-colour palette
    OB_VICTORIA = 14,       // victory picture
    OB_SON_DADO = 15,       // die roll
    OB_SON_SALE = 16,       // a token starts to glide
    OB_SON_LLEGA = 17,      // a token lands
    OB_SON_META = 18,       // a token reaches the goal
    OB_SON_VICTORIA = 19,   // victory
    OB_MARCA = 20,          // destination marker
    OB_LETRA = 21,          // 21..28 pictures of the title word
    OB_ROT_PAREJAS = 29,    // label: pairs mode
    OB_ROT_HUMANO = 30,     // label: person
    OB_ICONO = 31,          // icon of the mode and play buttons
    OB_ROT_JUGAR = 32,      // label: play
    OB_ROT_ORDENADOR = 33,  // label: computer
    OB_ROT_INDIVIDUAL = 34, // label: single mode
    OB_ROT_SALIR = 35,      // label: exit
    OB_SALIR = 36,          // quit button of the board; icon of the exit button
    OB_SON_COLOR = 37,      // menu: colour toggled
    OB_SON_MODO = 38,       // menu: mode toggled
    OB_SON_JUGAR = 39,      // menu: match starts
    OB_SON_ADIOS = 40,      // menu: program leaves
    OB_PUNTO = 41,          // 41..44 pip of colour 0..3
    OB_TABLERO = 45,        // the board
    OB_FUENTE = 46,         // the font of the game's text: ASCII and Latin-1, UTF-8 strings
    OB_ROT_REMOTO = 47,     // 47..49 label: played at joined machine 1..3
    OB_FUENTE_GRANDE = 50,  // the victory screen's big letters, in their own colours
    NUM_OBJETOS = 51        // objects in the data file
};


// ---------------------------------------------------------------- game state

extern Dado dado[4];        // die and pointer pictures of each colour
extern BITMAP *imagen_ficha[4]; // each colour's 24 by 24 token picture
extern int sonido;          // sample volume; non-zero means sound on
extern int midi;            // MIDI volume
extern DATAFILE *gfx;       // every object of the data file
extern BITMAP *scrvr;       // the 640 by 480 off-screen bitmap
extern BITMAP *tablero;     // the clean board picture
extern BITMAP *Vict;        // the victory picture
extern int aumento;         // factor of the picture asked with -zN, 1..8; 0 for the default
extern int completa;        // 1 while the picture is shown on the full screen

extern const char *const nombre_colores[4]; // "Amarillo", "Azul", "Rojo", "Verde": colours 0..3

// ---------------------------------------------------------------- title screen

// The program's random stream: the title draws from it; a match plays on a copy seeded afresh
// and hands it back, so that one stream serves the program as it always has.
extern Azar azar_programa;

extern Letra letra[8];      // the letters of the title word
extern Ovni ovni[35];       // the flying tokens
extern Boton men[7];        // the menu buttons, top to bottom
extern int LX, LY;          // reference point of the title word

// ---------------------------------------------------------------- routines

// start-up
int lee_opciones(int argc, const char *const *argv, int *son, int *mid, const char **texto);
const char *texto_uso(void);                   // the usage text printed for an unknown word
int comprueba_datos(const char *nombre);
DATAFILE *carga_datos(const char *nombre);
int arranca(int argc, char **argv);
// Every program's start, in this order: the data file loaded (when datos names one; else gfx is
// the one loaded already), the steps below as far as hasta, and last the token, die and pointer
// pictures.
enum {
    PREPARA_FICHAS,     // no more
    PREPARA_PANTALLAS,  // scrvr, and a memory screen where there is no window, both cleared
    PREPARA_PALETA,     // and the data file's palette set
    PREPARA_TITULO,     // and the title laid out, which draws random numbers
};
int prepara_juego(const char *datos, int hasta); // 0 when the data or the memory is missing
std::string carpeta_instalada(const std::string &exe);

// the desktop: the window's class, the sound library's messages kept off the terminal
void prepara_escritorio(void);

// the pictures and sounds of the data file
void inicia_fichas(void);
void inicia_dados(void);
void toca(int objeto, int volumen);
void funde_entrada(const RGB *paleta, int vel);
void funde_salida(int vel);

// text: strings are UTF-8 (the library's default format), drawn in the data file's font, whose
// cells are text_height rows high; the font holds printable ASCII and all of Latin-1
void escribe_texto(BITMAP *b, int x, int y, int color, const char *texto); // top-left at x, y; no background
int ancho_texto(const char *texto);            // pixels the string takes across
int tinta_color(int color);                    // palette index of colour 0..3's shade for text on black

// title and menu
void inicia_titulo(void);
void titulo(void);

// keyboard: a key counts once each time it goes down; the platform calls mira_teclas at every wait
void mira_teclas(void);                          // a key that is up may count again
int tecla_pulsada(int tecla);                    // the key is down and has not counted yet
int tecla_acepta(void);                          // Space or Enter (not Alt+Enter): as a click
int tecla_paso(int atras, int adelante);         // -1 back (or Shift+Tab), 1 on (or Tab), 0 none

// quicker computer turns while the right button or F is held
void permite_prisa(int si);                      // the frames that follow may be hurried, or not
int tecla_rapida(void);                          // the fast key is held
int cuadro_deprisa(void);                        // this frame passes at once: 3 of every 4 hurried

// the newer command-line words: taken out first, the rest read by lee_opciones; the same answers,
// and the texts gain the newer words' lines
int lee_palabras(int argc, const char *const *argv, int *son, int *mid, const char **texto);

// the enlarged picture
struct Vista {
    int k;                  // every pixel of the picture is a k by k block
    int x, y;               // top-left corner of the picture on the real screen
};
int factor_ventana(int ancho, int alto, int pedido); // largest window within 9/10 of the desktop
int factor_completa(int ancho, int alto);            // largest picture on a full screen this size
Vista vista_de(int ancho, int alto, int k);          // the picture centred on a screen this size
void a_logica(const Vista *v, int rx, int ry, int *x, int *y); // real screen point -> picture

// ---------------------------------------------------------------- platform layer
// The only code that knows about time and waiting; the program and the tests
// link different versions of it. Each ends every wait with the game's atiende_espera.

void inicia_plataforma(void);                    // once the library runs: window title, close button
int abre_pantalla(void);                         // the window (or full screen); 0 when it opened
void cierra_pantalla(void);                      // gives the real screen back before the library ends
void espera_retrazo(void);                       // wait for the next frame (the retrace)
void espera_sondeo(void);                        // one step of a busy wait on the input
time_t reloj(void);                              // the machine's clock, in seconds
void toca_muestra(const SAMPLE *muestra, int volumen); // play a sample once, centred
void tras_accion(const Partida &p);              // after every count of a match
void presenta(void);                             // real layer: the picture's changes to the screen
void cambia_pantalla(void);                      // real layer: window to full screen and back
void plataforma_rapida(int si);                  // real layer: quick frames, invariants checked
int cierre_pedido(void);                         // close button or termination: leave at once
int tecla_abajo(int tecla);                      // the key is down, or was tapped since the wait before

#endif
