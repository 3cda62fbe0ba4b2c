// prueba_reglas_azar.cpp: the rules against a square-by-square walk of each colour's route,
// over every start square and count, and over random matches played by legal moves.
#include <stdlib.h>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include "comun.h"

namespace {

const int SEGURAS[12] = {4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};

bool segura(int s)
{
    return std::find(std::begin(SEGURAS), std::end(SEGURAS), s) != std::end(SEGURAS);
}

// Every place a token of colour p passes, in order: its exit square round the ring to its last
// ring square, its seven home-column cells, then its goal value.
std::vector<int> ruta(int p)
{
    std::vector<int> r;
    for (int s = ply[p].salida; s != ply[p].entrada; s = (s + 1) % 68)
        r.push_back(s);
    r.push_back(ply[p].entrada);
    for (int c = 0; c <= 7; c++)
        r.push_back(ply[p].pasillo + c);
    return r;
}

// A barrier read off the tokens themselves: two tokens of one colour on a safe square.
bool hay_barrera(int s)
{
    if (!segura(s))
        return false;
    for (int q = 0; q < 4; q++) {
        int n = 0;
        for (int k = 0; k < 4; k++)
            n += ply[q].pos[k] == s;
        if (n == 2)
            return true;
    }
    return false;
}

int fichas_en(int s)
{
    int n = 0;
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++)
            n += ply[q].pos[k] == s;
    return n;
}

// Where token k of colour p ends with count t by walking its route, or -1 when it cannot go.
int destino_andando(int p, int k, int t)
{
    int b = ply[p].pos[k];
    if (b < 0)
        return -1;
    std::vector<int> r = ruta(p);
    int i = std::find(r.begin(), r.end(), b) - r.begin();
    if (i + t >= (int)r.size())
        return -1;
    for (int n = i + 1; n < i + t; n++)
        if (r[n] <= 67 && hay_barrera(r[n]))
            return -1;
    int e = r[i + t];
    if (e != ply[p].pasillo + 7 && fichas_en(e) >= 2)
        return -1;
    return e;
}

class ReglasRuta : public Juego {};
class ReglasAzar : public Juego {};

TEST_F(ReglasRuta, DestinoSigueLaRuta)
{
    for (int p = 0; p < 4; p++) {
        std::vector<int> r = ruta(p);
        ASSERT_EQ(r.size(), 72u);
        int meta = ply[p].pasillo + 7;
        for (int i = 0; i + 1 < (int)r.size(); i++)
            for (int t = 1; t <= 20; t++) {
                int e = calcula_destino(p, r[i], t);
                if (i + t < (int)r.size())
                    ASSERT_EQ(e, r[i + t]) << "colour " << p << " from " << r[i] << " with " << t;
                else
                    ASSERT_GT(e, meta) << "colour " << p << " from " << r[i] << " with " << t;
            }
    }
}

// Plays random matches by legal moves, the turn order of the match loop included, and checks
// every evaluation against the walk and every action against the invariants.
class Partidas {
public:
    std::string fallo;
    long acciones = 0;
    long partidas = 0, ganadas = 0, capturas = 0, metas = 0, expulsiones = 0, castigos = 0, aperturas = 0;

    void juega(long limite)
    {
        for (int m = 0; acciones < limite && fallo.empty(); m++) {
            std::ostringstream donde;
            prueba_hora = 1000 + m;
            modo = m % 2;
            partida(limite);
            partidas++;
            ganadas += yata;
            if (!fallo.empty()) {
                donde << "match " << m << " (mode " << (int)modo << "), action " << acciones << ": ";
                fallo = donde.str() + fallo;
            }
        }
    }

private:
    void partida(long limite)
    {
        yata = 0;
        inicia_globales();
        long fin = acciones + 4000; // a match that locks itself up is given up
        while (!yata && acciones < limite && acciones < fin && fallo.empty()) {
            seis = 0;
            tirada = 1;
            while (tirada != 0 && !yata && fallo.empty()) {
                accion();
                acciones++;
            }
            pasa_turno();
        }
    }

