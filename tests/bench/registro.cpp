// registro.cpp: the match record's figures: the size of the records of whole matches with their
// persons played by a script, half in team mode, and the catch-up of a match cut halfway, drawn
// headless as the program plays it back: the frames it waits for (the program shows 60 a
// second) against the frames it draws, which a match played at its own pace waits for every one.
// Usage: registro DATAFILE [MATCHES]
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include "inicio.h"
#include "partida.h"
#include "prueba.h"
#include "registro.h"
#include "registro_juego.h"
#include "registro_guion.h"

static double segundos(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void palabras(const char *w)
{
    const char *argv[] = {"tarvico", w};
    int son = 200, mid = 200;
    const char *texto = 0;
    lee_palabras(w ? 2 : 1, argv, &son, &mid, &texto);
    if (!prepara_registros(&texto)) {
        fputs(texto, stdout);
        exit(1);
    }
}

int main(int argc, char **argv)
{
    if (argc < 2 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(8);
    if (!prepara_juego(argv[1], PREPARA_PANTALLAS)) {
        printf("cannot load %s\n", argv[1]);
        return 1;
    }
    int partidas = argc > 2 ? atoi(argv[2]) : 1000;
    size_t suma = 0, mayor = 0;
    long lineas = 0;
    for (int s = 1; s <= partidas; s++) {
        std::string t = graba_con_guion(s, s % 2, nullptr, nullptr);
        suma += t.size();
        mayor = t.size() > mayor ? t.size() : mayor;
        for (char c : t)
            lineas += c == '\n';
    }
    printf("records of %d whole matches (%d in team mode): mean %zu bytes (%ld lines), largest %zu bytes\n",
           partidas, partidas / 2, suma / partidas, lineas / partidas, mayor);

    // matches cut after half their lines, caught up as -r does, each left once it is caught up
    char nombre[4200];
    const char *tmp = getenv("TMPDIR");
    snprintf(nombre, sizeof nombre, "%s/tarvico-bench-%d.txt", tmp && *tmp ? tmp : "/tmp", (int)getpid());
    long esperados = 0, dibujados = 0;
    double cpu = 0;
    const int CORTADAS = 10;
    for (int s = 1; s <= CORTADAS; s++) {
        std::string t = graba_con_guion(s, s % 2, nullptr, nullptr);
        long mitad = std::count(t.begin(), t.end(), '\n') / 2;
        size_t corte = 0;
        for (long n = 0; n < mitad; n++)
            corte = t.find('\n', corte) + 1;
        FILE *f = fopen(nombre, "w");
        fwrite(t.data(), 1, corte, f);
        fclose(f);
        std::string r = std::string("-r") + nombre;
        palabras(r.c_str());
        prueba_reinicia();
        long retrazos = -1, deprisa = 0;
        // once caught up, ESC opens the pause and A abandons the match
        long dejando = 0;
        prueba_gancho = [&] {
            if (retrazos < 0 && !repaso_en_curso() && !repaso_pendiente()) {
                retrazos = prueba_retrazos;
                deprisa = prueba_deprisa;
            }
            long t = retrazos >= 0 ? dejando++ : -1;
            key[KEY_ESC] = t == 0;
            key[KEY_A] = t > 0 && t % 2;
        };
        Partida p;
        double t0 = segundos();
        juego(p);
        cpu += segundos() - t0;
        esperados += retrazos;
        dibujados += retrazos + deprisa;
    }
    remove(nombre);
    printf("catching up %d matches cut halfway: %.1f s each at 60 frames a second (%ld frames waited for of %ld "
           "drawn; %.1f s at the match's own pace), %.2f s each drawn headless\n",
           CORTADAS, esperados / 60.0 / CORTADAS, esperados / CORTADAS, dibujados / CORTADAS,
           dibujados / 60.0 / CORTADAS, cpu / CORTADAS);
    return 0;
}
