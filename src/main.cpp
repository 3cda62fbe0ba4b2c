// main.cpp: the program's entry.
#include "tarvico.h"

int main(int argc, char **argv)
{
    return arranca(argc, argv);
}
END_OF_MAIN()
