// registro.cpp: a match kept as text: the format written and read back, the record made while a
// match is played, and a record played back with every decision and face checked.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "registro.h"
#include "experto.h"

const char *const NOMBRE_CLASE[4] = {"humano", "ordenador", "experto", "remoto"};

static const char CABECERA[] = "tarvico-registro";
static const int VERSION = 2;
static const int VERSION_ANTERIOR = 1;      // turns as words: "0 6 f1 3", still read
static const size_t LARGO_MAXIMO = 1 << 20;  // a whole match is a few kilobytes
static const size_t LINEA_MAXIMA = 200;
static const char *const NOMBRE_MODO[2] = {"individual", "parejas"};
static const char *const NOMBRE_FIN[4] = {"", "gana", "abandonada", "cerrada"};

int clase_juega_ordenador(int clase)
{
    return clase == CLASE_EXPERTO ? (int)EXPERTO : clase == CLASE_ORDENADOR;
}

static void mezcla(unsigned *h, unsigned v)
{
    for (int i = 0; i < 4; i++) {
        *h ^= (v >> (8 * i)) & 0xff;
        *h *= 16777619u;
    }
}

unsigned resume_registro(const Partida &p)
{
    unsigned h = 2166136261u;
    mezcla(&h, resume_partida(p));
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) {
            mezcla(&h, (unsigned)p.color[j].x[k]);
            mezcla(&h, (unsigned)p.color[j].y[k]);
        }
    for (int i = 0; i < 31; i++)
        mezcla(&h, (unsigned)p.azar.r[i]);
    for (int v : {p.azar.f, p.azar.b, p.fin, p.ganador})
        mezcla(&h, (unsigned)v);
    return h;
}

// The computer's level goes here once a class has one of its own.
// Without its seed the first turn is the record's; where the tokens stand at home is only seen.
void inicia_registrada(Partida &p, const Registro &r)
{
    inicia_partida(p, r.semilla, r.modo);
    if (!r.con_semilla && !r.apuntes.empty())
        p.turno = r.apuntes[0].color;
    for (int j = 0; j < 4; j++)
        p.color[j].ordenador = clase_juega_ordenador(r.clase[j]);
}

// ---------------------------------------------------------------- writing

static const int GANAN[3][2] = {{-1, -1}, {0, 2}, {1, 3}}; // the team of each winner code

// The four lines of the set-up.
static std::string cabecera_de(const Registro &r)
{
    char l[80];
    std::string t;
    snprintf(l, sizeof l, "%s %d\n", CABECERA, VERSION);
    t += l;
    if (r.con_semilla)
        snprintf(l, sizeof l, "semilla %u\n", r.semilla);
    else
        snprintf(l, sizeof l, "semilla ?\n");
    t += l;
    t += std::string("modo ") + NOMBRE_MODO[r.modo ? 1 : 0] + "\n";
    t += "colores";
    for (int c : r.clase)
        t += std::string(" ") + NOMBRE_CLASE[c];
    return t + "\n";
}

// One thing of a turn added to the text; the first of a turn starts its line with the colour.
// A face is its digit, a token its letter (a to d), a quit s (and the token that still moves).
static void anade(std::string &t, const Apunte &a)
{
    if (a.primero) {
        if (t.back() != '\n')
            t += '\n';
        t += (char)('0' + a.color);
    }
    if (a.tipo == APUNTE_CARA)
        t += (char)('0' + a.valor);
    else if (a.tipo == APUNTE_SALE)
        t += 's';
    if (a.tipo != APUNTE_CARA && a.valor >= 0)
        t += (char)('a' + a.valor);
}

