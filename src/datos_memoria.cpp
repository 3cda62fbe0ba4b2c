// datos_memoria.cpp: a data file read from its bytes in memory, so that the disk is read once:
// the file's structure walked here, each object's contents handed to the library's own reader
// of its kind through a packfile over those bytes.
#include <string.h>
#include "datos_memoria.h"
#include <allegro/internal/aintern.h>

// ---------------------------------------------------------------- a packfile over bytes

struct Trozo {
    const unsigned char *p;
    long n, i;  // length, and the next byte to read
};

static int cierra_trozo(void *)
{
    return 0;
}

static int saca_byte(void *u)
{
    Trozo *t = (Trozo *)u;
    return t->i < t->n ? t->p[t->i++] : EOF;
}

static int devuelve_byte(int c, void *u)
{
    Trozo *t = (Trozo *)u;
    if (c == EOF || t->i == 0)
        return EOF;
    t->i--;
    return c;
}

static long lee_bytes(void *destino, long n, void *u)
{
    Trozo *t = (Trozo *)u;
    long quedan = t->n - t->i;
    if (n > quedan)
        n = quedan;
    if (n <= 0)
        return 0;
    memcpy(destino, t->p + t->i, n);
    t->i += n;
    return n;
}

static int sin_escritura(int, void *)
{
    return EOF;
}

static long sin_escritura_bloque(const void *, long, void *)
{
    return 0;
}

static int salta(void *u, int n)
{
    Trozo *t = (Trozo *)u;
    if (n < 0 || n > t->n - t->i)
        return -1;
    t->i += n;
    return 0;
}

static int al_final(void *u)
{
    Trozo *t = (Trozo *)u;
    return t->i >= t->n;
}

static int sin_error(void *)
{
    return 0;
}

static PACKFILE_VTABLE tabla_trozo(void)
{
    PACKFILE_VTABLE v;
    v.pf_fclose = cierra_trozo;
    v.pf_getc = saca_byte;
    v.pf_ungetc = devuelve_byte;
    v.pf_fread = lee_bytes;
    v.pf_putc = sin_escritura;
    v.pf_fwrite = sin_escritura_bloque;
    v.pf_fseek = salta;
    v.pf_feof = al_final;
    v.pf_ferror = sin_error;
    return v;
}

static PACKFILE_VTABLE trozo_vtable = tabla_trozo();

// ---------------------------------------------------------------- the objects

static unsigned long lee32(const unsigned char *p)
{
    return ((unsigned long)p[0] << 24) | ((unsigned long)p[1] << 16) | ((unsigned long)p[2] << 8) | p[3];
}

// A property of the object that follows, added at the end of its list as the library keeps it:
// a text with its end.
static int pon_propiedad(DATAFILE_PROPERTY **lista, unsigned long tipo, const unsigned char *p, unsigned long n)
{
    char *texto = (char *)_AL_MALLOC_ATOMIC(n + 1);
    if (!texto)
        return 0;
    memcpy(texto, p, n);
    texto[n] = 0;
    int cuantas = 0;
    while (*lista && (*lista)[cuantas].type != DAT_END)
        cuantas++;
    DATAFILE_PROPERTY *nueva = (DATAFILE_PROPERTY *)_AL_REALLOC(*lista, sizeof(DATAFILE_PROPERTY) * (cuantas + 2));
    if (!nueva) {
        _AL_FREE(texto);
        return 0;
    }
    nueva[cuantas].type = tipo;
    nueva[cuantas].dat = texto;
    nueva[cuantas + 1].type = DAT_END;
    nueva[cuantas + 1].dat = NULL;
    *lista = nueva;
    return 1;
}

static void quita_propiedades(DATAFILE_PROPERTY *lista)
{
    for (DATAFILE_PROPERTY *q = lista; q && q->type != DAT_END; q++)
        _AL_FREE(q->dat);
    _AL_FREE(lista);
}

static DATAFILE *objetos(const unsigned char **p, unsigned long cuenta);

// One object's contents, n bytes at p, read by the library's reader of its kind; a kind it does
// not know is kept as its bytes.
static void *contenido(unsigned long tipo, const unsigned char *p, unsigned long n)
{
    if (tipo == DAT_FILE) {
        const unsigned char *dentro = p + 4;
        return objetos(&dentro, lee32(p));
    }
    for (int i = 0; i < MAX_DATAFILE_TYPES && _datafile_type[i].type != DAT_END; i++)
        if (_datafile_type[i].type == (int)tipo) {
            Trozo t = {p, (long)n, 0};
            PACKFILE *f = pack_fopen_vtable(&trozo_vtable, &t);
            if (!f)
                return 0;
            void *dat = _datafile_type[i].load(f, n);
            pack_fclose(f);
            return dat;
        }
    void *dat = _AL_MALLOC(n);
    if (dat)
        memcpy(dat, p, n);
    return dat;
}

// cuenta objects from *p, each with the properties before it.
static DATAFILE *objetos(const unsigned char **p, unsigned long cuenta)
{
    DATAFILE *d = (DATAFILE *)_AL_MALLOC(sizeof(DATAFILE) * (cuenta + 1));
    if (!d)
        return 0;
    for (unsigned long c = 0; c <= cuenta; c++) {
        d[c].type = DAT_END;
        d[c].dat = NULL;
        d[c].size = 0;
        d[c].prop = NULL;
    }
    for (unsigned long c = 0; c < cuenta; c++) {
        DATAFILE_PROPERTY *prop = NULL;
        unsigned long tipo;
        while ((tipo = lee32(*p)) == DAT_PROPERTY) {
            unsigned long largo = lee32(*p + 8);
            if (!pon_propiedad(&prop, lee32(*p + 4), *p + 12, largo)) {
                quita_propiedades(prop);
                unload_datafile(d);
                return 0;
            }
            *p += 12 + largo;
        }
        unsigned long largo = lee32(*p + 8);
        void *dat = contenido(tipo, *p + 12, largo);
        *p += 12 + largo;
        if (!dat) {
            quita_propiedades(prop);
            unload_datafile(d);
            return 0;
        }
        d[c].type = tipo;
        d[c].dat = dat;
        d[c].size = largo;
        d[c].prop = prop;
    }
    return d;
}

DATAFILE *datos_de_memoria(const unsigned char *p, long n)
{
    if (n < 12 || lee32(p) != F_NOPACK_MAGIC || lee32(p + 4) != DAT_MAGIC)
        return 0;
    const unsigned char *q = p + 12;
    return objetos(&q, lee32(p + 8));
}
