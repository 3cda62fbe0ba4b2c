// red_interno.h: what the network's own files share: the session's peers and queue, the match's hooks.
#ifndef RED_INTERNO_H
#define RED_INTERNO_H

#include <enet/enet.h>
#include "red.h"

// ---------------------------------------------------------------- the session (red_sesion.cpp)

void envia(ENetPeer *p, const RedMensaje *m); // queued for p, reliably
void despacha(void);                   // what is queued goes out now
int callado(ENetPeer *p, int ms);      // nothing at all, not even a keep-alive, came from p for ms
int remoto_de(int k);                  // per colour: 0 this host's mouse, or the place that plays it
int dueno_de(int k);                   // the menu's state of colour k as it travels
void pon_dueno(int k, int d);          // colour k to the menu state d
void olvida_hueco(int h);              // no colour is played at place h any more
void menu_cambiado(void);              // host: the menu goes to the joined machines at the next frame
void dice(const char *texto);          // a line on the standard output
void pon_aviso(const char *texto);     // a notice, on the title and, in a match, on the board
void deja_anfitrion(const char *texto); // joined: the network play ends here, with a notice or NULL
void al_anfitrion(const RedMensaje *m); // joined: to the host, at once
const RedMensaje *primera_de_cola(void); // joined: the oldest message from the host, NULL for none
void quita_de_cola(void);              // joined: the oldest message is taken
void cuenta_bytes(void);               // the bytes of the match are counted from now

// ---------------------------------------------------------------- coming back (red_vuelta.cpp)

extern int red_tiempo_en_partida;      // ms of silence in a match before a machine is lost (30 s;
                                       // the tests may shorten it)
extern int red_tiempo_vuelta;          // ms a joined machine tries to join again before it gives up
extern const char *const RED_RECONECTA;  // "trying to join the host again", on the log and the output
extern const char *const RED_DE_NUEVO;   // "joined again"
extern const char *const RED_SIN_VUELTA; // "could not join the host again": the end of the tries
enum { RED_FUERA_CALLADO = 1 };        // what goes with the host's leaving: the machine was silent too long
ENetHost *nodo_red(void);              // this machine's end
void vuelve_unido(ENetPeer *p, int hueco); // joined again: the host at p, this machine's place
void suelta_anfitrion(void);           // joined: the host's connection is gone, the session stays
void vacia_cola(void);                 // joined: what came from the host before is dropped
void recuerda_union(const ENetAddress *dir, const char *anfitrion, int puerto, unsigned codigo);
void toma_pase(unsigned pase);         // joined: the pass the host gave this machine's place
void empieza_vuelta(void);             // joined: the host lost in a match: trying to join it again
int red_volviendo(void);               // joined: trying
void atiende_vuelta(ENetEvent *e);     // joined: what came while trying
void sigue_vuelta(void);               // joined: each service while trying: the next try, or giving up
void olvida_vuelta(void);              // this machine leaves the network: no trying, no pass

// ---------------------------------------------------------------- the host's places (red_anfitrion.cpp)

void atiende_en_anfitrion(ENetEvent *e); // a connection, a message or a leaving
void despide_callados(void);           // lets go of silent connections and machines
void nuevo_codigo(void);               // the join code drawn afresh
int hueco_ocupado(int h);              // a machine is in place h
void corta_huecos(void);               // every joined machine let go at once
void vacia_huecos(void);               // every place free
void a_todos(const RedMensaje *m, int solo_en_juego); // to every machine (in the match), at once
void a_hueco(int h, const RedMensaje *m); // to the machine in place h, with what goes next
void pierde(int h, const char *por_que); // the machine in place h is gone
void rechaza_en(int h, int motivo);    // the machine in place h is refused
void empieza_huecos(void);             // the machines joined now take part in the match
int sigue_en_juego(int h);             // the machine in place h takes part in the match
int toma_pendiente(int h, RedMensaje *m); // 1 and the decision kept from place h, if any

// ---------------------------------------------------------------- the match (red_paso.cpp)
// The only network code that reads or writes the game's state.

int partida_en_juego(void);            // this machine plays a match across machines
void cede_hueco(int h);                // host: the colours of place h change hands at the next decision
void recibe_salida(void);              // joined: the host ended the match in play
void avisa_partida(const char *texto); // in a match, its notice on the board ends it here
void toma_inicio(const RedMensaje *m); // joined: the start of the match, as the host dealt it
void anota_espera(int h, int callado); // the machine in place h (0 the host) has gone silent, or answers again
void toma_repaso(unsigned hasta);      // joined again: the decisions before hasta are the match so far
void reanuda_hueco(int h);             // host: the machine back in place h gets the match so far
int fue_cedido(int h);
void vuelve_a_empezar(void);           // joined again after an outage: the match here ends, to be
                                       // replayed from the host's                 // host: the colours of place h went to the computer in this match
int es_ordenador(int k);               // the computer plays colour k
void pon_ordenador(int k, int si);     // the computer plays colour k, or a person
int modo_juego(void);                  // 0 every colour for itself, 1 teams
void pon_modo_juego(int m);

// ---------------------------------------------------------------- starting at home

void anota_direcciones(int puerto);    // host: the join words of its local addresses, printed
void anota_publica(const char *direccion, int puerto); // host: and the router's public one
void olvida_direcciones(void);
void atiende_busquedas(ENetHost *h);   // host: answers machines that look for a host nearby
void atiende_router(void);             // host: what the router answered, taken in
void suelta_router(void);              // host: the router's port given back

#endif
