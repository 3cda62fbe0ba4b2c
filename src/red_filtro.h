// red_filtro.h: the host socket's filter: which datagrams the system keeps for the host to read.
// Pure: a program for the system's packet filter, which sees each datagram from its UDP header.
#ifndef RED_FILTRO_H
#define RED_FILTRO_H

#include <linux/filter.h>

extern const struct sock_filter RED_FILTRO[];
extern const unsigned short RED_FILTRO_LARGO;

#endif
