// nodos.cpp: whole matches across four machines on this one: a host and three joined machines,
// each a process of its own on the tests' platform layer, talking over real sockets on
// 127.0.0.1. The host's menu gives every machine a person in every match (both modes, in turn),
// and every third match one colour to the computer; the persons throw and choose by scripted
// clicks. Each machine's clock differs, so a joined machine's own random stream differs from the
// host's: the faces and the computer's choices come from the host. Every machine reports each match's final
// digest and winner, and all must agree. With a fault, one machine is killed with SIGKILL
// during the first match: a joined one (the others must finish), or the host (every joined
// machine must report it once it has been silent for 30 seconds, within 35 and go back to the title).
// With latencia, every machine's frames pass at 60 a second as in the program, and the time from a
// joined machine's click to the host applying it (the roll or the glide starting there) is
// measured over the first 60 such decisions.
// With separa, joined machine 2 changes a part of its state that the play of a match alone does
// not read (the partner, outside teams) during the first match: its match is apart, and it must
// say so and leave, while the others finish together.
// With extranos, strangers attack the host from addresses of their own on the loopback network
// while the machines join and play: eight half-made connections every 4 s, 80,000 datagrams a
// second of random bytes, and, once the three have joined, a guesser of codes (three wrong, then
// the right one, which must be refused too), a machine of the first network version and one
// that answers no challenge. The host's wait sleeps a frame every 32 waits, so
// that the flood meets the gaps of the program's own frames. Every joined machine must finish
// every match with the host.
// With viejas, joined machine 3 sends a stream of decisions long overtaken during the first
// match: the host must cut it off, and the others finish together.
// Every machine checks the line above its log: it waits for another machine's person at some
// point of every three matches, and never says so while this machine's person is on turn.
// With pausa, joined machine 1 pauses the first match for a second or more while another machine's person
// is on turn: the match must go on under its panel (decisions applied meanwhile), and every
// machine must still end every match alike.
// Without a fault every machine records its matches with -g, and the records must agree too.
// With deja_tirada or deja_eleccion, joined machine 3 closes during the first match while the host's
// person is asked to throw, or to choose a token; the host's person waits until it has gone, then
// decides: the others must finish together, none apart.
// With corte, joined machine 2 reaches the host through a relay of the test's own on 127.0.0.1,
// which lets nothing through for 20 seconds in the first match: the link holds, the others see
// "Esperando a Remoto N" for its place, and all four finish together.
// With vuelve, joined machine 3 closes during the first match and is started again with the same
// words: it joins again in its place, replays the match so far, takes its colours back and
// plays on; all four finish together. A fifth machine that tries to join the running match is
// refused with its own line.
// With vuelta, joined machines 1 and 2 reach the host through relays of their own, and the match
// waits out 6 s of silence, not 30: in the first match, once machine 1's person is asked to throw
// (and waits), both relays let nothing through, 2's for 10 s and 1's for 14 s, so that the host loses both and the two come back by themselves in the
// other order; each must take back its own place and colours, replay the match so far, and all
// four finish together. And with anfitrion, a joined machine tries the host lost for 10 s, then
// gives up with its line and goes back to the title.
// With desvios, every joined machine reaches the host through a relay of its own that holds each
// datagram for a delay, plus up to a spread drawn for each (so that they overtake each other),
// drops and duplicates a share of them: all four must still finish every match together.
// With saludos, every joined machine's relay loses its first three acknowledgements of the host's
// answer to its connection (and nothing else), so that the host tries its answer four times:
// every machine must still join, and all four finish together.
// Usage: nodos DATAFILE MATCHES [PORT [unido|anfitrion|latencia|separa|deja_tirada|deja_eleccion|corte|vuelve|
//                                      extranos [SECONDS]|viejas|pausa|saludos|vuelta]]
//        nodos DATAFILE MATCHES PORT desvios DELAY_MS SPREAD_MS LOSS_PERCENT DUPLICATE_PERCENT
#include <arpa/inet.h>
#include <enet/enet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>
#include "prueba.h"
#include "red.h"
#include "red_interno.h"
#include "titulo.h"
#include "cronica.h"
#include "pausa.h"
#include "inicio.h"
#include "registro_juego.h"
#include "../sin_pantalla.h"

enum Fallo { NINGUNO, MUERE_UNIDO, MUERE_ANFITRION, LATENCIA, SEPARA, DEJA_TIRADA, DEJA_ELECCION, CORTE, VUELVE,
             DESVIOS, EXTRANOS, VIEJAS, PAUSA, SALUDOS, VUELTA };

