// Rounds from a design, for rosters of groups of four whose size allows one.
//
// Spreads, for 16, 32, 64 or 128 people.  Number the people as the 2^m
// vectors of GF(2)^m.  A plane through 0 (a 2-dimensional subspace, 4
// vectors) and its translates split them into 2^m / 4 groups of four: one
// round.  Two people x, y meet in that round exactly when x ^ y lies in the
// plane, so rounds from planes that share no vector but 0 never put a pair
// together twice.  Such sets of planes are partial spreads; the tables below
// hold one of the largest for each m (found by a depth-first search over
// the planes; every schedule the tests draw from them is checked):
//   m = 4:  5 planes, 16 people,  5 rounds (every pair meets once)
//   m = 5:  9 planes, 32 people,  9 rounds (4 of 31 partners never met)
//   m = 6: 21 planes, 64 people, 21 rounds (every pair meets once)
//   m = 7: 41 planes, 128 people, 41 rounds
// The swap search alone ends 9 rounds of 32 at about 7 repeats, and 8
// rounds of 32 kept apart in 8 clubs of four (the same problem) at about 8;
// from here the run starts at none.  A random invertible linear map moves
// the planes (any partial spread maps to another).
//
// Transversal designs, for 4p people, p a prime from 5 to 47 (20, 52, 68,
// ... 188; 28 and 44 have tables of their own, below, with more
// rounds).  Number the people (c, x), c in 0..3, x in Z_p.  Round r has
// the p groups {(0, k), (1, k + r), (2, k + 2r), (3, k + 3r)}, k in Z_p:
// (c, x) and (c', x') with c != c' meet in the one round with
// (c - c') r = x - x', and two people of one c never, so p rounds never
// repeat a pair.
//
// Developed bases, for 24, 28, 36, 40, 44, 48 and 56 people, where neither
// of the two above applies or they give fewer rounds.  Number the people
// (c, x), x in Z_q, and the f people left over as fixed points; a base round
// becomes q rounds by adding i to every x, i in Z_q, fixed points staying
// put.  A pair (c, x), (c', x') of a base group brings together, over
// those q rounds, every pair with the same c, c' and difference x' - x
// once; a fixed point and (c, x) bring together that fixed point and all
// of column c once.  So no pair meets twice when no (c, c', x' - x) comes
// up in two base groups (counting (c', c, x - x') as the same), no two of
// one c differ by q/2 (which would come up twice), no fixed point meets a
// column twice, and no two fixed points share a group (they would meet q
// times).  The bases below were found by a depth-first search for just
// that:
//   24 people: q = 3, 8 columns, 2 bases:             6 rounds
//   28 people: q = 9, 3 columns and 1 fixed point:    9 rounds, every pair once
//   36 people: q = 11, 3 columns and 3 fixed points: 11 rounds
//   40 people: q = 12, 3 columns and 4 fixed points: 12 rounds
//   44 people: q = 13, 3 columns and 5 fixed points: 13 rounds
//   48 people: q = 12, 4 columns:                    12 rounds
//   56 people: q = 17, 3 columns and 5 fixed points: 17 rounds
// (No base of 6 rounds of 24 over Z_6 turned up.)  The search alone takes
// about half a second on 24 over 6 rounds and on 40 over 10.
//
// The draw stays a draw: the order of the rounds is drawn, and so are who
// is which point and which row each group takes.  Someone pinned to a row
// keeps it: their group takes that row.  So two pinned people must never
// share a group of a drawn round; who is which point is drawn again until
// they do not, a few times at most.
//
// Where people must be kept apart, or one round has been played, those
// groups become the groups of the design's first round, which is taken as
// played; the drawn rounds come from the others, which never bring
// together two people of one of those groups.
#include "schedule/Pair_table.h"
#include "schedule/Search.h"

