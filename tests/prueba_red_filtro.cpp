// prueba_red_filtro.cpp: the host socket's filter keeps what the host must read and drops the rest.
#include <gtest/gtest.h>
#include <string>
#include "red_filtro.h"
#include "red_guarda.h"
#include "red_bpf.h"

namespace {

// One datagram and the verdict it must get: que names the case in failure messages, and guardado
// is true when the filter must keep it.
struct Caso {
    const char *que;
    std::string datos;
    bool guardado;
};

// Appends one char per int, so zero bytes stay inside the string and count in its length:
// bytes({0x8f, 0xff, 0}) has size 3, where a C string would stop at the zero.
std::string bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b)
        s += (char)c;
    return s;
}

TEST(RedFiltro, GuardaLoQueElAnfitrionLee)
{
    const Caso casos[] = {
        {"a command to connection 0, with its time", bytes({0x80, 0x00, 0x12, 0x34, 0x85, 0xff, 0x00, 0x01}), true},
        {"to connection 0, no time", bytes({0x00, 0x00, 0x01, 0x00, 0x00, 0x05}), true},
        {"to the last connection, session bits set", bytes({0xb0 | 0x00, RED_PLAZAS - 1, 0, 0, 0, 0}), true},
        {"to a connection the host does not have", bytes({0x80, RED_PLAZAS, 0, 0, 0, 0, 0, 0}), false},
        {"to connection 0xffe", bytes({0x8f, 0xfe, 0, 0, 0, 0, 0, 0}), false},
        {"asks for a connection", bytes({0x8f, 0xff, 0x12, 0x34, 0x82, 0xff, 0x00, 0x01, 0, 0, 0, 0}), true},
        {"asks for one, session bits set", bytes({0xbf, 0xff, 0, 0, 0, 0}), true},
        {"compressed", bytes({0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), false},
        {"compressed, asks for a connection", bytes({0xcf, 0xff, 0, 0, 0, 0, 0, 0}), false},
        {"five bytes: no whole command", bytes({0x00, 0x00, 0x01, 0x00, 0x00}), false},
        {"empty", "", false},
        {"one byte", bytes({0x00}), false},
        {"a question for hosts nearby", std::string("TRV?") + bytes({0, 3, 0, 0, 1, 2, 3, 4}), true},
        {"the question's letters alone", "TRV?", false},
        {"an answer: only joining machines read those", std::string("TRV!") + bytes({0, 3, 0x1e, 0x61, 1, 2, 3, 4}), false},
        {"text", "hello there", false},
    };
    // A result of 0 drops the datagram and a positive one keeps that many bytes; a negative result
    // fails on its own line, so it cannot pass as a drop.
    for (const Caso &c : casos) {
        long v = corre_bpf(RED_FILTRO, RED_FILTRO_LARGO, (const unsigned char *)c.datos.data(), c.datos.size());
        EXPECT_GE(v, 0) << c.que;
        EXPECT_EQ(v > 0, c.guardado) << c.que;
        if (v > 0) {
            // A kept datagram must not be cut short: the count has to cover the data and 8 bytes
            // more, so a six-byte command needs at least 14.
            EXPECT_GE(v, (long)c.datos.size() + 8) << c.que << ": kept whole";
        }
    }
}

} // namespace