static double segundos(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void duerme_us(long us)
{
    struct timespec t = {0, us * 1000};
    nanosleep(&t, NULL);
}

// ---------------------------------------------------------------- one machine

static int soy_anfitrion;
static long pedidas;             // matches this machine still plays
static long jugadas;             // matches ended
static int en_partida;           // a match was in play at the last wait
static int preparada;            // host: the menu of the next match is queued
static int fin_pedido;           // the exit button is queued
static int deslizado;            // the title's click that leads to the menu is given
static long sondeos_vistos;
static unsigned azar = 1;        // the scripted person's own choices, apart from the game's
static Fallo fallo;
static int muere;                // this machine dies during the first match
static int tubo_sigue = -1;      // host: the test says when every joined machine has finished
static int lugar_propio;         // 0 the host, 1..3 a joined machine
static long esperas_vistas;      // waits of these matches that said another machine was awaited
static int de_nuevo;             // this machine was started again, to join the match it left
static int tras_vuelta;          // this machine tried the host again: the match it was in ends unplayed

// The decision during which machine 3 leaves, with deja_tirada or deja_eleccion; 0 for none.
static int clase_que_deja(void)
{
    return fallo == DEJA_TIRADA ? RED_TIRA : fallo == DEJA_ELECCION ? RED_ELIGE : 0;
}

// Machine 3 closes once the host's person is asked for that decision; until it has gone, the
// host's person waits.
static int deja_ahora(void)
{
    static int hecho;
    if (hecho || !clase_que_deja() || jugadas > 0 || red_pide() != clase_que_deja())
        return 0;
    const Partida &p = partida();
    if (lugar_propio == 3 && red_dueno(p.turno) == RED_HUMANO) {
        hecho = 1;
        printf("K\n");
        fflush(stdout);
        red_cierra();
        _exit(0);
    }
    return soy_anfitrion && red_unidos() == 3 && red_mio(p.turno);
}

static int ganador(const Partida &p)
{
    const Color *c = p.color;
    if (p.modo == 0) {
        for (int j = 0; j < 4; j++)
            if (c[j].en_meta == 4)
                return j + 1;
        return 0;
    }
    if (c[0].en_meta == 4 && c[2].en_meta == 4)
        return 1;
    return c[1].en_meta == 4 && c[3].en_meta == 4 ? 2 : 0;
}

// The menu state each colour should have in match m: every machine gets a person. Alone, colour
// k goes to machine (k + m) % 4; in teams the pairs go to two machines in turn. Every third match
// the computer plays colour 1 (in teams, 1 and 3), which the host deals.
static int quiere(int m, int k)
{
    if (m % 3 == 2 && k % 2 == 1 && (m % 2 == 0 || k == 1))
        return RED_ORDENADOR;
    int maquina = m % 2 == 0 ? (k + m / 2) % 4 : ((k % 2) * 2 + m / 2) % 4;
    return maquina == 0 ? RED_HUMANO : RED_REMOTO + maquina - 1;
}

// Host: the clicks that set the menu for match m, then play. A colour's button goes through
// Humano, Ordenador and the three joined places.
static void prepara_menu(long m)
{
    int equipo = m % 2;
    if (eleccion.modo != equipo)
        pulsa_boton(5);
    int estado[4];
    for (int k = 0; k < 4; k++)
        estado[k] = red_dueno(k);
    if (equipo) // switching teams on gives colours 2 and 3 the players of 0 and 1
        for (int k = 2; k < 4 && !eleccion.modo; k++)
            estado[k] = estado[k - 2];
    for (int k = 0; k < (equipo ? 2 : 4); k++) {
        int veces = (quiere(m, k) - estado[k] + 5) % 5;
        for (int i = 0; i < veces; i++)
            pulsa_boton(k + 1);
    }
    pulsa_boton(6);
}

// The person on turn at this machine: the pointer on one of the tokens that may move (outside
// the quit button, so a throw too), the button going down and up.
static void juega_persona(void)
{
    static int paso;
    const Partida &p = partida();
    if (paso++ % 4 == 0 && p.nmov > 0) {
        azar = azar * 1103515245u + 12345u;
        int k = p.fmov[(azar >> 16) % p.nmov];
        mouse_x = p.color[p.turno].x[k] + 12;
        mouse_y = p.color[p.turno].y[k] + 12;
    }
    mouse_b = paso % 4 < 2;
}

static std::string registro; // the file this machine records its matches in, or none

// FNV-1a of the record's text as the match left it, 0 without one; but for its seed, which only
// the host knows, and the digest on its last line, which covers what each machine draws for the
// eye alone (where tokens stand at home, its own stream), every machine writes the same.
static unsigned resume_registro_escrito(void)
{
    FILE *f = registro.empty() ? nullptr : fopen(registro.c_str(), "rb");
    if (!f)
        return 0;
    unsigned h = 2166136261u;
    char linea[512];
    while (fgets(linea, sizeof linea, f)) {
        std::string l = linea;
        if (l.compare(0, 8, "semilla ") == 0)
            continue;
        if (l.compare(0, 4, "fin ") == 0)
            l = l.substr(0, l.rfind(' '));
        for (unsigned char c : l)
            h = (h ^ c) * 16777619u;
    }
    fclose(f);
    return h;
}

static void cuenta_partida(void)
{
    jugadas++;
    const Partida &p = partida();
    printf("R %ld %08x %d %08x %lu\n", jugadas, resume_partida(p), ganador(p), resume_registro_escrito(),
           red_bytes_partida());
    // the host deals, so a machine may be handed a decision before it asks for it and not wait
    // for it: over every three matches it waits at least once
    if (fallo == NINGUNO && jugadas % 3 == 0) {
        if (!esperas_vistas)
            printf("E matches %ld to %ld: the line above the log never waited for another machine\n",
                   jugadas - 2, jugadas);
        esperas_vistas = 0;
    }
    fflush(stdout);
    pedidas--;
    preparada = 0;
    deslizado = 0;
}

// Frames at 60 a second on the monotonic clock, as the program's own wait keeps them.
static void marca_el_paso(int sondeo)
{
    static double siguiente_marco;
    if (sondeo)
        return;
    double ahora = segundos();
    if (siguiente_marco < ahora)
        siguiente_marco = ahora;
    siguiente_marco += 1.0 / 60;
    duerme_us((long)((siguiente_marco - ahora) * 1e6));
}

static double ultima_espera; // when the wait before this one ended

static int sigue_dado(void)
{
    char c;
    struct pollfd p = {tubo_sigue, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && read(tubo_sigue, &c, 1) == 1;
}

// Run at every wait of the game.
static int pausa_en_red(void);

static void juega_raton(void)
{
    int sondeo = prueba_sondeos != sondeos_vistos;
    sondeos_vistos = prueba_sondeos;
    if (muere && prueba_acciones > 60) {
        printf("K\n");
        fflush(stdout);
        if (fallo == VUELVE) { // its window closed
            red_cierra();
            _exit(0);
        }
        raise(SIGKILL);
    }
    static int cambiado;
    if (fallo == SEPARA && lugar_propio == 2 && prueba_acciones > 60 && !cambiado && partida_en_mesa() &&
        partida_en_mesa()->modo == 0) {
        partida_en_mesa()->companero = 3;
        cambiado = 1;
    }
    static int viejas_enviadas;
    if (fallo == VIEJAS && lugar_propio == 3 && red_esperando() && red_secuencia() > 20 && !viejas_enviadas) {
        for (int i = 0; i < 10; i++) {
            RedMensaje m = {};
            m.tipo = RED_DECISION;
            m.secuencia = 1;
            m.clase = RED_TIRA;
            al_anfitrion(&m);
        }
        viejas_enviadas = 1;
    }
    if ((fallo == SEPARA && lugar_propio == 2 && cambiado && !red_activa()) ||
        (fallo == VIEJAS && lugar_propio == 3 && viejas_enviadas && !red_activa())) {
        printf("T %d\n", LY); // apart and alone: it has left
        fflush(stdout);
        throw std::runtime_error("");
    }
    if (fallo == PAUSA && lugar_propio == 1 && pausa_en_red())
        return;
    static unsigned aplicada;
    // a decision went to the host at the wait before this one: the click was taken then
    static unsigned long enviadas;
    if (fallo == LATENCIA && red_enviadas() != enviadas) {
        enviadas = red_enviadas();
        printf("P %u %.6f\n", red_secuencia(), ultima_espera);
        fflush(stdout);
    }
    if (fallo == LATENCIA && soy_anfitrion) {
        if (red_secuencia() != aplicada && red_esperando()) {
            aplicada = red_secuencia();
            printf("A %u %.6f %lu\n", aplicada - 1, segundos(), red_bytes_partida());
            fflush(stdout);
        }
    }
    static long esperas;
    if (fallo == EXTRANOS && soy_anfitrion && ++esperas % 32 == 0)
        duerme_us(16667);
    if (fallo == LATENCIA) {
        // the frame's sleep, then what came meanwhile, in the order of the program's own wait
        marca_el_paso(sondeo);
        red_servicio();
        ultima_espera = segundos();
    }
    if (red_volviendo())
        tras_vuelta = 1;
    static int hueco_dado; // the place this machine was given when it first joined
    if (fallo == VUELTA && red_unido() && !hueco_dado) {
        hueco_dado = red_hueco();
        printf("H %d\n", hueco_dado);
        fflush(stdout);
    }
    if (fallo == VUELTA && red_unido() && red_hueco() != hueco_dado) {
        printf("E machine %d came back in place %d, not its own %d\n", lugar_propio, red_hueco(), hueco_dado);
        fflush(stdout);
        throw std::runtime_error("");
    }
    // with vuelta, machine 1's person is asked to throw well into the match: the relays cut now,
    // and the person waits, as a person would, until the machine is back with the host
    static int cortable, visto_volver;
    if (fallo == VUELTA && lugar_propio == 1 && !cortable && red_esperando() && red_secuencia() > 30 &&
        red_pide() == RED_TIRA && red_mio(partida().turno)) {
        printf("S\n");
        fflush(stdout);
        cortable = 1;
    }
    visto_volver |= red_volviendo();
    int sujeta = cortable && !(visto_volver && !red_volviendo());
    if (en_partida && !red_esperando() && tras_vuelta)
        tras_vuelta = 0; // the match ended by coming back: the host's, replayed, is the one counted
    else if (en_partida && !red_esperando())
        cuenta_partida();
    en_partida = red_esperando();
    if (!soy_anfitrion && !red_activa() && LY == 180) {
        // the host is gone: this machine is back at its own title
        printf("T %d\n", LY);
        fflush(stdout);
        throw std::runtime_error("");
    }
    if (!cola.empty()) {
        Paso p = cola.front();
        cola.pop_front();
        mouse_x = p.x, mouse_y = p.y, mouse_b = p.b;
        return;
    }
    if (en_partida) {
        const Partida &p = partida();
        if (indicacion() == INDICA_ESPERA) {
            esperas_vistas++;
            if (p.fin == SIGUE && red_mio(p.turno)) {
                printf("E the line above the log waits for another machine on this machine's turn\n");
                fflush(stdout);
            }
        }
        // with vuelve the host's person waits for machine 3 to be back, so that the match is still
        // running when it comes
        int espera_vuelta = (fallo == VUELVE || fallo == VUELTA) && soy_anfitrion && jugadas == 0 && red_unidos() < 3;
        if (deja_ahora() || (espera_vuelta && red_mio(p.turno)) || sujeta)
            mouse_b = 0;
        else if (sondeo)
            mouse_b ^= 1; // the release loops and the victory screen
        else if (p.fin == SIGUE && !p.color[p.turno].ordenador && red_mio(p.turno))
            juega_persona();
        else {
            mouse_b = 0;
            if (!p.color[p.turno].ordenador)
                duerme_us(20);
        }
        return;
    }
    mouse_b = 0;
    duerme_us(100);
    if (!deslizado) {
        if (LY == 180)
            pulsa(320, 300); // the title's click: the word slides up to the menu
        // a joined machine's title opens on the menu
        deslizado = LY == 180 || titulo_en_menu();
        return;
    }
    if (LY > 40 || fin_pedido)
        return;
    if (pedidas <= 0) {
        // with strangers the host's frames are slower: a joined machine that left at once would
        // have its colours ceded on the host before the host has counted the last match
        static double acabadas;
        if (!acabadas)
            acabadas = segundos();
        if (fallo == EXTRANOS && !soy_anfitrion && segundos() - acabadas < 5)
            return;
        if (!soy_anfitrion || sigue_dado()) {
            pulsa_boton(7);
            fin_pedido = 1;
        }
        return;
    }
    if (soy_anfitrion && !preparada && red_unidos() == 3) {
        prepara_menu(jugadas);
        preparada = 1;
    }
}

// Joined machine 1 with pausa: P while another machine's person is on turn in the first match,
// P again a second later, saying how many decisions were applied meanwhile. True while the
// panel stands: the person there does nothing.
static int pausa_en_red(void)
{
    static int hecha;
    static double desde;
    static unsigned secuencia;
    key[KEY_P] = 0;
    if (hecha == 2 || !red_esperando() || !partida_en_mesa())
        return 0;
    const Partida &p = *partida_en_mesa();
    // paused while this machine waits for another machine's person, whose decision must come
    if (!hecha && prueba_acciones > 40 && p.fin == SIGUE && !p.color[p.turno].ordenador &&
        !red_mio(p.turno) && red_pide()) {
        key[KEY_P] = 1;
        hecha = 1;
        desde = segundos();
        secuencia = red_secuencia();
        return 1;
    }
    if (hecha != 1)
        return 0;
    mouse_b = 0;
    duerme_us(100);
    if (!pausa_abierta()) {
        printf("E the panel did not open\n");
        fflush(stdout);
        hecha = 2;
        return 0;
    }
    // a second at least, and on until a decision has come (a roll and a glide may take longer
    // on a loaded machine), 5 s at most
    double paso = segundos() - desde;
    if ((paso > 1.0 && red_secuencia() != secuencia) || paso > 5.0) {
        key[KEY_P] = 1;
        hecha = 2;
        printf("Q %u\n", red_secuencia() - secuencia);
        fflush(stdout);
    }
    return 1;
}

// One machine: hosts on the port or joins the host with the code, then plays its matches.
static void maquina(const char *datos, long partidas, int puerto, unsigned codigo, int lugar)
{
    const char *texto = "";
    if (!prepara_sin_pantalla(datos))
        exit(1);
    if (fallo == VUELTA)
        red_tiempo_en_partida = 6000;
    int bien = lugar == 0 ? red_abre(puerto, &texto) : red_une("127.0.0.1", puerto, codigo, &texto);
    if (!bien) {
        printf("%s", texto);
        exit(1);
    }
    soy_anfitrion = lugar == 0;
    lugar_propio = lugar;
    if (fallo == MUERE_ANFITRION)
        red_tiempo_vuelta = 10000;
    if (fallo == NINGUNO) {
        const char *tmp = getenv("TMPDIR");
        registro = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvico-nodos-" + std::to_string(getpid()) + ".txt";
        std::string g = "-g" + registro;
        const char *w[] = {"nodos", g.c_str()};
        int son = 0, mid = 0;
        if (lee_palabras(2, w, &son, &mid, &texto) != -1 || !prepara_registros(&texto)) {
            printf("E %s", texto);
            exit(1);
        }
    }
    if (!soy_anfitrion)
        printf("J\n");
    fflush(stdout);
    pedidas = partidas;
    azar = 7 + lugar;
    muere = ((fallo == MUERE_UNIDO || fallo == VUELVE) && lugar == 3 && !de_nuevo) ||
            (fallo == MUERE_ANFITRION && lugar == 0);
    prueba_reinicia();
    prueba_limite = 2000000000L;
    prueba_hora = 1000000000L + puerto + 7919L * lugar; // each machine its own stream
    prueba_gancho = juega_raton;
    try {
        titulo();
    } catch (const std::runtime_error &e) {
        if (*e.what())
            printf("E %s\n", e.what());
    }
    red_cierra();
    if (!registro.empty())
        remove(registro.c_str());
    fflush(stdout);
    _exit(0);
}

// ---------------------------------------------------------------- the relay

// What a relay does to the datagrams it carries.
struct Desvio {
    long corte_tras = 0;        // datagrams relayed before a cut, 0 for none
    double corte = 0;           // seconds the cut lasts: nothing gets through either way
    double retraso = 0;         // seconds each datagram is held, at least
    double vaiven = 0;          // up to this many seconds more, drawn for each: they overtake
    int perdida = 0;            // percent of datagrams dropped
    int duplica = 0;            // percent of datagrams sent twice
    long acuses = 0;            // the machine's first acknowledgements of the host's answer lost
};
static Desvio desvio;
static volatile sig_atomic_t cortar_ya; // a relay: the test asks for the cut now

static void corta_ya(int)
{
    cortar_ya = 1;
}

static int enchufe_en(int puerto)
{
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)puerto);
    if (s < 0 || bind(s, (sockaddr *)&a, sizeof a) != 0)
        exit(2);
    return s;
}