namespace {

struct Plane {
    uint8_t u, v;  // a basis; the plane is {0, u, v, u ^ v}
};

constexpr Plane Spread4[] = {{4, 11}, {2, 12}, {3, 5}, {7, 10}, {1, 8}};
constexpr Plane Spread5[] = {{6, 17}, {15, 22}, {10, 18}, {11, 16}, {12, 19}, {2, 5}, {14, 20}, {9, 21}, {3, 29}};
constexpr Plane Spread6[] = {{3, 25},  {16, 33}, {6, 18},  {24, 35}, {11, 37}, {28, 42}, {2, 5},
                             {17, 43}, {27, 38}, {31, 32}, {8, 39},  {12, 52}, {1, 22},  {21, 34},
                             {9, 48},  {29, 40}, {30, 44}, {4, 10},  {15, 51}, {19, 45}, {13, 36}};
constexpr Plane Spread7[] = {
    {18, 78}, {26, 36}, {3, 60},  {13, 115}, {19, 104}, {16, 111}, {31, 69}, {39, 95}, {38, 83}, {17, 109}, {5, 67},
    {15, 32}, {29, 103}, {20, 45}, {53, 72}, {2, 8},    {51, 66},  {54, 79}, {27, 41}, {14, 87}, {1, 22},   {30, 74},
    {28, 110}, {4, 112}, {43, 73}, {58, 77}, {7, 34},   {11, 35},  {59, 80}, {25, 46}, {48, 85}, {9, 96},   {61, 75},
    {6, 65},  {49, 93}, {56, 91}, {33, 64}, {21, 68},  {24, 44},  {12, 82}, {42, 76}};

// Each base: people/4 groups of the points c * q + x, and after them the
// fixed points.
constexpr uint8_t Base24[][4] = {{9, 20, 23, 12}, {18, 4, 6, 3},  {17, 22, 0, 7}, {5, 14, 15, 21}, {13, 2, 1, 11},
                                 {8, 10, 19, 16}, {9, 4, 22, 8},  {20, 13, 15, 16}, {23, 0, 21, 19}, {12, 18, 5, 11},
                                 {6, 7, 14, 1},   {3, 17, 2, 10}};
constexpr uint8_t Base28[][4] = {{27, 5, 18, 9},  {22, 21, 24, 11}, {26, 2, 8, 3},  {25, 17, 20, 0},
                                 {15, 1, 12, 10}, {19, 13, 14, 7},  {4, 6, 23, 16}};
constexpr uint8_t Base36[][4] = {{33, 9, 12, 31}, {34, 0, 30, 21}, {35, 11, 5, 25}, {1, 7, 14, 10},  {4, 13, 8, 16},
                                 {3, 2, 28, 26},  {24, 27, 6, 17}, {18, 29, 22, 23}, {32, 15, 19, 20}};
constexpr uint8_t Base40[][4] = {{36, 35, 12, 0}, {37, 30, 6, 23}, {38, 25, 19, 3}, {39, 27, 9, 22},  {2, 11, 4, 31},
                                 {1, 5, 20, 15},  {33, 34, 21, 13}, {8, 14, 16, 17}, {28, 18, 32, 7}, {29, 24, 10, 26}};
constexpr uint8_t Base44[][4] = {{39, 0, 36, 25}, {40, 1, 14, 29},  {41, 7, 37, 16}, {42, 10, 20, 26},
                                 {43, 12, 17, 31}, {6, 9, 11, 5},   {8, 33, 30, 34}, {2, 13, 35, 22},
                                 {21, 28, 4, 23}, {32, 38, 27, 15}, {24, 3, 19, 18}};
constexpr uint8_t Base48[][4] = {{8, 17, 35, 42},  {31, 28, 3, 45}, {18, 27, 13, 40}, {20, 25, 33, 4},
                                 {0, 47, 12, 14},  {6, 23, 10, 1},  {15, 19, 26, 16}, {29, 11, 9, 37},
                                 {46, 22, 7, 30},  {34, 32, 44, 43}, {5, 41, 36, 38}, {2, 39, 24, 21}};
constexpr uint8_t Base56[][4] = {{51, 17, 14, 42}, {52, 7, 31, 48}, {53, 13, 19, 45}, {54, 18, 38, 4},
                                 {55, 33, 15, 34}, {27, 6, 39, 23}, {36, 11, 5, 1},   {24, 16, 43, 21},
                                 {50, 35, 49, 44}, {8, 37, 47, 0},  {3, 22, 46, 32},  {20, 41, 26, 28},
                                 {25, 12, 10, 9},  {29, 40, 2, 30}};

// Groups of four bytes: each table holds people / 4 groups per base.
static_assert(sizeof(Base24) == 24 * 2 && sizeof(Base28) == 28 && sizeof(Base36) == 36 && sizeof(Base40) == 40 &&
              sizeof(Base44) == 44 && sizeof(Base48) == 48 && sizeof(Base56) == 56);

struct Developed {
    int people, q, bases, fixed;
    const uint8_t (*group)[4];
};
constexpr Developed Developed_table[] = {{24, 3, 2, 0, Base24},
                                         {28, 9, 1, 1, Base28},
                                         {36, 11, 1, 3, Base36},
                                         {40, 12, 1, 4, Base40},
                                         {44, 13, 1, 5, Base44},
                                         {48, 12, 1, 0, Base48},
                                         {56, 17, 1, 5, Base56}};
constexpr int Base_max = 2;

constexpr int Class_max = 47;  // rounds of a design: 41 planes, or p = 47
constexpr int Pin_tries = 64;  // draws of who is which point, for pins to fit
constexpr int Point_max = Participant_max;

enum class Kind { Spread, Transversal, Developed };

struct Design_tables {
    Kind kind;
    int q;                             // p of a transversal design, q of developed bases
    int moving;                        // developed: the points c * q + x, before the fixed ones
    int classes;                       // its rounds
    uint8_t base_group[Base_max][Point_max];  // developed: each point's group in each base
    Plane plane[Class_max];            // a spread's planes, moved
    int order[Class_max];              // the rounds in drawn order
    uint8_t point[Participant_max];    // each present person's point
    int8_t row_of[Point_max];          // a round's row for each group, by its name
    int16_t part[Participant_max];     // union-find over the present, for the fixed groups
    uint8_t bin_of[Participant_max];   // the fixed group of each part's root
};
Design_tables Design;

// The images of the m unit vectors, by lot; true when they are
// independent (the map is invertible), which about 3 draws in 10 are.
bool Random_map(int m, Lot* lot, uint8_t* column)
{
    uint8_t lead[8] = {};  // lead[b]: a vector so far whose top bit is b
    for (int i = 0; i < m; ++i) {
        column[i] = static_cast<uint8_t>(Lot_below(lot, 1u << m));
        uint8_t c = column[i];
        for (int b = m - 1; b >= 0 && c; --b) {
            if (!(c >> b & 1))
                continue;
            if (!lead[b]) {
                lead[b] = c;
                break;
            }
            c ^= lead[b];
        }
        if (c == 0)
            return false;
    }
    return true;
}

uint8_t Apply(const uint8_t* column, int m, uint8_t x)
{
    uint8_t y = 0;
    for (int i = 0; i < m; ++i)
        if (x >> i & 1)
            y ^= column[i];
    return y;
}

// The least vector of p's translate of plane q: the translate's name.
inline uint8_t Translate_of(const Plane& q, uint8_t p)
{
    uint8_t least = p;
    const uint8_t others[3] = {static_cast<uint8_t>(p ^ q.u), static_cast<uint8_t>(p ^ q.v),
                               static_cast<uint8_t>(p ^ q.u ^ q.v)};
    for (uint8_t o : others)
        least = o < least ? o : least;
    return least;
}

// The name of point p's group in round c of the design: a point of that
// group, the same for all four.
int Group_name(int c, int p)
{
    if (Design.kind == Kind::Spread)
        return Translate_of(Design.plane[c], static_cast<uint8_t>(p));
    const int q = Design.q, col = p / q, x = p % q;
    if (Design.kind == Kind::Transversal)
        return (x - (col * c) % q + q) % q;  // k with x = k + col * c
    const int base = c / q, shift = c % q;  // round c is base c / q, moved by c % q
    if (p >= Design.moving)
        return Design.base_group[base][p];  // a fixed point
    return Design.base_group[base][col * q + (x - shift + q) % q];
}

int Root(int i)
{
    while (Design.part[i] != i)
        i = Design.part[i] = Design.part[Design.part[i]];
    return i;
}

void Join(int i, int j)
{
    i = Root(i), j = Root(j);
    if (i != j)
        Design.part[i] = static_cast<int16_t>(j);
}

void Shuffle(int* a, int n, Lot* lot)
{
    for (int i = n - 1; i > 0; --i) {
        const int j = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(i + 1)));
        const int t = a[i];
        a[i] = a[j];
        a[j] = t;
    }
}

