// tablero.cpp: the board's geometry: the square origins, the routes and the safe squares.
#include "tablero.h"

// per colour: exit, last ring square, home column, home corner, goal corner
const Puesto puestos[4] = {
    {55, 50, 89, 0, 312, 192, 216},
    {4, 67, 68, 312, 312, 216, 252},
    {21, 16, 75, 312, 0, 252, 216},
    {38, 33, 82, 0, 0, 216, 192},
};

namespace {

// Runs of squares: the first and last square, the first one's origin and the step between them.
struct Tramo {
    int desde, hasta, x, y, dx, dy;
};
constexpr Tramo tramos[] = {
    {0, 7, 264, 456, 0, -24},   {8, 15, 288, 264, 24, 0},   {16, 16, 456, 216, 0, 0},
    {17, 24, 456, 168, -24, 0}, {25, 32, 264, 168, 0, -24}, {33, 33, 216, 0, 0, 0},
    {34, 41, 168, 0, 0, 24},    {42, 49, 168, 168, -24, 0}, {50, 50, 0, 216, 0, 0},
    {51, 58, 0, 264, 24, 0},    {59, 66, 168, 288, 0, 24},  {67, 67, 216, 456, 0, 0},
    {68, 74, 216, 432, 0, -24}, {75, 81, 432, 216, -24, 0}, {82, 88, 216, 24, 0, 24},
    {89, 95, 24, 216, 24, 0},
};

struct Tabla {
    Origen o[NUM_CASILLAS];
};

constexpr Tabla haz_origenes()
{
    Tabla t{};
    for (const Tramo &r : tramos)
        for (int s = r.desde; s <= r.hasta; s++)
            t.o[s] = {r.x + r.dx * (s - r.desde), r.y + r.dy * (s - r.desde)};
    return t;
}

constexpr Tabla tabla = haz_origenes();

constexpr int seguras[12] = {4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};

} // namespace

const Origen (&origenes)[NUM_CASILLAS] = tabla.o;

int meta_de(int color)
{
    return puestos[color].pasillo + 7;
}

int companero_de(int color)
{
    return (color + 2) % 4;
}

struct Seguras {
    bool en[NUM_ANILLO];
};

constexpr Seguras haz_seguras()
{
    Seguras t{};
    for (int s : seguras)
        t.en[s] = true;
    return t;
}

constexpr Seguras tabla_seguras = haz_seguras();

int es_seguro(int s)
{
    return s >= 0 && s < NUM_ANILLO && tabla_seguras.en[s];
}

int en_vertical(int s)
{
    return (s >= 0 && s <= 7) || (s >= 25 && s <= 41) || (s >= 59 && s <= 74) ||
           (s >= 82 && s <= 88);
}

// Short of the button's first column and row.
int en_salir(int x, int y)
{
    return x > 605 && x <= 636 && y > 445 && y <= 476;
}

DestinosTiro::DestinosTiro()
{
    for (int c = 0; c < 4; c++)
        for (int b = 0; b < NUM_CASILLAS; b++)
            for (int t = 1; t < 8; t++)
                e[c][b][t] = (unsigned char)calcula_destino(c, b, t);
}

const DestinosTiro destinos_tiro;

Recorridos::Recorridos()
{
    for (int c = 0; c < 4; c++)
        for (int s = EN_META; s < NUM_CASILLAS; s++)
            d[c][s + 2] = (unsigned char)(s == EN_CASA ? 72 : s == EN_META ? 71 : s >= NUM_ANILLO ? 64 + s - puestos[c].pasillo
                                                                                          : (s - puestos[c].salida + NUM_ANILLO) % NUM_ANILLO);
}

const Recorridos recorridos;

int calcula_destino(int color, int b, int t)
{
    const Puesto &j = puestos[color];
    int e = b + t;
    if (e > j.entrada && b <= j.entrada)
        return j.pasillo + (e - j.entrada - 1);
    if (e > 67 && b < j.pasillo)
        e -= 68;
    // colour 2 turns in after crossing from 67 to 0 (a count of 20 from 65, 66 or 67)
    if (color == 2 && e >= 17 && e <= 19)
        e += 58;
    return e;
}
