// datos_memoria.h: a data file read from its bytes in memory, so that the disk is read once.
#ifndef DATOS_MEMORIA_H
#define DATOS_MEMORIA_H

#include <allegro.h>

// The objects of a plain data file whose n bytes are at p (already checked whole: every
// object within its length, none packed), each read by the library's own reader of its kind;
// the same objects, with their properties, that the library's loading of the file gives. 0 when
// an object cannot be read (no memory). Freed by unload_datafile.
DATAFILE *datos_de_memoria(const unsigned char *p, long n);

#endif
