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
// ... 188; 28, 44, 52 and 76 have tables of their own, below, with more
// rounds).  Number the people (c, x), c in 0..3, x in Z_p.  Round r has
// the p groups {(0, k), (1, k + r), (2, k + 2r), (3, k + 3r)}, k in Z_p:
// (c, x) and (c', x') with c != c' meet in the one round with
// (c - c') r = x - x', and two people of one c never, so p rounds never
// repeat a pair.
//
// Developed bases, for 24, 28, 36, 40, 44, 48, 52, 56, 60, 72, 76, 80, 84,
// 88, 96 and 100 people, where neither of the two above applies or they
// give fewer rounds.  Number the people (c, x), x in Z_q, and the f people
// left over as fixed points; a base round becomes q rounds by adding i to
// every x, i in Z_q, fixed points staying put.  A pair (c, x), (c', x') of
// a base group brings together, over those q rounds, every pair with the
// same c, c' and difference x' - x once; a fixed point and (c, x) bring
// together that fixed point and all of column c once.  So no pair meets
// twice when no (c, c', x' - x) comes up in two base groups (counting
// (c', c, x - x') as the same), no two of one c differ by q/2 (which would
// come up twice), no fixed point meets a column twice, and no two fixed
// points share a group (they would meet q times).  Each table is developed
// and every meeting counted when this file compiles (First_unclean).  The
// bases were found by bench/Find_bases.cpp, most of them restricted to
// bases that a multiplier maps onto themselves (doc/maintainers.md has the
// commands):
//   24 people: q = 7, 3 columns and 3 fixed points:   7 rounds
//   28 people: q = 9, 3 columns and 1 fixed point:    9 rounds, every pair once
//   36 people: q = 11, 3 columns and 3 fixed points: 11 rounds
//   40 people: q = 13, 3 columns and 1 fixed point:  13 rounds, every pair once
//   44 people: q = 14, 3 columns and 2 fixed points: 14 rounds
//   48 people: q = 15, 3 columns and 3 fixed points: 15 rounds
//   52 people: q = 17, 3 columns and 1 fixed point:  17 rounds, every pair once
//   56 people: q = 18, 3 columns and 2 fixed points: 18 rounds
//   60 people: q = 19, 3 columns and 3 fixed points: 19 rounds
//   72 people: q = 23, 3 columns and 3 fixed points: 23 rounds
//   76 people: q = 25, 3 columns and 1 fixed point:  25 rounds, every pair once
//   80 people: q = 26, 3 columns and 2 fixed points: 26 rounds
//   84 people: q = 27, 3 columns and 3 fixed points: 27 rounds
//   88 people: q = 29, 3 columns and 1 fixed point:  29 rounds, every pair once
//   96 people: q = 31, 3 columns and 3 fixed points: 31 rounds
//  100 people: q = 33, 3 columns and 1 fixed point:  33 rounds, every pair once
// Each is the most rounds without a repeat that its field allows: everyone
// meets three new people a round, so n people have at most (n - 1) / 3.
//
// The draw stays a draw: the order of the rounds is drawn, and so are who
// is which point and which row each group takes.  Someone pinned to a row
// keeps it: their group takes that row.  So two pinned people must never
// share a group of a drawn round: each pinned person in turn takes a point,
// drawn among those that meet none of the points of the pinned before them
// in the rounds to be drawn, and the draw is made again, a few times at
// most, where that leaves two together.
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
constexpr uint8_t Base24[][4] = {{21, 10, 17, 4}, {22, 11, 14, 0}, {23, 12, 20, 2}, {19, 7, 18, 16}, {5, 3, 6, 15},
                                 {1, 9, 8, 13}};
constexpr uint8_t Base28[][4] = {{27, 5, 18, 9},  {22, 21, 24, 11}, {26, 2, 8, 3},  {25, 17, 20, 0},
                                 {15, 1, 12, 10}, {19, 13, 14, 7},  {4, 6, 23, 16}};
constexpr uint8_t Base36[][4] = {{33, 9, 12, 31}, {34, 0, 30, 21}, {35, 11, 5, 25}, {1, 7, 14, 10},  {4, 13, 8, 16},
                                 {3, 2, 28, 26},  {24, 27, 6, 17}, {18, 29, 22, 23}, {32, 15, 19, 20}};
constexpr uint8_t Base40[][4] = {{39, 13, 26, 0}, {22, 11, 21, 6}, {14, 7, 24, 5}, {16, 8, 20, 2}, {25, 34, 36, 19},
                                 {23, 37, 30, 18}, {17, 33, 38, 15}, {4, 29, 1, 28}, {12, 35, 3, 32},
                                 {10, 27, 9, 31}};
