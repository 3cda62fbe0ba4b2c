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
// With desvios, every joined machine reaches the host through a relay of its own that holds each
// datagram for a delay, plus up to a spread drawn for each (so that they overtake each other),
// drops and duplicates a share of them: all four must still finish every match together.
// Usage: nodos DATAFILE MATCHES [PORT [unido|anfitrion|latencia|separa|deja_tirada|deja_eleccion|corte|vuelve]]
//        nodos DATAFILE MATCHES PORT desvios DELAY_MS SPREAD_MS LOSS_PERCENT DUPLICATE_PERCENT
#include <arpa/inet.h>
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
#include "../sin_pantalla.h"

enum Fallo { NINGUNO, MUERE_UNIDO, MUERE_ANFITRION, LATENCIA, SEPARA, DEJA_TIRADA, DEJA_ELECCION, CORTE, VUELVE,
             DESVIOS };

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
static int de_nuevo;             // this machine was started again, to join the match it left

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

static void cuenta_partida(void)
{
    jugadas++;
    const Partida &p = partida();
    printf("R %ld %08x %d %lu\n", jugadas, resume_partida(p), ganador(p), red_bytes_partida());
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
    if (fallo == SEPARA && lugar_propio == 2 && cambiado && !red_activa()) {
        printf("T %d\n", LY); // apart and alone: it has left
        fflush(stdout);
        throw std::runtime_error("");
    }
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
    if (fallo == LATENCIA) {
        // the frame's sleep, then what came meanwhile, in the order of the program's own wait
        marca_el_paso(sondeo);
        red_servicio();
        ultima_espera = segundos();
    }
    if (en_partida && !red_esperando())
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
        // with vuelve the host's person waits for machine 3 to be back, so that the match is still
        // running when it comes
        int espera_vuelta = fallo == VUELVE && soy_anfitrion && jugadas == 0 && red_unidos() < 3;
        if (deja_ahora() || (espera_vuelta && red_mio(p.turno)))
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
        if (LY == 180) {
            pulsa(320, 300); // the title's click: the word slides up to the menu
            deslizado = 1;
        }
        return;
    }
    if (LY > 40 || fin_pedido)
        return;
    if (pedidas <= 0) {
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

// One machine: hosts on the port or joins the host with the code, then plays its matches.
static void maquina(const char *datos, long partidas, int puerto, unsigned codigo, int lugar)
{
    const char *texto = "";
    if (!prepara_sin_pantalla(datos))
        exit(1);
    int bien = lugar == 0 ? red_abre(puerto, &texto) : red_une("127.0.0.1", puerto, codigo, &texto);
    if (!bien) {
        printf("%s", texto);
        exit(1);
    }
    soy_anfitrion = lugar == 0;
    lugar_propio = lugar;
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
};
static Desvio desvio;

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
    int fuera = enchufe_en(de), dentro = enchufe_en(0);
    sockaddr_in anfitrion = {}, unido = {};
    anfitrion.sin_family = AF_INET;
    anfitrion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    anfitrion.sin_port = htons((uint16_t)a);
    socklen_t largo_unido = 0;
    long pasados = 0;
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
            if (++pasados == desvio.corte_tras)
                corte = segundos();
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
    if ((fallo == CORTE && lugar == 2) || fallo == DESVIOS)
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
                continue;
            }
            linea[strcspn(linea, "\n")] = 0;
            if (getenv("NODOS_VER"))
                fprintf(stderr, "%.1f %d: %s\n", segundos(), cual[j], linea);
            h.lineas.push_back(linea);
            h.cuando.push_back(segundos());
            if (fallo == VUELVE && cual[j] == 3 && strcmp(linea, "K") == 0 && !de_nuevo)
                fallos += arranca_de_nuevo(h, partidas);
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

