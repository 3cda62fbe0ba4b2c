// prueba_red_casa.cpp: starting a match across machines at home: the join words, the refusals'
// lines, which addresses are worth showing, and the datagrams of looking for a host nearby.
#include <string.h>
#include <string>
#include <vector>
#include "comun.h"
#include "red.h"
#include "red_busca.h"

// The join words carry the port only where it differs from RED_PUERTO, and the code is padded to
// six digits, so 4821 is written as 004821. The words are then read back with red_lee_palabra,
// which ties the writer to the parser: a change to the form of one must be made in the other.
TEST(RedCasa, PalabrasParaUnirse)
{
    struct Caso {
        const char *direccion;
        int puerto;
        unsigned codigo;
        const char *palabras;
    };
    const Caso casos[] = {
        {"192.168.1.20", RED_PUERTO, 482193, "tarvico -u192.168.1.20/482193"},
        {"10.0.0.7", 7001, 482193, "tarvico -u10.0.0.7:7001/482193"},
        {"203.0.113.9", 65535, 4821, "tarvico -u203.0.113.9:65535/004821"},
        {"255.255.255.255", 65535, 999999, "tarvico -u255.255.255.255:65535/999999"},
    };
    for (const Caso &c : casos) {
        char p[96];
        palabras_para_unirse(c.direccion, c.puerto, c.codigo, p, sizeof p);
        EXPECT_STREQ(p, c.palabras);
        // what the host shows is what the command line takes
        RedOpcion o;
        // The 8 skips "tarvico ", seven letters and a space, so the parser starts at "-u".
        ASSERT_EQ(red_lee_palabra(p + 8, &o), 1) << p;
        EXPECT_STREQ(o.anfitrion, c.direccion);
        // Where the words leave out the port, the parser has to fill in RED_PUERTO by itself for
        // this to hold.
        EXPECT_EQ(o.puerto, c.puerto);
        // The padding zeros do not change the number: 004821 comes back as 4821.
        EXPECT_EQ(o.codigo, c.codigo);
    }
}

// Which addresses other machines may join at, and which of them the internet reaches.
TEST(RedCasa, DireccionesQueSeMuestran)
{
    struct Caso {
        // The first number of the address is in the highest byte: 0xc0a80114 is c0.a8.01.14, that
        // is 192.168.1.20.
        unsigned ip;
        int muestra, publica;
    };
    // Several rows come in pairs on either side of a range's edge: 0xac1fffff is still private and
    // 0xac200001 is public, as with 0x647fffff and 0x64800001. No address that is kept from view
    // counts as public.
    const Caso casos[] = {
        {0xc0a80114, 1, 0}, // 192.168.1.20
        {0x0a000001, 1, 0}, // 10.0.0.1
        {0xac100005, 1, 0}, // 172.16.0.5
        {0xac1fffff, 1, 0}, // 172.31.255.255
        {0xac200001, 1, 1}, // 172.32.0.1
        {0x64400001, 1, 0}, // 100.64.0.1, a provider's shared range
        {0x647fffff, 1, 0},
        {0x64800001, 1, 1}, // 100.128.0.1
        {0xc0a90001, 1, 1}, // 192.169.0.1
        {0x5db8d822, 1, 1}, // a public address
        {0x7f000001, 0, 0}, // this machine alone
        {0x7f7f7f7f, 0, 0},
        {0x00000000, 0, 0},
        {0xa9fe0102, 0, 0}, // a link with no server of addresses
        {0xa9ff0102, 1, 1},
        {0xe0000001, 0, 0}, // multicast
        {0xffffffff, 0, 0},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(direccion_para_unirse(c.ip), c.muestra) << std::hex << c.ip;
        EXPECT_EQ(direccion_publica(c.ip), c.publica) << std::hex << c.ip;
    }
}

