// registro_juego.h: records on this machine: -gFILE writes every match as it is played, -rFILE
// plays a recorded match back before the title and carries on an unfinished one live.
#ifndef REGISTRO_JUEGO_H
#define REGISTRO_JUEGO_H

#include "bucle.h"

// the command line's -g and -r: 1 when the value is taken
void olvida_registros(void);
int lee_guarda(const char *valor);
int lee_repite(const char *valor);
// After the words and before anything is written or shown: the record to play back read and
// checked, the file to write checked. 0 and the one line to print when either is wrong.
int prepara_registros(const char **texto);
int repaso_pendiente(void);        // a record waits to be played back, once
int repaso_en_curso(void);         // a record is being played back, not yet to where it stops
void vigila_repaso(void);          // at every wait: ESC or the quit button leaves a playback

// What plays colour c of the match, as a record names it (Clase): across machines a person at
// the host is CLASE_HUMANO, one at a joined machine CLASE_REMOTO, alike on every machine.
int clase_de_color(const Partida &p, int c);
// This machine knows the seed of the match it plays.
int semilla_sabida(void);

// One match's records: set up on the table before the match is played, told when it is over.
// Played back, the match is set up afresh from its record, and the person on each colour plays
// on from where an unfinished record stops.
struct Registrada {
    Registrada(Partida &p, Mesa &m, unsigned semilla);
    ~Registrada();
    // The match is over: 1 when its playback stopped short of the record, which says so, the
    // board left as it stands (no victory screen follows).
    int termina(const Partida &p);
};

#endif
