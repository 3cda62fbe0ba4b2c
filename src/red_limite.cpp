// red_limite.cpp: the count of wrong join codes, per address and overall, with their waits.
#include <string.h>
#include "red_limite.h"

void intentos_vacia(Intentos *t)
{
    memset(t, 0, sizeof *t);
}

static int vigente(const Intentos::Direccion &d, uint32_t ahora)
{
    return d.fallos > 0 && ahora - d.ultimo < (uint32_t)LIMITE_BLOQUEO_MS;
}

static const Intentos::Direccion *busca(const Intentos *t, uint32_t dir, uint32_t ahora)
{
    for (const Intentos::Direccion &d : t->d)
        if (d.dir == dir && vigente(d, ahora))
            return &d;
    return nullptr;
}

static int todas_esperan(const Intentos *t, uint32_t ahora)
{
    return t->en_ventana >= (unsigned)LIMITE_EN_TODAS && ahora - t->ventana < (uint32_t)LIMITE_VENTANA_MS;
}

int intento_admitido(const Intentos *t, uint32_t dir, uint32_t ahora)
{
    const Intentos::Direccion *d = busca(t, dir, ahora);
    if (d && d->fallos >= (unsigned)LIMITE_POR_DIRECCION)
        return 0;
    return !todas_esperan(t, ahora);
}

// The address's place in the table: its own, else a free or forgotten one, else the one whose
// last wrong code is the oldest.
static Intentos::Direccion *lugar_de(Intentos *t, uint32_t dir, uint32_t ahora)
{
    Intentos::Direccion *d = const_cast<Intentos::Direccion *>(busca(t, dir, ahora));
    if (d)
        return d;
    Intentos::Direccion *viejo = &t->d[0];
    for (Intentos::Direccion &e : t->d) {
        if (!vigente(e, ahora)) {
            e.fallos = 0;
            e.dir = dir;
            return &e;
        }
        if (ahora - e.ultimo > ahora - viejo->ultimo)
            viejo = &e;
    }
    viejo->fallos = 0;
    viejo->dir = dir;
    return viejo;
}

void intento_fallido(Intentos *t, uint32_t dir, uint32_t ahora)
{
    Intentos::Direccion *d = lugar_de(t, dir, ahora);
    d->fallos++;
    d->ultimo = ahora;
    t->total++;
    if (ahora - t->ventana >= (uint32_t)LIMITE_VENTANA_MS || t->en_ventana == 0) {
        t->ventana = ahora;
        t->en_ventana = 0;
    }
    t->en_ventana++;
}

void intento_acertado(Intentos *t, uint32_t dir)
{
    for (Intentos::Direccion &d : t->d)
        if (d.dir == dir)
            d.fallos = 0;
}
