// ayuda.cpp: the help shown in a match: its text, and the text cut into lines and pages.
#include <string.h>
#include "ayuda.h"

// Keeps the help text and turns text with simple marks into pages of finished lines. pagina_ayuda
// makes two passes: it reads the text one paragraph at a time into a flat list of Linea, leaving
// the word wrapping to corta_parrafo, then deals that list out into pages, with alto_en_medias
// giving what each line costs. Widths come only from the caller's mide. Adjacent literals are
// joined with nothing between them, so a piece that breaks off inside a paragraph must keep its
// trailing space.
const char *const TEXTO_AYUDA =
    "# Las reglas en breve\n"
    "Cada color tiene cuatro fichas: amarillo, azul, rojo y verde, cada una con su marca "
    "(estrella, punto, cruz, rombo). La partida empieza con una ficha de cada color en su salida "
    "y tres en casa. Las fichas dan una vuelta al anillo, en contra de las agujas del reloj, "
    "entran por el pasillo de su color y acaban en la meta del centro, a la que solo se llega con "
    "la cuenta justa.\n"
    "- Un cinco saca una ficha de casa siempre que quede alguna, salvo que la salida tenga una "
    "barrera del propio color.\n"
    "- Un seis da otra tirada, y cuenta siete cuando no queda ninguna ficha en casa. El tercer "
    "seis seguido acaba el turno y manda a casa la última ficha movida, salvo que esté en su "
    "pasillo (si la cuenta anterior no movió nada, se tira otra vez sin castigo).\n"
    "- En una casilla caben dos fichas como mucho. Dos fichas de un color en una casilla segura "
    "(las del círculo, las salidas y los extremos de los brazos) forman una barrera que ninguna "
    "ficha puede pasar.\n"
    "- Caer en una ficha rival sola fuera de las casillas seguras la come y gana una cuenta de "
    "20. Meter una ficha en la meta gana una cuenta de 10.\n"
    "- Gana el primer color con sus cuatro fichas en la meta. Por parejas (amarillo con rojo, "
    "azul con verde) tienen que acabar los dos; los compañeros no se comen, y el que ya acabó "
    "juega en los turnos de su compañero.\n"
    "# Jugadas que se hacen solas\n"
    "- Un cinco con fichas en casa saca una, aunque la salida tenga dos fichas de otros: la que "
    "llegó la última vuelve a casa, lo que gana la cuenta de 20 si es de un rival y nada si es "
    "del compañero. Solo una barrera propia en la salida deja mover otra ficha con el cinco.\n"
    "- Un seis tiene que abrir la barrera propia: con una barrera de tu color y al menos tres "
    "fichas que podrían moverse, se mueve la de número más bajo de la barrera (con dos barreras "
    "propias eliges tú).\n"
    "- Una sola ficha que puede moverse se mueve sola, y también dos que están en la misma "
    "casilla; si ninguna puede moverse, la cuenta se pierde (tras un seis se vuelve a tirar).\n"
    "- Ninguna cuenta lleva una ficha más allá de la meta, y una casilla con dos fichas no "
    "admite una tercera: esa ficha no puede moverse con esa cuenta.\n"
    "# Las teclas\n"
    "- Clic, Espacio o Intro: tira el dado cuando es tu turno.\n"
    "- Cuando pueden moverse varias fichas, un anillo late alrededor de cada una: apunta a una "
    "para ver dónde caería y haz clic en ella; o Izquierda y Derecha (o Tab) para pasar de una a "
    "otra, y Espacio o Intro para moverla.\n"
    "- Botón derecho o F, mantenidos: los turnos del ordenador y las fichas van más deprisa.\n"
    "- Esc o P: pausa. En la pausa, Espacio, Intro o Esc siguen la partida; A, o el botón de "
    "abajo a la derecha otra vez, la abandonan.\n"
    "- El botón de abajo a la derecha: la pausa, para abandonar la partida o seguir.\n"
    "- F1 o H: esta ayuda. Espacio pasa la página, Esc vuelve a la partida.\n"
    "- F11 o Alt+Intro: ventana o pantalla completa.\n";

