// red.h: play across machines, as the rest of the game sees it.
// One match on two to four machines in lockstep over the network (red_sesion.cpp, red_paso.cpp).
// Without -a or -u none of it runs: every call below then answers as if this machine played alone.
#ifndef RED_H
#define RED_H

#include "reglas.h"

#include "red_mensaje.h"

enum { RED_JUGAR = 2 };                               // red_titulo: the host started a match

// What -a or -u asked for: read with the other words of the command line, opened once the data
// file is loaded.
extern RedOpcion red_pedida;
extern const char *const RED_PERDIDO;       // "the connection with the host is lost"
extern const char *const RED_SEPARADAS_TXT; // "the matches have come apart"

// the session: opening, joining, the menu
int red_abre(int puerto, const char **texto);  // host on the port; 0 and the error text on failure
int red_une(const char *anfitrion, int puerto, unsigned codigo, const char **texto); // join
void red_cierra(void);                         // leaves the network, telling the others
void red_servicio(void);                       // from the platform's waits: takes what came
int red_activa(void);                          // this machine hosts or has joined
int red_anfitrion(void);                       // this machine hosts
int red_unido(void);                           // this machine has joined a host
int red_unidos(void);                          // host: machines joined
int red_hueco(void);                           // joined: this machine's place, 1..3
unsigned red_codigo(void);                     // host: the join code
unsigned red_intentos_fallidos(void);          // host: wrong codes given since it opened
const char *red_aviso(void);                   // the notice to show, NULL when none
int red_mio(int color);                        // a person at this machine plays the colour
int red_dueno(int k);                          // the colour's menu state: RED_HUMANO, RED_ORDENADOR..
int red_titulo(void);                          // each title frame: 1 relabel the menu, RED_JUGAR play
int red_cambia_color(int k);                   // host: the colour's button, 1 when it was taken
int red_rotulo(int k);                         // the label of a person's colour
unsigned long red_bytes_partida(void);         // bytes sent since the match started

// the match
// The host deals every chance that the rules use (the first colour, each throw's face, the
// computer's choices) and the joined machines take them as dealt; each machine's own stream
// draws only what is for the eye (the die's turns, where tokens stand at home and in the goal).
void red_empieza_partida(Partida &p);          // the match set up: the host tells its start, a
                                               // joined machine takes the first colour dealt
int red_reparte(void);                         // this machine deals: the host, or no network
void red_tirada(void);                         // the throw decided: its face told, or the one dealt
int red_eleccion(int ficha);                   // the computer's choice: the host's ficha told, or
                                               // the one dealt
void red_termina_partida(void);                // the match is over on this machine
int red_decision(int clase, int *valor);       // a person's decision: RED_AQUI for this machine's
int red_decide(int clase, int valor);          // this machine's person decided; what to apply
int red_esperando(void);                       // a match across machines is in play
unsigned red_secuencia(void);                  // number of the match's next decision
unsigned long red_enviadas(void);              // joined: decisions this machine has sent
int red_pide(void);                            // the decision asked for now: RED_TIRA, RED_ELIGE or 0
int red_repasa(void);                          // joined again: the match so far replays, unseen

// starting at home: the words to join, refusals that name the host, finding a host, the router
enum { RED_DESCONOCIDO = 100, RED_SIN_RESPUESTA, RED_NADIE }; // failures to join seen on this side
int red_palabras(void);                        // host: join words it shows, one for each address
const char *red_palabra(int i);                // host: the i-th, "tarvico -u192.168.1.20/482193"
const char *texto_rechazo(int motivo, const char *anfitrion, int puerto); // a RED_.. why, one line
int direccion_para_unirse(unsigned ip);        // an IPv4 address, host order, that others may reach
int direccion_publica(unsigned ip);            // ... and that the internet reaches
void palabras_para_unirse(const char *direccion, int puerto, unsigned codigo, char *out, size_t cabe);
int red_busca_y_une(int puerto, unsigned codigo, const char **texto); // joins a host found nearby
void red_pide_router(int puerto);              // host: asks the home router for the port, aside

#endif
