// red_fuzz.cpp: the network message decoder under libFuzzer. The input is one datagram as anyone
// who reaches the port may send it, in a buffer of its own exact length, so that a read past its
// end is caught. A message the decoder accepts must encode back to the very same bytes, and
// every field must lie in its range. The same datagram is read as the question that looks for a
// host nearby and as a host's answer, which the host reads before its network library does;
// and it meets the host socket's filter, which must keep just what the host reads.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "red_mensaje.h"
#include "red_busca.h"
#include "red_filtro.h"
#include "red_guarda.h"
#include "../red_bpf.h"

// As a question or an answer of looking for a host: what is accepted encodes back the same.
static void mira_busca(const std::vector<unsigned char> &copia, const uint8_t *datos, size_t n)
{
    Busca b;
    if (!busca_descodifica(copia.data(), copia.size(), &b))
        return;
    unsigned char otra[BUSCA_LARGO];
    if (busca_codifica(&b, otra, sizeof otra) != (int)n || memcmp(otra, datos, n) != 0)
        abort();
    if (b.pregunta ? b.puerto != 0 : b.puerto < 1 || b.puerto > 65535)
        abort();
}

// The filter keeps a datagram whole when it may be the network library's (a whole command after a
// word naming one of the host's connections, or asking for one, uncompressed) or a question for
// hosts nearby; it drops all else.
static void mira_filtro(const std::vector<unsigned char> &copia)
{
    size_t n = copia.size();
    long v = corre_bpf(RED_FILTRO, RED_FILTRO_LARGO, copia.data(), n);
    if (v < 0 || (v > 0 && v < (long)n + 8))
        abort();
    unsigned palabra = n >= 2 ? (unsigned)copia[0] << 8 | copia[1] : 0, conexion = palabra & 0xfff;
    int pregunta = n >= 4 && memcmp(copia.data(), "TRV?", 4) == 0;
    int de_la_red = !(palabra & 0x4000) && (conexion == 0xfff || conexion < RED_PLAZAS);
    if ((v > 0) != (n >= 6 && (pregunta || de_la_red)))
        abort();
    Busca b;
    if (busca_descodifica(copia.data(), n, &b) && b.pregunta && v == 0)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    std::vector<unsigned char> copia(datos, datos + n);
    mira_busca(copia, datos, n);
    mira_filtro(copia);
    RedMensaje m;
    if (!red_descodifica(copia.data(), copia.size(), &m))
        return 0;
    unsigned char otra[32];
    int largo = red_codifica(&m, otra, sizeof otra);
    if (largo != (int)n || memcmp(otra, datos, n) != 0)
        abort();
    // a face up to 6; a token up to 3; a place 1 to 3
    int mayor = m.clase == RED_TIRA ? 6 : m.clase == RED_SALE ? 0 : 3;
    int menor = m.clase == RED_CEDE || m.clase == RED_VUELVE ? 1 : 0;
    if (m.tipo == RED_DECISION &&
        (m.color < 0 || m.color > 3 || m.valor < menor || m.valor > mayor || m.secuencia == 0))
        abort();
    if (m.tipo == RED_EMPIEZA && (m.turno < 0 || m.turno > 3))
        abort();
    if (m.tipo == RED_AGUARDA && (m.hueco < 1 || m.hueco > 3 || m.callado < 0 || m.callado > 1))
        abort();
    if (m.tipo == RED_REANUDA && m.secuencia == 0)
        abort();
    return 0;
}