    void accion(void)
    {
        prueba_retrazos = prueba_sondeos = 0;
        prueba_sonidos.clear();
        if (tirada <= 9)
            tirada = random() % 6 + 1;
        int contada = tirada;
        evalua_numero();
        if (!comprueba_numero(contada))
            return;
        switch (nomov) {
        case 0:
            ultima = fmov[random() % nmov];
            mueve();
            break;
        case 1:
            saca_ficha();
            expulsiones += tirada == 20;
            break;
        case 2:
            castigos += ultima != -1;
            castiga_tercer_seis();
            break;
        default:
            if (tirada != 6 && tirada != 7)
                tirada = 0;
            ultima = -1;
        }
        busca_barreras();
        // the drawing plays no part in the rules: every pending glide is taken as done
        for (int q = 0; q < 4; q++)
            for (int k = 0; k < 4; k++) {
                ply[q].ox[k] = ply[q].x[k];
                ply[q].oy[k] = ply[q].y[k];
            }
        try {
            tras_accion();
        } catch (std::exception &e) {
            fallo = e.what();
            return;
        }
        if (tirada == 0 && seis != 0)
            tirada = 6;
        if (tirada <= 5)
            tirada = 0;
        if (modo == 0) {
            for (int q = 0; q < 4; q++)
                if (ply[q].en_meta == 4)
                    yata = 1;
        } else if ((ply[0].en_meta == 4 && ply[2].en_meta == 4) ||
                   (ply[1].en_meta == 4 && ply[3].en_meta == 4)) {
            yata = 1;
        }
    }

    // The outcome of the count and its list, against the walk.
    bool comprueba_numero(int contada)
    {
        Jugador *j = &ply[turno];
        bool propia_en_salida = fichas_en(j->salida) == 2 &&
                                std::count(j->pos, j->pos + 4, j->salida) == 2;
        bool sale = contada == 5 && j->en_casa > 0 && !propia_en_salida;
        if ((nomov == 1) != sale)
            return falla("the forced exit");
        if (nomov == 1 || nomov == 2)
            return true;
        std::vector<int> puede;
        for (int k = 0; k < 4; k++)
            if (destino_andando(turno, k, tirada) >= 0)
                puede.push_back(k);
        if ((nomov == 3) != puede.empty())
            return falla("no move while a token could go, or the other way round");
        if (nomov == 3)
            return true;
        std::vector<int> esperada = puede;
        int propias = 0, s = -1;
        for (int c = 0; c <= 67; c++)
            if (hay_barrera(c) && std::count(j->pos, j->pos + 4, c) == 2) {
                propias++;
                s = c;
            }
        if ((tirada == 6 || tirada == 7) && puede.size() > 2 && propias == 1) {
            esperada.clear();
            aperturas++;
            for (int k : puede)
                if (j->pos[k] == s)
                    esperada.push_back(k);
        }
        if (esperada.size() == 2 && j->pos[esperada[0]] == j->pos[esperada[1]])
            esperada.pop_back();
        if (std::vector<int>(fmov, fmov + nmov) != esperada)
            return falla("the list of movable tokens");
        return true;
    }

    // Moves the chosen token and checks where it went and the count that follows.
    void mueve(void)
    {
        int p = turno, i = ultima, t = tirada;
        int e = destino_andando(p, i, t);
        int meta = ply[p].pasillo + 7;
        int victima = -1, vk = -1;
        if (e != meta && fichas_en(e) == 1 && !segura(e))
            for (int q = 0; q < 4; q++)
                for (int k = 0; k < 4; k++)
                    if (ply[q].pos[k] == e && q != p && !(modo && q == comp)) {
                        victima = q;
                        vk = k;
                    }
        evalua_movimiento();
        int cuenta = e == meta ? 10 : victima >= 0 ? 20 : (t == 6 || t == 7) ? t : 0;
        metas += e == meta;
        capturas += victima >= 0;
        if (ply[p].pos[i] != (e == meta ? EN_META : e))
            falla("the square reached");
        else if (tirada != cuenta)
            falla("the count that follows a move");
        else if (victima >= 0 && ply[victima].pos[vk] != EN_CASA)
            falla("the capture");
    }

    bool falla(const char *que)
    {
        std::ostringstream o;
        o << que << ": colour " << turno << ", count " << tirada << ", outcome " << nomov << ", list";
        for (int i = 0; i < nmov; i++)
            o << " " << fmov[i];
        o << "; tokens";
        for (int q = 0; q < 4; q++)
            for (int k = 0; k < 4; k++)
                o << (k ? "," : " ") << ply[q].pos[k];
        fallo = o.str();
        return false;
    }
};

TEST_F(ReglasAzar, PartidasLegalesGuardanLasReglas)
{
    const char *n = getenv("TARVICO_ACCIONES");
    long limite = n ? atol(n) : 2000;
    Partidas partidas;
    partidas.juega(limite);
    EXPECT_EQ(partidas.fallo, "");
    EXPECT_GE(partidas.acciones, limite);
    std::cout << "[ acciones ] " << partidas.acciones << " in " << partidas.partidas << " matches, "
              << partidas.ganadas << " won; " << partidas.capturas << " captures, " << partidas.metas
              << " goals, " << partidas.expulsiones << " sent home from an exit, " << partidas.castigos
              << " third-six penalties, " << partidas.aperturas << " barriers forced open\n";
}

} // namespace