// The end of the text: the last turn's line closed, and the end line.
static std::string cierre_de(const Registro &r)
{
    char l[80];
    std::string t = r.apuntes.empty() ? "" : "\n";
    if (r.fin == FIN_GANA && r.modo == 0)
        snprintf(l, sizeof l, "fin gana %d %08x\n", r.ganador - 1, r.resumen);
    else if (r.fin == FIN_GANA)
        snprintf(l, sizeof l, "fin gana %d %d %08x\n", GANAN[r.ganador][0], GANAN[r.ganador][1], r.resumen);
    else if (r.fin != FIN_CORTADO)
        snprintf(l, sizeof l, "fin %s %08x\n", NOMBRE_FIN[r.fin], r.resumen);
    else
        l[0] = 0;
    return t + l;
}

std::string escribe_registro(const Registro &r)
{
    std::string t = cabecera_de(r);
    for (const Apunte &a : r.apuntes)
        anade(t, a);
    return t + cierre_de(r);
}

std::string carpeta_de(const std::string &nombre)
{
    size_t barra = nombre.rfind('/');
    return barra == std::string::npos ? "." : barra == 0 ? "/" : nombre.substr(0, barra);
}

int guarda_fichero(const std::string &nombre, const std::string &texto)
{
    std::string temporal = nombre + ".tmp";
    int fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return 0;
    size_t hecho = 0;
    while (hecho < texto.size()) {
        ssize_t n = write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        hecho += (size_t)n;
    }
    int bien = hecho == texto.size() && fsync(fd) == 0;
    bien = close(fd) == 0 && bien;
    if (!bien || rename(temporal.c_str(), nombre.c_str()) != 0) {
        unlink(temporal.c_str());
        return 0;
    }
    // the rename itself kept through a power cut
    int dir = open(carpeta_de(nombre).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 1;
}

// ---------------------------------------------------------------- reading

// A line cut into its words: one space between words, none at either end.
static int parte(const std::string &l, std::vector<std::string> &w)
{
    w.clear();
    size_t i = 0;
    while (i <= l.size()) {
        size_t fin = l.find(' ', i);
        if (fin == std::string::npos)
            fin = l.size();
        if (fin == i)
            return 0;
        w.push_back(l.substr(i, fin - i));
        i = fin + 1;
    }
    return 1;
}

// A decimal number of at most maximo, without signs or leading zeros.
static int numero(const std::string &s, unsigned long maximo, unsigned long *v)
{
    if (s.empty() || s.size() > 10 || (s[0] == '0' && s.size() > 1))
        return 0;
    unsigned long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (unsigned)(c - '0');
    }
    if (n > maximo)
        return 0;
    *v = (unsigned long)n;
    return 1;
}

static int numero_int(const std::string &s, int maximo, int *v)
{
    unsigned long n;
    if (!numero(s, (unsigned long)maximo, &n))
        return 0;
    *v = (int)n;
    return 1;
}

static int nombre_en(const std::string &s, const char *const *nombres, int n)
{
    for (int i = 0; i < n; i++)
        if (s == nombres[i])
            return i;
    return -1;
}

static int hexadecimal(const std::string &s, unsigned *v)
{
    if (s.size() != 8)
        return 0;
    unsigned n = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return 0;
        n = n * 16 + (unsigned)d;
    }
    *v = n;
    return 1;
}

namespace {

// The reading of one text, line by line.
struct Lector {
    Registro &r;
    std::string &error;
    int linea = 0;
    int version = VERSION;

    int falla(const std::string &que)
    {
        error = "linea " + std::to_string(linea) + ": " + que;
        return 0;
    }

    int cabecera(const std::vector<std::string> &w)
    {
        if (w.size() != 2 || w[0] != CABECERA)
            return falla("no es un registro de Tarvico");
        if (!numero_int(w[1], 99999, &version) || (version != VERSION && version != VERSION_ANTERIOR))
            return falla("version " + w[1] + " desconocida (esta es la " + std::to_string(VERSION) + ")");
        return 1;
    }