int main(int argc, char **argv)
{
    if (argc < 3) {
        printf("usage: %s DATAFILE MATCHES [PORT [unido|anfitrion|latencia|separa|deja_tirada|deja_eleccion|corte|vuelve]] | PORT desvios DELAY_MS SPREAD_MS LOSS_PERCENT DUPLICATE_PERCENT\n", argv[0]);
        return 2;
    }
    long partidas = atol(argv[2]);
    int puerto = argc > 3 && atoi(argv[3]) > 0 ? atoi(argv[3]) : 17000 + getpid() % 5000 * 4; // the relays take the three above
    static const char *const nombres[] = {"", "unido", "anfitrion", "latencia", "separa", "deja_tirada",
                                          "deja_eleccion", "corte", "vuelve", "desvios"};
    fallo = NINGUNO;
    for (int f = 1; argc > 4 && f <= DESVIOS; f++)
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
    if (partidas < 1)
        return 2;
    signal(SIGPIPE, SIG_IGN);
    double t0 = segundos();
    int sigue[2];
    if (pipe(sigue) != 0)
        return 2;
    std::vector<Hijo> hijos(4);
    std::vector<pid_t> relevos;
    if (fallo == CORTE) {
        desvio.corte_tras = 600;
        desvio.corte = 20;
    }
    for (int i = 1; i < 4; i++)
        if ((fallo == CORTE && i == 2) || fallo == DESVIOS)
            relevos.push_back(lanza_relevo(puerto + i, puerto));
    hijos[0].pid = lanza(argv[1], partidas, puerto, 0, 0, &hijos[0].salida, sigue[0]);
    char linea[256];
    unsigned codigo = 0;
    if (!fgets(linea, sizeof linea, hijos[0].salida) || sscanf(linea, "C%*[^:]: %u", &codigo) != 1) {
        printf("the host did not open: %s\n", linea);
        return 1;
    }
    for (int i = 1; i < 4; i++)
        hijos[i].pid = lanza(argv[1], partidas, puerto, codigo, i, &hijos[i].salida, -1);
    close(sigue[0]);
    if (fallo == LATENCIA)
        return mide_latencia(hijos);
    int fallos = 0;
    if (fallo == NINGUNO)
        fallos += prueba_rechazos(hijos, puerto, codigo);
    datos_de_nuevo = argv[1];
    puerto_de_nuevo = puerto;
    codigo_de_nuevo = codigo;
    fallos += escucha(hijos, t0 + 60 + (fallo == DESVIOS ? 600.0 : 30.0) * partidas, sigue[1], partidas);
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
    int victima = fallo == MUERE_UNIDO || clase_que_deja() ? 3 : fallo == MUERE_ANFITRION ? 0
                : fallo == SEPARA ? 2 : -1;
    if (fallo == VUELVE) {
        int vuelto = 0;
        for (const std::string &l : hijos[0].lineas)
            vuelto |= l.find(": vuelve Remoto ") != std::string::npos;
        printf("machine 3, started again, %s\n", vuelto ? "took its colours back" : "NEVER TOOK ITS COLOURS BACK");
        fallos += !vuelto;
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
            int titulo = 0;
            for (size_t j = 0; j < hijos[i].lineas.size(); j++) {
                if (hijos[i].lineas[j] == RED_PERDIDO && !visto)
                    visto = hijos[i].cuando[j];
                titulo |= hijos[i].lineas[j][0] == 'T';
            }
            if (!visto || !muerte || visto - muerte > 35 || !titulo) {
                printf("machine %d: the host's loss not reported within 35 s (%.1f s)\n", i, visto - muerte);
                fallos++;
            } else
                printf("machine %d saw the host lost after %.1f s and went back to the title\n", i,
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
        if (sscanf(l.c_str(), "R %ld %x %d %lu", &m, &resumen, &g, &b) == 4) {
            bytes += b;
            ganadas += g != 0;
        }
    }
    long hechas = (long)resultados[0].size();
    printf("%ld matches on 4 machines, %ld won, %s in %.1f s; the host sent %lu bytes a match\n", hechas,
           ganadas, fallos ? "FAILED" : "all the same", segundos() - t0, hechas ? bytes / hechas : 0);
    return fallos ? 1 : 0;
}
