// red_mensaje.cpp: the network messages to bytes and back, and the network words of the command line.
#include <stdlib.h>
#include <string.h>
#include "red_mensaje.h"
#include "resumen_clave.h"

// ---------------------------------------------------------------- the messages

// Exact length of each kind of message, by its first byte.
static const int largo_de[RED_NUM_TIPOS] = {0, 7, 4, 2, 7, 7, 12, 9, 9, 3, 5, 5, 13};

// Numbers travel with the high byte first, whatever the machine's own order: 0x1234 goes as 0x12,
// 0x34. Only the low 16 bits are kept, so a larger value is cut without notice.
static void pon16(unsigned char *p, unsigned v)
{
    p[0] = (unsigned char)(v >> 8);
    p[1] = (unsigned char)v;
}

static void pon32(unsigned char *p, unsigned v)
{
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

static void pon64(unsigned char *p, uint64_t v)
{
    pon32(p, (unsigned)(v >> 32));
    pon32(p + 4, (unsigned)v);
}

static unsigned saca16(const unsigned char *p)
{
    return (unsigned)p[0] << 8 | p[1];
}

static unsigned saca32(const unsigned char *p)
{
    // Each byte is made unsigned before its shift: as a plain int, a first byte of 0x80 or more
    // would be shifted into the sign bit.
    return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

static uint64_t saca64(const unsigned char *p)
{
    // The high half is widened to 64 bits first, since shifting a 32-bit value by 32 is undefined.
    return (uint64_t)saca32(p) << 32 | saca32(p + 4);
}

// True when the four owners are valid menu states and, in teams, partners share theirs.
static int duenos_validos(const int d[4], int modo_m)
{
    for (int k = 0; k < 4; k++)
        if (d[k] < RED_HUMANO || d[k] > RED_EXPERTO)
            return 0;
    // Partners sit opposite, 0 with 2 and 1 with 3; with modo_m at 0 the owners may all differ.
    return !modo_m || (d[0] == d[2] && d[1] == d[3]);
}

// True when every field of the message lies in its range.
static int campos_validos(const RedMensaje *m)
{
    // Both red_codifica and red_descodifica end up here, so a range changed in this switch changes
    // what is sent and what is accepted alike. The version is left unchecked, so a greeting or a
    // welcome from another version still decodes and its reader can compare it.
    switch (m->tipo) {
    case RED_HOLA:
        return m->codigo <= 999999;
    case RED_BIENVENIDA:
        return m->hueco >= 1 && m->hueco <= 3;
    case RED_RECHAZO:
        return m->motivo >= RED_MAL_CODIGO && m->motivo <= RED_EN_CURSO;
    case RED_MENU:
        return (m->modo == 0 || m->modo == 1) && m->unidos >= 0 && m->unidos <= 3 &&
               duenos_validos(m->dueno, m->modo);
    case RED_EMPIEZA:
        return (m->modo == 0 || m->modo == 1) && m->turno >= 0 && m->turno <= 3 &&
               duenos_validos(m->dueno, m->modo);
    case RED_REANUDA:
        // Decision numbers start at 1; zero is refused here and in RED_DECISION.
        return m->secuencia >= 1;
    case RED_AGUARDA:
        return m->hueco >= 1 && m->hueco <= 3 && (m->callado == 0 || m->callado == 1);
    case RED_DECISION:
        if (m->secuencia == 0 || m->color < 0 || m->color > 3)
            return 0;
        // The range of valor depends on clase: 5 passes for RED_TIRA but not for RED_ELIGE. A
        // class not named here falls through to the last test and fails.
        if (m->clase == RED_ELIGE)
            return m->valor >= 0 && m->valor <= 3;
        if (m->clase == RED_CEDE || m->clase == RED_VUELVE)
            return m->valor >= 1 && m->valor <= 3;
        if (m->clase == RED_TIRA)
            return m->valor >= 0 && m->valor <= 6;
        return m->clase == RED_SALE && m->valor == 0;
    case RED_PASE:
        return m->pase != 0;
    case RED_RETO:
    case RED_RESPUESTA:
    case RED_VUELTA:
        // Any bit pattern is a possible challenge or digest, so the exact length is the only check
        // these kinds get.
        return 1;
    }
    return 0;
}

int red_codifica(const RedMensaje *m, unsigned char *buf, int cabe)
{
    // The kind is checked before it indexes largo_de. All the refusals come before the first
    // write, so on -1 buf is untouched.
    if (m->tipo <= 0 || m->tipo >= RED_NUM_TIPOS || !campos_validos(m) || cabe < largo_de[m->tipo])
        return -1;
    // The kind takes byte 0 and the fields follow without gaps. Offsets here, those in
    // red_descodifica and the length in largo_de must change together: a decision is 1 + 4 + 4 + 1
    // + 1 + 1 = 12 bytes.
    buf[0] = (unsigned char)m->tipo;
    switch (m->tipo) {
    case RED_HOLA:
        pon16(buf + 1, m->version);
        pon32(buf + 3, m->codigo);
        break;
    case RED_BIENVENIDA:
        pon16(buf + 1, m->version);
        buf[3] = (unsigned char)m->hueco;
        break;
    case RED_RECHAZO:
        buf[1] = (unsigned char)m->motivo;
        break;
    case RED_MENU:
        buf[1] = (unsigned char)m->modo;
        for (int k = 0; k < 4; k++)
            buf[2 + k] = (unsigned char)m->dueno[k];
        buf[6] = (unsigned char)m->unidos;
        break;
    case RED_EMPIEZA:
        buf[1] = (unsigned char)m->modo;
        for (int k = 0; k < 4; k++)
            buf[2 + k] = (unsigned char)m->dueno[k];
        buf[6] = (unsigned char)m->turno;
        break;
    case RED_DECISION:
        pon32(buf + 1, m->secuencia);
        pon32(buf + 5, m->resumen);
        buf[9] = (unsigned char)m->clase;
        buf[10] = (unsigned char)m->color;
        buf[11] = (unsigned char)m->valor;
        break;
    case RED_RETO:
        pon64(buf + 1, m->reto);
        break;
    case RED_RESPUESTA:
        pon64(buf + 1, m->prueba);
        break;
    case RED_AGUARDA:
        buf[1] = (unsigned char)m->hueco;
        buf[2] = (unsigned char)m->callado;
        break;
    case RED_REANUDA:
        pon32(buf + 1, m->secuencia);
        break;
    case RED_PASE:
        pon32(buf + 1, m->pase);
        break;
    case RED_VUELTA:
        pon64(buf + 1, m->prueba);
        pon32(buf + 9, m->pase);
        break;
    }
    return largo_de[m->tipo];
}

int red_descodifica(const unsigned char *buf, size_t largo, RedMensaje *m)
{
    // Fields that the kind doesn't carry read as zero. The message is overwritten even when
    // decoding fails, so its content counts only after a return of 1.
    memset(m, 0, sizeof *m);
    // An empty datagram is refused before buf[0] is read. The length must match exactly, so the
    // reads below stay inside buf and trailing bytes are not tolerated.
    if (largo < 1 || buf[0] == 0 || buf[0] >= RED_NUM_TIPOS || largo != (size_t)largo_de[buf[0]])
        return 0;
    m->tipo = buf[0];
    switch (m->tipo) {
    case RED_HOLA:
        m->version = saca16(buf + 1);
        m->codigo = saca32(buf + 3);
        break;
    case RED_BIENVENIDA:
        m->version = saca16(buf + 1);
        m->hueco = buf[3];
        break;
    case RED_RECHAZO:
        m->motivo = buf[1];
        break;
    case RED_MENU:
        m->modo = buf[1];
        for (int k = 0; k < 4; k++)
            m->dueno[k] = buf[2 + k];
        m->unidos = buf[6];
        break;
    case RED_EMPIEZA:
        m->modo = buf[1];
        for (int k = 0; k < 4; k++)
            m->dueno[k] = buf[2 + k];
        m->turno = buf[6];
        break;
    case RED_DECISION:
        m->secuencia = saca32(buf + 1);
        m->resumen = saca32(buf + 5);
        m->clase = buf[9];
        m->color = buf[10];
        m->valor = buf[11];
        break;
    case RED_RETO:
        m->reto = saca64(buf + 1);
        break;
    case RED_RESPUESTA:
        m->prueba = saca64(buf + 1);
        break;
    case RED_AGUARDA:
        m->hueco = buf[1];
        m->callado = buf[2];
        break;
    case RED_REANUDA:
        m->secuencia = saca32(buf + 1);
        break;
    case RED_PASE:
        m->pase = saca32(buf + 1);
        break;
    case RED_VUELTA:
        m->prueba = saca64(buf + 1);
        m->pase = saca32(buf + 9);
        break;
    }
    // The ranges are tested after the fields are filled in: a RED_BIENVENIDA with place 9 has the
    // right length but is refused here.
    return campos_validos(m);
}

// The key is the code and this program's own word; the challenge and the version are digested,
// so that an answer is good for one connection to one version only.
uint64_t red_prueba(unsigned codigo, uint64_t reto)
{
    // Eight bytes of challenge and two of version, in the fixed byte order, so both ends digest
    // the same bytes.
    unsigned char datos[10];
    pon64(datos, reto);
    pon16(datos + 8, RED_VERSION);
    return resumen_clave(codigo, 0x6f63697672617400ULL, datos, sizeof datos);
}

// The pass is the key here, under a word of its own, so that its digest is never the code's.
unsigned red_prueba_pase(unsigned pase, uint64_t reto)
{
    unsigned char datos[10];
    pon64(datos, reto);
    pon16(datos + 8, RED_VERSION);
    // Only the low 32 bits of the digest are kept, while red_prueba returns all 64.
    return (unsigned)resumen_clave(pase, 0x6573617000746172ULL, datos, sizeof datos);
}

// ---------------------------------------------------------------- the command line

// Reads a port of 1 to 5 digits, 1..65535, from p up to fin.
static int lee_puerto(const char *p, const char *fin, int *puerto)
{
    long n = fin - p, v = 0;
    if (n < 1 || n > 5)
        return 0;
    for (const char *c = p; c < fin; c++) {
        if (*c < '0' || *c > '9')
            return 0;
        v = v * 10 + (*c - '0');
    }
    *puerto = (int)v;
    // The number is stored even when out of range: 70000 has five digits and reaches *puerto, but
    // the result is 0. Five digits at most keep v from overflowing.
    return v >= 1 && v <= 65535;
}

// Returns 1 for a good network word, 0 for a word that is not one, with o untouched, and -1 for
// one that is malformed, when o may be half filled.
int red_lee_palabra(const char *w, RedOpcion *o)
{
    if (w[0] != '-' || (w[1] != 'a' && w[1] != 'u'))
        return 0;
    memset(o, 0, sizeof *o);
    o->puerto = RED_PUERTO;
    const char *p = w + 2;
    if (w[1] == 'a') {
        o->abre = 1;
        // A bare -a keeps RED_PUERTO; -a7000 opens on 7000; -a0 or -a70x gives -1.
        return !*p || lee_puerto(p, p + strlen(p), &o->puerto) ? 1 : -1;
    }
    // -uHOST[:PORT]/CODE: the host's name or address, then the code of 4 to 6 digits; with no
    // name (-u/CODE, -u:PORT/CODE) the host is looked for on the local network
    o->une = 1;
    const char *barra = strrchr(p, '/');
    if (!barra)
        return -1;
    size_t cifras = strlen(barra + 1);
    if (cifras < 4 || cifras > 6 || strspn(barra + 1, "0123456789") != cifras)
        return -1;
    // Six digits at most always fit. Leading zeros don't count: 0042 and 000042 are both code 42.
    o->codigo = (unsigned)atol(barra + 1);
    const char *dos = (const char *)memchr(p, ':', barra - p);
    const char *fin = dos ? dos : barra;
    size_t n = fin - p;
    // The >= leaves room for the closing zero. An empty name passes with n at 0, and a second
    // slash lands inside the name and is refused by the character set.
    if (n >= sizeof o->anfitrion || strspn(p, "abcdefghijklmnopqrstuvwxyz"
                                                       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") < n)
        return -1;
    memcpy(o->anfitrion, p, n);
    o->anfitrion[n] = 0;
    // A colon demands a port, so -uHOST:/1234 is refused.
    if (dos && !lee_puerto(dos + 1, barra, &o->puerto))
        return -1;
    return 1;
}