namespace {

// A line of the help as it is cut: its text and whether it is a heading.
struct Linea {
    // An item's dash or indent is already part of it, a heading has lost its "# ", and an empty
    // string stands for a gap.
    std::string texto;
    bool titulo;
};

// The words of a paragraph cut into lines of at most ancho pixels; the first line starts with
// primera, the others with sangria (the items' dash and the space that hangs under it).
void corta_parrafo(const std::string &parrafo, const std::string &primera,
                   const std::string &sangria, int ancho, int (*mide)(const char *),
                   std::vector<Linea> &lineas)
{
    std::string linea = primera;
    // No word placed yet. linea cannot tell this itself, since for an item it already holds "- ".
    bool vacia = true;
    size_t i = 0;
    while (i < parrafo.size()) {
        size_t fin = parrafo.find(' ', i);
        if (fin == std::string::npos)
            fin = parrafo.size();
        std::string palabra = parrafo.substr(i, fin - i);
        i = fin + 1;
        // Two spaces in a row give an empty word; skipping it folds them into one.
        if (palabra.empty())
            continue;
        // The first word takes no space before it, because primera and sangria bring their own.
        std::string prueba = vacia ? linea + palabra : linea + " " + palabra;
        // With 10 pixels a character and ancho 100, "- Un cinco" measures 100 and stays; adding
        // "saca" makes 150, so the line is stored and "  saca" begins the next. The first word is
        // exempt: a word wider than ancho gets a line to itself and sticks out, rather than
        // leaving a bare dash behind.
        if (!vacia && mide(prueba.c_str()) > ancho) {
            lineas.push_back({linea, false});
            linea = sangria + palabra;
        } else {
            linea = prueba;
        }
        vacia = false;
    }
    // Stores the last, unfinished line; a paragraph without words adds none.
    if (!vacia)
        lineas.push_back({linea, false});
}

} // namespace

int alto_en_medias(const std::string &linea)
{
    // Counting in halves keeps the page sums in whole numbers.
    return linea.empty() ? 1 : 2;
}

std::vector<PaginaAyuda> pagina_ayuda(const char *texto, int ancho, int alto,
                                      int (*mide)(const char *))
{
    std::vector<Linea> lineas; // a heading, and an empty line for a gap between paragraphs
    const char *p = texto;
    while (*p) {
        const char *fin = strchr(p, '\n');
        if (!fin)
            fin = p + strlen(p);
        std::string parrafo(p, fin);
        // Steps over the newline, but stays on the terminator when the last paragraph has none, so
        // the loop ends there.
        p = *fin ? fin + 1 : fin;
        if (parrafo.compare(0, 2, "# ") == 0) {
            // Headings skip the wrapping and stay whole, whatever their width.
            lineas.push_back({parrafo.substr(2), true});
            continue;
        }
        // The gap goes in before a paragraph, so the first one and those right after a heading get
        // none.
        if (!lineas.empty() && !lineas.back().titulo)
            lineas.push_back({"", false});
        if (parrafo.compare(0, 2, "- ") == 0)
            corta_parrafo(parrafo.substr(2), "- ", "  ", ancho, mide, lineas);
        else
            corta_parrafo(parrafo, "", "", ancho, mide, lineas);
    }

    std::vector<PaginaAyuda> paginas;
    int usado = 0; // half lines of the page so far
    for (size_t i = 0; i < lineas.size(); i++) {
        const Linea &l = lineas[i];
        int alto_linea = alto_en_medias(l.texto);
        // alto counts full lines and usado halves, hence the doubling: with alto 10, nine lines
        // and a gap make 19, and another line would reach 21, over 20, so it opens a page.
        if (paginas.empty() || l.titulo || usado + alto_linea > 2 * alto) {
            paginas.push_back({});
            usado = 0;
        }
        // Taken only after the push_back above, which may move the pages in memory.
        PaginaAyuda &pg = paginas.back();
        if (pg.lineas.empty() && l.texto.empty())
            continue; // a gap never opens a page
        // lineas and titulo run in parallel, one entry each for every line, so both must grow and
        // shrink together.
        pg.lineas.push_back(l.texto);
        pg.titulo.push_back(l.titulo);
        usado += alto_linea;
    }
    // a gap never closes a page either
    for (PaginaAyuda &pg : paginas)
        while (!pg.lineas.empty() && pg.lineas.back().empty()) {
            pg.lineas.pop_back();
            pg.titulo.pop_back();
        }
    return paginas;
}