constexpr uint8_t Base44[][4] = {{42, 39, 23, 1}, {43, 20, 40, 10}, {33, 6, 7, 12}, {3, 26, 21, 24}, {27, 38, 35, 34},
                                 {4, 17, 2, 16}, {22, 41, 18, 32}, {30, 5, 36, 8}, {28, 15, 13, 9}, {0, 37, 19, 25},
                                 {14, 11, 31, 29}};
constexpr uint8_t Base48[][4] = {{45, 22, 11, 43}, {46, 37, 26, 13}, {47, 7, 41, 28}, {21, 25, 19, 35},
                                 {36, 40, 34, 5}, {6, 10, 4, 20}, {14, 16, 17, 39}, {29, 31, 32, 9}, {44, 1, 2, 24},
                                 {12, 30, 38, 33}, {27, 0, 8, 3}, {42, 15, 23, 18}};
constexpr uint8_t Base52[][4] = {{51, 0, 34, 17}, {22, 11, 6, 29}, {20, 10, 7, 31}, {21, 48, 37, 30},
                                 {33, 39, 46, 18}, {14, 23, 3, 28}, {5, 24, 12, 27}, {25, 26, 45, 40},
                                 {32, 19, 44, 41}, {4, 49, 13, 36}, {16, 43, 1, 42}, {50, 15, 2, 35}, {47, 9, 8, 38}};
constexpr uint8_t Base56[][4] = {{54, 39, 21, 3}, {55, 47, 5, 35}, {0, 50, 17, 10}, {18, 8, 29, 34}, {36, 20, 41, 40},
                                 {15, 9, 13, 22}, {33, 27, 19, 46}, {51, 45, 43, 16}, {14, 28, 31, 53},
                                 {26, 52, 37, 11}, {38, 4, 7, 23}, {25, 24, 2, 48}, {49, 42, 32, 12}, {1, 6, 44, 30}};
constexpr uint8_t Base60[][4] = {{57, 22, 11, 52}, {58, 40, 20, 3}, {59, 14, 45, 21}, {25, 4, 12, 50},
                                 {42, 28, 27, 8}, {9, 44, 56, 37}, {7, 23, 46, 36}, {30, 47, 18, 43}, {39, 6, 31, 16},
                                 {48, 49, 38, 54}, {13, 1, 0, 17}, {34, 26, 19, 24}, {55, 15, 10, 33},
                                 {5, 29, 32, 41}, {35, 51, 53, 2}};
constexpr uint8_t Base72[][4] = {{69, 36, 6, 46}, {70, 59, 29, 0}, {71, 13, 52, 23}, {63, 37, 42, 43},
                                 {17, 60, 65, 66}, {40, 14, 19, 20}, {4, 8, 1, 32}, {27, 31, 24, 55}, {50, 54, 47, 9},
                                 {11, 3, 61, 25}, {34, 26, 15, 48}, {57, 49, 38, 2}, {64, 10, 12, 22},
                                 {18, 33, 35, 45}, {41, 56, 58, 68}, {51, 21, 7, 39}, {5, 44, 30, 62},
                                 {28, 67, 53, 16}};
constexpr uint8_t Base76[][4] = {{75, 25, 50, 0}, {72, 48, 53, 27}, {54, 36, 71, 39}, {57, 21, 4, 68},
                                 {74, 22, 3, 51}, {60, 38, 37, 65}, {70, 41, 34, 55}, {23, 42, 2, 33},
                                 {11, 44, 14, 31}, {73, 15, 10, 52}, {61, 5, 20, 64}, {43, 32, 6, 19},
                                 {26, 49, 17, 8}, {16, 30, 9, 45}, {12, 35, 13, 40}, {46, 62, 29, 63},
                                 {47, 59, 28, 66}, {18, 58, 7, 67}, {1, 56, 24, 69}};
constexpr uint8_t Base80[][4] = {{78, 43, 75, 25}, {79, 9, 29, 53}, {11, 71, 70, 37}, {47, 15, 6, 73},
                                 {59, 31, 28, 7}, {45, 10, 39, 27}, {67, 38, 65, 61}, {5, 56, 13, 3},
                                 {12, 58, 74, 77}, {30, 2, 16, 17}, {62, 44, 40, 49}, {68, 23, 54, 63},
                                 {14, 51, 18, 21}, {48, 69, 32, 33}, {52, 35, 60, 4}, {0, 55, 20, 36},
                                 {26, 1, 50, 64}, {42, 57, 72, 8}, {66, 19, 24, 46}, {22, 41, 34, 76}};