// True for the joining machine's acknowledgement of the host's answer to its connection: the
// network library's first command, after a header of two bytes or four (with its time), that
// acknowledges the connection's own command number 1.
static int acusa_respuesta(const std::vector<unsigned char> &b)
{
    size_t c = b.size() >= 2 && (b[0] & 0x80) ? 4 : 2;
    return b.size() >= c + 8 && (b[c] & 0x0f) == 1 && b[c + 1] == 0xff && b[c + 2] == 0 && b[c + 3] == 1;
}

// A datagram held by the relay until its time.
struct Retenido {
    double cuando;
    int hacia_anfitrion;
    std::vector<unsigned char> bytes;
};

// A relay on 127.0.0.1 from port de to the host's port a, for one machine, that does to the
// datagrams what desvio says. It ends with its parent, or after ten minutes.
static pid_t lanza_relevo(int de, int a)
{
    fflush(stdout);
    pid_t p = fork();
    if (p != 0)
        return p;
    pid_t padre = getppid();
    signal(SIGUSR1, corta_ya);
    int fuera = enchufe_en(de), dentro = enchufe_en(0);
    sockaddr_in anfitrion = {}, unido = {};
    anfitrion.sin_family = AF_INET;
    anfitrion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    anfitrion.sin_port = htons((uint16_t)a);
    socklen_t largo_unido = 0;
    long pasados = 0, acuses = 0;
    unsigned azar_relevo = (unsigned)de;
    auto tira = [&azar_relevo](int n) {
        azar_relevo = azar_relevo * 1103515245u + 12345u;
        return (int)((azar_relevo >> 8) % (unsigned)n);
    };
    std::vector<Retenido> retenidos;
    double corte = 0, fin = segundos() + 600;
    while (segundos() < fin && getppid() == padre) {
        pollfd f[2] = {{fuera, POLLIN, 0}, {dentro, POLLIN, 0}};
        int hay = poll(f, 2, retenidos.empty() ? 200 : 1);
        for (int i = 0; i < 2 && hay > 0; i++) {
            if (!(f[i].revents & POLLIN))
                continue;
            Retenido r;
            r.bytes.resize(2048);
            sockaddr_in de_quien = {};
            socklen_t l = sizeof de_quien;
            ssize_t n = recvfrom(f[i].fd, r.bytes.data(), r.bytes.size(), 0, (sockaddr *)&de_quien, &l);
            if (n < 0)
                continue;
            r.bytes.resize(n);
            r.hacia_anfitrion = i == 0;
            if (i == 0)
                unido = de_quien, largo_unido = l;
            if (++pasados == desvio.corte_tras || (cortar_ya && !corte))
                corte = segundos();
            if (i == 0 && acusa_respuesta(r.bytes) && ++acuses <= desvio.acuses)
                continue;
            if ((corte && segundos() - corte < desvio.corte) || tira(100) < desvio.perdida)
                continue;
            for (int veces = tira(100) < desvio.duplica ? 2 : 1; veces > 0; veces--) {
                r.cuando = segundos() + desvio.retraso + desvio.vaiven * tira(1000) / 1000;
                retenidos.push_back(r);
            }
        }
        double ahora = segundos();
        for (size_t k = 0; k < retenidos.size();) {
            Retenido &r = retenidos[k];
            if (r.cuando > ahora) {
                k++;
                continue;
            }
            if (r.hacia_anfitrion)
                sendto(dentro, r.bytes.data(), r.bytes.size(), 0, (sockaddr *)&anfitrion, sizeof anfitrion);
            else if (largo_unido)
                sendto(fuera, r.bytes.data(), r.bytes.size(), 0, (sockaddr *)&unido, largo_unido);
            retenidos.erase(retenidos.begin() + k);
        }
    }
    _exit(0);
}

