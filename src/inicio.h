// inicio.h: the program's start: the command line, the data file, the desktop, every program's set-up.
#ifndef INICIO_H
#define INICIO_H

#include <allegro.h>
#include <string>

int lee_opciones(int argc, const char *const *argv, int *son, int *mid, const char **texto);
const char *texto_uso(void);                   // the usage text printed for an unknown word
const char *texto_ayuda(void);                 // the help text of -?
const char *texto_version(void);               // "Tarvico 1.0", with its newline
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

// the newer command-line words: taken out first, the rest read by lee_opciones; the same answers,
// and the texts gain the newer words' lines
int lee_palabras(int argc, const char *const *argv, int *son, int *mid, const char **texto);

#endif
