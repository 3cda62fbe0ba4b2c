// resumen_clave.cpp: SipHash-2-4, two compression rounds a word and four at the end.
#include "resumen_clave.h"

// Computes a 64-bit keyed digest: the key sets four state words, the data is mixed in eight bytes
// at a time, and closing rounds precede the fold to one word.
static uint64_t gira(uint64_t x, int b)
{
    // b must stay within 1..63, since a shift by 64 is undefined.
    return x << b | x >> (64 - b);
}

struct Estado {
    uint64_t v0, v1, v2, v3;
};

static void ronda(Estado &s)
{
    s.v0 += s.v1;
    s.v1 = gira(s.v1, 13);
    s.v1 ^= s.v0;
    s.v0 = gira(s.v0, 32);
    s.v2 += s.v3;
    s.v3 = gira(s.v3, 16);
    s.v3 ^= s.v2;
    s.v0 += s.v3;
    s.v3 = gira(s.v3, 21);
    s.v3 ^= s.v0;
    s.v2 += s.v1;
    s.v1 = gira(s.v1, 17);
    s.v1 ^= s.v2;
    s.v2 = gira(s.v2, 32);
}

static void comprime(Estado &s, uint64_t m)
{
    s.v3 ^= m;
    ronda(s);
    ronda(s);
    s.v0 ^= m;
}

// Builds the word lowest byte first whatever the machine's byte order; n is at most 8, and 0 gives
// 0.
static uint64_t palabra_le(const unsigned char *p, size_t n)
{
    uint64_t w = 0;
    for (size_t i = 0; i < n; i++)
        w |= (uint64_t)p[i] << (8 * i);
    return w;
}

uint64_t resumen_clave(uint64_t k0, uint64_t k1, const unsigned char *datos, size_t largo)
{
    Estado s = {k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                k1 ^ 0x7465646279746573ULL};
    // For largo 13 this is 8, leaving 5; at most 7 bytes remain, so the top byte is free for the
    // length.
    size_t enteras = largo / 8 * 8;
    for (size_t i = 0; i < enteras; i += 8)
        comprime(s, palabra_le(datos + i, 8));
    // the last word: the bytes left, and the length's low byte on top
    comprime(s, palabra_le(datos + enteras, largo - enteras) | (uint64_t)(largo & 0xff) << 56);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; i++)
        ronda(s);
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