// Each refusal its own line, naming the host and its port.
TEST(RedCasa, RechazosNombranAnfitrionYPuerto)
{
    struct Caso {
        int motivo;
        const char *texto;
    };
    // The RED_NADIE line names the port alone, though a host is passed in for it too.
    const Caso casos[] = {
        {RED_DESCONOCIDO, "Error: No se encuentra el anfitrión bosque.local (puerto 7001)...\n"},
        {RED_SIN_RESPUESTA, "Error: No se ha podido conectar con el anfitrión bosque.local (puerto 7001)...\n"},
        {RED_MAL_CODIGO, "Error: El anfitrión bosque.local (puerto 7001) no acepta ese código...\n"},
        {RED_COMPLETA, "Error: La partida del anfitrión bosque.local (puerto 7001) ya está completa...\n"},
        {RED_EN_CURSO, "Error: La partida del anfitrión bosque.local (puerto 7001) ya ha empezado...\n"},
        {RED_OTRA_VERSION, "Error: El anfitrión bosque.local (puerto 7001) tiene otra versión del programa...\n"},
        {RED_NADIE, "Error: No se ha encontrado ningún anfitrión en la red local (puerto 7001)...\n"},
    };
    std::vector<std::string> vistos;
    for (const Caso &c : casos) {
        std::string t = texto_rechazo(c.motivo, "bosque.local", 7001);
        EXPECT_EQ(t, c.texto);
        // The first newline is also the last character, so each refusal is a single closed line.
        EXPECT_EQ(t.find('\n'), t.size() - 1) << t;
        for (const std::string &v : vistos)
            EXPECT_NE(v, t);
        vistos.push_back(t);
    }
    // A host of 255 letters with a five-digit port must come through uncut.
    std::string largo(255, 'h');
    std::string t = texto_rechazo(RED_MAL_CODIGO, largo.c_str(), 65535);
    EXPECT_NE(t.find(largo + " (puerto 65535)"), std::string::npos);
}

TEST(RedCasa, PreguntaYRespuesta)
{
    // A question carries port 0 and an answer a port from 1 to 65535; the rows take the version
    // and the last field to their extremes as well.
    const Busca casos[] = {
        {1, RED_VERSION, 0, 0},
        {1, 65535, 0, 0xffffffff},
        {0, RED_VERSION, 7777, 0x01020304},
        {0, 0, 1, 5},
        {0, RED_VERSION, 65535, 0},
    };
    for (const Busca &c : casos) {
        unsigned char buf[BUSCA_LARGO];
        ASSERT_EQ(busca_codifica(&c, buf, sizeof buf), BUSCA_LARGO);
        Busca v;
        ASSERT_EQ(busca_descodifica(buf, sizeof buf, &v), 1);
        // Compared byte for byte, so every field has to survive the trip.
        EXPECT_EQ(memcmp(&v, &c, sizeof v), 0);
        EXPECT_EQ(busca_descodifica(buf, sizeof buf - 1, &v), 0);
        EXPECT_EQ(busca_codifica(&c, buf, BUSCA_LARGO - 1), -1);
    }
    // Each breaks one rule: a question with a port, an answer without one, then a port and a
    // version of 65536, which two bytes would cut to 0.
    const Busca malos[] = {{1, RED_VERSION, 7777, 0}, {0, RED_VERSION, 0, 0}, {0, RED_VERSION, 65536, 0}, {1, 65536, 0, 0}};
    for (const Busca &c : malos) {
        unsigned char buf[BUSCA_LARGO];
        EXPECT_EQ(busca_codifica(&c, buf, sizeof buf), -1) << c.pregunta << " " << c.puerto;
    }
    // a question that names a port, an answer without one, another kind, another length
    std::vector<std::vector<unsigned char>> raros = {
        {'T', 'R', 'V', '?', 0, 1, 0, 1, 0, 0, 0, 0},
        {'T', 'R', 'V', '!', 0, 1, 0, 0, 0, 0, 0, 0},
        {'T', 'R', 'V', 'x', 0, 1, 0, 0, 0, 0, 0, 0},
        {'t', 'R', 'V', '?', 0, 1, 0, 0, 0, 0, 0, 0},
        {'T', 'R', 'V', '?', 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {'T', 'R', 'V', '?'},
        {},
    };
    for (const auto &b : raros) {
        Busca v;
        // The last entry is empty and its data() may be null, so the length has to be checked
        // before any byte is read.
        EXPECT_EQ(busca_descodifica(b.data(), b.size(), &v), 0) << b.size();
    }
}
