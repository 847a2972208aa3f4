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
//   - At[x][t] is the number of rounds in Counted (all of them, but for the
//     one being renumbered, or those before it in the first pass) in which
//     x sits at table t, under Number.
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
//   - kicks: two groups of a drawn round swap numbers, its neighbours and
//     then the round itself are renumbered again, and the whole is kept
//     only when it costs no more.  The kicks use a fixed pseudo-random
//     sequence, so one schedule is always numbered alike.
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
        Movable[r][k][Movable_count[r][k]++] = static_cast<int8_t>(g);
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
    const int64_t kicks = 20000000 / work;
    return int(kicks < 50 ? 50 : kicks > 2000 ? 2000 : kicks);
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
    const int patience = 100 + 8 * drawn;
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
