// resumen_clave.h: a keyed digest of a few bytes (SipHash-2-4), to prove a secret without sending it.
#ifndef RESUMEN_CLAVE_H
#define RESUMEN_CLAVE_H

#include <stddef.h>
#include <stdint.h>

// SipHash-2-4 of the bytes under the 128-bit key (k0, k1), as its authors define it: the key's
// 16 bytes read little-endian as k0 then k1, the result as a little-endian 64-bit word.
uint64_t resumen_clave(uint64_t k0, uint64_t k1, const unsigned char *datos, size_t largo);

#endif