    int semilla(const std::vector<std::string> &w)
    {
        if (w.size() != 2 || w[0] != "semilla")
            return falla("se esperaba la semilla");
        unsigned long s;
        r.con_semilla = w[1] != "?";
        if (!r.con_semilla)
            return 1;
        if (!numero(w[1], 4294967295ul, &s))
            return falla("semilla fuera de rango: " + w[1]);
        r.semilla = (unsigned)s;
        return 1;
    }

    int modo(const std::vector<std::string> &w)
    {
        if (w.size() != 2 || w[0] != "modo")
            return falla("se esperaba el modo");
        r.modo = nombre_en(w[1], NOMBRE_MODO, 2);
        if (r.modo < 0)
            return falla("modo desconocido: " + w[1]);
        return 1;
    }

    int colores(const std::vector<std::string> &w)
    {
        if (w.size() != 5 || w[0] != "colores")
            return falla("se esperaban los cuatro colores");
        for (int j = 0; j < 4; j++) {
            r.clase[j] = nombre_en(w[j + 1], NOMBRE_CLASE, 4);
            if (r.clase[j] < 0)
                return falla("no se sabe quien es " + w[j + 1]);
        }
        return 1;
    }

    // One thing of a turn kept, where it may come.
    int pon(const Apunte &a)
    {
        if (!r.apuntes.empty() && r.apuntes.back().tipo == APUNTE_SALE)
            return falla("tras dejar la partida solo queda su fin");
        if (a.primero && a.tipo == APUNTE_ELIGE)
            return falla("un turno empieza tirando");
        r.apuntes.push_back(a);
        return 1;
    }

    // A turn, one word: its colour, then each face (1 to 6), each chosen token (a to d) and a
    // quit (s, and the token when it quits at a choice), in order.
    int turno(const std::vector<std::string> &w)
    {
        const std::string &v = w[0];
        if (v[0] < '0' || v[0] > '3')
            return falla("no se entiende: " + v);
        if (w.size() > 1)
            return falla("un turno va sin espacios");
        int color = v[0] - '0';
        if (v.size() < 2)
            return falla("un turno sin tirada");
        for (size_t i = 1; i < v.size(); i++) {
            Apunte a{APUNTE_CARA, color, v[i] - '0', linea, i == 1};
            if (v[i] == 's') {
                a.tipo = APUNTE_SALE;
                a.valor = i + 1 < v.size() && v[i + 1] >= 'a' && v[i + 1] <= 'd' ? v[++i] - 'a' : -1;
            } else if (v[i] >= 'a' && v[i] <= 'd') {
                a.tipo = APUNTE_ELIGE;
                a.valor = v[i] - 'a';
            } else if (v[i] < '1' || v[i] > '6')
                return falla(v[i] >= '0' && v[i] <= '9' ? std::string("un dado no tiene la cara ") + v[i]
                                                        : std::string("no se entiende: ") + v[i]);
            if (!pon(a))
                return 0;
        }
        return 1;
    }

    // A turn of the version before, in words: its colour, then each face, each person's choice
    // (fK) and a quit (sale, and fK when it quits at a choice), in order.
    int turno_anterior(const std::vector<std::string> &w)
    {
        int color;
        if (!numero_int(w[0], 3, &color))
            return falla("no se entiende: " + w[0]);
        if (w.size() < 2)
            return falla("un turno sin tirada");
        for (size_t i = 1; i < w.size(); i++) {
            Apunte a{APUNTE_CARA, color, -1, linea, i == 1};
            const std::string &v = w[i];
            if (v == "sale") {
                a.tipo = APUNTE_SALE;
                if (i + 1 < w.size() && w[i + 1].size() == 2 && w[i + 1][0] == 'f') {
                    if (!numero_int(w[i + 1].substr(1), 3, &a.valor))
                        return falla("no hay ficha " + w[i + 1]);
                    i++;
                }
            } else if (v.size() == 2 && v[0] == 'f') {
                a.tipo = APUNTE_ELIGE;
                if (!numero_int(v.substr(1), 3, &a.valor))
                    return falla("no hay ficha " + v);
            } else if (!numero_int(v, 6, &a.valor) || a.valor < 1)
                return falla("un dado no tiene la cara " + v);
            if (!pon(a))
                return 0;
        }
        return 1;
    }

