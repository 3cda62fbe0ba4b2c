// red_mensaje.h: the messages that machines playing one match send each other, and the network words.
#ifndef RED_MENSAJE_H
#define RED_MENSAJE_H

#include <stddef.h>
#include <stdint.h>

#define RED_VERSION 4       // what joining machines must speak
#define RED_PUERTO 7777     // the host's port when none is given

enum { RED_HOLA = 1, RED_BIENVENIDA, RED_RECHAZO, RED_MENU, RED_EMPIEZA, RED_DECISION,
       RED_RETO, RED_RESPUESTA, RED_AGUARDA, RED_REANUDA,
       RED_PASE, RED_VUELTA, // the place's pass, given once welcome; the answer that shows it
       RED_NUM_TIPOS };
enum { RED_AQUI = 0, RED_TIRA, RED_ELIGE, RED_SALE, RED_CEDE, RED_VUELVE };  // who decides; kinds of decision
enum { RED_MAL_CODIGO = 1, RED_COMPLETA, RED_OTRA_VERSION, RED_SEPARADAS, // why a machine is refused
       RED_ESPERA,    // too many wrong codes: the address, or every address, waits a minute
       RED_EN_CURSO };  // its match has started, and no place of it is free
enum { RED_HUMANO = 0, RED_ORDENADOR, RED_REMOTO };   // a colour's menu state; RED_REMOTO + n - 1 for place n
enum { RED_EXPERTO = RED_REMOTO + 3 };                // the menu state of the strong player, after the places

// One message, decoded; only the fields of its kind are used.
struct RedMensaje {
    int tipo;               // RED_HOLA .. RED_RESPUESTA
    unsigned version;       // HOLA, BIENVENIDA: the program's network version
    unsigned codigo;        // HOLA: 0 (the code itself never travels), 0..999999
    int hueco;              // BIENVENIDA: the joining machine's place, 1..3; AGUARDA: the place awaited
    int motivo;             // RECHAZO: why, RED_MAL_CODIGO .. RED_EN_CURSO
    int modo;               // MENU, EMPIEZA: 0 or 1
    int dueno[4];           // MENU, EMPIEZA: each colour's menu state
    int unidos;             // MENU: machines joined, 0..3
    int turno;              // EMPIEZA: the colour that plays first, 0..3
    unsigned secuencia;     // DECISION: its number in the match, from 1; REANUDA: the number of the
                            // first decision that comes live, after those of the match so far
    unsigned resumen;       // DECISION: digest of the state before it is applied
    int clase;              // DECISION: RED_TIRA, RED_ELIGE, RED_SALE, RED_CEDE or RED_VUELVE
    int color;              // DECISION: the colour on turn
    int valor;              // DECISION: the die's face (0 for a joined machine's throw, which the
                            // host deals), the token chosen, or the place whose colours are ceded
                            // or given back
    int callado;            // AGUARDA: 1 the place's machine has gone silent, 0 it answers again
    uint64_t reto;          // RETO: the host's challenge, fresh for every connection
    uint64_t prueba;        // RESPUESTA, VUELTA: the keyed digest of the code over the challenge (red_prueba)
    unsigned pase;          // PASE: what the host gave the place, never 0; VUELTA: its keyed digest over
                            // the challenge (red_prueba_pase), 0 for a machine given none
};

// -a[PORT] and -uHOST[:PORT]/CODE, read from one word.
struct RedOpcion {
    int abre, une;          // host, or join
    int puerto;
    char anfitrion[256];    // empty: looked for on the local network
    unsigned codigo;
};

int red_codifica(const RedMensaje *m, unsigned char *buf, int cabe); // bytes written, -1 when invalid
int red_descodifica(const unsigned char *buf, size_t largo, RedMensaje *m); // 1 when well formed
// What a joining machine answers to the challenge: only a machine that knows the code can.
uint64_t red_prueba(unsigned codigo, uint64_t reto);
// What a machine coming back answers besides: only the machine the host gave the pass can.
unsigned red_prueba_pase(unsigned pase, uint64_t reto);
int red_lee_palabra(const char *w, RedOpcion *o); // 1 a network word, 0 another word, -1 malformed

#endif
