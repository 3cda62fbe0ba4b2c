// teclado.cpp: the keys the game takes: a key counts once each time it goes down, like the button.
#include "teclado.h"
#include "plataforma.h"

static unsigned char contada[KEY_MAX]; // the key has counted since it last went down

void mira_teclas(void)
{
    for (int k = 0; k < KEY_MAX; k++)
        if (!tecla_abajo(k))
            contada[k] = 0;
}

int tecla_pulsada(int tecla)
{
    if (tecla <= 0 || tecla >= KEY_MAX || !tecla_abajo(tecla) || contada[tecla])
        return 0;
    contada[tecla] = 1;
    return 1;
}

// Alt+Enter is the full-screen key, never a press.
int tecla_acepta(void)
{
    int espacio = tecla_pulsada(KEY_SPACE);
    int alt = tecla_abajo(KEY_ALT) || tecla_abajo(KEY_ALTGR);
    int intro = !alt && (tecla_pulsada(KEY_ENTER) | tecla_pulsada(KEY_ENTER_PAD));
    return espacio || intro;
}

int tecla_paso(int atras, int adelante)
{
    int paso = 0;
    if (tecla_pulsada(atras))
        paso--;
    if (tecla_pulsada(adelante))
        paso++;
    if (tecla_pulsada(KEY_TAB))
        paso += tecla_abajo(KEY_LSHIFT) || tecla_abajo(KEY_RSHIFT) ? -1 : 1;
    return paso < 0 ? -1 : paso > 0 ? 1 : 0;
}
