// red_busca.h: the two datagrams of looking for a host on the local network, to bytes and back.
#ifndef RED_BUSCA_H
#define RED_BUSCA_H

#include <stddef.h>

enum { BUSCA_LARGO = 12 };  // both are this long: "TRV?" or "TRV!", version, port, the asker's number

struct Busca {
    int pregunta;           // 1 the question, 0 a host's answer
    unsigned version;       // the program's network version
    int puerto;             // answer: the port the host plays on, 1..65535; question: 0
    unsigned vez;           // the asker's number, which the answer repeats
};

int busca_codifica(const Busca *b, unsigned char *buf, int cabe); // bytes written, -1 when invalid
int busca_descodifica(const unsigned char *buf, size_t largo, Busca *b); // 1 when well formed

#endif
