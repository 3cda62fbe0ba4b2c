// main.cpp: the program's entry.
#include "inicio.h"

int main(int argc, char **argv)
{
    return arranca(argc, argv);
}
END_OF_MAIN()
