// arranque.cpp: how long the program takes from its start to the first frame of its title on
// the screen, and how much memory it holds at most. Starts the program again and again in a
// folder with its data file; from the moment before it starts, watches the window named Tarvico
// until it shows something drawn on black (the title's first frame: nothing is drawn before
// it; a window whose contents are not set yet shows colour everywhere), then presses the window's close button (or, with -t, sends a termination) and
// waits for the end. Prints each run's times and peak memory, then the least, middle and largest
// of each.
// Usage: arranque [-t] PROGRAM FOLDER [RUNS [WORDS...]]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include "ventana_x.h"
#include <algorithm>
#include <vector>

static double ahora(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static int errores;

static int anota(Display *, XErrorEvent *)
{
    errores++;
    return 0;
}

// True once the window shows the title: something drawn on black, at least one pixel that is
// not black and at least half of them black. A window whose contents are not set yet (the
// desktop shows whatever lay in its memory, every pixel of some colour) is not the title.
static int pintada(Display *d, Window w)
{
    errores = 0;
    XImage *im = XGetImage(d, w, 0, 0, 640, 480, AllPlanes, ZPixmap);
    XSync(d, False);
    if (!im || errores)
        return 0;
    long negros = 0, otros = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 640; x++)
            (XGetPixel(im, x, y) ? otros : negros)++;
    XDestroyImage(im);
    return otros > 0 && negros >= otros;
}

struct Vuelta {
    double cuadro, fin; // ms to the first frame, and from the close to the end
    long memoria;       // peak resident memory, kB
};

// One run; false when the window never showed.
static bool corre(Display *d, char **orden, const char *carpeta, bool termina, Vuelta *v)
{
    double t0 = ahora();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(carpeta) != 0)
            _exit(127);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(orden[0], orden);
        _exit(127);
    }
    Window w = 0;
    double t1 = 0;
    while (ahora() - t0 < 20) {
        if (!w)
            w = busca_ventana(d, DefaultRootWindow(d), "Tarvico");
        if (w && pintada(d, w)) {
            t1 = ahora();
            break;
        }
        usleep(500);
    }
    if (!t1) {
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
        return false;
    }
    usleep(300000);
    double t2 = ahora();
    if (termina)
        kill(pid, SIGTERM);
    else
        pide_cierre(d, w);
    int estado;
    struct rusage uso;
    wait4(pid, &estado, 0, &uso);
    v->cuadro = 1000 * (t1 - t0);
    v->fin = 1000 * (ahora() - t2);
    v->memoria = uso.ru_maxrss;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

template <class T> static void resume(const char *que, std::vector<T> v, const char *unidad)
{
    std::sort(v.begin(), v.end());
    printf("%-26s least %8.1f  middle %8.1f  largest %8.1f %s\n", que, (double)v.front(),
           (double)v[v.size() / 2], (double)v.back(), unidad);
}

int main(int argc, char **argv)
{
    bool termina = argc > 1 && !strcmp(argv[1], "-t");
    if (termina) {
        argc--;
        argv++;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: arranque [-t] PROGRAM FOLDER [RUNS [WORDS...]]\n");
        return 2;
    }
    int vueltas = argc > 3 ? atoi(argv[3]) : 10;
    std::vector<char *> orden = {argv[1]};
    for (int i = 4; i < argc; i++)
        orden.push_back(argv[i]);
    orden.push_back(nullptr);
    Display *d = XOpenDisplay(nullptr);
    if (!d || vueltas < 1)
        return 2;
    XSetErrorHandler(anota);
    std::vector<double> cuadros, fines;
    std::vector<long> memorias;
    for (int i = 0; i < vueltas; i++) {
        Vuelta v;
        if (!corre(d, orden.data(), argv[2], termina, &v)) {
            printf("run %d: the window did not show or the program did not end with 0\n", i + 1);
            return 1;
        }
        printf("run %2d: first title frame after %6.1f ms; ends %6.1f ms after the close; peak "
               "memory %ld kB\n", i + 1, v.cuadro, v.fin, v.memoria);
        cuadros.push_back(v.cuadro);
        fines.push_back(v.fin);
        memorias.push_back(v.memoria);
    }
    resume("start to first frame", cuadros, "ms");
    resume(termina ? "termination to end" : "close to end", fines, "ms");
    resume("peak memory", memorias, "kB");
    XCloseDisplay(d);
    return 0;
}
