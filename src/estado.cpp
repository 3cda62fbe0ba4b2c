// estado.cpp: the game state, its set-up before a match, and where on the board each token stands.
#include <stdlib.h>
#include "tarvico.h"

// Keeps the match in globals that the rest of the program reads and changes, and fills them before
// play. The set-up has an order: gfx must be loaded before inicia_fichas, inicia_dados and
// inicia_globales take images from it, and inicia_fichas and posiciones must run before
// inicia_globales, which places tokens from their corners, exits and square origins. A token's
// square is recorded twice, in its colour's pos and in the count of casilla, and comprueba_estado
// recounts one against the other. The sound and palette helpers at the end use the same loaded
// data and the screen's palette.
Jugador ply[4];
Casilla casilla[96];
Dado dado[4];
int barrera[8];
int barrerc[8];
int nmov;
int fmov[4];
int nomov;
int tirada;
int seis;
int turno;
int tturno;
int ultima;
int comp;
signed char modo = 0;
int yata = 0;
int sonido = 200;
int midi = 200;
DATAFILE *gfx;
BITMAP *scrvr;
BITMAP *tablero;
BITMAP *Vict;

// per colour: token object, home corner, goal corner, exit, last ring square, home column
static const int constantes[4][8] = {
    {OB_FICHA_0, 0, 312, 192, 216, 55, 50, 89},
    {OB_FICHA_1, 312, 312, 216, 252, 4, 67, 68},
    {OB_FICHA_2, 312, 0, 252, 216, 21, 16, 75},
    {OB_FICHA_3, 0, 0, 216, 192, 38, 33, 82},
};

// The pointer leads into gfx itself and nothing is copied, so the images last only as long as gfx
// stays loaded.
static BITMAP *imagen(int objeto)
{
    return (BITMAP *)gfx[objeto].dat;
}

void inicia_fichas(void)
{
    Vict = imagen(OB_VICTORIA);
    for (int j = 0; j < 4; j++) {
        const int *c = constantes[j];
        ply[j].ficha = imagen(c[0]);
        ply[j].salida = c[5];
        ply[j].entrada = c[6];
        ply[j].pasillo = c[7];
        ply[j].casa_x = c[1];
        ply[j].casa_y = c[2];
        ply[j].meta_x = c[3];
        ply[j].meta_y = c[4];
        ply[j].ordenador = 0;
    }
}

void inicia_dados(void)
{
    for (int i = 0; i < 4; i++) {
        // The four objects of each kind must have consecutive numbers in the data file, in die
        // order.
        dado[i].fondo = imagen(OB_PANEL + i);
        dado[i].punto = imagen(OB_PUNTO + i);
        dado[i].cursor = imagen(OB_PUNTERO + i);
    }
}

void inicia_globales(void)
{
    tablero = imagen(OB_TABLERO);
    for (int i = 0; i < 8; i++) {
        // -1 marks a free slot, since 0 is a valid square and a valid colour.
        barrera[i] = -1;
        barrerc[i] = -1;
    }
    for (int s = 0; s < 96; s++)
        casilla[s].fichas = 0;
    // Seeded before the first draw: the starting colour and the scatter of the tokens at home come
    // from this one stream.
    srandom((unsigned)reloj());
    comp = 0;
    turno = random() % 4;
    tturno = -1;
    for (int j = 0; j < 4; j++) {
        Jugador *p = &ply[j];
        p->en_casa = 3;
        p->en_meta = 0;
        p->pos[0] = p->salida;
        // Set before posicion_ficha, which picks the spot by this count and would leave x and y
        // untouched at 0.
        casilla[p->salida].fichas = 1;
        posicion_ficha(j, 0);
        // posicion_ficha has just saved the place held before the set-up as the old one; old and
        // new are made equal here.
        p->ox[0] = p->x[0];
        p->oy[0] = p->y[0];
        for (int k = 1; k < 4; k++) {
            p->pos[k] = EN_CASA;
            posicion_ficha(j, k);
            p->ox[k] = p->x[k];
            p->oy[k] = p->y[k];
        }
    }
}

// Fills the origin of a run of squares from its first square's origin and a step.
static void fila(int desde, int hasta, int x, int y, int dx, int dy)
{
    for (int s = desde; s <= hasta; s++) {
        casilla[s].x = x + dx * (s - desde);
        casilla[s].y = y + dy * (s - desde);
    }
}

// The runs cover 0..95 without a gap: the ring is 0..67, then come four home columns of seven
// squares. The first run, for example, ends with square 7 at y = 456 - 7 * 24 = 288.
void posiciones(void)
{
    fila(0, 7, 264, 456, 0, -24);
    fila(8, 15, 288, 264, 24, 0);
    fila(16, 16, 456, 216, 0, 0);
    fila(17, 24, 456, 168, -24, 0);
    fila(25, 32, 264, 168, 0, -24);
    fila(33, 33, 216, 0, 0, 0);
    fila(34, 41, 168, 0, 0, 24);
    fila(42, 49, 168, 168, -24, 0);
    fila(50, 50, 0, 216, 0, 0);
    fila(51, 58, 0, 264, 24, 0);
    fila(59, 66, 168, 288, 0, 24);
    fila(67, 67, 216, 456, 0, 0);
    fila(68, 74, 216, 432, 0, -24);
    fila(75, 81, 432, 216, -24, 0);
    fila(82, 88, 216, 24, 0, 24);
    fila(89, 95, 24, 216, 24, 0);
}

