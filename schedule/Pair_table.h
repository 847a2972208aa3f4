// The search's working tables: who sits in which group of every round, and
// how often each pair has met.  One static instance, rebuilt by every run.
//
// Rounds 0 .. History-1 are the rounds played and never change; rounds
// History .. Total-1 are drawn.  People are numbered 0..199 (participant
// n is n-1); rows 0..49 are groups 1..50.
//
// What the tables always hold, between any two steps of the search:
//   Row[r][x]            x's row in round r, or -1 when x is absent;
//   Member[r][g][0..Size[r][g])  exactly the people with Row[r][x] == g;
//   Meet[x][y]           the number of rounds r < Total with
//                        Row[r][x] == Row[r][y] >= 0 (x != y), symmetric;
//   Count_of[k]          the number of pairs x < y with Meet[x][y] == k;
//   Repeat_total         the sum over pairs of max(0, Meet - 1);
//   Most                 the largest k with Count_of[k] > 0 (0 if none);
//   Consecutive          the number of (pair, r) with the pair together
//                        in both round r and round r+1;
//   Cost                 the sum over pairs of Pair_cost[Meet] plus
//                        Consecutive_weight * Consecutive;
//   Person_repeats[x]    the sum over y of max(0, Meet[x][y] - 1): x's
//                        share of the repeats (each repeat counts for both);
//   Person_of[k]         the number of people x with Person_repeats[x] == k;
//   Person_most          the largest k with Person_of[k] > 0 (0 if none);
//   Threes[x]            the number of rounds r < Total in which x sits in
//                        a row of exactly three people;
//   Fair[x]              1 for the people by lot (Rules.Pin == By_lot),
//                        whose shares of tables of three are evened out;
//   Three_of[k]          the number of people with Fair[x] and Threes[x] == k;
//   Three_squares        the sum over Fair[x] of Threes[x]^2;
//   Fair_cost            Person_weight * (sum of Person_repeats[x]^2) plus
//                        Three_weight * Three_squares.
// A drawn round also always keeps every row within its places and every
// pinned person in their row.  That nobody sits with someone they are kept
// apart from (Rules.Apart) holds in every round handed back; the start's
// repair and the search may break it on their way (Start.cpp, Search.cpp).
#pragma once

#include <cstdint>

#include "schedule/Schedule_state.h"

inline constexpr int Absent = -1;       // Row of someone not seated in a round
inline constexpr int By_lot = -1;       // Rules.Pin of someone drawn by lot
inline constexpr int Absent_mark = -2;  // Rules.Pin of someone not in the roster

// Cost of a pair having met k times: 0 for k <= 1, then growing with the
// square, so that one pair meeting three times costs more than two pairs
// meeting twice (the most a pair meets comes first), and every repeat costs
// more than what it shifts in the shares of repeats: a repeat raises two
// people's squared counts by 2k + 1 each, under Repeat_weight /
// Person_weight while their k add up to less than 31 (beyond, as in 12
// players over 10 rounds, the search's cost leans to sharing, and what it
// keeps is still judged repeats first).  The squares of the
// rounds at a table of three weigh more than a repeat: moving one from
// someone two above another to them saves four repeats' worth, while moving
// one between counts one apart costs nothing, so the search keeps the
// shares one apart and lowers the repeats among such schedules.  A meeting
// in consecutive rounds weighs Consecutive_weight.
inline constexpr int64_t Repeat_weight = 1024;
inline constexpr int64_t Person_weight = 16;
inline constexpr int64_t Three_weight = 2 * Repeat_weight;
// Where no repeat is forced the search weighs the rounds at a table of
// three as a repeat's 1/64: enough to lean to an even share, too little
// to cost a schedule without repeats (Search_cost).
inline constexpr int64_t Three_weight_free = Repeat_weight / 64;
inline constexpr int64_t Consecutive_weight = 16;
inline constexpr int Person_repeats_max = (Seat_max - 1) * Round_max;  // meetings of one person, at most

