// Table numbers over a schedule: a group's row is its table.  The search
// draws who sits with whom; the rows it leaves the groups in say nothing,
// so after it the groups of each drawn round are renumbered among the
// tables of their own size.  Who meets whom, and every count of
// Pair_table.h, stay as they were: a renumbering keeps every group whole.
//
// The renumbering of round r is Number[r][g], the row that the search's
// group g of round r takes.  Its invariants, between any two steps:
//   - Number[r] is a permutation of the rows; for a played round, and for
//     every row that is not movable in round r, Number[r][g] == g;
//   - the movable rows of a drawn round are those below Lot_rows with
//     places, holding no pinned person (so a pinned person keeps their pin
//     row, and a row with nobody by lot is never touched); a movable group
//     takes only a movable row with its own places (4 or 3), so every
//     person stays within the places and rows the rules allow;
//   - At[x][t] is the number of rounds in which x sits at table t under
//     Number: every round but the one being renumbered (in the first pass,
//     only the rounds before it).
// What the numbering lowers, in this order:
//   1. stays: the (x, r) with x at the same table in rounds r-1 and r, for
//      every drawn round r (the first drawn round against the last played);
//   2. the sum over people x and tables t of Steep(At[x][t]), a convex
//      cost rising eightfold with each round more at one table, so that it
//      lowers the most rounds one person spends at one table, then how many
//      reach it.  (The sum of squares, tried first, trades a third round at
//      one table for two second ones: 3 where 2 is easy over 32 x 8.)
// Stay_weight is above any sum of the second term that one renumbering can
// change, so no numbering trades a stay for evener counts.
//
// Renumbering one round given all the others is an assignment of its
// movable groups to the movable rows, of least cost (Least_assignment), so
// each step below lowers the whole cost or keeps it:
//   - first pass, round by round from the first drawn one: against the
//     rounds before only.  For the stays this pass is already the least:
//     renumbering rounds r and r+1 by one permutation σ of the movable rows
//     keeps the stays between them, so the least stays between r and r+1 do
//     not depend on how r was numbered, and each round's least adds up to
//     the schedule's;
//   - sweeps: each drawn round again against all the others, with the
//     stays on both sides, until a sweep gains nothing;
//   - kicks: the group of someone at a table as often as anyone is swaps
//     numbers with another group of that round, its neighbours and then
//     the round itself are renumbered again, and the whole is kept only
//     when it costs no more.  The kicks use a fixed pseudo-random sequence,
//     so one schedule is always numbered alike;
//   - last, a depth-first search within a budget of steps for a numbering
//     with the same stays and one round fewer at one table, again and
//     again (Lower_the_most): below 8 tables the least stays leave few
//     numberings, and the steps above often miss the best of them.
#include "schedule/Tables.h"

#include "schedule/Pair_table.h"
#include "schedule/Schedule_state.h"

