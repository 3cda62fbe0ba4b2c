// prueba_registro.cpp: match records: whole matches recorded and played back, records cut after
// every line carried on, broken records refused, and the words -g and -r in the program's match.
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <random>
#include <sstream>
#include "comun.h"
#include "registro.h"
#include "registro_juego.h"
#include "registro_guion.h"

namespace {

// Where a match ended: its rule state, the tokens' places and the stream's next draw.
struct Final {
    // Two matches count as ended alike only if both digests agree and their random streams stand
    // at the same point, so a replay that drew once too often shows up even when the board is
    // right.
    unsigned resumen, registro;
    long siguiente;
    bool operator==(const Final &o) const
    {
        return resumen == o.resumen && registro == o.registro && siguiente == o.siguiente;
    }
};

// The match is taken by value because saca advances the stream: the draw is spent on the copy and
// the caller's match can still be compared or played on. The braces evaluate left to right, so
// both digests are made before the draw.
Final final_de(Partida p)
{
    return {resume_partida(p), resume_registro(p), saca(p.azar)};
}

// Hung on the match as the check after an action. The ASSERT returns from this function only, so a
// bad state marks the test as failed but does not stop the match being played.
void sana(const Partida &q)
{
    ASSERT_EQ(comprueba_estado(q), nullptr);
}

// A record's text with the end its match reached, so that a replay made from the text alone can be
// held against the original.
struct Grabada {
    std::string texto;
    Final final;
};

// One whole match with its persons played by the script, recorded as it is played.
Grabada graba_partida(unsigned semilla, int modo)
{
    Partida p;
    Grabada g;
    g.texto = graba_con_guion(semilla, modo, &p, sana);
    g.final = final_de(p);
    return g;
}

// Answers the persons' decisions of a whole record from its n-th thing on, as its persons made them.
struct Resto : Fuente {
    // Only a reference is kept, so the whole record must outlive this source. k is the index of
    // the next thing to hand out, and the caller chooses it so that it follows the last thing
    // already replayed.
    const Registro &r;
    size_t k;
    Resto(const Registro &r, size_t k) : r(r), k(k) {}
    const Apunte &siguiente(void)
    {
        // Things of colours the computer plays are skipped, since this source answers for persons
        // only. Running out throws instead of inventing a decision, which shows that the match
        // went further than the whole record did.
        while (k < r.apuntes.size() && clase_juega_ordenador(r.clase[r.apuntes[k].color]))
            k++;
        if (k >= r.apuntes.size())
            throw std::runtime_error("no decision left");
        return r.apuntes[k++];
    }
    // The face is already in p.tirada when the person is asked, so the recorded face is compared
    // with it and not imposed. A difference means that the stream and the record have drifted
    // apart.
    int tira(Partida &p) override
    {
        const Apunte &a = siguiente();
        EXPECT_EQ(a.tipo, APUNTE_CARA);
        EXPECT_EQ(a.valor, p.tirada);
        return DECIDE_TIRA;
    }
    // Here the recorded value does steer the match: it is the token the person picked, handed back
    // through ficha.
    int elige(Partida &p, int *ficha) override
    {
        const Apunte &a = siguiente();
        EXPECT_EQ(a.tipo, APUNTE_ELIGE);
        *ficha = a.valor;
        return DECIDE_ELIGE;
    }
};

// The process id in the name keeps test programs running at the same time off each other's files.
std::string temporal(const char *nombre)
{
    const char *t = getenv("TMPDIR");
    // An empty TMPDIR is treated like a missing one; otherwise the path would start at the root
    // folder.
    return std::string(t && *t ? t : "/tmp") + "/tarvico-" + std::to_string(getpid()) + "-" + nombre;
}

void escribe(const std::string &nombre, const std::string &texto)
{
    std::ofstream o(nombre, std::ios::binary);
    o << texto;
}

// A file that cannot be opened gives an empty string and no error, so callers that need to know
// whether it exists ask access.
std::string lee(const std::string &nombre)
{
    std::ifstream f(nombre, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

// The seed's parity picks the mode, so 500 matches are played in each. The text goes through
// reading, writing and replay, and the three are checked apart: a reader and a writer with
// matching mistakes would still be caught by the replay's end.
TEST(Registro, MilPartidasGrabadasSeRepitenIgual)
{
    size_t suma = 0, mayor = 0;
    for (unsigned semilla = 1; semilla <= 1000; semilla++) {
        int modo = semilla % 2;
        Grabada g = graba_partida(semilla, modo);
        SCOPED_TRACE(testing::Message() << "seed " << semilla << " mode " << modo << "\n" << g.texto);
        Registro r;
        std::string error;
        ASSERT_TRUE(lee_registro(g.texto, r, error)) << error;
        EXPECT_EQ(r.fin, FIN_GANA);
        // Compared as text, so the writer has just one form for a given record; other tests rely
        // on this when they compare a carried-on record with the original byte for byte.
        EXPECT_EQ(escribe_registro(r), g.texto) << "read and written again, a record is the same";
        Partida p;
        ASSERT_TRUE(comprueba_registro(r, p, error)) << error;
        EXPECT_EQ(final_de(p), g.final);
        suma += g.texto.size();
        mayor = std::max(mayor, g.texto.size());
    }
    // The bound is on the largest record, not on the mean printed below.
    EXPECT_LT(mayor, 2048u) << "a whole match is under 2 KB";
    printf("record sizes over 1000 matches: mean %zu bytes, largest %zu\n", suma / 1000, mayor);
}

namespace {

// A record's text as the version before wrote it: "tarvico-registro 1", each turn in words.
std::string en_version_anterior(const std::string &t)
{
    // Goes line by line and leaves the header's other lines and the end line as they are; only
    // lines that start with a colour digit followed by something other than a space are turns to
    // be spelled out.
    std::istringstream e(t);
    std::string l, s;
    while (std::getline(e, l)) {
        if (l == "tarvico-registro 2")
            l = "tarvico-registro 1";
        else if (l.size() >= 2 && l[0] >= '0' && l[0] <= '3' && l[1] != ' ') {
            std::string w(1, l[0]);
            // The letter s is tested before the tokens because it also sorts after 'a' and would
            // pass for one. So "24b3s" becomes "2 4 f1 3 sale": the face 4, token b as f1, the
            // face 3, then the quit.
            for (size_t i = 1; i < l.size(); i++)
                w += l[i] == 's' ? std::string(" sale") :
                     l[i] >= 'a' ? std::string(" f") + (char)('0' + l[i] - 'a') : std::string(" ") + l[i];
            l = w;
        }
        s += l + "\n";
    }
    return s;
}

} // namespace

// The older text must give the same record in memory, so writing it again yields the current form,
// and its replay must reach the same end as the match it was made from.
TEST(Registro, LaVersionAnteriorSeLeeYSeRepite)
{
    for (unsigned semilla = 1; semilla <= 40; semilla++) {
        Grabada g = graba_partida(semilla, semilla % 2);
        std::string antes = en_version_anterior(g.texto);
        SCOPED_TRACE(antes);
        Registro r;
        std::string error;
        ASSERT_TRUE(lee_registro(antes, r, error)) << error;
        EXPECT_EQ(escribe_registro(r), g.texto) << "written again, in this version";
        Partida p;
        ASSERT_TRUE(comprueba_registro(r, p, error)) << error;
        EXPECT_EQ(final_de(p), g.final);
    }
    Registro r;
    std::string error;
    EXPECT_FALSE(lee_registro("tarvico-registro 1\nsemilla 5\nmodo individual\n"
                              "colores humano humano humano humano\n0 4 f4\n", r, error));
    EXPECT_EQ(error, "linea 5: no hay ficha f4");
}

// Each prefix made of whole lines is replayed and then carried on with the persons' own later
// decisions. Both the end and the newly written record must equal the uncut ones, wherever the cut
// falls.
TEST(Registro, CortadoTrasCadaLineaSigueHastaElMismoFinal)
{
    for (unsigned semilla = 11; semilla <= 30; semilla++) {
        Grabada g = graba_partida(semilla, semilla % 2);
        Registro entero;
        std::string error;
        ASSERT_TRUE(lee_registro(g.texto, entero, error));
        // corte is the offset just after the first linea lines, so the pair starts at 0 and 0 with
        // an empty text and the cut never falls inside a line.
        size_t corte = 0;
        for (int linea = 0;; linea++) {
            SCOPED_TRACE(testing::Message() << "seed " << semilla << ", cut after line " << linea);
            Registro r;
            std::string trozo = g.texto.substr(0, corte);
            int leido = lee_registro(trozo, r, error);
            if (linea < 4) {
                EXPECT_FALSE(leido);
                EXPECT_EQ(error.rfind("linea " + std::to_string(linea + 1) + ": ", 0), 0u) << error;
            } else {
                ASSERT_TRUE(leido) << error;
                Partida p;
                inicia_registrada(p, r);
                // The cut record's things are the first ones of the whole record, so their count
                // is also the index where the rest begins.
                Resto resto(entero, r.apuntes.size());
                // The replay answers from the cut record while it lasts and then turns to resto
                // for the persons. Both are held by address or reference, so they must stay alive
                // until the match is over.
                Repaso repaso(r, &resto);
                Graba graba;
                std::string texto;
                // The recorder wraps the replay: a question from the match goes to graba, which
                // passes it inward and notes the answer. It does the same as the dealer below, so
                // replayed and new things land in one record.
                graba.dentro = &repaso;
                // The text handed over is the record so far and replaces the one before, so after
                // termina this holds the final record.
                graba.guarda = [&](const std::string &t) { texto = t; };
                Mesa m;
                for (int j = 0; j < 4; j++)
                    m.fuente[j] = &graba;
                m.oyente[0] = &repaso;
                m.oyente[1] = &graba;
                graba.reparte = &repaso;
                m.reparto = &graba;
                m.tras_accion = sana;
                // Both must be started on the freshly set up match before juega_partida. The
                // recorder is given the seed as known, so the new header can match the original
                // one.
                graba.empieza(p, 1, r.semilla, r.clase);
                repaso.empieza(p);
                juega_partida(p, m);
                // A match with no winner is closed as abandoned; here that would make the text
                // differ from the original and fail below.
                graba.termina(p, p.ganador ? FIN_GANA : FIN_ABANDONADA);
                EXPECT_EQ(repaso.error(), "");
                // The replay must have used up its things, or the match would have ended while
                // part of the record was still waiting.
                EXPECT_TRUE(repaso.agotado());
                EXPECT_EQ(final_de(p), g.final);
                EXPECT_EQ(texto, g.texto) << "carried on, the record is the whole one again";
            }
            // The test comes after the body so that the complete text is tried as well. Before
            // that point a newline is always found, because the record ends with one.
            if (corte >= g.texto.size())
                break;
            corte = g.texto.find('\n', corte) + 1;
        }
    }
}

// A record is left where a person quits or ESC ends it; played back, it stops exactly there, and
// the person plays on.
TEST(Registro, LaPartidaDejadaSigueDondeSeDejo)
{
    // Two quits are tried, one where a throw is due and one where a choice is, because they are
    // written differently and the match stops at a different point of the turn.
    Grabada g = graba_partida(8, 0);
    Registro entero;
    std::string error;
    ASSERT_TRUE(lee_registro(g.texto, entero, error));
    // the whole record up to its 40th thing, then the quit that a person made there
    for (int en_eleccion = 0; en_eleccion < 2; en_eleccion++) {
        // From index 40 the search goes on to the first thing of the wanted kind that belongs to a
        // person, since the computer does not quit.
        size_t k = 40;
        while (entero.apuntes[k].tipo != (en_eleccion ? APUNTE_ELIGE : APUNTE_CARA) ||
               clase_juega_ordenador(entero.clase[entero.apuntes[k].color]))
            k++;
        // The first k things stay, and the quit takes the place of the decision at k. It is a copy
        // of that decision, so it keeps its colour and line; for a throw the value becomes -1, for
        // a choice it is left alone.
        Registro dejado = entero;
        dejado.apuntes.resize(k);
        Apunte sale = entero.apuntes[k];
        sale.tipo = APUNTE_SALE;
        sale.valor = en_eleccion ? sale.valor : -1;
        dejado.apuntes.push_back(sale);
        // the digest where the person quit is the one the record's end carries
        Partida p;
        inicia_registrada(p, dejado);
        // A first replay without the quit finds the digest at that point. It has no source to
        // carry on with, because para takes over once the things are spent.
        Registro hasta = dejado;
        hasta.apuntes.pop_back();
        Repaso antes(hasta, nullptr);
        unsigned donde = 0;
        struct Para : Fuente {
            Repaso *r;
            unsigned *donde;
            int tira(Partida &q) override
            {
                // The digest is noted only at the first question after the things run out. Later
                // persons are asked too as the match winds down, and their digests would belong to
                // another moment; 0 stands for not noted yet.
                if (r->agotado() && !*donde)
                    *donde = resume_registro(q);
                return r->agotado() ? DECIDE_SALE : r->tira(q);
            }
            int elige(Partida &q, int *ficha) override
            {
                if (r->agotado() && !*donde)
                    *donde = resume_registro(q);
                return r->agotado() ? DECIDE_SALE : r->elige(q, ficha);
            }
        } para;
        para.r = &antes;
        para.donde = &donde;
        Mesa m0;
        for (int j = 0; j < 4; j++)
            m0.fuente[j] = &para;
        // The replay also listens and deals, so it follows the computer's turns and keeps its
        // place in the record while para answers for the persons.
        m0.oyente[0] = &antes;
        m0.reparto = &antes;
        antes.empieza(p);
        juega_partida(p, m0);
        // Still 0 would mean that no person was asked after the last thing, and the record built
        // below would carry a digest of nothing.
        ASSERT_NE(donde, 0u);
        dejado.fin = FIN_ABANDONADA;
        dejado.resumen = donde;
        std::string texto = escribe_registro(dejado);
        Registro r;
        ASSERT_TRUE(lee_registro(texto, r, error)) << error;
        Partida q;
        // The check passes only if the match, stopped at the quit, has the digest noted above.
        ASSERT_TRUE(comprueba_registro(r, q, error)) << error;
        // played back with the rest of the persons' decisions: the same whole match
        inicia_registrada(q, r);
        // The rest starts at k itself, not after it: the original decision there was replaced by
        // the quit, and the person now makes it after all.
        Resto resto(entero, k);
        Repaso repaso(r, &resto);
        Mesa m;
        for (int j = 0; j < 4; j++)
            m.fuente[j] = &repaso;
        m.oyente[0] = &repaso;
        m.reparto = &repaso;
        repaso.empieza(q);
        juega_partida(q, m);
        EXPECT_EQ(repaso.error(), "");
        EXPECT_EQ(final_de(q), g.final) << (en_eleccion ? "quit at a choice" : "quit at a throw");
    }
}

namespace {

// One edit of a good record's text, and the error it must give.
struct Roto {
    const char *que;
    // A function and not a finished text, so the edits can be listed before they are applied to
    // the good record.
    std::function<std::string(std::string)> cambia;
    std::string linea; // "linea N: ..." as it starts, or the error's whole reason
};

// The text with line n (from 1) replaced.
std::string cambia_linea(std::string t, int n, const std::string &nueva)
{
    size_t i = 0;
    for (int k = 1; k < n; k++)
        i = t.find('\n', i) + 1;
    size_t fin = t.find('\n', i);
    return t.substr(0, i) + nueva + t.substr(fin);
}

// Same counting as cambia_linea, with the newline left out of the result.
std::string linea_de(const std::string &t, int n)
{
    size_t i = 0;
    for (int k = 1; k < n; k++)
        i = t.find('\n', i) + 1;
    return t.substr(i, t.find('\n', i) - i);
}

int lineas(const std::string &t)
{
    return (int)std::count(t.begin(), t.end(), '\n');
}

} // namespace

// The first line from n on where a token is picked, and where in it.
static int con_eleccion(const std::string &t, int n, size_t *donde)
{
    // n must lie past the four header lines, whose words contain these letters too. The search
    // starts at 1 to step over the colour digit, so for "24b3" the position handed back is 2.
    for (;; n++) {
        std::string l = linea_de(t, n);
        size_t k = l.find_first_of("abcd", 1);
        if (k != std::string::npos) {
            *donde = k;
            return n;
        }
    }
}

TEST(Registro, UnRegistroRotoDaSuLineaYNadaMas)
{
    Grabada g = graba_partida(16, 0);
    const std::string &t = g.texto;
    int ultima = lineas(t);
    std::string quinta = linea_de(t, 5);
    int color = quinta[0] - '0';
    size_t f;
    int eligiendo = con_eleccion(t, 5, &f);
    std::string eleccion = linea_de(t, eligiendo);
    std::string fin = linea_de(t, ultima);
    std::vector<Roto> casos = {
        {"empty", [](std::string) { return std::string(); }, "linea 1: el fichero esta vacio"},
        {"no record", [](std::string s) { return cambia_linea(s, 1, "hola"); }, "linea 1: no es un registro de Tarvico"},
        {"wrong version", [](std::string s) { return cambia_linea(s, 1, "tarvico-registro 3"); },
         "linea 1: version 3 desconocida (esta es la 2)"},
        {"header only", [](std::string s) { return s.substr(0, s.find('\n') + 1); },
         "linea 2: faltan la semilla, el modo o los colores"},
        {"seed out of range", [](std::string s) { return cambia_linea(s, 2, "semilla 4294967296"); },
         "linea 2: semilla fuera de rango"},
        {"seed garbled", [](std::string s) { return cambia_linea(s, 2, "semilla -3"); }, "linea 2: semilla fuera de rango"},
        {"mode out of range", [](std::string s) { return cambia_linea(s, 3, "modo trios"); }, "linea 3: modo desconocido"},
        {"three colours", [](std::string s) { return cambia_linea(s, 4, "colores humano humano humano"); },
         "linea 4: se esperaban los cuatro colores"},
        {"unknown player", [](std::string s) { return cambia_linea(s, 4, "colores humano gato humano humano"); },
         "linea 4: no se sabe quien es gato"},
        {"wrong colour", [&](std::string s) {
             // The next colour around the table, so it is always a different one: 3 becomes 0.
             return cambia_linea(s, 5, std::to_string((color + 1) % 4) + quinta.substr(1));
         }, "linea 5: juega el color " + std::to_string(color) + ", no el " + std::to_string((color + 1) % 4)},
        {"a throw where a choice is due", [&](std::string s) {
             // The token's letter is swapped for a digit, so the reader meets a face where the
             // throw before it calls for a choice.
             return cambia_linea(s, eligiendo, eleccion.substr(0, f) + "3" + eleccion.substr(f + 1));
         }, "linea " + std::to_string(eligiendo) + ": toca elegir ficha"},
        {"a face out of range", [](std::string s) { return cambia_linea(s, 5, "09"); }, "linea 5: un dado no tiene la cara 9"},
        {"no token e", [](std::string s) { return cambia_linea(s, 5, "05e"); }, "linea 5: no se entiende: e"},
        {"turn without a throw", [](std::string s) { return cambia_linea(s, 5, "2"); }, "linea 5: un turno sin tirada"},
        {"turn starting with a choice", [](std::string s) { return cambia_linea(s, 5, "2b3"); },
         "linea 5: un turno empieza tirando"},
        {"a turn in words", [](std::string s) { return cambia_linea(s, 5, "0 4"); }, "linea 5: un turno va sin espacios"},
        {"garbled", [&](std::string s) { return cambia_linea(s, 5, quinta + " "); }, "linea 5: linea mal escrita"},
        {"unknown word", [](std::string s) { return cambia_linea(s, 5, "tira 2 5"); }, "linea 5: no se entiende: tira"},
        {"control character", [&](std::string s) { return cambia_linea(s, 5, quinta.substr(0, 1) + '\0' + quinta.substr(2)); },
         "linea 5: caracter extrano"},
        {"too long", [](std::string s) { return cambia_linea(s, 5, "0" + std::string(300, '4')); },
         "linea 5: linea demasiado larga"},
        {"truncated", [](std::string s) { return s.substr(0, s.size() - 3); },
         "linea " + std::to_string(ultima) + ": linea cortada"},
        {"something after the end", [](std::string s) { return s + "04\n"; },
         "linea " + std::to_string(ultima + 1) + ": nada puede seguir al fin"},
        {"end garbled", [&](std::string s) { return cambia_linea(s, ultima, "fin gana"); },
         "linea " + std::to_string(ultima) + ": se esperaba fin gana color resumen"},
        {"the match ends before the record", [&](std::string s) {
             // The end line gives way to a copy of the last turn and is put back after it. The
             // copied turn stands at line ultima, after the turn that already won the match.
             return cambia_linea(s, ultima, linea_de(s, ultima - 1)) + fin + "\n";
         }, "linea " + std::to_string(ultima) + ": la partida ya ha acabado"},
    };
    std::string nombre = temporal("roto.txt");
    for (const Roto &c : casos) {
        std::string texto = c.cambia(t);
        escribe(nombre, texto);
        Registro r;
        std::string error;
        EXPECT_FALSE(lee_fichero_registro(nombre.c_str(), r, error)) << c.que;
        // Only the beginning is compared, so a reason may go on after the part given in the table,
        // but the file's name and the line must be exact.
        std::string empieza = "Error: " + nombre + ": " + c.linea;
        EXPECT_EQ(error.compare(0, empieza.size(), empieza), 0) << c.que << ": " << error;
        // Exactly one newline, and it is the last character: even a garbled record gives a message
        // of a single line.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << c.que;
        EXPECT_EQ(error.back(), '\n') << c.que;
    }
    // the good one is read, and a missing file is named
    escribe(nombre, t);
    Registro r;
    std::string error;
    EXPECT_TRUE(lee_fichero_registro(nombre.c_str(), r, error)) << error;
    // The file is removed so that the same name now gives the error for a file that cannot be
    // read; that one carries no line number.
    remove(nombre.c_str());
    EXPECT_FALSE(lee_fichero_registro(nombre.c_str(), r, error));
    EXPECT_EQ(error, "Error: " + nombre + ": no se puede leer\n");
}

TEST(Registro, UnaFichaQueNoPuedeMoverseSeRechaza)
{
    // every other token at the first choice of a person: those that cannot move are refused there
    Grabada g = graba_partida(16, 0);
    size_t f;
    int n = con_eleccion(g.texto, 5, &f);
    std::string l = linea_de(g.texto, n);
    int rechazadas = 0;
    for (int k = 0; k < 4; k++) {
        // The token picked in the record is left out, since that move is known to be legal: for
        // 'b' the loop tries 0, 2 and 3.
        if (k == l[f] - 'a')
            continue;
        std::string otro = l.substr(0, f) + (char)('a' + k) + l.substr(f + 1);
        Registro r;
        std::string error;
        // The altered record must still read well. Whether a token can move is found out only when
        // the match is played again, in comprueba_registro.
        ASSERT_TRUE(lee_registro(cambia_linea(g.texto, n, otro), r, error));
        Partida p;
        // Only this exact refusal is counted. Another token that can move leads to a different
        // match, which may fail later for other reasons or not at all.
        if (!comprueba_registro(r, p, error) &&
            error == "linea " + std::to_string(n) + ": la ficha " + std::to_string(k) + " no puede moverse")
            rechazadas++;
    }
    EXPECT_GE(rechazadas, 1);
}

// The second write must replace the first, not add to it, and leave no ".tmp" neighbour behind. A
// folder that does not exist has to give a plain false.
TEST(Registro, SeEscribeEnteroONada)
{
    std::string nombre = temporal("entero.txt");
    ASSERT_TRUE(guarda_fichero(nombre, "uno\n"));
    ASSERT_TRUE(guarda_fichero(nombre, "dos\n"));
    EXPECT_EQ(lee(nombre), "dos\n");
    EXPECT_NE(access((nombre + ".tmp").c_str(), F_OK), 0) << "no temporary file is left";
    remove(nombre.c_str());
    EXPECT_FALSE(guarda_fichero(temporal("no-hay/carpeta.txt"), "x\n"));
}

namespace {

// Where every token stands.
std::vector<int> puestos_de(const Partida &p)
{
    // The places come colour by colour and token by token, so two of these vectors are equal only
    // when the same tokens stand on the same squares.
    std::vector<int> v;
    for (const Color &c : p.color)
        v.insert(v.end(), c.pos, c.pos + 4);
    return v;
}

// The first turn line from n on whose colour the computer plays (or a person, when persona).
int linea_de_clase(const std::string &t, const Registro &r, int n, bool persona)
{
    // The colour is the line's first character and serves as an index, so n must be a turn line
    // and a turn of the wanted kind must come before the end line.
    while (clase_juega_ordenador(r.clase[linea_de(t, n)[0] - '0']) == persona)
        n++;
    return n;
}

// An edit that leaves the record played up to a line where it disagrees with its seed or its end.
struct Desacuerdo {
    // These texts read well, unlike those of Roto; the fault shows only when the match is played.
    // cortada lets a test cut the good record at the same point and compare the boards.
    const char *que;
    std::string texto;
    std::string linea; // the error, "linea N: ..."
    int cortada;       // the record's things before the point where it stops
};

// The edits of the record of seed 16: faces the seed does not give and ends the match does not
// reach.
std::vector<Desacuerdo> desacuerdos(const std::string &t, const Registro &r)
{
    int ultima = lineas(t);
    std::string fin = linea_de(t, ultima);
    std::vector<Desacuerdo> d;
    for (bool persona : {false, true}) {
        int n = linea_de_clase(t, r, ultima / 2, persona);
        std::string l = linea_de(t, n);
        // The next face around the die, so it always differs from the recorded one and is still a
        // face: 3 gives 4, and 6 gives 1 because 6 % 6 is 0.
        char otra = (char)('1' + (l[1] - '0') % 6);
        int antes = 0;
        // The altered face is the first thing of line n, so the replay must stop after exactly the
        // things of the lines before it.
        while (r.apuntes[antes].linea < n)
            antes++;
        d.push_back({persona ? "a person's face" : "the computer's face", cambia_linea(t, n, l.substr(0, 1) + otra + l.substr(2)),
                     "linea " + std::to_string(n) + ": la semilla da un " + l[1] + ", no un " + otra, antes});
    }
    int todas = (int)r.apuntes.size();
    // The digest is the last eight characters. The replacement ends in 1 when the old one ends in
    // 0, and in 0 otherwise, so it can never be the true digest by chance.
    d.push_back({"another digest", cambia_linea(t, ultima, fin.substr(0, fin.size() - 8) + (fin.back() == '0' ? "00000001" : "00000000")),
                 "linea " + std::to_string(ultima) + ": la partida no acaba como dice su fin", todas});
    // "fin gana " has nine characters, so index 9 is the winner's digit. It moves on to the next
    // colour while the digest after it stays right, so the winner alone disagrees.
    d.push_back({"another winner", cambia_linea(t, ultima, "fin gana " + std::to_string((fin[9] - '0' + 1) % 4) + fin.substr(10)),
                 "linea " + std::to_string(ultima) + ": gana otro color", todas});
    // Blanking the last turn leaves two newlines together, and the second is erased so that no
    // empty line remains. The end line moves up to ultima - 1, where the error is expected.
    std::string sin = cambia_linea(t, ultima - 1, "");
    sin.erase(sin.find("\n\n") + 1, 1);
    int ultimo_turno = 0;
    while (r.apuntes[ultimo_turno].linea < ultima - 1)
        ultimo_turno++;
    d.push_back({"the record ends before the match", sin,
                 "linea " + std::to_string(ultima - 1) + ": la partida sigue tras su fin", ultimo_turno});
    // left after a line in the middle, with a digest that is not where it was left
    int n = ultima / 2;
    // Things on line n itself count here, because the text is kept up to and including that line
    // and the new end is put at n + 1.
    int hasta = 0;
    while (r.apuntes[hasta].linea <= n)
        hasta++;
    size_t corte = 0;
    for (int k = 0; k < n; k++)
        corte = t.find('\n', corte) + 1;
    std::string dejada = t.substr(0, corte) + "fin abandonada 00000000\n";
    d.push_back({"left elsewhere", dejada, "linea " + std::to_string(n + 1) + ": la partida no se dejo como dice su fin", hasta});
    return d;
}

// The record of seed 16 read whole into entero, and its edits into editados.
void lee_la_16(Registro &entero, std::vector<Desacuerdo> &editados)
{
    // ASSERT needs a void function and only leaves this one, so the results go out by reference
    // and callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop there themselves.
    Grabada g = graba_partida(16, 0);
    std::string error;
    ASSERT_TRUE(lee_registro(g.texto, entero, error)) << error;
    editados = desacuerdos(g.texto, entero);
}

} // namespace

TEST(Registro, UnRegistroEditadoSeJuegaHastaDondeNoCuadra)
{
    Registro entero;
    std::vector<Desacuerdo> editados;
    ASSERT_NO_FATAL_FAILURE(lee_la_16(entero, editados));
    std::string error;
    std::string nombre = temporal("editado.txt");
    for (const Desacuerdo &d : editados) {
        SCOPED_TRACE(d.que);
        escribe(nombre, d.texto);
        Registro r;
        // Reading has to succeed: an edit that keeps the form and the rules of play is found only
        // against the seed or the end.
        ASSERT_TRUE(lee_fichero_registro(nombre.c_str(), r, error)) << "played, not refused: " << error;
        Partida p;
        int parada = PARADA_NINGUNA;
        EXPECT_FALSE(comprueba_registro(r, p, error, &parada));
        EXPECT_EQ(error, d.linea);
        // The kind of stop is told apart from PARADA_FALLO: here the match was played properly up
        // to the point where the record disagrees.
        EXPECT_EQ(parada, PARADA_DESACUERDO);
        // it stops where the whole record, cut there, is spent
        Registro cortado = entero;
        // The good record is cut to the same number of things and marked as cut, so its replay
        // stops there without complaint. The tokens must stand alike in both, which shows that
        // nothing of the disagreeing thing was played.
        cortado.apuntes.resize((size_t)d.cortada);
        cortado.fin = FIN_CORTADO;
        Partida q;
        ASSERT_TRUE(comprueba_registro(cortado, q, error)) << error;
        EXPECT_EQ(puestos_de(p), puestos_de(q));
    }
    remove(nombre.c_str());
}

namespace {

// The computer's choices as a dealer that is not this machine would make them.
struct Maquina : Reparto {
    // The face is left as the match drew it. Only the choice goes through a dealer, which is what
    // makes the recorder see it and write it down.
    void cara(Partida &) override {}
    int elige(Partida &p) override { return elige_maquina(p); }
};

// A whole match recorded as a machine of a match across machines records it, with the computer's
// choices, and as a joined machine without its seed: its text, and the match as it ended.
std::string graba_en_red(unsigned semilla, int modo, Partida &p, int con_semilla = 0)
{
    // This record only sets up the match and is never written; the text comes from graba. The
    // script's own stream takes the same seed, so a match can be made again exactly.
    Registro r;
    r.semilla = semilla;
    r.modo = modo;
    clases_de(semilla, modo, r.clase);
    inicia_registrada(p, r);
    Guion guion;
    guion.azar.seed(semilla);
    Maquina maquina;
    std::string texto;
    Graba graba;
    graba.dentro = &guion;
    graba.reparte = &maquina;
    // The computer's choices are written too. Without a seed they could not be worked out again,
    // and the replay would not know which token moved.
    graba.con_elecciones = 1;
    graba.guarda = [&](const std::string &t) { texto = t; };
    Mesa m;
    for (int j = 0; j < 4; j++)
        m.fuente[j] = &graba;
    m.oyente[0] = &graba;
    m.reparto = &graba;
    // Without con_semilla the recorder is told that the seed is unknown and gets 0 in its place,
    // so the header carries "semilla ?".
    graba.empieza(p, con_semilla, con_semilla ? semilla : 0, r.clase);
    juega_partida(p, m);
    graba.termina(p, p.ganador ? FIN_GANA : FIN_ABANDONADA);
    return texto;
}

} // namespace

TEST(Registro, SinSemillaSeRepiteConLasCarasYLasFichasDelRegistro)
{
    for (unsigned semilla = 1; semilla <= 100; semilla++) {
        Partida antes;
        std::string texto = graba_en_red(semilla, semilla % 2, antes);
        SCOPED_TRACE(texto);
        // The two header lines are 19 and 10 characters with their newlines, 29 in all.
        ASSERT_EQ(texto.compare(0, 29, "tarvico-registro 2\nsemilla ?\n"), 0);
        Registro r;
        std::string error;
        ASSERT_TRUE(lee_registro(texto, r, error)) << error;
        EXPECT_EQ(escribe_registro(r), texto);
        Partida p;
        ASSERT_TRUE(comprueba_registro(r, p, error)) << error;
        EXPECT_EQ(p.ganador, antes.ganador);
        // Only the rules' digest is compared, not final_de: the replay has no seed, so its stream
        // stands elsewhere even though faces and tokens were the same.
        EXPECT_EQ(resume_partida(p), resume_partida(antes)) << "the same match, from another stream";
    }
    // with the seed the computer's choices written across machines are the seed's: one edited
    // stops the record there
    for (unsigned semilla = 1; semilla <= 100; semilla++) {
        Partida antes;
        std::string texto = graba_en_red(semilla, semilla % 2, antes, 1);
        Registro r;
        std::string error;
        ASSERT_TRUE(lee_registro(texto, r, error)) << error;
        Partida p;
        ASSERT_TRUE(comprueba_registro(r, p, error)) << error << "\n" << texto;
        // With the seed known the stream is the same one, so the full comparison holds again.
        EXPECT_EQ(final_de(p), final_de(antes));
        for (Apunte &a : r.apuntes)
            if (a.tipo == APUNTE_ELIGE && clase_juega_ordenador(r.clase[a.color])) {
                // Only the first choice of the computer is changed, to the next token around (3
                // becomes 0), and the loop ends after it: a second edit would never be reached by
                // the replay.
                a.valor = (a.valor + 1) % 4;
                int parada;
                EXPECT_FALSE(comprueba_registro(r, p, error, &parada));
                EXPECT_EQ(error.rfind("linea " + std::to_string(a.linea) + ": la semilla elige la ficha ", 0), 0u) << error;
                EXPECT_EQ(parada, PARADA_DESACUERDO);
                break;
            }
    }
    // without its seed a computer's choice is the record's: one missing is refused with its line
    Partida antes;
    std::string texto = graba_en_red(3, 0, antes);
    Registro r;
    std::string error;
    ASSERT_TRUE(lee_registro(texto, r, error));
    size_t k = 0;
    // The first choice the computer made. Its line is noted before the erase, because afterwards
    // index k holds another thing.
    while (r.apuntes[k].tipo != APUNTE_ELIGE || !clase_juega_ordenador(r.clase[r.apuntes[k].color]))
        k++;
    int n = r.apuntes[k].linea;
    r.apuntes.erase(r.apuntes.begin() + (long)k);
    Partida p;
    int parada;
    EXPECT_FALSE(comprueba_registro(r, p, error, &parada));
    // This is a failure and not a disagreement: with neither seed nor recorded choice there is
    // nothing to compare, and the match cannot go on.
    EXPECT_EQ(parada, PARADA_FALLO);
    EXPECT_EQ(error, "linea " + std::to_string(n) + ": falta la ficha que elige el ordenador");
}

// ---------------------------------------------------------------- in the program's match

namespace {

// The program's words read as main reads them.
void palabras(std::vector<const char *> w)
{
    // The program's name takes the first place, as in main's arguments. Calling this with no words
    // makes the program run without any record, which is how the tests clear what an earlier one
    // asked for.
    w.insert(w.begin(), "tarvico");
    int son = 200, mid = 200;
    const char *texto = 0;
    ASSERT_EQ(lee_palabras((int)w.size(), w.data(), &son, &mid, &texto), -1);
    ASSERT_TRUE(prepara_registros(&texto)) << texto;
}

// Persons play by keys: Tab, nothing, Enter, nothing, over and over; esc_tras, when not 0, holds
// ESC once that many actions have been played.
// Plays by keys; after esc_tras counts ESC opens the pause and A abandons the match.
void juega_con_teclas(Partida &p, long esc_tras = 0)
{
    static const int teclas[4] = {KEY_TAB, 0, KEY_ENTER, 0};
    // The counters live inside the hook and start at 0 on each call, so two matches get the same
    // keys at the same waits. That is needed when a replay is compared with its recording.
    prueba_gancho = [esperas = 0L, esc_tras, dejando = 0L]() mutable {
        for (int i = 0; i < KEY_MAX; i++)
            key[i] = 0;
        int t = teclas[esperas++ % 4];
        // The first wait past the limit gives ESC, the second nothing, the third A, and from then
        // on nothing and A take turns. The empty waits let a key go before it is pressed again.
        if (esc_tras && prueba_acciones >= esc_tras)
            t = dejando++ == 0 ? KEY_ESC : dejando % 2 ? KEY_A : 0;
        if (t)
            key[t] = 1;
    };
    juego(p);
    // The hook is taken off so that nothing played later is driven by these keys.
    prueba_gancho = nullptr;
}

// Object and volume go into one number, so object 12 at volume 200 is 12200; the vectors then
// compare both values and the order of the sounds at once.
std::vector<int> sonidos(void)
{
    std::vector<int> s;
    for (const Sonido &x : prueba_sonidos)
        s.push_back(x.objeto * 1000 + x.volumen);
    return s;
}

} // namespace

class RegistroEnJuego : public Juego {
protected:
    // Colours 0 and 2 are persons and 1 and 3 the computer, so both kinds of turn are recorded.
    // The base's setup runs first because it would otherwise undo these choices.
    void SetUp() override
    {
        Juego::SetUp();
        prueba_limite = 3000000;
        eleccion.modo = 1;
        eleccion.ordenador[0] = eleccion.ordenador[2] = 0;
        eleccion.ordenador[1] = eleccion.ordenador[3] = 1;
    }
    void TearDown() override
    {
        // The words outlive a test, so they are cleared here; otherwise the next test would start
        // with this one's record.
        palabras({});
        remove(nombre.c_str());
    }
    std::string nombre = temporal("partida.txt");
};

// The match is played twice with the same keys, once recording and once replaying, and the end,
// the sounds and their order must be equal.
TEST_F(RegistroEnJuego, LaPartidaGrabadaSeRepiteCuadroACuadroYSonidoASonido)
{
    palabras({("-g" + nombre).c_str()});
    juega_con_teclas(p);
    ASSERT_NE(p.ganador, 0);
    Final antes = final_de(p);
    std::vector<int> oido = sonidos();
    std::string texto = lee(nombre);
    Registro r;
    std::string error;
    ASSERT_TRUE(lee_registro(texto, r, error)) << error << "\n" << texto;
    EXPECT_EQ(r.fin, FIN_GANA);
    EXPECT_EQ(r.clase[1], CLASE_ORDENADOR);
    EXPECT_EQ(r.clase[0], CLASE_HUMANO);

    // The reset clears the counts and sounds of the first match, and the limit is set again after
    // it.
    prueba_reinicia();
    prueba_limite = 3000000;
    prueba_hora += 1000; // another clock: the match comes from the record alone
    // The mode differs from the one recorded, so the replay would go wrong if it took the setting
    // from the menu's choice and not from the record.
    eleccion.modo = 0;
    palabras({("-r" + nombre).c_str()});
    ASSERT_TRUE(repaso_pendiente());
    Partida q;
    juega_con_teclas(q);
    EXPECT_FALSE(repaso_pendiente()) << "played back once";
    EXPECT_EQ(final_de(q), antes);
    EXPECT_EQ(sonidos(), oido);
    // Only the catch-up towards a live match is hurried, and this record has nothing left to carry
    // on.
    EXPECT_EQ(prueba_deprisa, 0) << "a finished match plays back at its pace";
    EXPECT_EQ(lee(nombre), texto) << "-r alone writes nothing";
}

TEST_F(RegistroEnJuego, LaDejadaSeAlcanzaDeprisaYSigueEnVivoGrabandose)
{
    palabras({("-g" + nombre).c_str()});
    // ESC comes after 120 actions, far enough in for a real catch-up and before anyone has won.
    juega_con_teclas(p, 120);
    ASSERT_EQ(p.ganador, 0);
    std::string dejado = lee(nombre);
    Registro r;
    std::string error;
    ASSERT_TRUE(lee_fichero_registro(nombre.c_str(), r, error)) << error;
    ASSERT_EQ(r.fin, FIN_ABANDONADA);
    Partida q;
    ASSERT_TRUE(comprueba_registro(r, q, error)) << error << "\n" << dejado;

    prueba_reinicia();
    prueba_limite = 3000000;
    // The same file is read and then recorded into, so the old record must be held in memory
    // before the first write replaces it.
    palabras({("-r" + nombre).c_str(), ("-g" + nombre).c_str()});
    Partida s;
    long deprisa_al_alcanzar = -1;
    std::string al_alcanzar;
    prueba_gancho = nullptr;
    static const int teclas[4] = {KEY_TAB, 0, KEY_ENTER, 0};
    std::string previo = dejado;
    prueba_gancho = [&, esperas = 0L]() mutable {
        for (int i = 0; i < KEY_MAX; i++)
            key[i] = 0;
        int t = teclas[esperas++ % 4];
        if (t)
            key[t] = 1;
        // The first change in the file marks the moment when live recording takes over. The count
        // of hurried waits is taken then, once; the file is not read any more after that.
        if (deprisa_al_alcanzar < 0 && lee(nombre) != previo) {
            deprisa_al_alcanzar = prueba_deprisa;
            al_alcanzar = lee(nombre);
        }
    };
    juego(s);
    prueba_gancho = nullptr;
    EXPECT_NE(s.ganador, 0) << "carried on live to its end";
    EXPECT_GT(deprisa_al_alcanzar, 0) << "the catch-up is hurried";
    std::string acabado = lee(nombre);
    // What must survive is the old record without its end, its last newline and the quit:
    // "...\n04s\nfin abandonada ...\n" is reduced to "...\n04", and the live match goes on writing
    // in that line.
    std::string comun = dejado.substr(0, dejado.rfind("fin "));
    comun = comun.substr(0, comun.rfind('\n')); // its last turn's line goes on, without the quit
    size_t sale = comun.rfind('s');
    // An s counts as the quit only in the last line; one found earlier belongs to a header word or
    // another turn.
    if (sale != std::string::npos && sale > comun.rfind('\n'))
        comun = comun.substr(0, sale);
    EXPECT_EQ(acabado.compare(0, comun.size(), comun), 0) << "the record goes on from the one left";
    ASSERT_TRUE(lee_fichero_registro(nombre.c_str(), r, error)) << error;
    EXPECT_EQ(r.fin, FIN_GANA);
}

TEST_F(RegistroEnJuego, SinPalabrasNoSeEscribeNada)
{
    palabras({});
    EXPECT_FALSE(repaso_pendiente());
    juega_con_teclas(p);
    EXPECT_NE(access(nombre.c_str(), F_OK), 0);
}

TEST_F(RegistroEnJuego, EscapeOElBotonDeSalirDejanElRepaso)
{
    palabras({("-g" + nombre).c_str()});
    juega_con_teclas(p);
    ASSERT_NE(p.ganador, 0);
    std::string texto = lee(nombre);
    // ESC tapped for one wait, or the quit button clicked, in the middle of a computer's turn
    for (int boton = 0; boton < 2; boton++) {
        prueba_reinicia();
        prueba_limite = 3000000;
        palabras({("-r" + nombre).c_str(), ("-g" + nombre).c_str()});
        long esperas = 0;
        prueba_gancho = [&] {
            esperas++;
            // ESC is down for a single wait, so a key tapped in the middle of a computer's turn
            // must be remembered until the match can stop. The mouse button is held for waits 2000
            // to 2002.
            key[KEY_ESC] = !boton && esperas == 2000;
            mouse_x = 620, mouse_y = 460;
            mouse_b = boton && esperas >= 2000 && esperas < 2003;
        };
        Partida q;
        juego(q);
        prueba_gancho = nullptr;
        EXPECT_EQ(q.ganador, 0) << (boton ? "the quit button" : "ESC");
        // Hurried and normal waits are added, so the bound holds whichever way the rest of the
        // turn is played.
        EXPECT_LT(prueba_retrazos + prueba_deprisa, 4000) << "left at the end of the turn at most";
        for (const Sonido &x : prueba_sonidos)
            EXPECT_NE(x.objeto, OB_SON_VICTORIA);
        EXPECT_EQ(lee(nombre), texto) << "left before its end, the record is kept as it was";
    }
}

namespace {

// The program's match played by keys, with its standard output.
std::string juega_y_oye(Partida &p, long esc_tras = 0)
{
    // The output is captured around the match only, so a test can require it to be exactly one
    // warning or empty.
    testing::internal::CaptureStdout();
    juega_con_teclas(p, esc_tras);
    return testing::internal::GetCapturedStdout();
}

std::string ultima_de_cronica(void)
{
    // The chronicle is a ring and ncronica keeps counting past its size, so the newest entry is at
    // (ncronica - 1) % NUM_CRONICA: one entry more than the ring holds puts the newest in slot 0.
    return ncronica ? cronica[(ncronica - 1) % NUM_CRONICA].texto : "";
}

int con_victoria(void)
{
    for (const Sonido &x : prueba_sonidos)
        if (x.objeto == OB_SON_VICTORIA)
            return 1;
    return 0;
}

} // namespace

// The same edits as in the check without a screen must now stop the program's own replay, with the
// same reason in the output and in the chronicle.
TEST_F(RegistroEnJuego, ElEditadoSeParaDondeNoCuadraYLoDice)
{
    Registro entero;
    std::vector<Desacuerdo> editados;
    ASSERT_NO_FATAL_FAILURE(lee_la_16(entero, editados));
    for (const Desacuerdo &d : editados) {
        SCOPED_TRACE(d.que);
        escribe(nombre, d.texto);
        prueba_reinicia();
        prueba_limite = 3000000;
        palabras({("-r" + nombre).c_str(), ("-g" + nombre).c_str()});
        Partida q;
        std::string salida = juega_y_oye(q);
        // The whole output is compared, so the warning has to come once and nothing else may be
        // printed.
        EXPECT_EQ(salida, "Aviso: " + nombre + ": " + d.linea + "; el repaso se para ahi\n");
        EXPECT_EQ(ultima_de_cronica(), "Se para el repaso, " + d.linea);
        EXPECT_FALSE(con_victoria()) << "stopped, the match shows no victory";
        // A replay stopped by a disagreement does not turn into a live match, so -g leaves the
        // file as it was.
        EXPECT_EQ(lee(nombre), d.texto) << "nothing written";
    }
}

TEST_F(RegistroEnJuego, SinSemillaSeRepiteYNoSigueEnVivo)
{
    Partida antes;
    std::string texto = graba_en_red(5, 1, antes);
    // the whole match, to its victory; then cut in the middle, to where it stops
    for (int cortada = 0; cortada < 2; cortada++) {
        SCOPED_TRACE(cortada ? "cut" : "whole");
        std::string t = texto;
        // The cut goes to the end of the line that holds the middle character, so the last turn is
        // complete and the record reads as one cut short.
        if (cortada)
            t = t.substr(0, t.find('\n', t.size() / 2) + 1);
        escribe(nombre, t);
        prueba_reinicia();
        prueba_limite = 3000000;
        palabras({("-r" + nombre).c_str()});
        Partida q;
        std::string salida = juega_y_oye(q);
        if (!cortada) {
            // A whole record needs no seed to reach its end, so there is nothing to warn about;
            // only the cut one has to say why it stops.
            EXPECT_EQ(salida, "");
            EXPECT_EQ(resume_partida(q), resume_partida(antes));
            EXPECT_TRUE(con_victoria());
        } else {
            EXPECT_EQ(salida, "Aviso: " + nombre + ": sin semilla la partida no puede seguir en vivo\n");
            EXPECT_EQ(ultima_de_cronica(), "Sin semilla la partida no puede seguir en vivo");
            EXPECT_EQ(q.ganador, 0);
        }
    }
}

TEST_F(RegistroEnJuego, UnaEscrituraQueFallaSeDiceUnaVezYLaPartidaSigue)
{
    std::string carpeta = temporal("carpeta");
    ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0);
    std::string dentro = carpeta + "/partida.txt";
    palabras({("-g" + dentro).c_str()});
    // the folder removed in the middle of the match
    static const int teclas[4] = {KEY_TAB, 0, KEY_ENTER, 0};
    // The hook presses the same keys as the other tests and also takes the folder away, so the
    // failure comes after some writes have already worked.
    prueba_gancho = [&, esperas = 0L]() mutable {
        for (int i = 0; i < KEY_MAX; i++)
            key[i] = 0;
        if (teclas[esperas % 4])
            key[teclas[esperas % 4]] = 1;
        // The file goes first because rmdir removes only empty folders.
        if (++esperas == 3000) {
            remove(dentro.c_str());
            rmdir(carpeta.c_str());
        }
    };
    testing::internal::CaptureStdout();
    juego(p);
    std::string salida = testing::internal::GetCapturedStdout();
    prueba_gancho = nullptr;
    EXPECT_NE(p.ganador, 0) << "the match goes on to its end";
    // Many writes fail after the folder is gone, yet the output holds a single warning; the
    // chronicle below is counted for the same reason.
    EXPECT_EQ(salida, "Aviso: " + dentro + ": no se puede escribir; la partida sigue\n");
    int en_cronica = 0;
    // Only the filled slots are looked at: ncronica of them until the ring is full, then
    // NUM_CRONICA.
    for (int i = 0; i < ncronica && i < NUM_CRONICA; i++)
        en_cronica += std::string(cronica[i].texto) == "No se puede escribir el registro; la partida sigue";
    EXPECT_EQ(en_cronica, 1);
    // The recorder must not have made the folder again to get its file written.
    EXPECT_NE(access(carpeta.c_str(), F_OK), 0);
}

// The words are well formed by themselves, so lee_palabras takes them; it is prepara_registros
// that refuses the combination. Both network words must give the same message, handed back through
// texto.
TEST_F(RegistroEnJuego, ConRedSeRechazaDiciendoPorQue)
{
    for (const char *red : {"-a", "-u/123456"}) {
        std::vector<const char *> w = {"tarvico", "-rpartida.txt", red};
        int son = 200, mid = 200;
        const char *texto = 0;
        ASSERT_EQ(lee_palabras((int)w.size(), w.data(), &son, &mid, &texto), -1) << red;
        EXPECT_FALSE(prepara_registros(&texto));
        EXPECT_STREQ(texto, "Error: -r no va con -a ni con -u: una partida grabada se repite en esta maquina, sin red\n");
    }
}
