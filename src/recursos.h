// recursos.h: what the data file gives the game: its objects by number, the pictures, the sounds,
// the palette's fades.
#ifndef RECURSOS_H
#define RECURSOS_H

#include <allegro.h>

// The die and pointer pictures of one colour.
struct Dado {
    BITMAP *fondo;          // die panel
    BITMAP *punto;          // pip
    BITMAP *cursor;         // mouse pointer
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
    OB_ROT_ANFITRION = 51,  // label: played at the host, seen from a joined machine
    OB_ROT_EXPERTO = 52,    // label: the strong computer player
    NUM_OBJETOS = 53        // objects in the data file
};


// The data file and what is taken from it: loaded once at start-up, shared by every module
// that draws or sounds, as the screen is.
extern Dado dado[4];        // die and pointer pictures of each colour
extern BITMAP *imagen_ficha[4]; // each colour's 24 by 24 token picture
extern int sonido;          // sample volume; non-zero means sound on
extern int midi;            // MIDI volume
extern DATAFILE *gfx;       // every object of the data file
extern BITMAP *scrvr;       // the 640 by 480 off-screen bitmap
extern BITMAP *tablero;     // the clean board picture
extern BITMAP *Vict;        // the victory picture

void inicia_fichas(void);
void inicia_dados(void);
void toca(int objeto, int volumen);
void funde_entrada(const RGB *paleta, int vel);
void funde_salida(int vel);

#endif
