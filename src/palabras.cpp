// palabras.cpp: the command line's newer words, taken out wherever they stand before the volumes
// are read from the words that are left.
#include <string>
#include <vector>
#include "titulo.h"
#include "inicio.h"
#include "escala.h"
#include "red.h"
#include "registro_juego.h"
#include "partida.h"

int aumento;
int completa;
RedOpcion red_pedida;
int con_experto;

// -zN: the picture N times larger, 1 to 8.
static int lee_aumento(const char *valor)
{
    if (valor[0] < '1' || valor[0] > '8' || valor[1])
        return 0;
    aumento = valor[0] - '0';
    return 1;
}

// -f: on the full screen.
static int lee_completa(const char *valor)
{
    if (valor[0])
        return 0;
    completa = 1;
    return 1;
}

// -h and --help ask for the help, --version for the version (the first asked is printed): the
// program prints it and ends with status 0, whatever the other words are.
static const char *pregunta;

static int lee_ayuda(const char *valor)
{
    if (valor[0])
        return 0;
    pregunta = pregunta ? pregunta : texto_ayuda();
    return 1;
}

static int lee_larga(const char *valor)
{
    if (std::string(valor) == "help")
        return lee_ayuda("");
    if (std::string(valor) != "version")
        return 0;
    pregunta = pregunta ? pregunta : texto_version();
    return 1;
}

// -a[PORT] hosts, -uHOST[:PORT]/CODE joins: one of them, once.
static int lee_red(char letra, const char *valor)
{
    std::string w = std::string("-") + letra + valor;
    if (red_pedida.abre || red_pedida.une)
        return 0;
    return red_lee_palabra(w.c_str(), &red_pedida) == 1;
}

static int lee_anfitrion(const char *valor)
{
    return lee_red('a', valor);
}

static int lee_union(const char *valor)
{
    return lee_red('u', valor);
}

// -e: the colours' buttons offer the strong player too.
static int lee_experto(const char *valor)
{
    if (valor[0])
        return 0;
    con_experto = 1;
    return 1;
}

// A newer word: '-', its letter, then its value, which lee takes in (0 when it is malformed).
struct Palabra {
    char letra;
    int (*lee)(const char *valor);
};

static const Palabra PALABRAS[] = {
    {'z', lee_aumento},
    {'f', lee_completa},
    {'a', lee_anfitrion},
    {'u', lee_union},
    {'h', lee_ayuda},
    {'-', lee_larga},
    {'g', lee_guarda},
    {'r', lee_repite},
    {'e', lee_experto},
};

// The lines the usage and help texts gain after their own, one for each group of newer words.
static const char *const LINEAS[] = {
    "Opciones: -z(1..8) imagen N veces mayor, -f pantalla completa\n",
    "En red:   -a[puerto] abre una partida, -u[anfitrion][:puerto]/codigo se une a ella o la busca en la red local\n",
    "Partidas: -gfichero guarda cada partida, -rfichero la repite y sigue la que no acabo\n",
    "Experto:  -e el menu ofrece tambien el ordenador Experto\n",
    "Ayuda:    -h, --help esta ayuda (estado 0), --version la version del programa\n",
    "Teclas:   Esc o P pausa la partida, F1 o H muestran la ayuda\n",
};

static const Palabra *palabra_nueva(const char *w)
{
    if (w[0] != '-' || !w[1])
        return 0;
    for (const Palabra &p : PALABRAS)
        if (w[1] == p.letra)
            return &p;
    return 0;
}

// The text followed by the newer words' lines, kept until the next call.
static const char *con_lineas(const char *texto)
{
    static std::string largo;
    largo = texto;
    for (const char *l : LINEAS)
        largo += l;
    return largo.c_str();
}

int lee_palabras(int argc, const char *const *argv, int *son, int *mid, const char **texto)
{
    std::vector<const char *> resto;
    red_pedida = RedOpcion();
    pregunta = 0;
    olvida_registros();
    for (int i = 0; i < argc; i++) {
        const Palabra *p = i > 0 ? palabra_nueva(argv[i]) : 0;
        if (!p)
            resto.push_back(argv[i]);
        else if (!p->lee(argv[i] + 2)) {
            *texto = con_lineas(texto_uso());
            return 1;
        }
    }
    if (pregunta) { // the help or the version, whatever the other words are
        *texto = pregunta == texto_version() ? pregunta : con_lineas(pregunta);
        return 0;
    }
    int fin = lee_opciones((int)resto.size(), resto.data(), son, mid, texto);
    if (fin >= 0)
        *texto = con_lineas(*texto);
    return fin;
}
