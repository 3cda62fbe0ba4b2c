// lee_opciones_fuzz.cpp: the command line under libFuzzer. The input is cut at its zero bytes
// into the words after the program's name (up to five, so that every count of words is tried),
// each word in a buffer of its own exact length, so that a read past its end is caught. The
// reading must give what the rules of the command line say, worked out here on their own: the
// newer words (-zN, -f, the network's, -gFILE, -rFILE, -h, --help, --version) taken out first,
// the volumes read from the words left.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include "titulo.h"
#include "inicio.h"
#include "escala.h"

static const char USO[] = "Formato: Tarvico [-s(0..4) [-m(0..4)] ]\n";
static const char AYUDA[] = "Formato: Tarvico [-s(0..4)]\n";

// True when w is -<letra> and a digit 0 to 4; the level is the digits from there, held at 255
// (a larger volume acts as 255 anyway).
static bool opcion(const std::string &w, char letra, int *nivel)
{
    if (w.size() < 3 || w[0] != '-' || w[1] != letra || w[2] < '0' || w[2] > '4')
        return false;
    long n = 0;
    for (size_t i = 2; i < w.size() && w[i] >= '0' && w[i] <= '9'; i++)
        n = n * 10 + (w[i] - '0') > 255 ? 255 : n * 10 + (w[i] - '0');
    *nivel = (int)n;
    return true;
}

// What the reading must answer: -1 and the volumes, or 1 and the first line of its text.
struct Lectura {
    int fin = -1, son = 200, mid = 200;
    const char *texto = nullptr;
};

static Lectura espera(const std::vector<std::string> &w)
{
    Lectura r;
    int n;
    if (w.size() == 1) {
        if (w[0].empty() || w[0][0] != '-')
            r.fin = 1, r.texto = USO;
        else if (opcion(w[0], 's', &n))
            r.son = r.mid = 63 * n;
        else
            r.fin = 1, r.texto = w[0].size() > 1 && w[0][1] == '?' ? AYUDA : USO;
    } else if (w.size() == 2) {
        if (!opcion(w[0], 's', &n))
            r.fin = 1, r.texto = USO;
        else {
            r.son = 63 * n;
            if (!opcion(w[1], 'm', &n))
                r.fin = 1, r.texto = USO;
            else
                r.mid = 63 * n;
        }
    }
    return r;
}

static const char LINEA[] = "Opciones: -z(1..8) imagen N veces mayor, -f pantalla completa\n"
                            "En red:   -a[puerto] abre una partida, -u[anfitrion][:puerto]/codigo se une a ella o la busca en la red local\n"
                            "Partidas: -gfichero guarda cada partida, -rfichero la repite y sigue la que no acabo\n"
                            "Experto:  -e el menu ofrece tambien el ordenador Experto\n"
                            "Ayuda:    -h, --help esta ayuda (estado 0), --version la version del programa\n"
                            "Teclas:   Esc o P pausa la partida, F1 o H muestran la ayuda\n";

static bool cifras(const std::string &s, size_t minimo, size_t maximo)
{
    return s.size() >= minimo && s.size() <= maximo && s.find_first_not_of("0123456789") == std::string::npos;
}

// A port: 1 to 5 digits, 1..65535.
static bool puerto(const std::string &s)
{
    return cifras(s, 1, 5) && atol(s.c_str()) >= 1 && atol(s.c_str()) <= 65535;
}

// The network words: -a, -aPORT, -uHOST/CODE, -uHOST:PORT/CODE (the host of letters, digits,
// dots and dashes, the code of 4 to 6 digits), and with no host -u/CODE, -u:PORT/CODE.
static bool red_sana(const std::string &p)
{
    std::string v = p.substr(2);
    if (p[1] == 'a')
        return v.empty() || puerto(v);
    size_t barra = v.rfind('/');
    if (barra == std::string::npos || !cifras(v.substr(barra + 1), 4, 6))
        return false;
    std::string destino = v.substr(0, barra);
    size_t dos = destino.find(':');
    std::string nombre = destino.substr(0, dos);
    if (nombre.size() > 255 ||
        nombre.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
            std::string::npos)
        return false;
    return dos == std::string::npos || puerto(destino.substr(dos + 1));
}

