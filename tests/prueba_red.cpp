// prueba_red.cpp: the network messages, the state digest and the network words of the command line.
#include <string.h>
#include <string>
#include <vector>
#include "comun.h"
#include "red.h"

typedef std::vector<unsigned char> Bytes;

static RedMensaje mensaje(int tipo)
{
    RedMensaje m = {};
    m.tipo = tipo;
    return m;
}

// Every kind of message, at the edges of its fields, comes back as it went and as long as it must.
TEST(Red, CodificaYDescodifica)
{
    std::vector<std::pair<RedMensaje, size_t>> casos;
    RedMensaje m = mensaje(RED_HOLA);
    m.version = RED_VERSION;
    m.codigo = 999999;
    casos.push_back({m, 7});
    m = mensaje(RED_BIENVENIDA);
    m.version = 65535;
    m.hueco = 3;
    casos.push_back({m, 4});
    m = mensaje(RED_RECHAZO);
    m.motivo = RED_SEPARADAS;
    casos.push_back({m, 2});
    m.motivo = RED_EN_CURSO;
    casos.push_back({m, 2});
    m = mensaje(RED_MENU);
    m.modo = 1;
    m.unidos = 3;
    m.dueno[0] = m.dueno[2] = RED_REMOTO + 2;
    m.dueno[1] = m.dueno[3] = RED_ORDENADOR;
    casos.push_back({m, 7});
    m = mensaje(RED_EMPIEZA);
    m.turno = 3;
    m.dueno[1] = RED_REMOTO;
    casos.push_back({m, 7});
    m.dueno[3] = RED_EXPERTO;   // the strong player's state travels like the others
    casos.push_back({m, 7});
    m = mensaje(RED_DECISION);
    m.secuencia = 0xffffffff;
    m.resumen = 0x01020304;
    m.clase = RED_ELIGE;
    m.color = 3;
    m.valor = 3;
    casos.push_back({m, 12});
    m.clase = RED_CEDE;
    m.valor = 1;
    casos.push_back({m, 12});
    m.clase = RED_TIRA;
    m.valor = 6; // a face dealt by the host
    casos.push_back({m, 12});
    m.valor = 0; // a joined machine's throw
    casos.push_back({m, 12});
    m.clase = RED_VUELVE;
    m.valor = 3;
    casos.push_back({m, 12});
    m = mensaje(RED_AGUARDA);
    m.hueco = 2;
    m.callado = 1;
    casos.push_back({m, 3});
    m = mensaje(RED_REANUDA);
    m.secuencia = 0xfffffffe;
    casos.push_back({m, 5});
    m = mensaje(RED_RECHAZO);
    m.motivo = RED_EN_CURSO;
    casos.push_back({m, 2});
    m = mensaje(RED_PASE);
    m.pase = 0xffffffff;
    casos.push_back({m, 5});
    m = mensaje(RED_VUELTA);
    m.prueba = 0x8000000000000001ULL;
    m.pase = 0x80000001;
    casos.push_back({m, 13});
    m.pase = 0; // a machine given no pass
    casos.push_back({m, 13});
    for (auto &c : casos) {
        unsigned char buf[32];
        int n = red_codifica(&c.first, buf, sizeof buf);
        ASSERT_EQ(n, (int)c.second) << "kind " << c.first.tipo;
        RedMensaje v;
        ASSERT_EQ(red_descodifica(buf, n, &v), 1) << "kind " << c.first.tipo;
        EXPECT_EQ(memcmp(&v, &c.first, sizeof v), 0) << "kind " << c.first.tipo;
        EXPECT_EQ(red_codifica(&c.first, buf, n - 1), -1) << "kind " << c.first.tipo;
        // one byte short or one too many is no message
        EXPECT_EQ(red_descodifica(buf, n - 1, &v), 0) << "kind " << c.first.tipo;
        buf[n] = 0;
        EXPECT_EQ(red_descodifica(buf, n + 1, &v), 0) << "kind " << c.first.tipo;
    }
}

