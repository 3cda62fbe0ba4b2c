// red_busca.cpp: finding a host on the local network: a broadcast question to the port, which
// every host there answers on the port it plays on; the hosts found are then joined in turn.
// The question and its answer are datagrams of their own, taken from the host's socket before
// ENet reads it; they carry no code, and an answer is no longer than the question.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "red.h"
#include "red_interno.h"
#include "red_busca.h"

static const int RONDAS = 3;              // questions sent, one every PASO_MS
static const int PASO_MS = 300;
static const int ESPERA_MS = 1200;        // answers taken for this long from the first question,
static const int TRAS_PRIMERA_MS = 250;   // or for this long from the first answer
static const int RESPUESTAS_SEGUNDO = 50; // a host answers at most this many questions a second

// ---------------------------------------------------------------- the host answers

static enet_uint32 segundo_de_cuenta;   // the second the answers are counted in
static int contestadas;

// Every datagram that reaches the host's port passes here first: a question is answered and
// taken; anything else goes on to ENet.
static int ENET_CALLBACK mira_datagrama(ENetHost *h, ENetEvent *e)
{
    Busca b;
    if (!busca_descodifica(h->receivedData, h->receivedDataLength, &b) || !b.pregunta)
        return 0;
    enet_uint32 s = enet_time_get() / 1000;
    if (s != segundo_de_cuenta) {
        segundo_de_cuenta = s;
        contestadas = 0;
    }
    if (b.version != RED_VERSION || ++contestadas > RESPUESTAS_SEGUNDO)
        return 1;
    Busca r = {0, RED_VERSION, (int)h->address.port, b.vez};
    unsigned char buf[BUSCA_LARGO];
    ENetBuffer eb = {buf, (size_t)busca_codifica(&r, buf, sizeof buf)};
    enet_socket_send(h->socket, &h->receivedAddress, &eb, 1);
    return 1;
}

void atiende_busquedas(ENetHost *h)
{
    h->intercept = mira_datagrama;
}

// ---------------------------------------------------------------- the joining machine looks

static long ahora_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000;
}

// Every broadcast address of this machine's interfaces, and the whole network's.
static std::vector<in_addr_t> difusiones(void)
{
    std::vector<in_addr_t> v = {htonl(INADDR_BROADCAST)};
    struct ifaddrs *lista = NULL;
    if (getifaddrs(&lista) == 0)
        for (struct ifaddrs *i = lista; i; i = i->ifa_next)
            if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP) &&
                (i->ifa_flags & IFF_BROADCAST) && i->ifa_broadaddr) {
                in_addr_t a = ((const struct sockaddr_in *)i->ifa_broadaddr)->sin_addr.s_addr;
                int visto = 0;
                for (in_addr_t x : v)
                    visto |= x == a;
                if (!visto)
                    v.push_back(a);
            }
    if (lista)
        freeifaddrs(lista);
    return v;
}

static void pregunta(int s, int puerto, unsigned vez)
{
    Busca b = {1, RED_VERSION, 0, vez};
    unsigned char buf[BUSCA_LARGO];
    busca_codifica(&b, buf, sizeof buf);
    for (in_addr_t a : difusiones()) {
        struct sockaddr_in d = {};
        d.sin_family = AF_INET;
        d.sin_port = htons((uint16_t)puerto);
        d.sin_addr.s_addr = a;
        sendto(s, buf, sizeof buf, 0, (const struct sockaddr *)&d, sizeof d);
    }
}

struct Hallado {
    std::string direccion;
    int puerto;
};

// The hosts that answer on the port, in the order their answers came.
static std::vector<Hallado> busca_anfitriones(int puerto)
{
    std::vector<Hallado> v;
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return v;
    int si = 1;
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, &si, sizeof si);
    unsigned vez = 0;
    if (getrandom(&vez, sizeof vez, 0) != (ssize_t)sizeof vez)
        vez = (unsigned)ahora_ms() ^ (unsigned)getpid();
    long inicio = ahora_ms(), fin = inicio + ESPERA_MS;
    int enviadas = 0;
    for (long t = inicio; t < fin; t = ahora_ms()) {
        if (enviadas < RONDAS && t >= inicio + enviadas * PASO_MS) {
            pregunta(s, puerto, vez);
            enviadas++;
        }
        long hasta = enviadas < RONDAS && inicio + enviadas * PASO_MS < fin ? inicio + enviadas * PASO_MS : fin;
        struct pollfd p = {s, POLLIN, 0};
        if (poll(&p, 1, (int)(hasta - t > 0 ? hasta - t : 0)) <= 0)
            continue;
        unsigned char buf[64];
        struct sockaddr_in de = {};
        socklen_t n = sizeof de;
        ssize_t r = recvfrom(s, buf, sizeof buf, 0, (struct sockaddr *)&de, &n);
        Busca b;
        if (r < 0 || de.sin_family != AF_INET || !busca_descodifica(buf, (size_t)r, &b) || b.pregunta ||
            b.vez != vez || b.version != RED_VERSION)
            continue;
        char t_dir[INET_ADDRSTRLEN];
        if (!inet_ntop(AF_INET, &de.sin_addr, t_dir, sizeof t_dir))
            continue;
        int visto = 0;
        for (const Hallado &h : v)
            visto |= h.direccion == t_dir && h.puerto == b.puerto;
        if (!visto && v.size() < 16)
            v.push_back(Hallado{t_dir, b.puerto});
        if (ahora_ms() + TRAS_PRIMERA_MS < fin)
            fin = ahora_ms() + TRAS_PRIMERA_MS; // the other hosts nearby answer as soon
    }
    close(s);
    return v;
}

int red_busca_y_une(int puerto, unsigned codigo, const char **texto)
{
    std::vector<Hallado> v = busca_anfitriones(puerto);
    *texto = texto_rechazo(RED_NADIE, "", puerto);
    std::vector<std::string> rechazos;
    for (const Hallado &h : v) {
        if (red_une(h.direccion.c_str(), h.puerto, codigo, texto)) {
            printf("Unido a %s (puerto %d)\n", h.direccion.c_str(), h.puerto);
            fflush(stdout);
            return 1;
        }
        rechazos.push_back(*texto);
    }
    // every host refused: each says why, the last as the program's failure
    for (size_t i = 0; i + 1 < rechazos.size(); i++)
        printf("%s", rechazos[i].c_str());
    return 0;
}
