// red_rechazo.cpp: why joining a host failed, in one line that names the host and its port.
#include <stdio.h>
#include "red.h"

// Picks a format by motive and fills in host and port. The text lives in one static buffer that
// the next call overwrites, so a caller that keeps it must copy it.
const char *texto_rechazo(int motivo, const char *anfitrion, int puerto)
{
    static char t[400];
    const char *formato;
    switch (motivo) {
    case RED_DESCONOCIDO:
        formato = "Error: No se encuentra el anfitrión %s (puerto %d)...\n";
        break;
    case RED_MAL_CODIGO:
        formato = "Error: El anfitrión %s (puerto %d) no acepta ese código...\n";
        break;
    case RED_ESPERA:
        formato = "Error: El anfitrión %s (puerto %d) no acepta más códigos por ahora; pruebe dentro de un minuto...\n";
        break;
    case RED_COMPLETA:
        formato = "Error: La partida del anfitrión %s (puerto %d) ya está completa...\n";
        break;
    case RED_EN_CURSO:
        formato = "Error: La partida del anfitrión %s (puerto %d) ya ha empezado...\n";
        break;
    case RED_OTRA_VERSION:
        formato = "Error: El anfitrión %s (puerto %d) tiene otra versión del programa...\n";
        break;
    // Returns by itself because its text has no place for a host name: the shared call below would
    // pass anfitrion where %d expects the port.
    case RED_NADIE:
        snprintf(t, sizeof t, "Error: No se ha encontrado ningún anfitrión en la red local (puerto %d)...\n", puerto);
        return t;
    // Any motive not listed, RED_SEPARADAS among them, reads as a failed connection.
    default:
        formato = "Error: No se ha podido conectar con el anfitrión %s (puerto %d)...\n";
        break;
    }
    // Every format that gets here must take %s, then %d; a longer line is cut at 399 bytes.
    snprintf(t, sizeof t, formato, anfitrion, puerto);
    return t;
}
