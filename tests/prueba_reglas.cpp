// prueba_reglas.cpp: the rules on small positions: destinations, the movable test, what a count
// allows, moves, leaving home and the barrier lists.
#include <algorithm>
#include <utility>
#include <vector>
#include "comun.h"

namespace {

// Token k of colour j on square s (-1 home, -2 goal).
struct Pieza {
    // The negative values of s are positions and not indexes, so code that looks up a board cell
    // by s has to test s >= 0 first, as coloca does.
    int j, k, s;
};

// A plain pair with several uses below: a drawing position (x, y), a barrier (square, colour), or
// a piece (colour, token). The declaration that uses it says which.
typedef std::pair<int, int> Punto;

// Shared fixture over the game state p. The helpers set up a position, run one rule step in the
// order a turn needs, and read back the result; the expected drawing positions are computed from
// origenes, apart from the rules' own placing code.
class Reglas : public Juego {
protected:
    // Empties the board and puts the pieces on it in order: a token that a later one joins
    // moves to the square's first spot, as it does in play.
    void coloca(const std::vector<Pieza> &piezas)
    {
        // Starting from an empty board lets a test call coloca once per table row without pieces
        // from the previous row showing up.
        vacia();
        // List order is arrival order, and it matters: with {0,0,11} then {1,0,11}, colour 0 ends
        // on the first spot and colour 1 on the second. Swapping the entries swaps the spots.
        for (const Pieza &q : piezas) {
            // The sign test comes first because home and goal would index before the table. A
            // count of exactly 1 means the new piece is about to make a pair, so the lone token
            // must give up the single spot before pon runs.
            if (q.s >= 0 && p.fichas[q.s] == 1)
                for (int j = 0; j < 4; j++)
                    for (int k = 0; k < 4; k++)
                        if (p.color[j].pos[k] == q.s) {
                            // The rule position and the drawn position are set together. If they
                            // differed here, the later checks on previa() would see a token out of
                            // place before any move was made.
                            p.color[j].x[k] = dibujada_x[j][k] = origenes[q.s].x;
                            p.color[j].y[k] = dibujada_y[j][k] = origenes[q.s].y;
                        }
            pon(q.j, q.k, q.s);
        }
        busca_barreras(p);
        // A fatal assertion in a helper leaves the helper and not the test, so after an impossible
        // position the calling test still runs on and may report further failures.
        ASSERT_EQ(comprueba_estado(p), nullptr);
    }
    // Turn and partner change together, since the partner depends on whose turn it is; setting
    // p.turno alone would leave the previous colour's partner in place.
    void da_turno(int c)
    {
        p.turno = c;
        p.companero = companero_de(c);
    }
    // Leaves p.seis as it was, so consecutive calls build up a run of sixes. A test that needs a
    // known run length sets p.seis itself beforehand.
    void evalua(int c, int t)
    {
        da_turno(c);
        p.tirada = t;
        evalua_numero(p);
    }
    // Copies just the filled part of the movable list; the slots from nmov on are checked
    // separately.
    std::vector<int> lista() const { return std::vector<int>(p.fmov, p.fmov + p.nmov); }
    // Plays count t with token i of colour c, which must be movable; then the board hears it.
    void mueve(int c, int i, int t)
    {
        da_turno(c);
        p.tirada = t;
        ASSERT_TRUE(es_movible(p, i)) << "colour " << c << " token " << i << " count " << t;
        // evalua_movimiento gets no token argument, so the token to move is handed over through
        // p.ultima, and the count through p.tirada.
        p.ultima = i;
        Sucesos s;
        evalua_movimiento(p, s);
        tras_accion(p);
        // The lists are rebuilt after the move because it may have formed or broken a barrier, and
        // before the board is told, so that the tests read lists matching the new position.
        busca_barreras(p);
        oye(s);
    }
    // Brings out a token of colour c with no count or token chosen: p.tirada and p.ultima keep
    // what the test left in them, which lets a test check what the rules do to both.
    void saca(int c)
    {
        da_turno(c);
        Sucesos s;
        saca_ficha(p, s);
        tras_accion(p);
        busca_barreras(p);
        oye(s);
    }
    // Where every token is drawn as the rules leave it, then the board hears the count: the
    // token that moved glides first, then every token placed anew.
    void oye(const Sucesos &s)
    {
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++) {
                // The copy must be taken before cuenta(), which glides the tokens and so
                // overwrites the drawn positions. Afterwards the two sets tell apart what the
                // rules moved at once and what the board moved.
                previa_x[j][k] = dibujada_x[j][k];
                previa_y[j][k] = dibujada_y[j][k];
            }
        Tablero tablero_oye;
        tablero_oye.cuenta(p, s);
    }
    // Filled by oye(), so previa() has a meaning only after mueve() or saca().
    int previa_x[4][4], previa_y[4][4];
    // The place the rules give a token, which can differ from where it is drawn until the board
    // has glided it there.
    Punto sitio(int j, int k) const { return Punto(p.color[j].x[k], p.color[j].y[k]); }
    // Where a token is drawn once the board has heard the count.
    static Punto dibujada(int j, int k) { return Punto(dibujada_x[j][k], dibujada_y[j][k]); }
    // Where a token was drawn before the board heard the count: a token placed anew by the
    // rules glides later, after the one that moved.
    Punto previa(int j, int k) const { return Punto(previa_x[j][k], previa_y[j][k]); }
    static Punto origen(int s) { return Punto(origenes[s].x, origenes[s].y); }
    // The top and bottom arms put tokens side by side, the left and right arms one above the other.
    static bool de_lado(int s) { return s <= 7 || (s >= 25 && s <= 41) || (s >= 59 && s <= 74) || (s >= 82 && s <= 88); }
    // The single spot lies halfway between the two spots of a pair, which are 24 apart: on square
    // 4 it is the origin's x + 12, on square 11 the origin's y + 12.
    static Punto solo(int s) { return de_lado(s) ? Punto(origenes[s].x + 12, origenes[s].y) : Punto(origenes[s].x, origenes[s].y + 12); }
    // Second spot, away from the inner corners 7, 8, 25 and 58.
    static Punto segunda(int s) { return de_lado(s) ? Punto(origenes[s].x + 24, origenes[s].y) : Punto(origenes[s].x, origenes[s].y + 24); }
    // Accepts any spot inside the house, not a fixed one: the offset from the house corner must be
    // from 24 to 119 in both directions, and the token must also be marked as at home.
    bool en_su_casa(int j, int k) const
    {
        int x = p.color[j].x[k] - puestos[j].casa_x, y = p.color[j].y[k] - puestos[j].casa_y;
        return p.color[j].pos[k] == EN_CASA && x >= 24 && x < 120 && y >= 24 && y < 120;
    }
    // Returns all eight slots, unused ones included, so a comparison also covers the fill value
    // and the order.
    std::vector<Punto> barreras() const
    {
        std::vector<Punto> v;
        for (int j = 0; j < 8; j++)
            v.push_back(Punto(p.barrera[j], p.barrerc[j]));
        return v;
    }
    // Looks through everything recorded so far, so it tells whether a sound was played at all, not
    // when or how often.
    static bool sono(int objeto)
    {
        for (const Sonido &s : prueba_sonidos)
            if (s.objeto == objeto)
                return true;
        return false;
    }
};