// What anyone may send: wrong kinds, lengths and fields are all refused.
TEST(Red, RechazaLoMalFormado)
{
    const Bytes casos[] = {
        {},
        {0},
        {7},
        {255, 0, 0, 0, 0, 0, 0},
        {RED_HOLA, 0, 1, 0x00, 0x0f, 0x42, 0x40},                  // code 1000000
        {RED_BIENVENIDA, 0, 1, 0},                                 // place 0
        {RED_BIENVENIDA, 0, 1, 4},                                 // place 4
        {RED_RECHAZO, 0},                                          // no reason
        {RED_RECHAZO, RED_EN_CURSO + 1},
        {RED_MENU, 2, 0, 0, 0, 0, 0},                              // mode 2
        {RED_MENU, 0, 6, 0, 0, 0, 0},                              // owner past the strong player
        {RED_MENU, 0, 0, 0, 0, 0, 4},                              // four joined
        {RED_MENU, 1, 0, 1, 2, 1, 1},                              // teams with partners apart
        {RED_EMPIEZA, 0, 0, 0, 0, 0, 4},                           // first colour 4
        {RED_EMPIEZA, 2, 0, 0, 0, 0, 0},                           // mode 2
        {RED_EMPIEZA, 0, 0, 0, 0, 9, 0},
        {RED_DECISION, 0, 0, 0, 0, 0, 0, 0, 0, RED_TIRA, 0, 0},    // number 0
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},           // no kind
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, 5, 0, 0},
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, RED_TIRA, 4, 0},    // colour 4
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, RED_TIRA, 0, 7},    // a face of 7
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, RED_ELIGE, 0, 4},   // token 4
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, RED_CEDE, 0, 0},    // ceding no place
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, RED_CEDE, 0, 4},
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, RED_VUELVE, 0, 0},  // giving back no place
        {RED_DECISION, 0, 0, 0, 1, 0, 0, 0, 0, 7, 0, 1},           // no such kind
        {RED_AGUARDA, 0, 1},                                        // place 0
        {RED_AGUARDA, 4, 0},
        {RED_AGUARDA, 1, 2},                                        // neither silent nor answering
        {RED_REANUDA, 0, 0, 0, 0},                                 // live from number 0
        {RED_PASE, 0, 0, 0, 0},                                    // no pass
    };
    for (const Bytes &b : casos) {
        RedMensaje m;
        EXPECT_EQ(red_descodifica(b.data(), b.size(), &m), 0) << "length " << b.size() << " kind "
                                                             << (b.empty() ? -1 : b[0]);
    }
}

// The pass's digest hangs on the pass and on the challenge, and is never the code's.
TEST(Red, PruebaDelPase)
{
    const uint64_t reto = 0x0123456789abcdefULL;
    const unsigned buena = red_prueba_pase(0x5eed1234, reto);
    EXPECT_EQ(red_prueba_pase(0x5eed1234, reto), buena);
    const unsigned otros_pases[] = {0x5eed1235, 0xdeed1234, 0, 482193};
    for (unsigned p : otros_pases)
        EXPECT_NE(red_prueba_pase(p, reto), buena) << p;
    EXPECT_NE(red_prueba_pase(0x5eed1234, reto ^ 1), buena);
    EXPECT_NE(red_prueba_pase(482193, reto), (unsigned)red_prueba(482193, reto));
}

struct Palabra {
    const char *w;
    int r;              // what red_lee_palabra answers
    int abre, une, puerto;
    const char *anfitrion;
    unsigned codigo;
};