// True for the squares of the top and bottom arms, where a pair stands side by side.
static int en_vertical(int s)
{
    return (s >= 0 && s <= 7) || (s >= 25 && s <= 41) || (s >= 59 && s <= 74) ||
           (s >= 82 && s <= 88);
}

// Update pos and the square's count before calling. Only the given token moves, so one already on
// the square keeps its place, and a second call overwrites the saved old place with the new one.
void posicion_ficha(int player, int token)
{
    Jugador *p = &ply[player];
    p->ox[token] = p->x[token];
    p->oy[token] = p->y[token];
    int s = p->pos[token];
    if (s == EN_META) {
        int r1 = random();
        int r2 = random();
        // The goal areas of these two colours are narrow across and tall: colour 0 lands at x
        // 192..203, y 216..239.
        if (player == 0 || player == 2) {
            p->x[token] = p->meta_x + r1 % 12;
            p->y[token] = p->meta_y + r2 % 24;
        } else {
            p->x[token] = p->meta_x + r1 % 24;
            p->y[token] = p->meta_y + r2 % 12;
        }
        return;
    }
    if (s == EN_CASA) {
        int r1 = random();
        int r2 = random();
        p->x[token] = p->casa_x + 24 + r1 % 96;
        p->y[token] = p->casa_y + 24 + r2 % 96;
        return;
    }
    int cx = casilla[s].x, cy = casilla[s].y;
    int f = casilla[s].fichas;
    if (f == 1) {
        if (en_vertical(s)) {
            p->x[token] = cx + 12;
            p->y[token] = cy;
        } else {
            p->x[token] = cx;
            p->y[token] = cy + 12;
        }
    } else if (f == 2) {
        // Squares at the inner corners pull the second token in. By the default rule, squares 7
        // and 8 would both put it at (288, 288); here they give (282, 294) and (294, 282).
        switch (s) {
        case 7:  p->x[token] = cx + 18; p->y[token] = cy + 6; break;
        case 8:  p->x[token] = cx + 6;  p->y[token] = cy + 18; break;
        case 25: p->x[token] = cx + 18; p->y[token] = cy - 6; break;
        case 58: p->x[token] = cx - 6;  p->y[token] = cy + 18; break;
        default:
            if (en_vertical(s)) {
                p->x[token] = cx + 24;
                p->y[token] = cy;
            } else {
                p->x[token] = cx;
                p->y[token] = cy + 24;
            }
        }
    }
}

// Checks the invariants that hold between actions of a match; names the first broken one.
const char *comprueba_estado(void)
{
    int cuenta[96] = {0};
    for (int j = 0; j < 4; j++) {
        int casa = 0, meta = 0;
        for (int k = 0; k < 4; k++) {
            // Home and goal are sorted out before the range test, so cuenta is indexed only with
            // 0..95.
            int s = ply[j].pos[k];
            if (s == EN_CASA)
                casa++;
            else if (s == EN_META)
                meta++;
            else if (s >= 0 && s < 96)
                cuenta[s]++;
            else
                return "una ficha fuera del tablero";
        }
        if (casa != ply[j].en_casa)
            return "en_casa no cuenta las fichas en casa";
        if (meta != ply[j].en_meta)
            return "en_meta no cuenta las fichas en la meta";
    }
    for (int s = 0; s < 96; s++) {
        if (casilla[s].fichas != cuenta[s])
            return "una casilla no cuenta las fichas que tiene";
        if (cuenta[s] > 2)
            return "una casilla con mas de dos fichas";
    }
    return 0;
}

void toca(int objeto, int volumen)
{
    if (sonido)
        toca_muestra((const SAMPLE *)gfx[objeto].dat, volumen);
}

// Fades the whole palette from one to another at the library's pace: speed / 2 of 64 steps a frame.
static void funde(const RGB *desde, const RGB *hasta, int vel)
{
    PALETTE paso;
    for (int f = 0;; f++) {
        // vel must be at least 1, or c never reaches 64. With vel 4, c goes 0, 2, 4 up to 62 in 32
        // frames; with vel 1 each step lasts two frames.
        int c = f * vel / 2;
        if (c >= 64)
            break;
        fade_interpolate(desde, hasta, paso, c, 0, PAL_SIZE - 1);
        espera_retrazo();
        // FALSE because the wait for the retrace has just been made.
        set_palette_range(paso, 0, PAL_SIZE - 1, FALSE);
    }
    // The loop stops short of step 64, so the exact target palette is set here.
    espera_retrazo();
    set_palette_range(hasta, 0, PAL_SIZE - 1, FALSE);
}

void funde_entrada(const RGB *paleta, int vel)
{
    funde(black_palette, paleta, vel);
}

void funde_salida(int vel)
{
    PALETTE ahora;
    // A copy is needed, as the fade changes the current palette while still blending from its
    // start.
    get_palette(ahora);
    funde(ahora, black_palette, vel);
}
