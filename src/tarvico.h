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

// ---------------------------------------------------------------- play across machines
// One match on two to four machines in lockstep over the network (red.cpp). Without -a or -u
// none of it runs: every call below then answers as if this machine played alone.

#define RED_VERSION 1       // what joining machines must speak
#define RED_PUERTO 7777     // the host's port when none is given

enum { RED_HOLA = 1, RED_BIENVENIDA, RED_RECHAZO, RED_MENU, RED_EMPIEZA, RED_DECISION, RED_NUM_TIPOS };
enum { RED_AQUI = 0, RED_TIRA, RED_ELIGE, RED_SALE, RED_CEDE };  // who decides; kinds of decision
enum { RED_MAL_CODIGO = 1, RED_COMPLETA, RED_OTRA_VERSION, RED_SEPARADAS }; // why a machine is refused
enum { RED_HUMANO = 0, RED_ORDENADOR, RED_REMOTO };   // a colour's menu state; RED_REMOTO + n - 1 for place n
enum { RED_JUGAR = 2 };                               // red_titulo: the host started a match

// One message, decoded; only the fields of its kind are used.
struct RedMensaje {
    int tipo;               // RED_HOLA .. RED_DECISION
    unsigned version;       // HOLA, BIENVENIDA: the program's network version
    unsigned codigo;        // HOLA: the join code, 0..999999
    int hueco;              // BIENVENIDA: the joining machine's place, 1..3
    int motivo;             // RECHAZO: why, RED_MAL_CODIGO .. RED_SEPARADAS
    int modo;               // MENU, EMPIEZA: 0 or 1
    int dueno[4];           // MENU, EMPIEZA: each colour's menu state
    int unidos;             // MENU: machines joined, 0..3
    unsigned semilla;       // EMPIEZA: the match's seed
    unsigned secuencia;     // DECISION: its number in the match, from 1
    unsigned resumen;       // DECISION: digest of the state before it is applied
    int clase;              // DECISION: RED_TIRA, RED_ELIGE, RED_SALE or RED_CEDE
    int color;              // DECISION: the colour on turn
    int valor;              // DECISION: the token chosen, or the place whose colours are ceded
};

// -a[PORT] and -uHOST[:PORT]/CODE, read from one word.
struct RedOpcion {
    int abre, une;          // host, or join
    int puerto;
    char anfitrion[256];
    unsigned codigo;
};

extern RedOpcion red_pedida;                // what -a or -u asked for, read by lee_palabras
extern const char *const RED_PERDIDO;       // "the connection with the host is lost"
extern const char *const RED_SEPARADAS_TXT; // "the matches have come apart"

int red_codifica(const RedMensaje *m, unsigned char *buf, int cabe); // bytes written, -1 when invalid
int red_descodifica(const unsigned char *buf, size_t largo, RedMensaje *m); // 1 when well formed
int red_lee_palabra(const char *w, RedOpcion *o); // 1 a network word, 0 another word, -1 malformed
int red_abre(int puerto, const char **texto);  // host on the port; 0 and the error text on failure
int red_une(const char *anfitrion, int puerto, unsigned codigo, const char **texto); // join
void red_cierra(void);                         // leaves the network, telling the others
void red_servicio(void);                       // from the platform's waits: takes what came
int red_activa(void);                          // this machine hosts or has joined
int red_unido(void);                           // this machine has joined a host
int red_unidos(void);                          // host: machines joined
int red_hueco(void);                           // joined: this machine's place, 1..3
unsigned red_codigo(void);                     // host: the join code
int red_mio(int color);                        // a person at this machine plays the colour
int red_dueno(int k);                          // the colour's menu state: RED_HUMANO, RED_ORDENADOR..
int red_titulo(void);                          // each title frame: 1 relabel the menu, RED_JUGAR play
int red_cambia_color(int k);                   // host: the colour's button, 1 when it was taken
int red_rotulo(int k);                         // the label of a person's colour
void red_dibuja_titulo(int en_menu);           // the join code, the machines, the notices
int red_semilla(time_t *s);                    // 1 and the agreed seed, once a match is started
void red_empieza_partida(void);                // the match starts: the host tells its seed
void red_juega(Partida *p);                    // the match in play on this machine, or none
void red_termina_partida(void);                // the match is over on this machine
int red_decision(int clase, int *valor);       // a person's decision: RED_AQUI for this machine's
int red_decide(int clase, int valor);          // this machine's person decided; what to apply
int red_esperando(void);                       // a match across machines is in play
unsigned long red_bytes_partida(void);         // bytes sent since the match started
unsigned red_secuencia(void);                  // number of the match's next decision
unsigned long red_enviadas(void);              // joined: decisions this machine has sent

#endif