TEST(Red, PalabrasDeLaLinea)
{
    const Palabra casos[] = {
        {"-a", 1, 1, 0, 7777, "", 0},
        {"-a7000", 1, 1, 0, 7000, "", 0},
        {"-a65535", 1, 1, 0, 65535, "", 0},
        {"-a1", 1, 1, 0, 1, "", 0},
        {"-ubosque.local/4821", 1, 0, 1, 7777, "bosque.local", 4821},
        {"-u127.0.0.1:7001/482193", 1, 0, 1, 7001, "127.0.0.1", 482193},
        {"-uh:1/0000", 1, 0, 1, 1, "h", 0},
        {"-s3", 0, 0, 0, 0, "", 0},
        {"-?", 0, 0, 0, 0, "", 0},
        {"a", 0, 0, 0, 0, "", 0},
        {"-a0", -1, 0, 0, 0, "", 0},
        {"-a65536", -1, 0, 0, 0, "", 0},
        {"-a123456", -1, 0, 0, 0, "", 0},
        {"-a77x", -1, 0, 0, 0, "", 0},
        {"-u", -1, 0, 0, 0, "", 0},
        {"-uhost", -1, 0, 0, 0, "", 0},
        {"-uhost/", -1, 0, 0, 0, "", 0},
        {"-uhost/123", -1, 0, 0, 0, "", 0},
        {"-uhost/1234567", -1, 0, 0, 0, "", 0},
        {"-uhost/12a4", -1, 0, 0, 0, "", 0},
        {"-u/1234", 1, 0, 1, 7777, "", 1234},      // no host: looked for on the local network
        {"-u:7001/482193", 1, 0, 1, 7001, "", 482193},
        {"-u:/1234", -1, 0, 0, 0, "", 0},
        {"-uhost:/1234", -1, 0, 0, 0, "", 0},
        {"-uhost:0/1234", -1, 0, 0, 0, "", 0},
        {"-uhost:99999/1234", -1, 0, 0, 0, "", 0},
        {"-uho st/1234", -1, 0, 0, 0, "", 0},
        {"-uhost:7/7/1234", -1, 0, 0, 0, "", 0},
    };
    for (const Palabra &c : casos) {
        RedOpcion o;
        int r = red_lee_palabra(c.w, &o);
        EXPECT_EQ(r, c.r) << c.w;
        if (r != 1 || c.r != 1)
            continue;
        EXPECT_EQ(o.abre, c.abre) << c.w;
        EXPECT_EQ(o.une, c.une) << c.w;
        EXPECT_EQ(o.puerto, c.puerto) << c.w;
        EXPECT_STREQ(o.anfitrion, c.anfitrion) << c.w;
        EXPECT_EQ(o.codigo, c.codigo) << c.w;
    }
    std::string largo = "-u" + std::string(300, 'h') + "/1234";
    RedOpcion o;
    EXPECT_EQ(red_lee_palabra(largo.c_str(), &o), -1);
}