    int fin(const std::vector<std::string> &w)
    {
        r.linea_fin = linea;
        size_t resto = 2;
        if (w.size() >= 2 && w[1] == "gana") {
            int a, b = -1;
            resto = r.modo ? 4 : 3;
            if (w.size() != resto + 1 || !numero_int(w[2], 3, &a) || (r.modo && !numero_int(w[3], 3, &b)))
                return falla(r.modo ? "se esperaba fin gana color color resumen"
                                    : "se esperaba fin gana color resumen");
            if (r.modo && !((a == 0 && b == 2) || (a == 1 && b == 3)))
                return falla("no son una pareja: " + w[2] + " y " + w[3]);
            r.ganador = a + 1; // a colour, or in teams the first of its pair
            r.fin = FIN_GANA;
        } else if (w.size() == 3 && (w[1] == "abandonada" || w[1] == "cerrada"))
            r.fin = w[1] == "abandonada" ? FIN_ABANDONADA : FIN_CERRADA;
        else
            return falla("fin desconocido");
        if (!hexadecimal(w[resto], &r.resumen))
            return falla("resumen mal escrito: " + w[resto]);
        return 1;
    }

    int lee(const std::string &texto)
    {
        r = Registro();
        if (texto.size() > LARGO_MAXIMO)
            return falla("el fichero es demasiado largo");
        size_t i = 0;
        std::vector<std::string> w;
        while (i < texto.size()) {
            linea++;
            if (r.linea_fin)
                return falla("nada puede seguir al fin");
            size_t corte = texto.find('\n', i);
            if (corte == std::string::npos)
                return falla("linea cortada");
            std::string l = texto.substr(i, corte - i);
            i = corte + 1;
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            if (l.size() > LINEA_MAXIMA)
                return falla("linea demasiado larga");
            for (char c : l)
                if (c < ' ' || c > '~')
                    return falla("caracter extrano");
            if (!parte(l, w))
                return falla("linea mal escrita");
            int bien = linea == 1 ? cabecera(w) : linea == 2 ? semilla(w) : linea == 3 ? modo(w) :
                linea == 4 ? colores(w) : w[0] == "fin" ? fin(w) : version == VERSION ? turno(w) : turno_anterior(w);
            if (!bien)
                return 0;
        }
        if (linea < 4) {
            linea++;
            return falla(linea == 1 ? "el fichero esta vacio" : "faltan la semilla, el modo o los colores");
        }
        return 1;
    }
};

} // namespace

int lee_registro(const std::string &texto, Registro &r, std::string &error)
{
    Lector l{r, error};
    return l.lee(texto);
}

// The text of a file of at most LARGO_MAXIMO bytes (and one more, to tell a longer one).
static int lee_fichero(const char *nombre, std::string &texto)
{
    int fd = open(nombre, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return 0;
    }
    char buf[4096];
    texto.clear();
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return n == 0;
        }
        texto.append(buf, (size_t)n);
        if (texto.size() > LARGO_MAXIMO) {
            close(fd);
            return 1;
        }
    }
}

std::string nombre_visible(const std::string &nombre)
{
    std::string n = nombre;
    for (char &c : n)
        if ((unsigned char)c < ' ' || c == 0x7f)
            c = '?';
    return n;
}

int lee_fichero_registro(const char *nombre, Registro &r, std::string &error)
{
    std::string texto, que;
    if (!lee_fichero(nombre, texto))
        que = "no se puede leer";
    else if (lee_registro(texto, r, que)) {
        Partida p;
        int parada;
        if (comprueba_registro(r, p, que, &parada) || parada != PARADA_FALLO)
            return 1; // played, it stops where it disagrees with its seed or its end

    }
    error = "Error: " + nombre_visible(nombre) + ": " + que + "\n";
    return 0;
}