constexpr uint8_t Base84[][4] = {{81, 72, 21, 50}, {82, 18, 48, 77}, {83, 45, 75, 23}, {57, 60, 4, 68},
                                 {3, 6, 31, 14}, {30, 33, 58, 41}, {25, 70, 55, 32}, {52, 16, 1, 59}, {79, 43, 28, 5},
                                 {73, 64, 24, 63}, {19, 10, 51, 9}, {46, 37, 78, 36}, {38, 42, 7, 44},
                                 {65, 69, 34, 71}, {11, 15, 61, 17}, {13, 76, 8, 29}, {40, 22, 35, 56},
                                 {67, 49, 62, 2}, {80, 47, 66, 27}, {26, 74, 12, 54}, {53, 20, 39, 0}};
constexpr uint8_t Base88[][4] = {{87, 58, 29, 0}, {72, 67, 35, 44}, {79, 86, 38, 37}, {75, 71, 57, 41},
                                 {69, 63, 42, 47}, {60, 80, 34, 56}, {61, 62, 51, 55}, {77, 64, 33, 39},
                                 {27, 22, 49, 46}, {26, 4, 30, 40}, {10, 6, 45, 31}, {15, 9, 53, 32}, {8, 28, 36, 48},
                                 {12, 13, 54, 43}, {18, 5, 52, 50}, {25, 74, 85, 17}, {23, 82, 84, 11},
                                 {20, 65, 68, 2}, {1, 83, 73, 3}, {16, 81, 66, 19}, {24, 78, 70, 14},
                                 {7, 59, 76, 21}};
constexpr uint8_t Base96[][4] = {{93, 86, 22, 35}, {94, 27, 48, 82}, {95, 42, 85, 7}, {67, 71, 68, 23},
                                 {25, 14, 30, 53}, {32, 39, 57, 79}, {55, 8, 80, 41}, {89, 40, 28, 81},
                                 {11, 76, 47, 2}, {52, 44, 88, 18}, {74, 65, 6, 59}, {29, 15, 61, 78},
                                 {60, 0, 87, 56}, {83, 31, 1, 63}, {12, 62, 36, 5}, {91, 58, 49, 46},
                                 {21, 73, 90, 75}, {43, 24, 16, 3}, {20, 17, 19, 37}, {38, 54, 33, 92},
                                 {66, 84, 72, 26}, {51, 13, 50, 9}, {69, 34, 64, 45}, {4, 77, 10, 70}};
constexpr uint8_t Base100[][4] = {{99, 66, 33, 0}, {29, 44, 4, 55}, {15, 75, 18, 90}, {8, 70, 95, 25},
                                  {71, 6, 27, 94}, {78, 56, 87, 43}, {72, 59, 40, 93}, {73, 63, 36, 92},
                                  {74, 5, 91, 28}, {62, 76, 89, 37}, {80, 85, 64, 35}, {41, 22, 11, 58},
                                  {97, 16, 68, 17}, {46, 14, 53, 19}, {88, 77, 52, 47}, {96, 69, 45, 54},
                                  {82, 83, 24, 9}, {61, 38, 26, 7}, {57, 42, 32, 1}, {48, 31, 51, 2},
                                  {67, 98, 39, 60}, {84, 13, 81, 20}, {79, 3, 30, 86}, {50, 21, 12, 49},
                                  {10, 34, 65, 23}};

constexpr int Base_max = 2;  // bases of one table, at most

struct Developed {
    int people, q, bases, fixed;
    const uint8_t (*group)[4];
};
constexpr Developed Developed_table[] = {
    {24, 7, 1, 3, Base24},  {28, 9, 1, 1, Base28},  {36, 11, 1, 3, Base36}, {40, 13, 1, 1, Base40},
    {44, 14, 1, 2, Base44}, {48, 15, 1, 3, Base48}, {52, 17, 1, 1, Base52}, {56, 18, 1, 2, Base56},
    {60, 19, 1, 3, Base60}, {72, 23, 1, 3, Base72}, {76, 25, 1, 1, Base76}, {80, 26, 1, 2, Base80},
    {84, 27, 1, 3, Base84}, {88, 29, 1, 1, Base88}, {96, 31, 1, 3, Base96}, {100, 33, 1, 1, Base100}};