namespace {

constexpr int64_t Stay_weight = int64_t(1) << 48;
constexpr int Steep_cap = 12;  // counts above it cost as much more as it does
constexpr int64_t Step_of(int c) { return int64_t(1) << (3 * (c < Steep_cap ? c : Steep_cap)); }
// The cost of one count more at a table, Steep(c+1) - Steep(c); Steep(0) = 0.
// One renumbering moves at most 200 people, each by at most two steps
// (one off, one on), below one stay.
static_assert(Stay_weight > 2 * Participant_max * Step_of(Steep_cap));

int8_t Number[Round_max][Group_max];
uint8_t At[Participant_max][Group_max];
int64_t Cost[Group_max][Group_max];
// Movable rows of each drawn round, by places: Movable[r][0] fours, [1] threes.
int8_t Movable[Round_max][2][Group_max];
int8_t Movable_count[Round_max][2];
bool Movable_row[Round_max][Group_max];  // g is in Movable[r][0] or [1]
int8_t Movable_index[Round_max][Group_max];  // its place there

int Table(int r, int x)
{
    const int g = Pairs.Row[r][x];
    return g < 0 ? -1 : Number[r][g];
}

void Count_round(int r, int by)
{
    for (int x = 0; x < Participant_max; ++x) {
        const int t = Table(r, x);
        if (t >= 0)
            At[x][t] = static_cast<uint8_t>(At[x][t] + by);
    }
}

/* Least_assignment
 *   The potentials form of the Hungarian method on Cost[0..n)[0..n),
 *   n <= 50, in O(n^3) with fixed arrays.  Rows and columns are counted
 *   from 1 inside; column 0 is the free end of the path being grown.
 *   Invariants, for potentials u (rows) and v (columns): every reduced
 *   cost Cost[i][j] - u[i] - v[j] >= 0, and it is 0 on every matched
 *   pair; when row i is taken, rows 1 .. i-1 are matched.
 *   Post: to[i] is the column of row i, and the sum of Cost[i][to[i]] is
 *   the least over all permutations.
 */
void Least_assignment(int n, int to[Group_max])
{
    constexpr int64_t Inf = int64_t(1) << 62;
    int64_t u[Group_max + 1] = {}, v[Group_max + 1] = {};
    int match[Group_max + 1] = {}, way[Group_max + 1] = {};
    for (int i = 1; i <= n; ++i) {
        int64_t least[Group_max + 1];
        bool used[Group_max + 1];
        for (int j = 0; j <= n; ++j)
            least[j] = Inf, used[j] = false;
        match[0] = i;
        int j0 = 0;
        do {
            used[j0] = true;
            const int i0 = match[j0];
            int64_t delta = Inf;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                const int64_t reduced = Cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (reduced < least[j])
                    least[j] = reduced, way[j] = j0;
                if (least[j] < delta)
                    delta = least[j], j1 = j;
            }
            for (int j = 0; j <= n; ++j)
                if (used[j])
                    u[match[j]] += delta, v[j] -= delta;
                else
                    least[j] -= delta;
            j0 = j1;
        } while (match[j0] != 0);
        do {  // the path back to column 0 flips
            const int j1 = way[j0];
            match[j0] = match[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    for (int j = 1; j <= n; ++j)
        to[match[j] - 1] = j - 1;
}

void Find_movable(int r)
{
    for (int k = 0; k < 2; ++k)
        Movable_count[r][k] = 0;
    for (int g = 0; g < Group_max; ++g)
        Movable_row[r][g] = false;
    for (int g = 0; g < Rules.Lot_rows && g < Group_max; ++g) {
        const int places = Rules.Places[g];
        if (places != 4 && places != 3)
            continue;
        bool pinned = false;
        for (int k = 0; k < Pairs.Size[r][g]; ++k)
            pinned = pinned || Rules.Pin[Pairs.Member[r][g][k]] >= 0;
        if (pinned)
            continue;
        const int k = places == 4 ? 0 : 1;
        Movable_index[r][g] = Movable_count[r][k];
        Movable[r][k][Movable_count[r][k]++] = static_cast<int8_t>(g);
        Movable_row[r][g] = true;
    }
}

/* Renumber
 *   Pre:  At counts the rounds that round r is weighed against, not r.
 *   Post: the movable groups of round r hold the numbering of least cost:
 *     stays with round r-1 (and r+1 when `both`), then Steep of At.  At is
 *     unchanged.
 */
void Renumber(int r, bool both)
{
    const bool after = both && r + 1 < Pairs.Total;
    for (int k = 0; k < 2; ++k) {
        const int n = Movable_count[r][k];
        if (n < 2)
            continue;
        const int8_t* rows = Movable[r][k];
        for (int i = 0; i < n; ++i) {
            const int g = rows[i];
            for (int j = 0; j < n; ++j) {
                const int t = rows[j];
                int64_t c = 0;
                for (int m = 0; m < Pairs.Size[r][g]; ++m) {
                    const int x = Pairs.Member[r][g][m];
                    c += Step_of(At[x][t]);
                    if (r > 0 && Table(r - 1, x) == t)
                        c += Stay_weight;
                    if (after && Table(r + 1, x) == t)
                        c += Stay_weight;
                }
                Cost[i][j] = c;
            }
        }
        int to[Group_max];
        Least_assignment(n, to);
        for (int i = 0; i < n; ++i)
            Number[r][rows[i]] = rows[to[i]];
    }
}

// Round r renumbered against all the other rounds, which At counts.
void Renumber_again(int r)
{
    Count_round(r, -1);
    Renumber(r, true);
    Count_round(r, +1);
}

// Steep(c): the sum of Step_of(0 .. c-1).
struct Steep_table {
    int64_t v[Round_max + 1];
};
constexpr Steep_table Make_steep()
{
    Steep_table t{};
    for (int c = 1; c <= Round_max; ++c)
        t.v[c] = t.v[c - 1] + Step_of(c - 1);
    return t;
}
constexpr Steep_table Steep = Make_steep();

// The whole cost, with At counting every round, but for what no
// renumbering changes: the people not in the drawn rounds, the rows no
// lot reaches, and the stays before the first drawn round.
int64_t Whole_cost()
{
    int64_t cost = 0;
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int x = Rules.Present[i];
        for (int t = 0; t < Rules.Lot_rows && t < Group_max; ++t)
            cost += Steep.v[At[x][t]];
        for (int r = Pairs.History > 0 ? Pairs.History : 1; r < Pairs.Total; ++r) {
            const int t = Table(r, x);
            cost += t >= 0 && t == Table(r - 1, x) ? Stay_weight : 0;
        }
    }
    return cost;
}

uint64_t Next(uint64_t* state)  // splitmix64
{
    uint64_t z = (*state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Kicks for at most about the same work whatever the size: each costs
// three assignments and one Whole_cost.
int Kick_count(int largest)
{
    const int64_t work = 3 * int64_t(largest) * largest * largest + 2 * Rules.Present_count * (Round_max / 4) + 1;
    const int64_t kicks = 10000000 / work;
    return int(kicks < 50 ? 50 : kicks > 1000 ? 1000 : kicks);
}

void Kicks()
{
    const int drawn = Pairs.Total - Pairs.History;
    int largest = 0;
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (int k = 0; k < 2; ++k)
            largest = Movable_count[r][k] > largest ? Movable_count[r][k] : largest;
    if (largest < 2)
        return;
    uint64_t state = 0x7461626c6573u;
    int64_t cost = Whole_cost();
    int8_t saved[3][Group_max];
    // They stop once a long run of them has found nothing cheaper.
    const int patience = 40 + 4 * drawn;
    int since_better = 0;
    for (int kick = Kick_count(largest); kick > 0 && since_better < patience; --kick, ++since_better) {
        // A person at a table as often as anyone is, and a drawn round in
        // which their group sits there, movable.
        int x = -1, t = -1, r = -1, seen = 0, most = -1;
        for (int i = 0; i < Rules.Present_count; ++i)
            for (int u = 0; u < Rules.Lot_rows && u < Group_max; ++u) {
                const int c = At[Rules.Present[i]][u];
                if (c < most)
                    continue;
                seen = c > most ? 0 : seen;
                most = c;
                if (Next(&state) % uint64_t(++seen) == 0)
                    x = Rules.Present[i], t = u;
            }
        seen = 0;
        for (int q = Pairs.History; q < Pairs.Total; ++q)
            if (Table(q, x) == t && Next(&state) % uint64_t(++seen) == 0)
                r = q;
        if (r < 0)
            continue;
        const int k = Rules.Places[Pairs.Row[r][x]] == 4 ? 0 : 1;
        const int n = Movable_count[r][k];
        int at = -1;
        for (int i = 0; i < n; ++i)
            at = Movable[r][k][i] == Pairs.Row[r][x] ? i : at;
        if (n < 2 || at < 0)
            continue;
        const int first = r - 1 >= Pairs.History ? r - 1 : r;
        const int last = r + 1 < Pairs.Total ? r + 1 : r;
        for (int q = first; q <= last; ++q)
            for (int g = 0; g < Group_max; ++g)
                saved[q - first][g] = Number[q][g];
        const int a = Movable[r][k][at];
        int b = Movable[r][k][Next(&state) % uint64_t(n - 1)];
        b = b == a ? Movable[r][k][n - 1] : b;
        Count_round(r, -1);
        const int8_t swap = Number[r][a];
        Number[r][a] = Number[r][b];
        Number[r][b] = swap;
        Count_round(r, +1);
        if (first < r)
            Renumber_again(first);
        if (last > r)
            Renumber_again(last);
        Renumber_again(r);
        const int64_t now = Whole_cost();
        if (now <= cost) {
            since_better = now < cost ? 0 : since_better;
            cost = now;
            continue;
        }
        for (int q = first; q <= last; ++q) {
            Count_round(q, -1);
            for (int g = 0; g < Group_max; ++g)
                Number[q][g] = saved[q - first][g];
            Count_round(q, +1);
        }
    }
}

// ---- The search for a lower most at one table --------------------------------
//
// The steps above may leave someone at one table a round more than some
// numbering with as few stays would.  A depth-first search then looks for a
// numbering with the same stays in every round (each round's stays are
// already the least, and any numbering with the least sum has the least in
// each round) and nobody more than Target rounds at one table, for Target
// one below the most found, then one below that, within a budget of steps.
// It walks the movable groups of the drawn rounds in order, each given a
// free row of its size; the steps are iterative (Place_at, Tried_at), never
// recursive.  Invariants at every step, with the first `depth` groups given
// rows:
//   - Search_at[x][t] counts the rounds played, the unmovable groups of
//     every drawn round, and the groups given rows, at table t;
//   - no count exceeds Target;
//   - Row_used[r][t] marks the rows given in round r; Stays_used[r] the
//     stays of round r so far (its unmovable groups', counted on entering
//     the round), never above Stays_least[r].

constexpr int Search_steps = 20000;

struct Place {
    int8_t r, g, k;  // round, the search's group, places class
};
Place Places_order[Round_max * Group_max];
int8_t Place_row[Round_max * Group_max];    // the row given, or -1
int8_t Place_next[Round_max * Group_max];   // the next of Movable[r][k] to try
uint8_t Search_at[Participant_max][Group_max];
bool Row_used[Round_max][Group_max];
int16_t Stays_used[Round_max], Stays_least[Round_max];
int8_t Best_number[Round_max][Group_max];

int Stays_of_round(int r)
{
    int stays = 0;
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int x = Rules.Present[i], t = Table(r, x);
        stays += r > 0 && t >= 0 && t == Table(r - 1, x);
    }
    return stays;
}

bool Is_movable(int r, int g) { return Movable_row[r][g]; }

// The stays of round r's unmovable groups, round r-1 numbered.
int Fixed_stays(int r)
{
    int stays = 0;
    for (int g = 0; g < Group_max; ++g) {
        if (Pairs.Size[r][g] == 0 || Is_movable(r, g))
            continue;
        for (int m = 0; m < Pairs.Size[r][g]; ++m)
            stays += r > 0 && Table(r - 1, Pairs.Member[r][g][m]) == g;
    }
    return stays;
}

// Whether group g of round r fits row t: counts within target, stays
// within the round's least.  If so, takes it.
bool Place_at(int r, int g, int t, int target)
{
    if (Row_used[r][t])
        return false;
    int stays = 0;
    for (int m = 0; m < Pairs.Size[r][g]; ++m) {
        const int x = Pairs.Member[r][g][m];
        if (Search_at[x][t] + 1 > target)
            return false;
        stays += r > 0 && Table(r - 1, x) == t;
    }
    if (Stays_used[r] + stays > Stays_least[r])
        return false;
    Stays_used[r] = static_cast<int16_t>(Stays_used[r] + stays);
    Row_used[r][t] = true;
    Number[r][g] = static_cast<int8_t>(t);
    for (int m = 0; m < Pairs.Size[r][g]; ++m)
        ++Search_at[Pairs.Member[r][g][m]][t];
    return true;
}

void Take_back(int r, int g, int t)
{
    for (int m = 0; m < Pairs.Size[r][g]; ++m) {
        const int x = Pairs.Member[r][g][m];
        --Search_at[x][t];
        Stays_used[r] = static_cast<int16_t>(Stays_used[r] - (r > 0 && Table(r - 1, x) == t));
    }
    Row_used[r][t] = false;
    Number[r][g] = static_cast<int8_t>(g);
}

/* Numbering_within
 *   Pre:  Number holds a numbering with the least stays; Stays_least each
 *     drawn round's; Places_order the `places` movable groups.
 *   Post: true, with Number a numbering of the same stays and nobody above
 *     `target` rounds at one table; or false (none, or the steps ran out:
 *     *steps is what is left), with Number as it was.
 */
bool Numbering_within(int places, int target, int* steps)
{
    for (int r = 0; r < Round_max; ++r)
        for (int g = 0; g < Group_max; ++g)
            Best_number[r][g] = Number[r][g];
    for (auto& row : Search_at)
        for (auto& c : row)
            c = 0;
    for (int r = 0; r < Pairs.Total; ++r)
        for (int g = 0; g < Group_max; ++g) {
            Row_used[r][g] = false;
            if (r >= Pairs.History && Is_movable(r, g)) {
                Number[r][g] = static_cast<int8_t>(g);
                continue;
            }
            for (int m = 0; m < Pairs.Size[r][g]; ++m)
                ++Search_at[Pairs.Member[r][g][m]][Number[r][g]];
            Row_used[r][Number[r][g]] = r >= Pairs.History;
        }
    bool within = true;
    for (int i = 0; i < Rules.Mover_count; ++i)
        for (int t = 0; t < Group_max; ++t)
            within = within && Search_at[Rules.Mover[i]][t] <= target;
    // An empty movable row is a group too (Places_order holds it): it
    // takes a row nobody else does, and costs nothing.
    int depth = 0;
    bool found = false;
    if (places > 0) {
        Place_next[0] = 0;
        Stays_used[Places_order[0].r] = static_cast<int16_t>(Fixed_stays(Places_order[0].r));
    }
    while (within && depth >= 0 && *steps > 0) {
        if (depth == places) {
            found = true;
            break;
        }
        const Place p = Places_order[depth];
        const int n = Movable_count[p.r][p.k];
        bool placed = false;
        // The rows in turn, from the one the numbering so far gives.
        const int first = Movable_index[p.r][Best_number[p.r][p.g]];
        while (Place_next[depth] < n) {
            const int t = Movable[p.r][p.k][(first + Place_next[depth]++) % n];
            --*steps;
            if (Place_at(p.r, p.g, t, target)) {
                Place_row[depth] = static_cast<int8_t>(t);
                placed = true;
                break;
            }
        }
        if (placed) {
            ++depth;
            if (depth < places) {
                Place_next[depth] = 0;
                if (Places_order[depth].r != p.r)
                    Stays_used[Places_order[depth].r] = static_cast<int16_t>(Fixed_stays(Places_order[depth].r));
            }
            continue;
        }
        if (--depth >= 0)
            Take_back(Places_order[depth].r, Places_order[depth].g, Place_row[depth]);
    }
    if (!found)
        for (int r = 0; r < Round_max; ++r)
            for (int g = 0; g < Group_max; ++g)
                Number[r][g] = Best_number[r][g];
    return found;
}

// Over the people drawn by lot: a pinned person's table never changes.
int Most_at_one_table()
{
    int most = 0;
    for (int i = 0; i < Rules.Mover_count; ++i)
        for (int t = 0; t < Group_max; ++t)
            most = At[Rules.Mover[i]][t] > most ? At[Rules.Mover[i]][t] : most;
    return most;
}

// No numbering does better: someone's rounds at the tables of one size by
// lot, spread over those tables as evenly as can be.
int Least_most()
{
    int rows[2] = {0, 0};
    for (int t = 0; t < Rules.Lot_rows && t < Group_max; ++t)
        rows[0] += Rules.Places[t] == 4, rows[1] += Rules.Places[t] == 3;
    int least = 1;
    for (int i = 0; i < Rules.Mover_count; ++i) {
        int rounds[2] = {0, 0};
        for (int t = 0; t < Rules.Lot_rows && t < Group_max; ++t)
            rounds[Rules.Places[t] == 4 ? 0 : 1] += Rules.Places[t] == 4 || Rules.Places[t] == 3 ? At[Rules.Mover[i]][t] : 0;
        for (int k = 0; k < 2; ++k)
            if (rows[k] > 0 && (rounds[k] + rows[k] - 1) / rows[k] > least)
                least = (rounds[k] + rows[k] - 1) / rows[k];
    }
    return least;
}

void Lower_the_most()
{
    int places = 0;
    for (int r = Pairs.History; r < Pairs.Total; ++r) {
        Stays_least[r] = static_cast<int16_t>(Stays_of_round(r));
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < Movable_count[r][k] && Movable_count[r][k] >= 2; ++i)
                Places_order[places++] = Place{static_cast<int8_t>(r), Movable[r][k][i], static_cast<int8_t>(k)};
    }
    if (places == 0)
        return;
    int steps = Search_steps;
    for (int target = Most_at_one_table() - 1; target >= Least_most() && steps > 0; --target) {
        if (!Numbering_within(places, target, &steps))
            break;
    }
}

// Moves every group of the drawn rounds to its number, in Row, Member and Size.
void Apply_numbers()
{
    for (int r = Pairs.History; r < Pairs.Total; ++r) {
        uint8_t member[Group_max][Seat_max], size[Group_max];
        for (int g = 0; g < Group_max; ++g) {
            size[g] = Pairs.Size[r][g];
            for (int k = 0; k < Seat_max; ++k)
                member[g][k] = Pairs.Member[r][g][k];
        }
        for (int g = 0; g < Group_max; ++g) {
            const int t = Number[r][g];
            Pairs.Size[r][t] = size[g];
            for (int k = 0; k < Seat_max; ++k)
                Pairs.Member[r][t][k] = member[g][k];
            for (int k = 0; k < size[g]; ++k)
                Pairs.Row[r][member[g][k]] = static_cast<int8_t>(t);
        }
    }
}

}  // namespace

void Rotate_tables()
{
    for (int r = 0; r < Round_max; ++r)
        for (int g = 0; g < Group_max; ++g)
            Number[r][g] = static_cast<int8_t>(g);
    for (auto& row : At)
        for (auto& c : row)
            c = 0;
    for (int r = 0; r < Pairs.History; ++r)
        Count_round(r, +1);
    for (int r = Pairs.History; r < Pairs.Total; ++r) {
        Find_movable(r);
        Renumber(r, false);
        Count_round(r, +1);
    }
    int64_t cost = Whole_cost();
    for (int sweep = 0; sweep < 16; ++sweep) {
        for (int r = Pairs.History; r < Pairs.Total; ++r)
            Renumber_again(r);
        const int64_t now = Whole_cost();
        if (now >= cost)
            break;
        cost = now;
    }
    Kicks();
    Lower_the_most();
    Apply_numbers();
}

void Count_tables(int total)
{
    Schedule_tables& s = Schedule_state;
    int32_t stay = 0, most = 0;
    for (int x = 0; x < Participant_max; ++x) {
        uint8_t at[Group_max + 1] = {};
        for (int r = 0; r < total; ++r) {
            const int g = s.Group[r][x];
            if (g < 1 || g > Group_max)
                continue;
            stay += r > 0 && s.Group[r - 1][x] == g;
            if (++at[g] > most)
                most = at[g];
        }
    }
    s.Table_stay = stay;
    s.Table_most = most;
}