// ---------------------------------------------------------------- playing back

int Repaso::falla(int linea, const std::string &que, int como)
{
    if (fallo.empty()) {
        fallo = linea > 0 ? "linea " + std::to_string(linea) + ": " + que : que;
        por = como;
    }
    return DECIDE_SALE;
}

void Repaso::empieza(const Partida &p)
{
    siguiente = 0;
    hecho = 0;
    tomada = 0;
    por = PARADA_NINGUNA;
    fallo.clear();
    mira_agotado(p);
}

// Once the last line has been played the record is spent: an unfinished one must have been left
// exactly here (where a record without its seed was left is the recording machine's own).
void Repaso::mira_agotado(const Partida &p)
{
    if (hecho || siguiente < r.apuntes.size())
        return;
    hecho = 1;
    if ((r.fin == FIN_ABANDONADA || r.fin == FIN_CERRADA) && r.con_semilla && resume_registro(p) != r.resumen)
        desacuerda(r.linea_fin, "la partida no se dejo como dice su fin");
    if (al_agotarse && fallo.empty())
        al_agotarse();
}

// The next thing of the record, when it is the colour on turn's and its turn is the one played.
const Apunte *Repaso::toca(const Partida &p)
{
    const Apunte &a = r.apuntes[siguiente];
    if (a.color != p.turno)
        falla(a.linea, "juega el color " + std::to_string(p.turno) + ", no el " + std::to_string(a.color));
    else if (a.primero && !turno_nuevo)
        falla(a.linea, "el turno de antes no ha acabado");
    return fallo.empty() ? &a : nullptr;
}

// The thing played: on to the next.
void Repaso::pasa(const Partida &p)
{
    leida = 1;
    siguiente++;
    turno_nuevo = 0;
    mira_agotado(p);
}

void Repaso::turno(const Partida &p)
{
    turno_nuevo = 1;
    color = p.turno;
    if (!hecho && fallo.empty() && !r.apuntes[siguiente].primero)
        falla(r.apuntes[siguiente].linea, "el turno acabo antes");
}

// Past the record's end: a finished match cannot go on, nor one whose seed is not known.
int Repaso::sigue_tras_el_fin(void)
{
    if (r.fin == FIN_GANA)
        desacuerda(r.linea_fin, "la partida sigue tras su fin");
    else if (!r.con_semilla)
        falla(0, "sin semilla la partida no puede seguir en vivo", PARADA_SIN_SEMILLA);
    return fallo.empty();
}

// Past the record: an unfinished one goes on with luego.
int Repaso::de_luego(Partida &p, int *ficha, int eligiendo)
{
    leida = 0;
    if (!sigue_tras_el_fin() || !luego)
        return DECIDE_SALE;
    return eligiendo ? luego->elige(p, ficha) : luego->tira(p);
}

static int en_fmov(const Partida &p, int ficha)
{
    for (int i = 0; i < p.nmov; i++)
        if (p.fmov[i] == ficha)
            return i;
    return -1;
}

// The throw's face of the record: the seed's (checked), or without a seed the record's own.
// 1 when it holds.
int Repaso::cara_de(Partida &p, const Apunte &a)
{
    if (!r.con_semilla)
        p.tirada = a.valor;
    else if (a.valor != p.tirada)
        return desacuerda(a.linea, "la semilla da un " + std::to_string(p.tirada) + ", no un " +
                                       std::to_string(a.valor)), 0;
    return 1;
}