// TEST_F takes the fixture class as the suite name, so these empty classes give each group of
// rules its own suite while sharing the same helpers.
class ReglasDestino : public Reglas {};
class ReglasMovible : public Reglas {};
class ReglasNumero : public Reglas {};
class ReglasMovimiento : public Reglas {};
class ReglasSalida : public Reglas {};
class ReglasBarreras : public Reglas {};

// ---------------------------------------------------------------- destination and safe squares

TEST_F(ReglasDestino, EjemplosDeCadaRegla)
{
    // p is the colour, b the start, t the count and e the expected cell. The ring has 68 squares,
    // so 60 + 10 = 70 gives 2. Colour 2 leaves the ring after 16: from 66 with 20 it reaches 86 -
    // 68 = 18, two past 16, which is the second cell of its column, 76. Results beyond the goal
    // are returned as they are, without clamping.
    struct {
        int p, b, t, e;
    } casos[] = {
        {0, 60, 10, 2},   // wraps from 67 to 0
        {1, 65, 10, 75},  // colour 1 reaches its goal
        {1, 67, 9, 76},   // and overshoots it
        {2, 14, 4, 76},   // turn-in
        {2, 66, 20, 76},  // colour 2 turns in across the wrap
        {2, 65, 20, 75},
        {2, 67, 20, 77},
        {2, 64, 20, 16},  // ends on its last ring square
        {0, 50, 7, 95},
        {0, 50, 8, 96},   // colour 0's goal, past the table
        {0, 48, 10, 96},
        {0, 93, 3, 96},   // from the home column
        {3, 30, 5, 83},
        {3, 85, 6, 91},   // overshoot from the home column
        {3, 67, 1, 0},
        {1, 4, 1, 5},
    };
    for (auto &c : casos)
        EXPECT_EQ(calcula_destino(c.p, c.b, c.t), c.e) << "colour " << c.p << " from " << c.b << " with " << c.t;
}

// The scan runs past both ends of the board on purpose: home, goal, the home columns and the
// numbers after the last cell must all count as not safe.
TEST_F(ReglasDestino, DoceCasillasSeguras)
{
    const int seguras[] = {4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};
    for (int s = -2; s < 100; s++) {
        bool es = std::find(std::begin(seguras), std::end(seguras), s) != std::end(seguras);
        EXPECT_EQ(es_seguro(s) != 0, es) << "square " << s;
    }
}

// ---------------------------------------------------------------- movable test