// The network words come out first wherever they stand and the rest is read as before; two of
// them, or a malformed one, prints the usage.
TEST(Red, SacaLasPalabras)
{
    struct Caso {
        std::vector<const char *> w;
        int estado;        // -1 the program goes on
        int son, abre, une;
    };
    const Caso casos[] = {
        {{"-s2"}, -1, 126, 0, 0},
        {{"-a", "-s2"}, -1, 126, 1, 0},
        {{"-s3", "-uh/1234", "-m0"}, -1, 189, 0, 1},
        {{"-s3", "-m0", "-a7001"}, -1, 189, 1, 0},
        {{"-s1", "-m2", "-a", "-x"}, -1, 200, 1, 0}, // three words are left: none is read
        {{"-a", "-a"}, 1, 0, 0, 0},
        {{"-a", "-uh/1234"}, 1, 0, 0, 0},
        {{"-ax", "-s1"}, 1, 0, 0, 0},
        {{"-a", "-s5"}, 1, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        std::vector<const char *> argv = {"tarvico"};
        argv.insert(argv.end(), c.w.begin(), c.w.end());
        int son = 200, mid = 200;
        const char *texto = 0;
        int estado = lee_palabras((int)argv.size(), argv.data(), &son, &mid, &texto);
        EXPECT_EQ(estado, c.estado) << c.w[0] << " " << c.w.back();
        if (estado >= 0) {
            EXPECT_EQ(strncmp(texto, "Formato: Tarvico [-s(0..4) [-m(0..4)] ]", 39), 0) << texto;
            continue;
        }
        EXPECT_EQ(son, c.son) << c.w[0];
        EXPECT_EQ(red_pedida.abre, c.abre) << c.w[0];
        EXPECT_EQ(red_pedida.une, c.une) << c.w[0];
    }
    red_pedida = RedOpcion();
}

// The digest follows every part of the state that the rules read, and nothing else.
TEST_F(Juego, ResumenDelEstado)
{
    inicia_partida(p, (unsigned)prueba_hora, 0);
    unsigned antes = resume_partida(p);
    EXPECT_EQ(resume_partida(p), antes);
    dibujada_x[0][0] += 5; // where a token is drawn is not the match
    EXPECT_EQ(resume_partida(p), antes);
    std::vector<int *> partes = {&p.color[2].pos[3], &p.color[1].en_casa, &p.color[3].en_meta,
                                 &p.color[0].ordenador, &p.barrera[7], &p.barrerc[0], &p.fmov[3], &p.nmov,
                                 &p.caso, &p.tirada, &p.seis, &p.turno, &p.tturno, &p.ultima, &p.companero};
    for (int *q : partes) {
        *q += 1;
        EXPECT_NE(resume_partida(p), antes);
        *q -= 1;
    }
    p.fichas[95]++;
    EXPECT_NE(resume_partida(p), antes);
    p.fichas[95]--;
    p.modo = !p.modo;
    EXPECT_NE(resume_partida(p), antes);
    p.modo = !p.modo;
    EXPECT_EQ(resume_partida(p), antes);
}

// Without -a or -u every hook answers as a machine alone: this machine's person decides.
TEST_F(Juego, SinRedTodoEsLocal)
{
    inicia_partida(p, (unsigned)prueba_hora, 0);
    int v = 9;
    EXPECT_FALSE(red_activa());
    EXPECT_EQ(red_decision(RED_TIRA, &v), RED_AQUI);
    EXPECT_EQ(red_decide(RED_ELIGE, 2), RED_ELIGE);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(red_titulo(), 0);
    EXPECT_EQ(red_cambia_color(0), 0);
    EXPECT_TRUE(red_reparte());
    EXPECT_EQ(red_eleccion(2), 2);
}

namespace {

// The digest of a match at its first decision, a person's throw on every colour: taken at the
// first wait of the throw, where ESC then pauses and A abandons.
unsigned resumen_de_la_primera(unsigned semilla)
{
    prueba_reinicia();
    prueba_hora = semilla;
    eleccion = Eleccion{};
    unsigned r = 0;
    prueba_gancho = [&r]() {
        if (partida_en_mesa() && !r) {
            r = resume_partida(*partida_en_mesa());
            key[KEY_ESC] = 1; // the pause, and A abandons
            key[KEY_A] = 1;
        }
    };
    Partida p;
    juego(p);
    prueba_gancho = nullptr;
    return r;
}

} // namespace

// Every machine of a match digests its first decision alike, whatever match each played before.
TEST_F(Juego, LaPrimeraDecisionNoArrastraLaPartidaAnterior)
{
    unsigned nueva = resumen_de_la_primera(7);
    ASSERT_NE(nueva, 0u) << "the match never waited for its first throw";
    Partida antes;
    prueba_reinicia();
    prueba_hora = 9;
    for (int j = 0; j < 4; j++)
        eleccion.ordenador[j] = 1;
    prueba_gancho = clic_en_sondeos(); // a whole match, clicked through its victory
    juego(antes);
    ASSERT_NE(antes.ganador, 0);
    EXPECT_EQ(resumen_de_la_primera(7), nueva);
}
