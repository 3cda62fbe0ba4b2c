// red_filtro.cpp: the host socket's filter: which datagrams the system keeps for the host to read.
// A datagram of the network library's own protocol starts with a word whose low 12 bits name
// the host's connection, 0xfff when it asks for one, and whose bit 14 says it is compressed
// (never, here); after it come at least one command's four bytes. A question from a machine
// looking for hosts on the local network starts with its own four letters. Anything else, random
// bytes above all, is dropped by the system before it takes room in the socket's buffer. The
// filter sees the datagram from its UDP header, eight bytes before what was sent.
#include "red_filtro.h"
#include "red_guarda.h"

const struct sock_filter RED_FILTRO[] = {
    BPF_STMT(BPF_LD | BPF_W | BPF_LEN, 0),
    BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 8 + 6, 0, 9),           // header and one command
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, 8),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0x5452563f, 5, 0),      // "TRV?": a host looked for
    BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 8),
    BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, 0x4000, 5, 0),         // compressed: no
    BPF_STMT(BPF_ALU | BPF_AND | BPF_K, 0x0fff),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0x0fff, 2, 0),          // asks to connect
    BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, RED_PLAZAS, 2, 0),      // no such connection
    BPF_STMT(BPF_RET | BPF_K, 0xffff),
    BPF_STMT(BPF_RET | BPF_K, 0xffff),
    BPF_STMT(BPF_RET | BPF_K, 0),
};
const unsigned short RED_FILTRO_LARGO = sizeof RED_FILTRO / sizeof RED_FILTRO[0];