// ---------------------------------------------------------------- the test

struct Hijo {
    pid_t pid;
    FILE *salida;
    std::vector<std::string> lineas;
    std::vector<double> cuando;
    int acabado;
};

static pid_t lanza(const char *datos, long partidas, int puerto, unsigned codigo, int lugar, FILE **salida,
                   int tubo_host)
{
    if ((fallo == CORTE && lugar == 2) || fallo == DESVIOS || fallo == SALUDOS ||
        (fallo == VUELTA && lugar && lugar < 3))
        puerto += lugar; // through its relay
    int t[2];
    if (pipe(t) != 0)
        exit(2);
    fflush(stdout);
    pid_t p = fork();
    if (p == 0) {
        close(t[0]);
        dup2(t[1], 1);
        close(t[1]);
        tubo_sigue = tubo_host;
        maquina(datos, partidas, puerto, codigo, lugar);
    }
    close(t[1]);
    *salida = fdopen(t[0], "r");
    return p;
}

// What starts a machine again, with vuelve.
static const char *datos_de_nuevo;
static int puerto_de_nuevo;
static unsigned codigo_de_nuevo;

// With vuelve: machine 3 has closed; a fifth machine is refused, then machine 3 starts again.
static int arranca_de_nuevo(Hijo &h, long partidas)
{
    waitpid(h.pid, NULL, 0);
    fclose(h.salida);
    const char *texto = "";
    int fallos = 0;
    de_nuevo = 1;
    h = Hijo();
    h.pid = lanza(datos_de_nuevo, partidas, puerto_de_nuevo, codigo_de_nuevo, 3, &h.salida, -1);
    for (double hasta = segundos() + 20; segundos() < hasta;) {
        char linea[256];
        struct pollfd p = {fileno(h.salida), POLLIN, 0};
        if (poll(&p, 1, 200) > 0 && fgets(linea, sizeof linea, h.salida)) {
            linea[strcspn(linea, "\n")] = 0;
            h.lineas.push_back(linea);
            h.cuando.push_back(segundos());
            if (strcmp(linea, "J") == 0)
                break;
        }
    }
    if (red_une("127.0.0.1", puerto_de_nuevo, codigo_de_nuevo, &texto) || !strstr(texto, "ya ha empezado")) {
        printf("a new machine joining the running match was not refused as such: %s", texto);
        fallos++;
    }
    red_cierra();
    return fallos;
}

