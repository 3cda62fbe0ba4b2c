// ayuda.h: the help shown in a match: the rules in brief and the keys, cut into lines that fit
// and pages that fit.
#ifndef AYUDA_H
#define AYUDA_H

#include <string>
#include <vector>

// One page of the help: its lines, a heading first when a section starts on it.
struct PaginaAyuda {
    std::vector<std::string> lineas;
    std::vector<bool> titulo;   // the line is a section's heading
};

extern const char *const TEXTO_AYUDA;
int alto_en_medias(const std::string &linea); // a line's height in half lines: a gap is one // the text: "# " opens a heading, "- " an item, "" a gap

// The text cut into lines of at most ancho pixels as mide measures them (items hang under their
// dash), and the lines into pages of at most alto lines, a gap between paragraphs half a line:
// a section starts a page, and a gap neither opens nor closes one.
std::vector<PaginaAyuda> pagina_ayuda(const char *texto, int ancho, int alto,
                                      int (*mide)(const char *));

#endif
