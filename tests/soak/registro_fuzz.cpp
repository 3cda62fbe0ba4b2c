// registro_fuzz.cpp: the match record's reader under libFuzzer. The input is a record's text. A
// text that reads is written out again and must read back to the same text; then it is played
// through on the rules, which must hold or refuse it with its line, never crash or hang.
#include <stdint.h>
#include <stdlib.h>
#include <string>
#include "registro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    std::string texto((const char *)datos, largo);
    Registro r;
    std::string error;
    if (!lee_registro(texto, r, error)) {
        if (error.empty() || error.find('\n') != std::string::npos)
            abort();
        return 0;
    }
    std::string escrito = escribe_registro(r);
    Registro otra;
    if (!lee_registro(escrito, otra, error) || escribe_registro(otra) != escrito)
        abort();
    Partida p;
    if (!comprueba_registro(r, p, error) && (error.empty() || error.find('\n') != std::string::npos))
        abort();
    if (comprueba_estado(p))
        abort();
    return 0;
}