static std::vector<pid_t> relevos; // the relays' processes

// Reads what the machines print until all have ended or the time is up.
static int escucha(std::vector<Hijo> &hijos, double hasta, int tubo_sigue_escribe, long partidas)
{
    int fallos = 0;
    int avisado = 0;
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<int> cual;
        for (size_t i = 0; i < hijos.size(); i++)
            if (!hijos[i].acabado) {
                fds.push_back({fileno(hijos[i].salida), POLLIN, 0});
                cual.push_back((int)i);
            }
        if (fds.empty() || segundos() > hasta)
            return fallos;
        poll(fds.data(), fds.size(), 200);
        for (size_t j = 0; j < fds.size(); j++) {
            if (!(fds[j].revents & (POLLIN | POLLHUP)))
                continue;
            Hijo &h = hijos[cual[j]];
            char linea[512];
            if (!fgets(linea, sizeof linea, h.salida)) {
                h.acabado = 1;
                if (cual[j] > 0 && h.lineas.size() <= 1 && (fallo == DESVIOS || fallo == SALUDOS)) {
                    // through the relays every machine must join: one that could not ends the test now
                    printf("machine %d never joined: %s\n", cual[j], h.lineas.empty() ? "" : h.lineas[0].c_str());
                    return fallos + 1;
                }
                continue;
            }
            linea[strcspn(linea, "\n")] = 0;
            if (getenv("NODOS_VER"))
                fprintf(stderr, "%.1f %d: %s\n", segundos(), cual[j], linea);
            h.lineas.push_back(linea);
            h.cuando.push_back(segundos());
            if (fallo == VUELVE && cual[j] == 3 && strcmp(linea, "K") == 0 && !de_nuevo)
                fallos += arranca_de_nuevo(h, partidas);
            for (size_t r = 0; fallo == VUELTA && cual[j] == 1 && strcmp(linea, "S") == 0 && r < relevos.size(); r++)
                kill(relevos[r], SIGUSR1);
        }
        // the host leaves once every joined machine that lives has reported every match
        int listos = 1;
        for (size_t i = 1; i < hijos.size(); i++) {
            long r = 0;
            for (const std::string &l : hijos[i].lineas)
                r += l.compare(0, 2, "R ") == 0;
            listos &= r >= partidas || hijos[i].acabado;
        }
        if (listos && !avisado) {
            avisado = write(tubo_sigue_escribe, "x", 1) == 1;
        }
    }
}

// Once three machines have joined, a fourth is refused, and so is a wrong code, each with its line.
static int prueba_rechazos(std::vector<Hijo> &hijos, int puerto, unsigned codigo)
{
    const char *texto = "";
    int fallos = 0;
    for (size_t i = 1; i < hijos.size(); i++) {
        char linea[256] = "";
        if (!fgets(linea, sizeof linea, hijos[i].salida) || strcmp(linea, "J\n") != 0) {
            printf("machine %zu did not join: %s", i, linea);
            return 1;
        }
    }
    if (red_une("127.0.0.1", puerto, codigo, &texto) || !strstr(texto, "completa")) {
        printf("a fourth machine was not refused as one too many: %s", texto);
        fallos++;
    }
    if (red_une("127.0.0.1", puerto, (codigo + 1) % 1000000, &texto) || !strstr(texto, "código")) {
        printf("a wrong code was not refused as such: %s", texto);
        fallos++;
    }
    red_cierra();
    return fallos;
}

// ---------------------------------------------------------------- strangers

// A socket of the loopback network's address 127.0.0.N, for a stranger of its own address.
static int enchufe_de(int n)
{
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(0x7f000000u + n);
    if (s < 0 || bind(s, (struct sockaddr *)&a, sizeof a) != 0)
        exit(3);
    return s;
}

// The datagrams that the system dropped at the socket on the port, as it counts them (its
// filter's and a full buffer's); -1 unknown.
static long perdidos_en(int puerto)
{
    FILE *f = fopen("/proc/net/udp", "r");
    char linea[512], busca[16];
    long perdidos = -1;
    snprintf(busca, sizeof busca, ":%04X ", puerto);
    while (f && fgets(linea, sizeof linea, f))
        if (strstr(linea, busca) == strchr(linea, ':') + 10) {
            linea[strcspn(linea, "\n")] = 0;
            size_t fin = strlen(linea);
            while (fin > 0 && linea[fin - 1] == ' ')
                linea[--fin] = 0;
            const char *ultimo = strrchr(linea, ' ');
            perdidos = ultimo ? atol(ultimo + 1) : -1;
        }
    if (f)
        fclose(f);
    return perdidos;
}

// Random bytes, 1 to 48 of them, 80,000 datagrams a second from 127.0.0.3, for the seconds
// given; prints how many went out. Every other one starts as the network library's own
// datagrams do, naming one of the host's first 32 connections, so that the host's socket takes
// it and the host must read it.
static void inunda(int puerto, double seg)
{
    int s = enchufe_de(3);
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)puerto);
    a.sin_addr.s_addr = htonl(0x7f000001u);
    unsigned long enviados = 0, filtrados = 0, x = 88172645463325252UL;
    double t0 = segundos(), fin = t0 + seg;
    unsigned char buf[48];
    for (double ahora = t0; ahora < fin; ahora = segundos()) {
        unsigned long debidos = (unsigned long)((ahora - t0) * 80000);
        for (; enviados < debidos; enviados++) {
            for (unsigned char &b : buf) {
                x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                b = (unsigned char)x;
            }
            if (enviados % 2) {
                buf[0] = (unsigned char)(buf[0] & 0x80);
                buf[1] = (unsigned char)(buf[1] & 0x1f);
            }
            size_t largo = 1 + x % 48;
            unsigned palabra = (unsigned)buf[0] << 8 | buf[1], conexion = palabra & 0xfff;
            // what the host's socket filter drops (README, Across machines)
            filtrados += largo < 6 || (palabra & 0x4000) || (conexion != 0xfff && conexion >= 32);
            sendto(s, buf, largo, 0, (struct sockaddr *)&a, sizeof a);
        }
        duerme_us(500);
    }
    double duro = segundos() - t0;
    duerme_us(200000); // what is still in the host's buffer is read or lost by now
    printf("F %lu %.1f %ld\n", enviados, duro, perdidos_en(puerto) - (long)filtrados);
    fflush(stdout);
    _exit(0);
}

