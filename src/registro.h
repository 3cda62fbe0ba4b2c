// registro.h: a match kept as text: its set-up, every throw's face and every person's decision in
// order, and how it ended; the writer, a reader that trusts nothing it reads, and the two sides
// of the match loop that write a record while a match is played and play one back.
#ifndef REGISTRO_H
#define REGISTRO_H

#include <functional>
#include <string>
#include <vector>
#include "bucle.h"

// What plays a colour, as a record names it.
enum Clase {
    CLASE_HUMANO,           // a person at the recording machine (across machines, at the host)
    CLASE_ORDENADOR,        // the computer
    CLASE_EXPERTO,          // the computer at its stronger level
    CLASE_REMOTO,           // a person at a joined machine
};
extern const char *const NOMBRE_CLASE[4];
int clase_juega_ordenador(int clase); // what Color::ordenador is for a colour of the class

// One thing a record holds of a turn.
enum TipoApunte {
    APUNTE_CARA,            // a throw's face, a person's or the computer's: valor 1..6
    APUNTE_ELIGE,           // a person (or across machines the computer) picks a token out of two or more: valor 0..3
    APUNTE_SALE,            // a person quits: valor the token that still moves at a choice, else -1
};

struct Apunte {
    int tipo;               // TipoApunte
    int color;              // the colour on turn
    int valor;
    int linea;              // its turn's line in the text, from 1
    int primero;            // the first of its turn
};

// How a record ends.
enum FinRegistro {
    FIN_CORTADO,            // no end line: the match was cut, or is still being played
    FIN_GANA,               // won: ganador as the match says it
    FIN_ABANDONADA,         // a person quit, or ESC between turns
    FIN_CERRADA,            // the program was closed during the match
};

struct Registro {
    int con_semilla = 1;    // the seed is known
    unsigned semilla = 0;
    int modo = 0;
    int clase[4] = {};
    std::vector<Apunte> apuntes;
    int fin = FIN_CORTADO;
    int ganador = 0;        // FIN_GANA: the match's winner code
    unsigned resumen = 0;   // with an end line: resume_registro where the match was left
    int linea_fin = 0;      // the end line's number, 0 without one
};

// Digest of a match for its record: the rule state, where the tokens stand and the stream.
unsigned resume_registro(const Partida &p);
// The match a record starts: seed, mode, and who plays each colour.
void inicia_registrada(Partida &p, const Registro &r);

std::string escribe_registro(const Registro &r);
// Reads a record's text: 1, or 0 and what is wrong as "linea N: ..." (or without a line).
int lee_registro(const std::string &texto, Registro &r, std::string &error);
// Reads a record from a file and plays it through on the rules to check every decision: 1, or 0
// and the one line to print, which names the file and the line.
int lee_fichero_registro(const char *nombre, Registro &r, std::string &error);
// Writes a file whole or not at all: a temporary name in the same folder, synced, renamed.
int guarda_fichero(const std::string &nombre, const std::string &texto);
std::string carpeta_de(const std::string &nombre);  // the folder a file name is in
// The name for a line of text: control characters shown as '?'.
std::string nombre_visible(const std::string &nombre);

// Why a playback stops short of its record's end.
enum Parada {
    PARADA_NINGUNA,
    PARADA_FALLO,           // a line that cannot be played where it stands (a read record is refused)
    PARADA_DESACUERDO,      // a face the seed does not give, or an end the match does not reach
    PARADA_SIN_SEMILLA,     // a record without its seed is spent: the match cannot go on live
};

// A record read back as a source of decisions: each person's decision from its line, each throw's
// face checked against the line, or, with no seed, taken from it. Where the record stops (its end,
// or a person's quit) the decisions are handed to luego, or with no luego the match is left
// there. As the match's dealer it checks or deals the computer's faces before the die turns, and
// with no seed deals the computer's choices too.
class Repaso : public Fuente, public Oyente, public Reparto {
public:
    Repaso(const Registro &r, Fuente *luego) : r(r), luego(luego) {}
    void empieza(const Partida &p);             // the match has been set up
    int tira(Partida &p) override;
    int elige(Partida &p, int *ficha) override;
    void turno(const Partida &p) override;
    void tirada(const Partida &p, int vueltas, int del_ordenador) override;
    void cara(Partida &p) override;
    int elige(Partida &p) override;
    int termina(const Partida &p);              // the match is over: 1 when it ended as recorded
    int agotado(void) const { return hecho; }   // every recorded decision has been played
    int del_registro(void) const { return leida; } // the last answer came from the record
    const std::string &error(void) const { return fallo; }
    int parada(void) const { return por; }      // Parada: why the playback stopped short
    int en_turno(void) const { return color; }  // the colour whose turn was played last
    std::function<void(void)> al_agotarse;      // called once, when the record is spent
private:
    const Registro &r;
    Fuente *luego;
    size_t siguiente = 0;
    int hecho = 0;
    int turno_nuevo = 0;                        // a turn has started and nothing of it is played yet
    int leida = 0;
    int color = 0;
    int tomada = 0;                             // the computer's face checked, played once the die turns
    int por = PARADA_NINGUNA;
    std::string fallo;
    int falla(int linea, const std::string &que, int como = PARADA_FALLO);
    int desacuerda(int linea, const std::string &que) { return falla(linea, que, PARADA_DESACUERDO); }
    const Apunte *toca(const Partida &p);
    void pasa(const Partida &p);
    void mira_agotado(const Partida &p);
    int de_luego(Partida &p, int *ficha, int eligiendo);
    int sigue_tras_el_fin(void);
    int cara_de(Partida &p, const Apunte &a);
};

// Plays a record through on the rules alone, as far as it goes: 1 when every line holds; else 0,
// the error, and in *parada (when given) whether the record holds up to the error's line, where
// its playback stops (PARADA_DESACUERDO), or cannot be played at all (PARADA_FALLO).
int comprueba_registro(const Registro &r, Partida &p, std::string &error, int *parada = nullptr);

// Writes the match as it is played: the persons' decisions that the source inside answers, the
// computer's faces heard as an Oyente. The whole text goes to guarda after each person's decision
// and at the end (the computer's faces follow from the seed), unless held: a replay not yet past
// its record's end keeps what it makes to itself. Where the match has a dealer, Graba stands
// before it, and writes the computer's choices that it deals when asked (across machines, so
// that every machine writes the same) and always without the seed.
class Graba : public Fuente, public Oyente, public Reparto {
public:
    Registro r;
    Fuente *dentro = nullptr;
    Reparto *reparte = nullptr;                  // the dealer inside, when there is one
    int con_elecciones = 0;                      // the computer's choices written, as across machines
    std::function<void(const std::string &)> guarda;
    int retenido = 0;                            // kept, not handed to guarda yet
    void empieza(const Partida &p, int con_semilla, unsigned semilla, const int clase[4]);
    int tira(Partida &p) override;
    int elige(Partida &p, int *ficha) override;
    void turno(const Partida &p) override;
    void tirada(const Partida &p, int vueltas, int del_ordenador) override;
    void cara(Partida &p) override;
    int elige(Partida &p) override;
    void suelta(void);                           // what is held handed on, and all from now
    void termina(const Partida &p, int como);    // the end line, with FinRegistro
    int en_juego(void) const { return activo; }
private:
    std::string texto;                           // the set-up and the turns, the last line open
    unsigned ultimo = 0;                         // resume_registro when the last thing was kept
    int activo = 0;
    int turno_nuevo = 0;
    void apunta(const Partida &p, int tipo, int valor);
    void entrega(void);
};

#endif