// Takes the newer words out of w; false when one is malformed. *pide: the first of the help (1)
// or the version (2) asked for, 0 for neither.
static bool quita_nuevas(std::vector<std::string> &w, int *factor, int *lleno, int *pide)
{
    std::vector<std::string> resto;
    int en_red = 0, guarda = 0, repite = 0;
    for (const std::string &p : w) {
        if (p.size() >= 2 && p[0] == '-' && (p[1] == 'h' || p[1] == '-')) {
            int que = p == "-h" || p == "--help" ? 1 : p == "--version" ? 2 : 0;
            if (!que)
                return false;
            *pide = *pide ? *pide : que;
            continue;
        }
        if (p.size() >= 2 && p[0] == '-' && (p[1] == 'a' || p[1] == 'u')) {
            if (!red_sana(p) || en_red++)
                return false;
            continue;
        }
        if (p.size() >= 2 && p[0] == '-' && (p[1] == 'g' || p[1] == 'r')) {
            int &visto = p[1] == 'g' ? guarda : repite;
            if (p.size() == 2 || visto++)
                return false;
            continue;
        }
        if (p.size() >= 2 && p[0] == '-' && p[1] == 'z') {
            if (p.size() != 3 || p[2] < '1' || p[2] > '8')
                return false;
            *factor = p[2] - '0';
        } else if (p.size() >= 2 && p[0] == '-' && p[1] == 'f') {
            if (p.size() != 2)
                return false;
            *lleno = 1;
        } else if (p.size() >= 2 && p[0] == '-' && p[1] == 'e') {
            if (p.size() != 2)
                return false;
        } else
            resto.push_back(p);
    }
    w = resto;
    return true;
}

static bool acaba_en_linea(const char *texto)
{
    size_t n = strlen(texto), l = strlen(LINEA);
    return n >= l && strcmp(texto + n - l, LINEA) == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    std::vector<std::string> w;
    size_t i = 0;
    while (i <= largo && w.size() < 5) {
        size_t fin = i;
        while (fin < largo && datos[fin])
            fin++;
        if (fin == largo && i == largo && !w.empty())
            break;
        w.push_back(std::string((const char *)datos + i, fin - i));
        i = fin + 1;
    }
    if (largo == 0)
        w.clear();
    std::vector<char *> argv = {strdup("tarvico")};
    for (const std::string &p : w) {
        char *b = (char *)malloc(p.size() + 1);
        memcpy(b, p.c_str(), p.size() + 1);
        argv.push_back(b);
    }
    int son = 200, mid = 200;
    const char *texto = nullptr;
    int fin = lee_opciones((int)argv.size(), argv.data(), &son, &mid, &texto);
    Lectura e = espera(w);
    if (fin != e.fin)
        abort();
    if (fin == 1 && (!texto || strncmp(texto, e.texto, strlen(e.texto)) != 0))
        abort();
    if (fin == -1 && (son != e.son || mid != e.mid || texto))
        abort();

    // the whole reading, the newer words included
    int factor = 0, lleno = 0, pide = 0;
    bool sanas = quita_nuevas(w, &factor, &lleno, &pide);
    Lectura t = !sanas ? Lectura{1, 0, 0, USO} : pide ? Lectura{0, 0, 0, pide == 1 ? AYUDA : texto_version()}
                                                      : espera(w);
    aumento = completa = 0;
    son = mid = 200;
    texto = nullptr;
    fin = lee_palabras((int)argv.size(), argv.data(), &son, &mid, &texto);
    if (fin != t.fin)
        abort();
    if (fin == 1 && (!texto || strncmp(texto, t.texto, strlen(t.texto)) != 0 || !acaba_en_linea(texto)))
        abort();
    if (fin == 0 && (!texto || strncmp(texto, t.texto, strlen(t.texto)) != 0 ||
                     (pide == 1 && !acaba_en_linea(texto)) || (pide == 2 && strcmp(texto, t.texto) != 0)))
        abort();
    if (fin == -1 && (son != t.son || mid != t.mid || texto || aumento != factor || completa != lleno))
        abort();
    for (char *b : argv)
        free(b);
    return 0;
}