TEST_F(ReglasMovible, BarrerasCasillasLlenasYMeta)
{
    // p and k are the colour and token tried, t the count. A pair of one colour blocks passing on
    // a safe square but not on a plain one or in a home column; any full square blocks landing. So
    // 8 + 3 onto a mixed pair on 11 fails, while 8 + 4 passes over it.
    struct Caso {
        const char *nombre;
        std::vector<Pieza> piezas;
        int p, k, t, movible;
    } casos[] = {
        {"60+10 with a barrier on 62", {{0, 0, 60}, {1, 0, 62}, {1, 1, 62}}, 0, 0, 10, 0},
        {"60+10 with a barrier on 67", {{0, 0, 60}, {2, 0, 67}, {2, 1, 67}}, 0, 0, 10, 0},
        {"60+10 with a barrier on 61", {{0, 0, 60}, {3, 0, 62}, {3, 1, 62}}, 0, 0, 2, 0},
        {"60+10 with a barrier on 4", {{0, 0, 60}, {1, 0, 4}, {1, 1, 4}}, 0, 0, 10, 1},
        {"colour 2 66+20, free", {{2, 0, 66}}, 2, 0, 20, 1},
        {"colour 2 66+20, barrier on 67", {{2, 0, 66}, {3, 0, 67}, {3, 1, 67}}, 2, 0, 20, 0},
        {"colour 2 66+20, barrier on 4", {{2, 0, 66}, {1, 0, 4}, {1, 1, 4}}, 2, 0, 20, 0},
        {"colour 2 66+20, barrier on 11", {{2, 0, 66}, {0, 0, 11}, {0, 1, 11}}, 2, 0, 20, 0},
        {"colour 2 66+20, own barrier on 16", {{2, 0, 66}, {2, 1, 16}, {2, 2, 16}}, 2, 0, 20, 0},
        {"colour 2 66+20, barrier on 21 not passed", {{2, 0, 66}, {0, 0, 21}, {0, 1, 21}}, 2, 0, 20, 1},
        {"colour 3 30+5, free", {{3, 0, 30}}, 3, 0, 5, 1},
        {"colour 3 30+5, own barrier on 33", {{3, 0, 30}, {3, 1, 33}, {3, 2, 33}}, 3, 0, 5, 0},
        {"colour 3 30+5, rival barrier on 33", {{3, 0, 30}, {0, 0, 33}, {0, 1, 33}}, 3, 0, 5, 0},
        {"colour 1 67+8 reaches its goal, 75 full", {{1, 0, 67}, {2, 0, 75}, {2, 1, 75}}, 1, 0, 8, 1},
        {"colour 1 67+9 overshoots", {{1, 0, 67}, {2, 0, 75}, {2, 1, 75}}, 1, 0, 9, 0},
        {"colour 1 65+10 goal past a barrier on 67", {{1, 0, 65}, {0, 0, 67}, {0, 1, 67}}, 1, 0, 10, 0},
        {"colour 0 into its goal, 96", {{0, 0, 93}}, 0, 0, 3, 1},
        {"colour 0 past its goal", {{0, 0, 93}}, 0, 0, 4, 0},
        {"onto a barrier", {{0, 0, 8}, {1, 0, 11}, {1, 1, 11}}, 0, 0, 3, 0},
        {"onto a mixed pair", {{0, 0, 8}, {1, 0, 11}, {2, 0, 11}}, 0, 0, 3, 0},
        {"onto a pair in the home column", {{0, 0, 89}, {0, 1, 91}, {0, 2, 91}}, 0, 0, 2, 0},
        {"over one colour's pair on a plain square", {{0, 0, 10}, {1, 0, 12}, {1, 1, 12}}, 0, 0, 4, 1},
        {"over a pair in the home column", {{0, 0, 89}, {0, 1, 90}, {0, 2, 90}}, 0, 0, 3, 1},
        {"over a mixed pair on a safe square", {{0, 0, 8}, {1, 0, 11}, {2, 0, 11}}, 0, 0, 4, 1},
        {"out of its own barrier", {{0, 0, 62}, {0, 1, 62}}, 0, 0, 3, 1},
        {"at home", {{0, 0, 10}}, 0, 1, 3, 0},
        {"in the goal", {{0, 0, -2}}, 0, 0, 3, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        coloca(c.piezas);
        da_turno(c.p);
        // The count is set directly and not through evalua(), which may turn a six into a seven;
        // here the test must see exactly the count in the table.
        p.tirada = c.t;
        EXPECT_EQ(es_movible(p, c.k) != 0, c.movible != 0);
    }
}

// ---------------------------------------------------------------- evaluation of a count

TEST_F(ReglasNumero, CadaResultado)
{
    // With these three in the goal and token 0 on the board, colour 0 has nobody at home: a five
    // can bring nobody out, and a six counts as seven.
    const std::vector<Pieza> tres_en_meta = {{0, 1, -2}, {0, 2, -2}, {0, 3, -2}};
    // The first list is taken by value and extended, so the shared tres_en_meta stays intact and
    // the pieces of the case itself arrive first.
    auto con = [](std::vector<Pieza> a, const std::vector<Pieza> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // modo, seis and t go in; the rest is what must come out. In these rows outcome 0 is a list of
    // movable tokens, 1 a token leaving home, 2 the third six and 3 no possible move. With a six,
    // a single own barrier narrows the list to its first token, but two barriers leave all four
    // tokens listed.
    struct Caso {
        const char *nombre;
        std::vector<Pieza> piezas;
        int modo, seis, t;
        int caso, tirada, seis_despues;
        std::vector<int> lista; // checked with outcome 0
    } casos[] = {
        {"five, empty exit", {{0, 0, 10}}, 0, 0, 5, 1, 5, 0, {}},
        {"five, lone rival on the exit", {{0, 0, 10}, {1, 0, 55}}, 0, 0, 5, 1, 5, 0, {}},
        {"five, rival barrier on the exit", {{1, 0, 55}, {1, 1, 55}}, 0, 0, 5, 1, 5, 0, {}},
        {"five, mixed pair on the exit", {{1, 0, 55}, {2, 0, 55}}, 0, 0, 5, 1, 5, 0, {}},
        {"five, partner's barrier on the exit", {{2, 0, 55}, {2, 1, 55}}, 1, 0, 5, 1, 5, 0, {}},
        {"five, own barrier on the exit", {{0, 0, 55}, {0, 1, 55}}, 0, 0, 5, 0, 5, 0, {0}},
        {"five, own barrier on the exit, blocked", {{0, 0, 55}, {0, 1, 55}, {1, 0, 60}, {1, 1, 60}}, 0, 0, 5, 3, 5, 0, {}},
        {"five, nobody at home", con({{0, 0, 10}}, tres_en_meta), 0, 0, 5, 0, 5, 0, {0}},
        {"six with a token at home", {{0, 0, 10}, {0, 1, 20}}, 0, 1, 6, 0, 6, 2, {0, 1}},
        // 6 would land on the full 16; 7 passes the mixed pair there
        {"six, nobody at home, counts seven", con({{0, 0, 10}, {1, 0, 16}, {2, 0, 16}}, tres_en_meta), 0, 0, 6, 0, 7, 1, {0}},
        {"six, all at home", {}, 0, 0, 6, 3, 6, 1, {}},
        {"third six", {{0, 0, 10}}, 0, 2, 6, 2, 6, 0, {}},
        {"third six, nobody at home", con({{0, 0, 10}}, tres_en_meta), 0, 2, 6, 2, 7, 0, {}},
        {"a two after a six", {{0, 0, 10}}, 0, 1, 2, 0, 2, 0, {0}},
        {"a bonus of 20 between sixes", {{0, 0, 10}}, 0, 2, 20, 0, 20, 2, {0}},
        {"a bonus of 10 between sixes", {{0, 0, 10}}, 0, 2, 10, 0, 10, 2, {0}},
        {"a bonus nobody can use", {{0, 0, 93}}, 0, 1, 10, 3, 10, 1, {}},
        {"six opens the own barrier", {{0, 0, 62}, {0, 1, 62}, {0, 2, 10}}, 0, 0, 6, 0, 6, 1, {0}},
        {"six opens the barrier of tokens 2 and 3", {{0, 0, 10}, {0, 2, 62}, {0, 3, 62}}, 0, 0, 6, 0, 6, 1, {2}},
        {"four leaves the barrier alone", {{0, 0, 62}, {0, 1, 62}, {0, 2, 10}}, 0, 0, 4, 0, 4, 0, {0, 1, 2}},
        {"six with two own barriers", {{0, 0, 62}, {0, 1, 62}, {0, 2, 11}, {0, 3, 11}}, 0, 0, 6, 0, 7, 1, {0, 1, 2, 3}},
        {"six, partner's barrier forces nothing", {{0, 0, 10}, {0, 1, 20}, {0, 2, 30}, {2, 0, 62}, {2, 1, 62}}, 1, 0, 6, 0, 6, 1, {0, 1, 2}},
        {"two movable on one home-column cell", {{0, 0, 90}, {0, 1, 90}}, 0, 0, 2, 0, 2, 0, {0}},
        {"two movable on different cells", {{0, 0, 90}, {0, 1, 91}}, 0, 0, 2, 0, 2, 0, {0, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        coloca(c.piezas);
        p.modo = c.modo;
        // The run of sixes before this count: a 2 here with a six makes the third one, while a
        // bonus of 20 or 10 neither adds to the run nor ends it.
        p.seis = c.seis;
        evalua(0, c.t);
        EXPECT_EQ(p.caso, c.caso);
        // The count itself may have changed: with nobody at home, the six of the token on 10
        // becomes 7, so it aims at 17 and not at the full 16. The third six becomes 7 too, though
        // it is not played.
        EXPECT_EQ(p.tirada, c.tirada);
        EXPECT_EQ(p.seis, c.seis_despues);
        if (c.caso == CASO_LISTA) {
            EXPECT_EQ(lista(), c.lista);
            // Unused slots must hold -1, so that a token number from an earlier, longer list
            // cannot be taken for a movable token.
            for (int i = p.nmov; i < 4; i++)
                EXPECT_EQ(p.fmov[i], -1) << "slot " << i;
        } else if (c.caso == CASO_NADA) {
            EXPECT_EQ(p.nmov, 0);
        }
    }
}

// Nothing is moved between counts, so the position stays the same and only p.seis carries over.
// Two tokens remain at home, which keeps a six at 6.
TEST_F(ReglasNumero, RachaDeSeises)
{
    // The outcome and run length are those after the last count. For 6, 6, 3, 6 the run goes 1, 2,
    // 0, 1; for 6, 20, 6, 6 it goes 1, 1, 2 and then the third six resets it to 0.
    struct Caso {
        std::vector<int> cuentas;
        int caso, seis;
    } casos[] = {
        {{6, 6, 6}, 2, 0},
        {{6, 6, 3, 6}, 0, 1},
        {{6, 20, 6, 6}, 2, 0},
        {{6, 6, 10, 6}, 2, 0},
        {{6, 6, 6, 6}, 0, 1}, // the run starts afresh after the third
        {{6, 5, 6, 6}, 0, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.cuentas));
        coloca({{0, 0, 10}, {0, 1, 20}});
        // Reset once per case and not per count, since the run is what the inner loop builds up.
        p.seis = 0;
        for (int t : c.cuentas)
            evalua(0, t);
        EXPECT_EQ(p.caso, c.caso);
        EXPECT_EQ(p.seis, c.seis);
    }
}

// ---------------------------------------------------------------- moves

TEST_F(ReglasMovimiento, DejarUnaCasilla)
{
    // the first arrival leaves a mixed pair on 11: the other token takes the single spot
    coloca({{0, 0, 11}, {1, 0, 11}});
    // Taken before the move: colour 1 arrived second, so this is the second spot of square 11,
    // from which its later glide must start.
    Punto antes = sitio(1, 0);
    mueve(0, 0, 3);
    EXPECT_EQ(p.fichas[11], 1);
    // Written as numbers and not as solo(11), so that a mistake shared by the helper and the rules
    // would still show here.
    EXPECT_EQ(sitio(1, 0), Punto(360, 276));
    EXPECT_EQ(previa(1, 0), antes) << "its glide comes later";

    // the later arrival leaves: the first one moves from the first spot to the single spot
    coloca({{0, 0, 11}, {1, 0, 11}});
    mueve(1, 0, 3);
    EXPECT_EQ(sitio(0, 0), Punto(360, 276));
    EXPECT_EQ(previa(0, 0), origen(11));

    // alone: the count drops to 0 and nobody else is placed anew
    coloca({{0, 0, 10}, {1, 0, 12}});
    mueve(0, 0, 3);
    EXPECT_EQ(p.fichas[10], 0);
    // Where it was drawn before the board heard the count equals where the rules have it now, so
    // the neighbour passed on 12 was not placed anew.
    EXPECT_EQ(previa(1, 0), sitio(1, 0));
}

TEST_F(ReglasMovimiento, CuentaQueSigueEnCasillaVacia)
{
    // despues is the count left after landing alone: six and seven stay in p.tirada, the others
    // drop to 0. The token starts on square 0, so t is also the landing square.
    struct {
        int t, despues;
    } casos[] = {{3, 0}, {5, 0}, {6, 6}, {7, 7}, {10, 0}, {20, 0}};
    for (auto &c : casos) {
        SCOPED_TRACE(c.t);
        coloca({{0, 0, 0}});
        mueve(0, 0, c.t);
        EXPECT_EQ(p.tirada, c.despues);
        EXPECT_EQ(p.color[0].pos[0], c.t);
        EXPECT_EQ(p.fichas[c.t], 1);
        EXPECT_EQ(sitio(0, 0), solo(c.t));
        EXPECT_EQ(dibujada(0, 0), solo(c.t)) << "the mover has glided";
    }
}

TEST_F(ReglasMovimiento, Parejas)
{
    struct Caso {
        const char *nombre;
        int modo;
        // quieta waits on the target square and mueve joins it; the start plus t must equal
        // quieta.s, as in 10 + 2 = 12.
        Pieza quieta, mueve;
        int t;
        std::vector<Punto> barreras; // the lists' filled slots afterwards
    } casos[] = {
        {"own colour on a plain square", 0, {0, 1, 12}, {0, 0, 10}, 2, {}},
        {"own colour on a safe square: a barrier", 0, {0, 1, 11}, {0, 0, 8}, 3, {{11, 0}}},
        {"rival on a safe square: a mixed pair", 0, {1, 0, 11}, {0, 0, 8}, 3, {}},
        {"own colour in the home column", 0, {0, 1, 91}, {0, 0, 89}, 2, {}},
        {"partner on a plain square, team mode", 1, {2, 0, 12}, {0, 0, 10}, 2, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        coloca({c.quieta, c.mueve});
        p.modo = c.modo;
        int s = c.quieta.s;
        // Where the waiting token stood alone, read before the move. It is the start of its later
        // glide to the first spot.
        Punto solo = sitio(c.quieta.j, c.quieta.k);
        mueve(c.mueve.j, c.mueve.k, c.t);
        EXPECT_EQ(p.tirada, 0);
        EXPECT_EQ(p.color[c.quieta.j].pos[c.quieta.k], s);
        EXPECT_EQ(p.color[c.mueve.j].pos[c.mueve.k], s);
        EXPECT_EQ(p.fichas[s], 2);
        EXPECT_EQ(sitio(c.quieta.j, c.quieta.k), origen(s)) << "first spot";
        EXPECT_EQ(previa(c.quieta.j, c.quieta.k), solo) << "glides later";
        EXPECT_EQ(sitio(c.mueve.j, c.mueve.k), segunda(s)) << "second spot";
        std::vector<Punto> b = barreras();
        // Compares the leading slots with the expected barriers; the check of the next slot for -1
        // then shows that the list ends there, so an extra barrier cannot pass unnoticed.
        b.resize(c.barreras.size());
        EXPECT_EQ(b, c.barreras);
        EXPECT_EQ(p.barrera[c.barreras.size()], -1);
    }
}

// These squares are tested with literal points because their first spot does not follow the usual
// 24 step. On 42 the two spots are just 12 apart, and on 24 they differ by (-6, 18).
TEST_F(ReglasMovimiento, PrimerSitioEn24_41Y42)
{
    struct {
        int s, desde;
        Punto primera, segunda;
    } casos[] = {
        {24, 20, {294, 174}, {288, 192}},
        {41, 38, {174, 162}, {192, 168}},
        {42, 40, {168, 180}, {168, 192}},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.s);
        coloca({{3, 1, c.s}, {3, 0, c.desde}});
        // The count is the distance to the target: 24 - 20 = 4, 41 - 38 = 3 and 42 - 40 = 2.
        mueve(3, 0, c.s - c.desde);
        EXPECT_EQ(sitio(3, 1), c.primera);
        EXPECT_EQ(sitio(3, 0), c.segunda);
    }
}

TEST_F(ReglasMovimiento, Capturas)
{
    // Every target is a plain square holding one token. The reward is 20 whatever count made the
    // capture, so it replaces a six or seven that would otherwise stay. Across the wrap, 66 + 4 =
    // 70 lands on 2.
    struct Caso {
        const char *nombre;
        int modo;
        Pieza victima, mueve;
        int t;
    } casos[] = {
        {"a rival on a plain square", 0, {1, 2, 12}, {0, 0, 10}, 2},
        {"with a six, still 20", 0, {1, 2, 17}, {0, 0, 11}, 6},
        {"with a seven", 0, {3, 0, 18}, {0, 0, 11}, 7},
        {"a bonus of 20 that captures again", 0, {3, 0, 32}, {0, 0, 12}, 20},
        {"the partner, every colour for itself", 0, {2, 0, 12}, {0, 0, 10}, 2},
        {"across the wrap", 0, {1, 0, 2}, {3, 0, 66}, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The third piece is a second token of the victim's colour, out of the mover's way on 60.
        // It shows that a capture sends home the token that was hit and not the whole colour.
        coloca({c.victima, c.mueve, {c.victima.j, 3, 60}});
        p.modo = c.modo;
        // Read after coloca, with two tokens of that colour on the board, so the expected change
        // is from 2 to 3.
        int s = c.victima.s, en_casa = p.color[c.victima.j].en_casa;
        mueve(c.mueve.j, c.mueve.k, c.t);
        EXPECT_EQ(p.tirada, 20);
        EXPECT_EQ(p.color[c.victima.j].en_casa, en_casa + 1);
        EXPECT_TRUE(en_su_casa(c.victima.j, c.victima.k)) << "a home spot";
        EXPECT_EQ(p.fichas[s], 1);
        EXPECT_EQ(p.color[c.mueve.j].pos[c.mueve.k], s);
        EXPECT_EQ(sitio(c.mueve.j, c.mueve.k), solo(s)) << "single spot";
        EXPECT_EQ(p.color[c.victima.j].pos[3], 60) << "other tokens of that colour stay";
    }
}

// A colour's goal shares its number with the next colour's first home-column cell, so arriving
// must not touch that cell's count: 65 + 10 takes colour 1 to 75, where two tokens of colour 2
// stand and must still be counted as two.
TEST_F(ReglasMovimiento, LaMeta)
{
    struct Caso {
        const char *nombre;
        std::vector<Pieza> piezas;
        int p, k, t;
    } casos[] = {
        // colour 1's goal is 75, colour 2's first home-column cell: its count stays 2
        {"colour 1 from the ring", {{1, 0, 65}, {2, 0, 75}, {2, 1, 75}}, 1, 0, 10},
        {"colour 1 with a bonus of 20", {{1, 0, 55}, {2, 0, 75}, {2, 1, 75}}, 1, 0, 20},
        {"colour 0 from the ring, into 96", {{0, 0, 48}}, 0, 0, 10},
        {"colour 0 from its home column", {{0, 0, 93}, {0, 1, 95}}, 0, 0, 3},
        {"with a six, out of a pair", {{2, 0, 76}, {2, 1, 76}}, 2, 0, 6},
        {"colour 3 with a seven", {{3, 2, 82}}, 3, 2, 7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        coloca(c.piezas);
        // Cleared after the set-up, so that entry 0 is the first sound of this move.
        prueba_sonidos.clear();
        // The start has to be kept before the move replaces it with EN_META; it names the one cell
        // whose count may change.
        int b = p.color[c.p].pos[c.k];
        signed char antes[96];
        for (int s = 0; s < 96; s++)
            antes[s] = p.fichas[s];
        mueve(c.p, c.k, c.t);
        EXPECT_EQ(p.color[c.p].pos[c.k], EN_META);
        EXPECT_EQ(p.color[c.p].en_meta, 1);
        EXPECT_EQ(p.tirada, 10);
        // Fatal, because the next lines read entry 0, which does not exist in an empty list.
        ASSERT_FALSE(prueba_sonidos.empty());
        EXPECT_EQ(prueba_sonidos[0].objeto, OB_SON_META) << "before the glide";
        EXPECT_EQ(prueba_sonidos[0].volumen, 255);
        // The comparison s == b adds up as 0 or 1: the start loses one token and every other cell
        // keeps its count. Out of the pair on 76 the count goes from 2 to 1.
        for (int s = 0; s < 96; s++)
            EXPECT_EQ(p.fichas[s], antes[s] - (s == b)) << "cell " << s;
        int x = p.color[c.p].x[c.k] - puestos[c.p].meta_x, y = p.color[c.p].y[c.k] - puestos[c.p].meta_y;
        // The goal area is turned with the arm: 24 wide and 12 high for colours 1 and 3, 12 wide
        // and 24 high for colours 0 and 2. Any point inside is accepted.
        int ancho = c.p % 2 ? 24 : 12, alto = c.p % 2 ? 12 : 24;
        EXPECT_TRUE(x >= 0 && x < ancho && y >= 0 && y < alto) << x << ", " << y;
    }
}

// Turning sound off must silence the goal without changing the rules: the token still arrives and
// the 10 is still granted.
TEST_F(ReglasMovimiento, SinSonidoNoSuenaLaMeta)
{
    coloca({{1, 0, 65}});
    sonido = 0;
    mueve(1, 0, 10);
    EXPECT_EQ(p.color[1].pos[0], EN_META);
    EXPECT_EQ(p.tirada, 10);
    EXPECT_FALSE(sono(OB_SON_META));
}

// ---------------------------------------------------------------- leaving home

TEST_F(ReglasSalida, CadaCasoDeLaSalida)
{
    // With two tokens on the exit, one must go: a rival before an own token, otherwise the later
    // arrival. Rows come in pairs with the arrival order swapped, to show that colour and token
    // numbers do not decide. Sending a token home pays 20, except for the partner in team mode,
    // which pays 0. The token brought out is the lowest-numbered one at home.
    struct Caso {
        const char *nombre;
        int modo, p;
        std::vector<Pieza> piezas; // in order of arrival
        Punto expulsada;           // (colour, token) sent home, or (-1, -1)
        int tirada;
        int sale;                  // the token brought out
        Punto primera;             // (colour, token) moved to the first spot, or (-1, -1)
        int barrera;               // colour owning a barrier on the exit afterwards, or -1
    } casos[] = {
        {"empty exit", 0, 0, {{0, 0, 10}}, {-1, -1}, 0, 1, {-1, -1}, -1},
        {"empty exit, all four at home", 0, 0, {}, {-1, -1}, 0, 0, {-1, -1}, -1},
        {"own token alone", 0, 0, {{0, 0, 55}}, {-1, -1}, 0, 1, {0, 0}, 0},
        {"rival alone, no capture", 0, 0, {{1, 0, 55}}, {-1, -1}, 0, 0, {1, 0}, -1},
        {"own then rival", 0, 0, {{0, 0, 55}, {1, 0, 55}}, {1, 0}, 20, 1, {0, 0}, 0},
        {"rival then own", 0, 0, {{1, 0, 55}, {0, 0, 55}}, {1, 0}, 20, 1, {0, 0}, 0},
        {"rival barrier", 0, 0, {{1, 0, 55}, {1, 1, 55}}, {1, 1}, 20, 0, {1, 0}, -1},
        {"rival barrier, later token scanned first", 0, 0, {{1, 1, 55}, {1, 0, 55}}, {1, 0}, 20, 0, {1, 1}, -1},
        {"two rivals", 0, 0, {{3, 0, 55}, {1, 0, 55}}, {1, 0}, 20, 0, {3, 0}, -1},
        {"two rivals, later one scanned first", 0, 0, {{1, 0, 55}, {3, 0, 55}}, {3, 0}, 20, 0, {1, 0}, -1},
        {"side by side on 4", 0, 1, {{0, 0, 4}, {2, 0, 4}}, {2, 0}, 20, 0, {0, 0}, -1},
        {"side by side on 4, later one scanned first", 0, 1, {{2, 0, 4}, {0, 0, 4}}, {0, 0}, 20, 0, {2, 0}, -1},
        {"partner's barrier, team mode", 1, 0, {{2, 0, 55}, {2, 1, 55}}, {2, 1}, 0, 0, {2, 0}, -1},
        {"rival then partner, team mode", 1, 0, {{1, 0, 55}, {2, 0, 55}}, {2, 0}, 0, 0, {1, 0}, -1},
        {"partner then rival, team mode", 1, 0, {{2, 0, 55}, {1, 0, 55}}, {1, 0}, 20, 0, {2, 0}, -1},
        {"partner's barrier, every colour for itself", 0, 0, {{2, 0, 55}, {2, 1, 55}}, {2, 1}, 20, 0, {2, 0}, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        coloca(c.piezas);
        p.modo = c.modo;
        // The exit comes from the colour's own data: 55 for colour 0 and 4 for colour 1. The two
        // differ in layout, one above the other on 55 and side by side on 4, so finding the later
        // arrival is tested in both directions.
        int s = puestos[c.p].salida;
        int en_casa = p.color[c.p].en_casa;
        int casa[4] = {p.color[0].en_casa, p.color[1].en_casa, p.color[2].en_casa, p.color[3].en_casa};
        Punto antes = c.primera.first >= 0 ? sitio(c.primera.first, c.primera.second) : Punto();
        // A marker value: no row brings out token 2, so if leaving home wrote its token into
        // p.ultima, the check after saca() would notice.
        p.ultima = 2;
        saca(c.p);
        EXPECT_EQ(p.tirada, c.tirada);
        EXPECT_EQ(p.ultima, 2);
        EXPECT_EQ(p.color[c.p].en_casa, en_casa - 1);
        EXPECT_EQ(p.color[c.p].pos[c.sale], s);
        if (c.expulsada.first >= 0) {
            EXPECT_TRUE(en_su_casa(c.expulsada.first, c.expulsada.second)) << "sent home";
        }
        for (int q = 0; q < 4; q++) {
            if (q != c.p) {
                // The comparison adds 1 for the colour whose token was sent home and 0 for the
                // rest; with nobody sent home, first is -1 and matches no colour. The colour
                // leaving is skipped because its own count has gone down by one.
                EXPECT_EQ(p.color[q].en_casa, casa[q] + (q == c.expulsada.first)) << "colour " << q;
            }
        }
        // A token moved to the first spot means that somebody stayed on the exit, so the newcomer
        // makes two; otherwise it stands there alone.
        EXPECT_EQ(p.fichas[s], c.primera.first >= 0 ? 2 : 1);
        if (c.primera.first >= 0) {
            EXPECT_EQ(sitio(c.primera.first, c.primera.second), origen(s)) << "first spot";
            EXPECT_EQ(previa(c.primera.first, c.primera.second), antes) << "glides later";
            EXPECT_EQ(sitio(c.p, c.sale), segunda(s));
        } else {
            EXPECT_EQ(sitio(c.p, c.sale), solo(s));
        }
        EXPECT_EQ(dibujada(c.p, c.sale), sitio(c.p, c.sale)) << "the token out has glided";
        // No row has a pair on another safe square, so a barrier on the exit must be the first
        // entry, and without one the list must be empty.
        EXPECT_EQ(p.barrera[0], c.barrera >= 0 ? s : -1);
        EXPECT_EQ(p.barrerc[0], c.barrera);
    }
}

// ---------------------------------------------------------------- barriers

TEST_F(ReglasBarreras, QueEsBarreraYEnQueOrden)
{
    // A barrier needs two tokens of one colour on a safe square; a plain square, a home column or
    // mixed colours give none. Sixteen tokens make at most eight pairs, which is why eight slots
    // are enough, and the last row fills them all.
    struct Caso {
        const char *nombre;
        std::vector<Pieza> piezas;
        std::vector<Punto> barreras; // (square, colour), ascending
    } casos[] = {
        {"one colour on 11", {{1, 0, 11}, {1, 1, 11}}, {{11, 1}}},
        {"one colour on 12", {{1, 0, 12}, {1, 1, 12}}, {}},
        {"one colour in a home column", {{0, 0, 90}, {0, 1, 90}}, {}},
        {"mixed pair on a safe square", {{1, 0, 11}, {2, 0, 11}}, {}},
        {"62 formed before 4", {{0, 0, 62}, {0, 1, 62}, {1, 0, 4}, {1, 1, 4}}, {{4, 1}, {62, 0}}},
        {"4 formed before 62", {{1, 0, 4}, {1, 1, 4}, {0, 0, 62}, {0, 1, 62}}, {{4, 1}, {62, 0}}},
        {"eight barriers",
         {{0, 0, 67}, {0, 1, 67}, {0, 2, 4}, {0, 3, 4}, {1, 0, 62}, {1, 1, 62}, {1, 2, 11},
          {1, 3, 11}, {2, 0, 55}, {2, 1, 55}, {2, 2, 16}, {2, 3, 16}, {3, 0, 33}, {3, 1, 33},
          {3, 2, 28}, {3, 3, 28}},
         {{4, 0}, {11, 1}, {16, 2}, {28, 3}, {33, 3}, {55, 2}, {62, 1}, {67, 0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        coloca(c.piezas);
        // Zero would pass for a real square and a real colour, so a slot that the search failed to
        // rewrite would show up as a wrong barrier.
        for (int j = 0; j < 8; j++)
            p.barrera[j] = p.barrerc[j] = 0; // stale lists are rebuilt from scratch
        busca_barreras(p);
        std::vector<Punto> esperadas = c.barreras;
        // Pads the expected list to the full eight slots with the empty mark, so the comparison
        // also checks that nothing follows the last barrier.
        esperadas.resize(8, Punto(-1, -1));
        EXPECT_EQ(barreras(), esperadas);
    }
}

TEST_F(ReglasBarreras, UnaBarreraRotaDesaparece)
{
    coloca({{0, 0, 62}, {0, 1, 62}, {1, 0, 4}, {1, 1, 4}});
    // Token 1 goes from 4 to 7 and breaks the first barrier in the list. The one on 62 must move
    // up from slot 1 to slot 0, leaving no gap, and its old slot must become empty.
    mueve(1, 1, 3);
    EXPECT_EQ(barreras()[0], Punto(62, 0));
    EXPECT_EQ(barreras()[1], Punto(-1, -1));
}

} // namespace
