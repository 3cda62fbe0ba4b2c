// plataforma_prueba.cpp: the tests' platform layer: every wait returns at once and plays the next
// step of a script of mouse and key states.
#include <stdexcept>
#include <string>
#include "prueba.h"
#include "espera.h"
#include "prisa.h"
#include "teclado.h"
#include "red.h"

long prueba_retrazos;
long prueba_deprisa;
long prueba_sondeos;
long prueba_limite = 20000000;
long prueba_acciones;
time_t prueba_hora = 1000000000;
int prueba_cierre;
std::vector<Sonido> prueba_sonidos;
std::function<void()> prueba_gancho;

static std::vector<Paso> guion; // the scripted input states
static size_t siguiente;        // the step the next wait applies

void prueba_reinicia(void)
{
    prueba_retrazos = 0;
    prueba_deprisa = 0;
    prueba_sondeos = 0;
    prueba_acciones = 0;
    prueba_cierre = 0;
    prueba_sonidos.clear();
    prueba_gancho = nullptr;
    guion.clear();
    siguiente = 0;
    mouse_x = mouse_y = mouse_b = 0;
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = 0;
    mira_teclas();
    permite_prisa(0);
}

void prueba_guion(const std::vector<Paso> &pasos)
{
    guion = pasos;
    siguiente = 0;
}

void prueba_mantiene(Paso paso, int veces, std::vector<Paso> &g)
{
    for (int i = 0; i < veces; i++)
        g.push_back(paso);
}

std::function<void()> clic_en_sondeos(void)
{
    return [sondeos = 0L]() mutable {
        if (prueba_sondeos != sondeos) {
            sondeos = prueba_sondeos;
            mouse_b ^= 1;
        }
    };
}

static void aplica(const Paso &p)
{
    mouse_x = p.x;
    mouse_y = p.y;
    mouse_b = p.b;
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = 0;
    if (p.tecla > 0 && p.tecla < KEY_MAX)
        key[p.tecla] = 1;
    if (p.tecla2 > 0 && p.tecla2 < KEY_MAX)
        key[p.tecla2] = 1;
}

// The step, then the hook, then the game's turn, as the program's own wait ends: the game sees
// what came over the network and the step's input together when the wait returns.
static void avanza(void)
{
    if (siguiente < guion.size())
        aplica(guion[siguiente++]);
    if (prueba_gancho)
        prueba_gancho();
    atiende_espera();
    if (prueba_retrazos + prueba_deprisa + prueba_sondeos > prueba_limite)
        throw std::runtime_error("a wait loop never ended");
}

void inicia_plataforma(void)
{
}

int abre_pantalla(void)
{
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0);
}

void cierra_pantalla(void)
{
}

// A hurried frame is counted apart from the frames that wait for the retrace.
void espera_retrazo(void)
{
    if (cuadro_deprisa())
        prueba_deprisa++;
    else
        prueba_retrazos++;
    avanza();
}

void espera_sondeo(void)
{
    prueba_sondeos++;
    avanza();
}

time_t reloj(void)
{
    return prueba_hora;
}

int tecla_abajo(int tecla)
{
    return tecla > 0 && tecla < KEY_MAX && key[tecla];
}

int cierre_pedido(void)
{
    int c = prueba_cierre;
    prueba_cierre = 0;
    return c;
}

void toca_muestra(const SAMPLE *muestra, int volumen)
{
    int objeto = -1;
    for (int i = 0; gfx && gfx[i].type != DAT_END; i++)
        if (gfx[i].dat == muestra)
            objeto = i;
    prueba_sonidos.push_back({objeto, volumen});
}

void tras_accion(const Partida &p)
{
    prueba_acciones++;
    const char *roto = comprueba_estado(p);
    if (roto)
        throw std::runtime_error(std::string("broken invariant: ") + roto);
}
