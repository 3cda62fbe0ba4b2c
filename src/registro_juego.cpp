// registro_juego.cpp: records on this machine: the words -g and -r, the record written beside
// the match as it is played, and a recorded match played back on the board, hurried up to where
// an unfinished one stops and carried on live from there.
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>
#include "plataforma.h"
#include "prisa.h"
#include "teclado.h"
#include "tablero.h"
#include "persona.h"
#include "registro.h"
#include "registro_juego.h"
#include "cronica.h"
#include "experto.h"
#include "red.h"

static std::string nombre_guarda;   // -g
static std::string nombre_repite;   // -r
static int repetido;                // the record of -r has been played back
static Registro leido;              // the record of -r, read and checked
static std::string linea_error;     // the text prepara_registros hands out

static int dejar;                   // ESC or the quit button during a playback: leave it
static int (*corta_antes)(void);    // the table's own question between turns
static Graba graba;                 // the record being written
static const Partida *grabando;     // its match, while it is played
static int escritura_fallida;       // a write of this match's record has failed, and been told
static int falta_anotar;            // ... but not yet in the match's log
static int cronica_lista;           // the match's log is shown: a notice may go in it

void olvida_registros(void)
{
    nombre_guarda.clear();
    nombre_repite.clear();
    repetido = 0;
}

// A file name once: not empty, not given twice.
static int toma_nombre(std::string &nombre, const char *valor)
{
    if (!valor[0] || !nombre.empty())
        return 0;
    nombre = valor;
    return 1;
}

int lee_guarda(const char *valor)
{
    return toma_nombre(nombre_guarda, valor);
}

int lee_repite(const char *valor)
{
    return toma_nombre(nombre_repite, valor);
}