// Eight connections asked for every 4 s from 127.0.0.2 and never finished: the answers are
// never read, and each group is dropped without a word when the next one goes.
static void medio_abre(int puerto, double seg)
{
    if (enet_initialize() != 0)
        _exit(3);
    double fin = segundos() + seg;
    long pedidas_aqui = 0;
    while (segundos() < fin) {
        ENetAddress yo = {0, 0}, el = {0, (enet_uint16)puerto};
        enet_address_set_host(&yo, "127.0.0.2");
        enet_address_set_host(&el, "127.0.0.1");
        ENetHost *n = enet_host_create(&yo, 8, 1, 0, 0);
        if (!n)
            _exit(3);
        for (int i = 0; i < 8; i++)
            pedidas_aqui += enet_host_connect(n, &el, 1, 0) != NULL;
        enet_host_flush(n);
        for (int i = 0; i < 40 && segundos() < fin; i++)
            duerme_us(100000);
        enet_host_destroy(n);
    }
    printf("M %ld\n", pedidas_aqui);
    fflush(stdout);
    _exit(0);
}

static pid_t lanza_extrano(void (*ataque)(int, double), int puerto, double seg, FILE **salida)
{
    int t[2];
    if (pipe(t) != 0)
        exit(2);
    fflush(stdout);
    pid_t p = fork();
    if (p == 0) {
        close(t[0]);
        dup2(t[1], 1);
        close(t[1]);
        ataque(puerto, seg);
    }
    close(t[1]);
    *salida = fdopen(t[0], "r");
    return p;
}

// A machine that speaks for itself: connects, sends the message and answers with the kind of the
// host's first message back (a refusal's reason in motivo), 0 for none or a disconnection.
static int contesta(int puerto, const RedMensaje *m, int *motivo)
{
    ENetAddress el = {0, (enet_uint16)puerto};
    enet_address_set_host(&el, "127.0.0.1");
    ENetHost *n = enet_host_create(NULL, 1, 1, 0, 0);
    ENetPeer *p = n ? enet_host_connect(n, &el, 1, 0) : NULL;
    ENetEvent e;
    int tipo = 0, enviado = 0;
    double hasta = segundos() + 5;
    while (p && !tipo && segundos() < hasta && enet_host_service(n, &e, 50) >= 0) {
        if (e.type == ENET_EVENT_TYPE_CONNECT && !enviado) {
            unsigned char buf[16];
            int largo = red_codifica(m, buf, sizeof buf);
            enet_peer_send(p, 0, enet_packet_create(buf, largo, ENET_PACKET_FLAG_RELIABLE));
            enviado = 1;
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            RedMensaje r;
            tipo = red_descodifica(e.packet->data, e.packet->dataLength, &r) ? r.tipo : -1;
            *motivo = r.motivo;
            enet_packet_destroy(e.packet);
        } else if (e.type == ENET_EVENT_TYPE_DISCONNECT)
            break;
    }
    if (n)
        enet_host_destroy(n);
    return tipo;
}

// A machine of the first network version, which sent its code in its greeting, is refused as
// another version; an answer to no challenge is not answered at all.
static int prueba_otras(int puerto, unsigned codigo)
{
    RedMensaje hola = {};
    hola.tipo = RED_HOLA;
    hola.version = 1;
    hola.codigo = codigo;
    int motivo = 0, fallos = 0;
    if (contesta(puerto, &hola, &motivo) != RED_RECHAZO || motivo != RED_OTRA_VERSION) {
        printf("a machine of version 1 was not refused as another version\n");
        fallos++;
    }
    RedMensaje respuesta = {};
    respuesta.tipo = RED_RESPUESTA;
    respuesta.prueba = red_prueba(codigo, 0);
    if (contesta(puerto, &respuesta, &motivo) != 0) {
        printf("an answer to no challenge was answered\n");
        fallos++;
    }
    return fallos;
}

// Once three machines have joined: a stranger guesses three wrong codes, each refused as such,
// and then even the right code is refused, as that address waits a minute.
static int adivina_codigos(std::vector<Hijo> &hijos, int puerto, unsigned codigo)
{
    int fallos = 0;
    for (size_t i = 1; i < hijos.size(); i++) {
        char linea[256] = "";
        if (!fgets(linea, sizeof linea, hijos[i].salida) || strcmp(linea, "J\n") != 0) {
            printf("machine %zu did not join: %s", i, linea);
            return 1;
        }
    }
    const char *texto = "";
    for (unsigned i = 1; i <= 4; i++) {
        unsigned prueba = i < 4 ? (codigo + i * 7919) % 1000000 : codigo;
        int unido = red_une("127.0.0.1", puerto, prueba, &texto);
        const char *debe = i < 4 ? "código" : "minuto";
        if (unido || !strstr(texto, debe)) {
            printf("guess %u was not refused with \"%s\": %s", i, debe, unido ? "joined\n" : texto);
            fallos++;
        }
        red_cierra();
    }
    printf("a stranger's three wrong codes were refused, and then the right one too\n");
    return fallos + prueba_otras(puerto, codigo);
}

