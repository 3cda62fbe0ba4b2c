// red_pregunta.cpp: the question that looks for a host on the local network, and a host's answer,
// to bytes and back.
#include <string.h>
#include "red_busca.h"

// Packs a search question or answer into a fixed byte layout, the same on every machine: four mark
// bytes, then version, port and vez, high byte first. Invalid fields or too small a buffer give -1
// with nothing written.
int busca_codifica(const Busca *b, unsigned char *buf, int cabe)
{
    // A question carries port 0, an answer a real one: 7777 goes out as bytes 30 and 97.
    int puerto_bueno = b->pregunta ? b->puerto == 0 : b->puerto >= 1 && b->puerto <= 65535;
    if (cabe < BUSCA_LARGO || b->version > 65535 || !puerto_bueno)
        return -1;
    memcpy(buf, b->pregunta ? "TRV?" : "TRV!", 4);
    buf[4] = (unsigned char)(b->version >> 8);
    buf[5] = (unsigned char)b->version;
    buf[6] = (unsigned char)(b->puerto >> 8);
    buf[7] = (unsigned char)b->puerto;
    for (int i = 0; i < 4; i++)
        buf[8 + i] = (unsigned char)(b->vez >> (24 - 8 * i));
    return BUSCA_LARGO;
}

int busca_descodifica(const unsigned char *buf, size_t largo, Busca *b)
{
    memset(b, 0, sizeof *b);
    // The length is tested first, so the mark and fields are read only from a whole message.
    if (largo != BUSCA_LARGO || memcmp(buf, "TRV", 3) != 0 || (buf[3] != '?' && buf[3] != '!'))
        return 0;
    b->pregunta = buf[3] == '?';
    b->version = (unsigned)buf[4] << 8 | buf[5];
    b->puerto = buf[6] << 8 | buf[7];
    b->vez = (unsigned)buf[8] << 24 | (unsigned)buf[9] << 16 | (unsigned)buf[10] << 8 | buf[11];
    // Two bytes cannot exceed 65535, so only zero is left to check; on this refusal b stays filled
    // in.
    return b->pregunta ? b->puerto == 0 : b->puerto != 0;
}