int Repaso::tira(Partida &p)
{
    if (!fallo.empty())
        return DECIDE_SALE;
    if (hecho)
        return de_luego(p, nullptr, 0);
    const Apunte *a = toca(p);
    if (!a)
        return DECIDE_SALE;
    if (a->tipo == APUNTE_SALE && a->valor < 0 && r.fin != FIN_GANA) {
        siguiente = r.apuntes.size(); // where the person quit, the match goes on
        mira_agotado(p);
        return fallo.empty() ? de_luego(p, nullptr, 0) : DECIDE_SALE;
    }
    if (a->tipo == APUNTE_SALE && a->valor < 0) {
        pasa(p);
        return DECIDE_SALE;
    }
    if (a->tipo != APUNTE_CARA)
        return falla(a->linea, "toca tirar");
    if (!cara_de(p, *a))
        return DECIDE_SALE;
    pasa(p);
    return fallo.empty() ? DECIDE_TIRA : DECIDE_SALE;
}

int Repaso::elige(Partida &p, int *ficha)
{
    if (!fallo.empty())
        return DECIDE_SALE;
    if (hecho)
        return de_luego(p, ficha, 1);
    const Apunte *a = toca(p);
    if (!a)
        return DECIDE_SALE;
    if ((a->tipo != APUNTE_ELIGE && a->tipo != APUNTE_SALE) || a->valor < 0)
        return falla(a->linea, "toca elegir ficha");
    if (en_fmov(p, a->valor) < 0)
        return falla(a->linea, "la ficha " + std::to_string(a->valor) + " no puede moverse");
    if (a->tipo == APUNTE_SALE && r.fin != FIN_GANA) {
        siguiente = r.apuntes.size();
        mira_agotado(p);
        return fallo.empty() ? de_luego(p, ficha, 1) : DECIDE_SALE;
    }
    *ficha = a->valor;
    int tipo = a->tipo;
    pasa(p);
    return tipo == APUNTE_SALE || !fallo.empty() ? DECIDE_SALE : DECIDE_ELIGE;
}

// The computer's face, before its die turns: the record's, or past the record's end its own. It
// is played once the die has turned, where the recording machine heard it.
void Repaso::cara(Partida &p)
{
    if (!p.color[p.turno].ordenador)
        return;
    if (fallo.empty() && hecho)
        sigue_tras_el_fin();
    const Apunte *a = fallo.empty() && !hecho ? toca(p) : nullptr;
    if (a && a->tipo != APUNTE_CARA)
        falla(a->linea, "tira el ordenador");
    else if (a && cara_de(p, *a))
        tomada = 1;
    if (!fallo.empty())
        p.fin = ACABA;
}

void Repaso::tirada(const Partida &p, int vueltas, int del_ordenador)
{
    if (del_ordenador && tomada) {
        tomada = 0;
        pasa(p);
    }
}

// The computer's token: with the seed its own (and checked against the record's, where a match
// across machines wrote it), without one the record's.
int Repaso::elige(Partida &p)
{
    if (fallo.empty() && r.con_semilla) {
        int ficha = elige_maquina(p);
        const Apunte *a = hecho ? nullptr : &r.apuntes[siguiente];
        if (!a || a->tipo != APUNTE_ELIGE || a->primero || a->color != p.turno)
            return ficha;
        if (a->valor != ficha) {
            desacuerda(a->linea, "la semilla elige la ficha " + std::to_string(ficha) + ", no la " +
                                     std::to_string(a->valor));
            p.fin = ACABA;
        } else
            pasa(p);
        return ficha;
    }
    if (fallo.empty() && hecho)
        sigue_tras_el_fin();
    // the turn's line ends before its choice
    if (fallo.empty() && siguiente > 0 && r.apuntes[siguiente].primero)
        falla(r.apuntes[siguiente - 1].linea, "falta la ficha que elige el ordenador");
    const Apunte *a = fallo.empty() ? toca(p) : nullptr;
    int ficha = p.fmov[0];
    if (a && a->tipo != APUNTE_ELIGE)
        falla(a->linea, "falta la ficha que elige el ordenador");
    else if (a && en_fmov(p, a->valor) < 0)
        falla(a->linea, "la ficha " + std::to_string(a->valor) + " no puede moverse");
    else if (a) {
        ficha = a->valor;
        pasa(p);
    }
    if (!fallo.empty())
        p.fin = ACABA;
    return ficha;
}