// Pairs each joined machine's click with the host applying the decision of that number.
static int mide_latencia(std::vector<Hijo> &hijos)
{
    std::vector<double> ms;
    static double pulsada[100000];
    double t_primera = 0, t_ultima = 0;
    unsigned long b_primera = 0, b_ultima = 0;
    double hasta = segundos() + 600;
    while (ms.size() < 60 && segundos() < hasta) {
        for (size_t i = 0; i < hijos.size(); i++) {
            struct pollfd p = {fileno(hijos[i].salida), POLLIN, 0};
            char linea[256];
            unsigned n;
            double t;
            if (poll(&p, 1, 10) <= 0 || !fgets(linea, sizeof linea, hijos[i].salida))
                continue;
            if (sscanf(linea, "P %u %lf", &n, &t) == 2 && n < 100000)
                pulsada[n] = t;
            unsigned long b;
            if (sscanf(linea, "A %u %lf %lu", &n, &t, &b) != 3 || n >= 100000)
                continue;
            if (!t_primera)
                t_primera = t, b_primera = b;
            t_ultima = t, b_ultima = b;
            if (pulsada[n] > 0)
                ms.push_back((t - pulsada[n]) * 1000);
        }
    }
    for (Hijo &h : hijos)
        kill(h.pid, SIGKILL);
    for (Hijo &h : hijos)
        waitpid(h.pid, NULL, 0);
    if (ms.empty()) {
        printf("no decision measured\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    printf("click on a joined machine to the host applying it, %zu decisions, at 60 frames a second: "
           "median %.1f ms, 90th %.1f ms, most %.1f ms (a frame is 16.7 ms)\n",
           ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    if (t_ultima > t_primera)
        printf("the host sent %.0f bytes a second to its three joined machines while they played\n",
               (b_ultima - b_primera) / (t_ultima - t_primera));
    return 0;
}

// The attack has ended: what the strangers sent, what the host counted, and whether the flood
// lasted into the last match.
static int cuenta_ataque(std::vector<Hijo> &hijos, pid_t inundador, FILE *de_inunda, pid_t medio, FILE *de_medio,
                         double ataque, double inicio_ataque)
{
    char linea[128] = "";
    unsigned long enviados = 0;
    double duro = 0;
    long medias = 0, perdidos = -1;
    if (fgets(linea, sizeof linea, de_inunda))
        sscanf(linea, "F %lu %lf %ld", &enviados, &duro, &perdidos);
    if (fgets(linea, sizeof linea, de_medio))
        sscanf(linea, "M %ld", &medias);
    double fin_ataque = segundos();
    waitpid(inundador, NULL, 0);
    waitpid(medio, NULL, 0);
    fin_ataque = inicio_ataque + duro;
    int fallos = 0, visto = 0;
    double ultima = 0;
    for (size_t j = 0; j < hijos[0].lineas.size(); j++) {
        visto |= hijos[0].lineas[j] == "Intentos fallidos: 3";
        if (hijos[0].lineas[j][0] == 'R')
            ultima = hijos[0].cuando[j];
    }
    printf("the flood sent %lu datagrams of random bytes in %.1f s (%.0f a second); %ld half-made "
           "connections were asked for; beyond what its filter drops, the host's socket lost %ld datagrams\n", enviados, duro,
           duro > 0 ? enviados / duro : 0.0, medias, perdidos);
    if (!visto) {
        printf("the host did not count three wrong codes\n");
        fallos++;
    }
    if (enviados < (unsigned long)(ataque * 80000 * 0.95) || medias < 8) {
        printf("the strangers could not attack as asked\n");
        fallos++;
    }
    if (ultima < fin_ataque) {
        printf("every match ended %.1f s before the attack did: ask for more matches\n", fin_ataque - ultima);
        fallos++;
    } else
        printf("the last match ended %.1f s after the attack\n", ultima - fin_ataque);
    return fallos;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        printf("usage: %s DATAFILE MATCHES [PORT [unido|anfitrion|latencia|separa|deja_tirada|deja_eleccion|corte|vuelve|extranos [SECONDS]|viejas|pausa|saludos|vuelta]] | PORT desvios DELAY_MS SPREAD_MS LOSS_PERCENT DUPLICATE_PERCENT\n", argv[0]);
        return 2;
    }
    long partidas = atol(argv[2]);
    int puerto = argc > 3 && atoi(argv[3]) > 0 ? atoi(argv[3]) : 17000 + getpid() % 5000 * 4; // the relays take the three above
    static const char *const nombres[] = {"", "unido", "anfitrion", "latencia", "separa", "deja_tirada",
                                          "deja_eleccion", "corte", "vuelve", "desvios", "extranos", "viejas", "pausa",
                                          "saludos", "vuelta"};
    fallo = NINGUNO;
    for (int f = 1; argc > 4 && f <= VUELTA; f++)
        if (strcmp(argv[4], nombres[f]) == 0)
            fallo = (Fallo)f;
    if (argc > 4 && fallo == NINGUNO)
        return 2;
    if (fallo == DESVIOS) {
        if (argc != 9)
            return 2;
        desvio.retraso = atof(argv[5]) / 1000;
        desvio.vaiven = atof(argv[6]) / 1000;
        desvio.perdida = atoi(argv[7]);
        desvio.duplica = atoi(argv[8]);
    }
    double ataque = fallo == EXTRANOS && argc > 5 ? atof(argv[5]) : 10;
    if (partidas < 1)
        return 2;
    signal(SIGPIPE, SIG_IGN);
    double t0 = segundos();
    int sigue[2];
    if (pipe(sigue) != 0)
        return 2;
    std::vector<Hijo> hijos(4);
    if (fallo == CORTE) {
        desvio.corte_tras = 600;
        desvio.corte = 20;
    }
    if (fallo == SALUDOS) {
        desvio.acuses = 3;
        desvio.retraso = 0.005;
        desvio.vaiven = 0.010;
    }
    for (int i = 1; i < 4; i++) {
        if (fallo == VUELTA)
            desvio.corte = i == 1 ? 14 : 10; // 2 back first: the places freed the other way round
        if ((fallo == CORTE && i == 2) || fallo == DESVIOS || fallo == SALUDOS || (fallo == VUELTA && i < 3))
            relevos.push_back(lanza_relevo(puerto + i, puerto));
    }
    hijos[0].pid = lanza(argv[1], partidas, puerto, 0, 0, &hijos[0].salida, sigue[0]);
    char linea[256];
    unsigned codigo = 0;
    if (!fgets(linea, sizeof linea, hijos[0].salida) || sscanf(linea, "C%*[^:]: %u", &codigo) != 1) {
        printf("the host did not open: %s\n", linea);
        return 1;
    }
    FILE *de_inunda = NULL, *de_medio = NULL;
    pid_t inundador = 0, medio = 0;
    double inicio_ataque = segundos();
    if (fallo == EXTRANOS) {
        inundador = lanza_extrano(inunda, puerto, ataque, &de_inunda);
        medio = lanza_extrano(medio_abre, puerto, ataque, &de_medio);
        duerme_us(500000); // the attack is on before anyone joins
    }
    for (int i = 1; i < 4; i++)
        hijos[i].pid = lanza(argv[1], partidas, puerto, codigo, i, &hijos[i].salida, -1);
    close(sigue[0]);
    if (fallo == LATENCIA)
        return mide_latencia(hijos);
    int fallos = 0;
    if (fallo == NINGUNO)
        fallos += prueba_rechazos(hijos, puerto, codigo);
    if (fallo == EXTRANOS)
        fallos += adivina_codigos(hijos, puerto, codigo);
    datos_de_nuevo = argv[1];
    puerto_de_nuevo = puerto;
    codigo_de_nuevo = codigo;
    fallos += escucha(hijos, t0 + 60 + ataque + (fallo == EXTRANOS ? 90.0 : fallo == DESVIOS || fallo == SALUDOS ? 600.0 : 30.0) * partidas,
                      sigue[1], partidas);
    if (fallo == EXTRANOS)
        fallos += cuenta_ataque(hijos, inundador, de_inunda, medio, de_medio, ataque, inicio_ataque);
    for (int i = 0; i < 4; i++) {
        int estado = 0;
        if (!hijos[i].acabado) {
            printf("machine %d never ended\n", i);
            kill(hijos[i].pid, SIGKILL);
            fallos++;
        }
        waitpid(hijos[i].pid, &estado, 0);
    }
    for (pid_t r : relevos) {
        kill(r, SIGKILL);
        waitpid(r, NULL, 0);
    }
    // every machine that lived: the same digest and winner for every match, no divergence
    double muerte = 0;
    std::vector<std::string> resultados[4];
    for (int i = 0; i < 4; i++)
        for (size_t j = 0; j < hijos[i].lineas.size(); j++) {
            const std::string &l = hijos[i].lineas[j];
            if (l.compare(0, 2, "R ") == 0)
                resultados[i].push_back(l.substr(0, l.rfind(' ')));
            if (l[0] == 'K')
                muerte = hijos[i].cuando[j];
            // through the cut, no machine loses the host before its last match has ended
            int perdido = fallo == CORTE && l == RED_PERDIDO && (long)resultados[i].size() < partidas;
            if ((l == RED_SEPARADAS_TXT && fallo != SEPARA) || l.compare(0, 2, "E ") == 0 || perdido) {
                printf("machine %d: %s\n", i, l.c_str());
                fallos++;
            }
        }
    if (fallo == PAUSA) {
        long siguen = -1;
        for (const std::string &l : hijos[1].lineas)
            if (l[0] == 'Q')
                siguen = atol(l.c_str() + 2);
        printf("machine 1 paused: %ld decisions applied under its panel\n", siguen);
        fallos += siguen <= 0;
    }
    int victima = fallo == MUERE_UNIDO || fallo == VIEJAS || clase_que_deja() ? 3 : fallo == MUERE_ANFITRION ? 0
                : fallo == SEPARA ? 2 : -1;
    if (fallo == VIEJAS) {
        int cortada = 0; // in the match, before it ended
        for (size_t j = 0; j < hijos[3].lineas.size() && hijos[3].lineas[j][0] != 'R'; j++)
            cortada |= hijos[3].lineas[j] == RED_PERDIDO;
        printf("machine 3, its stale decisions sent, %s\n", cortada ? "was cut off" : "WAS NOT CUT OFF");
        fallos += !cortada;
    }
    if (fallo == VUELVE) {
        int vuelto = 0;
        for (const std::string &l : hijos[0].lineas)
            vuelto |= l.find(": vuelve Remoto ") != std::string::npos;
        printf("machine 3, started again, %s\n", vuelto ? "took its colours back" : "NEVER TOOK ITS COLOURS BACK");
        fallos += !vuelto;
    }
    if (fallo == VUELTA) {
        // each came back by itself (in its own place: the machines check it), 2 before 1
        size_t vuelve[4] = {0, 0, 0, 0};
        for (size_t j = 0; j < hijos[0].lineas.size(); j++)
            for (int h = 1; h <= 3; h++)
                if (!vuelve[h] && hijos[0].lineas[j].find(": vuelve Remoto " + std::to_string(h)) != std::string::npos)
                    vuelve[h] = j + 1;
        size_t en[3] = {0, 0, 0}; // when the host gave machines 1 and 2 their colours back
        for (int i = 1; i <= 2; i++) {
            int reconecta = 0, de_nuevo_dicho = 0, hueco = 0;
            for (const std::string &l : hijos[i].lineas) {
                reconecta |= l == RED_RECONECTA;
                de_nuevo_dicho |= l == RED_DE_NUEVO;
                if (l.compare(0, 2, "H ") == 0)
                    hueco = atoi(l.c_str() + 2);
            }
            en[i] = hueco >= 1 && hueco <= 3 ? vuelve[hueco] : 0;
            if (!reconecta || !de_nuevo_dicho || !en[i]) {
                printf("machine %d, cut off, %s\n", i, !reconecta ? "NEVER TRIED THE HOST AGAIN"
                       : !de_nuevo_dicho ? "NEVER JOINED AGAIN" : "NEVER TOOK ITS COLOURS BACK");
                fallos++;
            }
        }
        if (en[1] && en[2])
            printf("machines 2 and 1, cut off, came back by themselves %s\n",
                   en[2] < en[1] ? "in that order, each to its own colours" : "BUT NOT IN THAT ORDER");
        fallos += !(en[2] && en[2] < en[1]);
    }
    for (int i = 0; i < 4 && fallo == CORTE; i++) {
        int esperado = 0;
        for (const std::string &l : hijos[i].lineas)
            esperado |= l.compare(0, 19, "Esperando a Remoto ") == 0;
        if (i != 2 && !esperado) {
            printf("machine %d never said it waited for the machine cut off\n", i);
            fallos++;
        }
    }
    if (fallo == SEPARA) {
        int dicho = 0;
        for (const std::string &l : hijos[2].lineas)
            dicho |= l == RED_SEPARADAS_TXT;
        printf("machine 2, its match apart, %s\n", dicho ? "said so and left" : "DID NOT SAY SO");
        fallos += !dicho;
    }
    for (int i = 0; i < 4; i++) {
        if (i == victima)
            continue;
        if (fallo == MUERE_ANFITRION) {
            double visto = 0;
            int titulo = 0, reconecta = 0, renuncia = 0;
            for (size_t j = 0; j < hijos[i].lineas.size(); j++) {
                if (hijos[i].lineas[j] == RED_PERDIDO && !visto)
                    visto = hijos[i].cuando[j];
                titulo |= hijos[i].lineas[j][0] == 'T';
                reconecta |= hijos[i].lineas[j] == RED_RECONECTA;
                renuncia |= hijos[i].lineas[j] == RED_SIN_VUELTA;
            }
            if (!reconecta || !renuncia) {
                printf("machine %d: %s\n", i, !reconecta ? "never tried the host again" : "never gave up trying");
                fallos++;
            }
            if (!visto || !muerte || visto - muerte > 35 || !titulo) {
                printf("machine %d: the host's loss not reported within 35 s (%.1f s)\n", i, visto - muerte);
                fallos++;
            } else
                printf("machine %d saw the host lost after %.1f s, tried it again and went back to the title\n", i,
                       visto - muerte);
            continue;
        }
        if ((long)resultados[i].size() != partidas) {
            printf("machine %d ended %zu matches of %ld\n", i, resultados[i].size(), partidas);
            fallos++;
        } else if (resultados[i] != resultados[0]) {
            for (long m = 0; m < partidas; m++)
                if (resultados[i][m] != resultados[0][m])
                    printf("machine %d, match %ld: %s, the host %s\n", i, m + 1, resultados[i][m].c_str(),
                           resultados[0][m].c_str());
            fallos++;
        }
    }
    unsigned long bytes = 0;
    long ganadas = 0;
    for (const std::string &l : hijos[0].lineas) {
        long m;
        unsigned resumen;
        int g;
        unsigned long b;
        unsigned escrito;
        if (sscanf(l.c_str(), "R %ld %x %d %x %lu", &m, &resumen, &g, &escrito, &b) == 5) {
            bytes += b;
            ganadas += g != 0;
        }
    }
    long hechas = (long)resultados[0].size();
    printf("%ld matches on 4 machines, %ld won, %s in %.1f s; the host sent %lu bytes a match\n", hechas,
           ganadas, fallos ? "FAILED" : "all the same", segundos() - t0, hechas ? bytes / hechas : 0);
    return fallos ? 1 : 0;
}
