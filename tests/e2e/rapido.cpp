// rapido.cpp: the program with quick frames, for whole matches in the real window.
#include "inicio.h"
#include "plataforma.h"

int main(int argc, char **argv)
{
    plataforma_rapida(1);
    return arranca(argc, argv);
}
END_OF_MAIN()