/* Fixed_groups
 *   Description: the groups of four the design's first round must hold:
 *     the round played, or the people kept apart packed into fours (largest
 *     parts first).
 *   Post: 1 and bin[i] in 0 .. n/4-1 for the i-th present person, four to a
 *     bin, anyone kept apart from someone in the same bin as them; 0 when
 *     nobody is kept apart and nothing was played; -1 when no such groups
 *     exist (a set of people linked by being kept apart is larger than four,
 *     or they do not pack into fours, or the round played is not fours).
 */
int Fixed_groups(int* bin, Lot* lot)
{
    const int n = Rules.Present_count;
    for (int i = 0; i < n; ++i)
        Design.part[i] = static_cast<int16_t>(i);
    bool any = Pairs.History == 1;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int x = Rules.Present[i], y = Rules.Present[j];
            const bool played = Pairs.History == 1 && Pairs.Row[0][x] >= 0 && Pairs.Row[0][x] == Pairs.Row[0][y];
            if (played || Rules.Apart[x][y]) {
                Join(i, j);
                any = true;
            }
        }
    if (!any)
        return 0;
    int size[Participant_max] = {};
    for (int i = 0; i < n; ++i)
        size[Root(i)] += 1;
    if (Pairs.History == 1)
        for (int i = 0; i < n; ++i)
            if (size[Root(i)] != 4)
                return -1;
    // First fit, largest parts first: parts of 1 to 4 into bins of four,
    // in an order drawn, so that who shares a bin (and so never meets in
    // the drawn rounds) is drawn too.
    static int roots[Participant_max];
    int parts = 0;
    for (int i = 0; i < n; ++i)
        if (Root(i) == i)
            roots[parts++] = i;
    Shuffle(roots, parts, lot);
    int fill[Participant_max / 4] = {};
    const int bins = n / 4;
    for (int s = 4; s >= 1; --s)
        for (int k = 0; k < parts; ++k) {
            const int i = roots[k];
            if (size[i] != s)
                continue;
            int b = 0;
            while (b < bins && fill[b] + s > 4)
                ++b;
            if (b == bins)
                return -1;
            fill[b] += s;
            Design.bin_of[i] = static_cast<uint8_t>(b);
        }
    for (int i = 0; i < n; ++i) {
        if (size[Root(i)] > 4)
            return -1;
        bin[i] = Design.bin_of[Root(i)];
    }
    return 1;
}