struct Rules_tables {
    int Places[Group_max];  // places of each row: 4, 3 or 0
    int Lot_rows;           // rows 0 .. Lot_rows-1 take people by lot
    int Pin[Participant_max];  // the row a person is pinned to, By_lot, or Absent_mark
    int Present[Participant_max];  // the people seated in every drawn round
    int Present_count;
    int Mover[Participant_max];  // the present people drawn by lot
    int Mover_count;
    uint8_t Apart[Participant_max][Participant_max];  // 1: never in one group, both ways
    bool Any_apart;                                   // some entry of Apart is 1
};

struct Pair_tables {
    int History;  // rounds played
    int Total;    // rounds played and drawn
    int8_t Row[Round_max][Participant_max];
    uint8_t Member[Round_max][Group_max][Seat_max];
    uint8_t Size[Round_max][Group_max];
    uint8_t Meet[Participant_max][Participant_max];
    int32_t Count_of[Round_max + 2];
    int32_t Repeat_total;
    int32_t Most;
    int32_t Consecutive;
    int64_t Cost;
    int16_t Person_repeats[Participant_max];
    int32_t Person_of[Person_repeats_max + 1];
    int32_t Person_most;
    uint8_t Threes[Participant_max];
    uint8_t Fair[Participant_max];
    int32_t Three_of[Round_max + 1];
    int32_t Three_squares;
    int64_t Fair_cost;
};

extern Rules_tables Rules;
extern Pair_tables Pairs;

// Pair_step.v[k] = Pair_cost[k+1] - Pair_cost[k]: 0 for the first meeting,
// Repeat_weight * k * k for the one after k.
struct Pair_steps {
    int64_t v[Round_max + 1];
};
constexpr Pair_steps Make_pair_steps()
{
    Pair_steps s{};
    for (int k = 1; k <= Round_max; ++k)
        s.v[k] = Repeat_weight * k * k;
    return s;
}
constexpr Pair_steps Pair_step = Make_pair_steps();

// ---- Minor methods: the cost of one pair's change, read from the tables ----

// 1 or 2 for each of rounds r-1 and r+1 in which x and y sit together.
inline int Adjacent(int r, int x, int y)
{
    int n = 0;
    if (r > 0) {
        const int8_t g = Pairs.Row[r - 1][x];
        n += g >= 0 && g == Pairs.Row[r - 1][y];
    }
    if (r + 1 < Pairs.Total) {
        const int8_t g = Pairs.Row[r + 1][x];
        n += g >= 0 && g == Pairs.Row[r + 1][y];
    }
    return n;
}

// What Cost gains when x and y, apart in round r, come together in it.
inline int64_t Join_cost(int r, int x, int y)
{
    return Pair_step.v[Pairs.Meet[x][y]] + Consecutive_weight * Adjacent(r, x, y);
}

// What Cost loses when x and y, together in round r, part in it.
inline int64_t Part_cost(int r, int x, int y)
{
    return Pair_step.v[Pairs.Meet[x][y] - 1] + Consecutive_weight * Adjacent(r, x, y);
}

// ---- The table's operations (Pair_table.cpp) ----

// Rebuilds Member, Size, Meet and every count from Row[0 .. Total), Fair
// from Rules.Pin.
void Recount_pairs();

// Over the people with Fair[x]: most minus fewest Threes (0 if none), and
// the fewest and most themselves.
int32_t Three_spread();
void Three_range(int* fewest, int* most);

// Puts x (absent from round r so far) into row g of round r / takes x out
// of its row in round r.  Keep every invariant above except the rules.
void Seat_in(int r, int x, int g);
void Unseat(int r, int x);

// The change of Cost + Fair_cost if x and y, in different rows of round r,
// swapped.
int64_t Swap_delta(int r, int x, int y);
// The change of Cost + Fair_cost if x moved into row g of round r, which
// has a free place.
int64_t Move_delta(int r, int x, int g);
// What they change of Three_squares (in Fair_cost times Three_weight).
int64_t Three_swap_delta(int r, int x, int y);
int64_t Three_move_delta(int r, int x, int g);

// Whether x could sit in row g of round r, with `leaving` (or -1) taken out
// of it: nobody there is kept apart from x.
bool Fits(int r, int x, int g, int leaving);