// Each table holds its field's groups: people / 4 per base.
static_assert(sizeof(Base24) == 24 && sizeof(Base28) == 28 && sizeof(Base36) == 36 && sizeof(Base40) == 40 &&
              sizeof(Base44) == 44 && sizeof(Base48) == 48 && sizeof(Base52) == 52 && sizeof(Base56) == 56 &&
              sizeof(Base60) == 60 && sizeof(Base72) == 72 && sizeof(Base76) == 76 && sizeof(Base80) == 80 &&
              sizeof(Base84) == 84 && sizeof(Base88) == 88 && sizeof(Base96) == 96 && sizeof(Base100) == 100);

// Develops a table and counts every meeting: true when each of its q x
// bases rounds seats every point once and no pair meets twice.
constexpr bool Develops_cleanly(const Developed& d)
{
    const int moving = d.people - d.fixed, groups = d.people / 4;
    if (d.people % 4 || moving % d.q || d.people > Participant_max || d.bases > Base_max)
        return false;
    bool met[Participant_max][Participant_max] = {};
    for (int b = 0; b < d.bases; ++b)
        for (int shift = 0; shift < d.q; ++shift) {
            bool seated[Participant_max] = {};
            for (int g = 0; g < groups; ++g) {
                int at[4] = {};
                for (int k = 0; k < 4; ++k) {
                    const int p = d.group[b * groups + g][k];
                    at[k] = p >= moving ? p : p / d.q * d.q + (p % d.q + shift) % d.q;
                    if (at[k] >= d.people || seated[at[k]])
                        return false;
                    seated[at[k]] = true;
                    for (int j = 0; j < k; ++j) {
                        if (met[at[j]][at[k]])
                            return false;
                        met[at[j]][at[k]] = met[at[k]][at[j]] = true;
                    }
                }
            }
        }
    return true;
}

// The people of the first table that fails, 0 when none does: checked
// whenever this file compiles.
constexpr int First_unclean()
{
    for (const Developed& d : Developed_table)
        if (!Develops_cleanly(d))
            return d.people;
    return 0;
}
static_assert(First_unclean() == 0, "a table of bases repeats a pair or leaves someone out");

constexpr int Class_max = 47;  // rounds of a design: 41 planes, or p = 47
constexpr int Pin_tries = 64;  // draws of who is which point, for pins to fit
constexpr long Pin_work = 1L << 22;  // rounds compared in placing the pinned, over all tries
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

// Whether points a and b share a group in one of the design's rounds
// from..to-1 (in drawn order).
bool Meet(int a, int b, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (Group_name(Design.order[i], a) == Group_name(Design.order[i], b))
            return true;
    return false;
}

// Who is which point (see Design_rounds).  Without fixed groups the pinned
// come first, each on the first point of a drawn order that meets none of
// the points of those before them in rounds from..to-1, so that they can
// all keep their rows (where none is left, or *work, the rounds compared so
// far, runs out, the point as drawn; Pins_apart then decides); everyone
// else takes the points left in an order drawn again.
void Assign_points(int fixed, const int* bin, Lot* lot, int from, int to, long* work)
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
    int placed = 0;  // pick[0 .. placed-1]: the points of the pinned so far
    for (int i = 0; i < n; ++i) {
        const int x = Rules.Present[i];
        if (Rules.Pin[x] < 0)
            continue;
        int at = placed;
        bool clear = false;
        while (!clear && at < n && *work > 0) {
            int j = 0;
            while (j < placed && !Meet(pick[at], pick[j], from, to))
                ++j;
            *work -= long(j + 1) * (to - from);
            clear = j == placed;
            at += !clear;
        }
        if (!clear)
            at = placed;
        const int t = pick[placed];
        pick[placed] = pick[at];
        pick[at] = t;
        Design.point[x] = static_cast<uint8_t>(pick[placed++]);
    }
    if (!placed) {
        for (int i = 0; i < n; ++i)
            Design.point[Rules.Present[i]] = static_cast<uint8_t>(pick[i]);
        return;
    }
    Shuffle(pick + placed, n - placed, lot);
    for (int i = 0, k = placed; i < n; ++i)
        if (Rules.Pin[Rules.Present[i]] < 0)
            Design.point[Rules.Present[i]] = static_cast<uint8_t>(pick[k++]);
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
 *     (m = 4..7), 4p (p a prime of 5 or more), or one of Developed_table's
 *     fields, all present, in rows of four only, at most one pinned to a row,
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
    long work = Pin_work;
    for (int tries = 0;; ++tries) {
        if (tries == Pin_tries || lot->failed)
            return 0;
        Assign_points(fixed, bin, lot, fixed, last, &work);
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