// The names of round c's groups, each once; their number.
int Names_of(int c, int* name)
{
    static bool named[Point_max];
    for (auto& b : named)
        b = false;
    int names = 0;
    for (int p = 0; p < Rules.Present_count; ++p) {
        const int g = Group_name(c, p);
        if (!named[g])
            name[names++] = g;
        named[g] = true;
    }
    return names;
}

// Who is which point (see Design_rounds).
void Assign_points(int fixed, const int* bin, Lot* lot)
{
    const int n = Rules.Present_count;
    if (fixed) {
        const int first = Design.order[0];
        static int name[Point_max];
        const int names = Names_of(first, name);
        Shuffle(name, names, lot);
        for (int b = 0; b < names; ++b) {
            int at[4], k = 0;
            for (int p = 0; p < n && k < 4; ++p)
                if (Group_name(first, p) == name[b])
                    at[k++] = p;
            Shuffle(at, 4, lot);
            k = 0;
            for (int i = 0; i < n; ++i)
                if (bin[i] == b)
                    Design.point[Rules.Present[i]] = static_cast<uint8_t>(at[k++]);
        }
        return;
    }
    static int pick[Point_max];
    for (int p = 0; p < n; ++p)
        pick[p] = p;
    Shuffle(pick, n, lot);
    for (int i = 0; i < n; ++i)
        Design.point[Rules.Present[i]] = static_cast<uint8_t>(pick[i]);
}

// No two pinned people in one group of the design's rounds from..to-1 (in
// drawn order), where they could not both keep their rows.
bool Pins_apart(int from, int to)
{
    static int pinned[Group_max];
    int count = 0;
    for (int i = 0; i < Rules.Present_count; ++i)
        if (Rules.Pin[Rules.Present[i]] >= 0 && count < Group_max)
            pinned[count++] = Rules.Present[i];
    for (int i = from; i < to; ++i)
        for (int a = 0; a < count; ++a)
            for (int b = a + 1; b < count; ++b)
                if (Group_name(Design.order[i], Design.point[pinned[a]]) ==
                    Group_name(Design.order[i], Design.point[pinned[b]]))
                    return false;
    return true;
}

bool Is_small_prime(int p)
{
    if (p < 5)
        return false;
    for (int d = 2; d * d <= p; ++d)
        if (p % d == 0)
            return false;
    return true;
}

}  // namespace

/* Design_rounds
 *   Description: seats the first drawn rounds from a spread, a
 *     transversal design or developed bases, where the roster is 2^m people
 *     (m = 4..7), 4p (p a prime of 5 or more), or 24, 28, 36, 40, 44, 48 or
 *     56, all present, in rows of four only, at most one pinned to a row,
 *     with at most one round played.
 *   Pre:  Rules read; Pairs holds the rounds played; no drawn round seated.
 *   Post: the number of drawn rounds seated (from round History on), each
 *     within the rules and no pair meeting twice in them or with the round
 *     played; 0 where no design applies (or the lot failed).
 */