// A file can be made or replaced at the name: its folder is writable and it is no folder itself.
static int se_puede_escribir(const std::string &nombre)
{
    struct stat st;
    if (stat(nombre.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return 0;
    return access(carpeta_de(nombre).c_str(), W_OK | X_OK) == 0;
}

int prepara_registros(const char **texto)
{
    linea_error.clear();
    if (!nombre_repite.empty() && (red_pedida.abre || red_pedida.une))
        linea_error = "Error: -r no va con -a ni con -u: una partida grabada se repite en esta maquina, sin red\n";
    else if (!nombre_repite.empty() && !lee_fichero_registro(nombre_repite.c_str(), leido, linea_error)) {
    } else if (!nombre_guarda.empty() && !se_puede_escribir(nombre_guarda))
        linea_error = "Error: " + nombre_visible(nombre_guarda) + ": no se puede escribir\n";
    *texto = linea_error.c_str();
    return linea_error.empty();
}

int repaso_pendiente(void)
{
    return !nombre_repite.empty() && !repetido;
}

int clase_de_color(const Partida &p, int c)
{
    if (p.color[c].ordenador)
        return p.color[c].ordenador == EXPERTO ? CLASE_EXPERTO : CLASE_ORDENADOR;
    // across machines as the host's menu names it, so that every machine writes the same record
    if (red_activa() && red_dueno(c) >= RED_REMOTO)
        return CLASE_REMOTO;
    return CLASE_HUMANO;
}

// A joined machine of a match across machines plays the faces the host deals, and never learns
// the seed.
int semilla_sabida(void)
{
    return !red_unido();
}

// A notice in the match's log, in the shade of the colour given, drawn at once.
static void anota_aviso(int color, const std::string &texto)
{
    anota(color, texto.c_str());
    if (screen)
        dibuja_cronica();
}

// A write of the record that failed is told once a match, on standard output and in the log,
// and the match goes on; every later decision tries again, each write being the whole record.
static void guarda_registro(const std::string &t)
{
    if (!guarda_fichero(nombre_guarda, t) && !escritura_fallida) {
        escritura_fallida = 1;
        falta_anotar = 1;
        printf("Aviso: %s: no se puede escribir; la partida sigue\n", nombre_visible(nombre_guarda).c_str());
        fflush(stdout);
    }
    if (falta_anotar && cronica_lista && grabando) {
        falta_anotar = 0;
        anota_aviso(grabando->turno, "No se puede escribir el registro; la partida sigue");
    }
}

// The program closed in the middle of a match: its record says so.
static void al_salir(void)
{
    cronica_lista = 0;
    if (grabando && graba.en_juego())
        graba.termina(*grabando, FIN_CERRADA);
}

// A recorded person's decision made as a person makes it: a moment with the colour's pointer
// before the throw, and the token chosen pointed at with its landing square marked. ESC or the
// quit button, at any wait of the playback, leaves the match there, or between turns.
struct Muestra : Fuente {
    Repaso *repaso = nullptr;
    static int pausa(int cuadros)
    {
        for (int i = 0; i < cuadros && !dejar; i++) {
            espera_retrazo();
            show_mouse(screen);
        }
        while (dejar && (mouse_b & 1))
            espera_sondeo();
        return dejar;
    }
    int tira(Partida &p) override
    {
        if (!repaso->agotado()) {
            prepara_tirada(p.turno);
            if (pausa(24))
                return DECIDE_SALE;
        }
        return repaso->tira(p);
    }
    int elige(Partida &p, int *ficha) override
    {
        if (repaso->agotado())
            return repaso->elige(p, ficha);
        if (pausa(12))
            return DECIDE_SALE;
        int d = repaso->elige(p, ficha);
        if (d == DECIDE_ELIGE && repaso->del_registro())
            senala_ficha(p, *ficha, 18);
        return d;
    }
};

static std::unique_ptr<Repaso> repaso;
static Muestra muestra;

int repaso_en_curso(void)
{
    return repaso && !repaso->agotado();
}

void vigila_repaso(void)
{
    if (repaso_en_curso() && (tecla_abajo(KEY_ESC) || ((mouse_b & 1) && en_salir(mouse_x, mouse_y))))
        dejar = 1;
}

static int corta_repaso(void)
{
    return dejar || (repaso && repaso->parada()) || (corta_antes && corta_antes());
}

// The playback stopped short of its record: said on standard output, naming the file and the
// line, and in the log; the board is left as it stands until a click or a key, then the title.
static void avisa_parada(const Partida &p)
{
    int sin_semilla = repaso->parada() == PARADA_SIN_SEMILLA;
    std::string que = repaso->error() + (sin_semilla ? "" : "; el repaso se para ahi");
    printf("Aviso: %s: %s\n", nombre_visible(nombre_repite).c_str(), que.c_str());
    fflush(stdout);
    prisa_de_repaso(PRISA_NORMAL);
    indica(INDICA_NADA, p.turno);
    anota_aviso(repaso->en_turno(), sin_semilla ? "Sin semilla la partida no puede seguir en vivo"
                               : "Se para el repaso, " + repaso->error());
    while (!(mouse_b & 1) && !tecla_acepta() && !tecla_abajo(KEY_ESC))
        espera_sondeo();
    while (mouse_b & 1)
        espera_sondeo();
}

// The record holds the computer's choices, as one of a match across machines does.
static int con_elecciones(const Registro &r)
{
    for (const Apunte &a : r.apuntes)
        if (a.tipo == APUNTE_ELIGE && clase_juega_ordenador(r.clase[a.color]))
            return 1;
    return !r.con_semilla;
}

Registrada::Registrada(Partida &p, Mesa &m, unsigned semilla)
{
    int en_red = m.reparto != nullptr;
    int clases[4], con_semilla = semilla_sabida();
    for (int j = 0; j < 4; j++)
        clases[j] = clase_de_color(p, j);
    if (repaso_pendiente()) {
        repetido = 1;
        inicia_registrada(p, leido);
        semilla = leido.semilla;
        con_semilla = leido.con_semilla;
        for (int j = 0; j < 4; j++)
            clases[j] = leido.clase[j];
        repaso.reset(new Repaso(leido, m.fuente[0]));
        muestra.repaso = repaso.get();
        for (int j = 0; j < 4; j++)
            m.fuente[j] = &muestra;
        m.oyente[2] = repaso.get();
        m.reparto = repaso.get();
        dejar = 0;
        corta_antes = m.corta;
        m.corta = corta_repaso;
        int acabada = leido.fin == FIN_GANA;
        prisa_de_repaso(acabada ? PRISA_TECLA : PRISA_SIEMPRE);
        // an unfinished match goes on live, and keeps being recorded, but not without its seed; a
        // finished one is recorded once it has ended as its record says
        repaso->al_agotarse = [acabada, sigue = leido.con_semilla] {
            if (!acabada)
                prisa_de_repaso(PRISA_NORMAL);
            if (!acabada && sigue)
                graba.suelta();
        };
    }
    if (!nombre_guarda.empty()) {
        static int registrado = atexit(al_salir) == 0;
        (void)registrado;
        graba.dentro = m.fuente[0];
        for (int j = 0; j < 4; j++)
            m.fuente[j] = &graba;
        m.oyente[3] = &graba;
        graba.reparte = m.reparto;
        graba.con_elecciones = en_red || (repaso && con_elecciones(leido));
        if (m.reparto)
            m.reparto = &graba;
        graba.guarda = guarda_registro;
        graba.retenido = repaso != nullptr;
        escritura_fallida = falta_anotar = cronica_lista = 0;
        grabando = &p;
        graba.empieza(p, con_semilla, semilla, clases);
        cronica_lista = 1; // from the next write on: the match's log is drawn before its first turn
    }
    if (repaso)
        repaso->empieza(p);
}

int Registrada::termina(const Partida &p)
{
    if (repaso && !dejar && p.fin != SIGUE)
        repaso->termina(p);
    int parada = repaso && repaso->parada();
    if (grabando && repaso && !parada && repaso->agotado() && leido.fin == FIN_GANA)
        graba.suelta();
    if (grabando)
        graba.termina(p, p.ganador ? FIN_GANA : FIN_ABANDONADA);
    if (parada)
        avisa_parada(p);
    return parada;
}

Registrada::~Registrada()
{
    cronica_lista = 0;
    grabando = nullptr;
    graba.guarda = nullptr;
    dejar = 0;
    repaso.reset();
    prisa_de_repaso(PRISA_NORMAL);
}
