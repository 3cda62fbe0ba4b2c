// principal.cpp: starts the library with no system driver (no window, no sound) and runs the tests.
#include <errno.h>
#include <stdlib.h>
#include <gtest/gtest.h>
#include <allegro.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(8);
    return RUN_ALL_TESTS();
}