int Design_rounds(Lot* lot)
{
    const int n = Rules.Present_count;
    if (Pairs.History > 1 || Rules.Lot_rows * 4 != n)
        return 0;
    for (int g = 0; g < Rules.Lot_rows; ++g)
        if (Rules.Places[g] != 4)
            return 0;
    // At most one person pinned to a row: the design meets them once at most.
    bool pinned_row[Group_max] = {};
    for (int i = 0; i < n; ++i) {
        const int pin = Rules.Pin[Rules.Present[i]];
        if (pin < 0)
            continue;
        if (pin >= Rules.Lot_rows || pinned_row[pin])
            return 0;
        pinned_row[pin] = true;
    }
    int m = 4;
    while (m < 7 && (1 << m) < n)
        ++m;
    const Developed* d = nullptr;  // a table of bases, where one is stored for n
    for (const Developed& e : Developed_table)
        d = e.people == n ? &e : d;
    if (d) {
        Design.kind = Kind::Developed;
        Design.q = d->q;
        Design.moving = n - d->fixed;
        Design.classes = d->q * d->bases;
        for (int b = 0; b < d->bases; ++b)
            for (int g = 0; g < n / 4; ++g)
                for (int k = 0; k < 4; ++k)
                    Design.base_group[b][d->group[b * (n / 4) + g][k]] = static_cast<uint8_t>(g);
    } else if ((1 << m) == n) {
        const Plane* table = m == 4 ? Spread4 : m == 5 ? Spread5 : m == 6 ? Spread6 : Spread7;
        Design.kind = Kind::Spread;
        Design.classes = m == 4 ? 5 : m == 5 ? 9 : m == 6 ? 21 : 41;
        uint8_t column[8];
        for (int tries = 0; !Random_map(m, lot, column); ++tries)
            if (tries == 256 || lot->failed)
                return 0;
        for (int i = 0; i < Design.classes; ++i)
            Design.plane[i] = Plane{Apply(column, m, table[i].u), Apply(column, m, table[i].v)};
    } else if (Is_small_prime(n / 4)) {
        Design.kind = Kind::Transversal;
        Design.q = n / 4;
        Design.classes = n / 4;
    } else {
        return 0;
    }
    static int bin[Participant_max];
    const int fixed = Fixed_groups(bin, lot);
    if (fixed < 0)
        return 0;
    for (int i = 0; i < Design.classes; ++i)
        Design.order[i] = i;
    Shuffle(Design.order, Design.classes, lot);

    // Who is which point: by lot, and with fixed groups, each group on a
    // group of the first round (drawn which, and who where in it).  Drawn
    // again while two pinned people share a group of a round to be drawn.
    const int drawn = Pairs.Total - Pairs.History;
    const int last = fixed + drawn < Design.classes ? fixed + drawn : Design.classes;
    static int pick[Point_max];
    for (int tries = 0;; ++tries) {
        if (tries == Pin_tries || lot->failed)
            return 0;
        Assign_points(fixed, bin, lot);
        if (Pins_apart(fixed, last))
            break;
    }

    // One drawn round per round of the design left; a group with someone
    // pinned takes their row, each other group a row left, by lot.
    int seated = 0;
    for (int i = fixed; i < last; ++i, ++seated) {
        const int r = Pairs.History + seated, c = Design.order[i];
        const int rows = Names_of(c, pick);
        for (int g = 0; g < rows; ++g)
            Design.row_of[pick[g]] = -1;
        bool taken[Group_max] = {};
        for (int k = 0; k < n; ++k) {
            const int x = Rules.Present[k];
            if (Rules.Pin[x] >= 0) {
                Design.row_of[Group_name(c, Design.point[x])] = static_cast<int8_t>(Rules.Pin[x]);
                taken[Rules.Pin[x]] = true;
            }
        }
        static int row[Group_max];
        int free = 0;
        for (int g = 0; g < rows; ++g)
            if (!taken[g])
                row[free++] = g;
        Shuffle(row, free, lot);
        for (int g = 0, f = 0; g < rows; ++g)
            if (Design.row_of[pick[g]] < 0)
                Design.row_of[pick[g]] = static_cast<int8_t>(row[f++]);
        for (int k = 0; k < n; ++k) {
            const int x = Rules.Present[k];
            Seat_in(r, x, Design.row_of[Group_name(c, Design.point[x])]);
        }
    }
    return seated;
}