int Repaso::termina(const Partida &p)
{
    if (!fallo.empty())
        return 0;
    if (p.ganador && !hecho)
        falla(r.apuntes[siguiente].linea, "la partida ya ha acabado");
    else if (r.fin == FIN_GANA && p.ganador != r.ganador)
        desacuerda(r.linea_fin, p.ganador ? "gana otro color" : "la partida no acaba ganada");
    else if (r.fin == FIN_GANA && r.con_semilla && resume_registro(p) != r.resumen)
        desacuerda(r.linea_fin, "la partida no acaba como dice su fin");
    return fallo.empty();
}

int comprueba_registro(const Registro &r, Partida &p, std::string &error, int *parada)
{
    inicia_registrada(p, r);
    Repaso repaso(r, nullptr);
    Mesa m;
    for (int j = 0; j < 4; j++)
        m.fuente[j] = &repaso;
    m.oyente[0] = &repaso;
    m.reparto = &repaso;
    repaso.empieza(p);
    while (p.fin == SIGUE && repaso.error().empty() && !(repaso.agotado() && r.fin != FIN_GANA))
        juega_turno(p, m);
    if (repaso.error().empty() && (p.fin != SIGUE || r.fin == FIN_GANA))
        repaso.termina(p);
    error = repaso.error();
    if (parada)
        *parada = repaso.parada();
    return error.empty();
}

// ---------------------------------------------------------------- recording

void Graba::empieza(const Partida &p, int con_semilla, unsigned semilla, const int clase[4])
{
    r = Registro();
    r.con_semilla = con_semilla;
    r.semilla = con_semilla ? semilla : 0;
    r.modo = p.modo;
    for (int j = 0; j < 4; j++)
        r.clase[j] = clase[j];
    ultimo = resume_registro(p);
    activo = 1;
    turno_nuevo = 0;
    texto = cabecera_de(r);
    entrega();
}

void Graba::entrega(void)
{
    if (!retenido && guarda)
        guarda(texto + cierre_de(r));
}

void Graba::apunta(const Partida &p, int tipo, int valor)
{
    r.apuntes.push_back({tipo, p.turno, valor, 0, turno_nuevo});
    anade(texto, r.apuntes.back());
    turno_nuevo = 0;
    ultimo = resume_registro(p);
    if (!p.color[p.turno].ordenador)
        entrega();
}

int Graba::tira(Partida &p)
{
    int d = dentro->tira(p);
    apunta(p, d == DECIDE_SALE ? APUNTE_SALE : APUNTE_CARA, d == DECIDE_SALE ? -1 : p.tirada);
    return d;
}

int Graba::elige(Partida &p, int *ficha)
{
    int d = dentro->elige(p, ficha);
    apunta(p, d == DECIDE_SALE ? APUNTE_SALE : APUNTE_ELIGE, *ficha);
    return d;
}

void Graba::turno(const Partida &p)
{
    turno_nuevo = 1;
}

void Graba::tirada(const Partida &p, int vueltas, int del_ordenador)
{
    if (del_ordenador)
        apunta(p, APUNTE_CARA, p.tirada);
}

void Graba::cara(Partida &p)
{
    if (reparte)
        reparte->cara(p);
}

int Graba::elige(Partida &p)
{
    int ficha = reparte ? reparte->elige(p) : elige_maquina(p);
    if ((con_elecciones || !r.con_semilla) && p.fin == SIGUE)
        apunta(p, APUNTE_ELIGE, ficha);
    return ficha;
}

void Graba::suelta(void)
{
    retenido = 0;
    entrega();
}

void Graba::termina(const Partida &p, int como)
{
    if (!activo)
        return;
    activo = 0;
    r.fin = como;
    r.ganador = p.ganador;
    r.resumen = como == FIN_GANA ? resume_registro(p) : ultimo;
    entrega();
}
