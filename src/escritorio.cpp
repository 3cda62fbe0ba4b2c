// escritorio.cpp: the program as a guest of the desktop: its own window class, and a quiet terminal.
#include <stdlib.h>
#include <alsa/asoundlib.h>
#include "inicio.h"
#include <xalleg.h>

// The sound library's own error lines ("ALSA lib ...", a burst of them when there is no sound
// device) are dropped: without a device the game simply plays silently.
static void calla_alsa(const char *, int, const char *, int, const char *, ...)
{
}

// Called before the library starts, as the library makes its window then.
void prepara_escritorio(void)
{
    // the window's WM_CLASS, which the desktop entry's StartupWMClass names
    xwin_set_window_name("tarvico", "Tarvico");
    // TARVICO_DEPURA lets the sound library's messages through
    const char *depura = getenv("TARVICO_DEPURA");
    if (!depura || !*depura)
        snd_lib_error_set_handler(calla_alsa);
}
