// The pair-count table and its incremental updates (invariants in Pair_table.h).
#include "schedule/Pair_table.h"

Rules_tables Rules;
Pair_tables Pairs;

namespace {

// x's share of the repeats one more / one fewer; keeps Person_of,
// Person_most and Fair_cost.
void Person_more(int x)
{
    const int k = Pairs.Person_repeats[x];
    Pairs.Person_repeats[x] = static_cast<int16_t>(k + 1);
    Pairs.Person_of[k] -= 1;
    Pairs.Person_of[k + 1] += 1;
    Pairs.Fair_cost += Person_weight * (2 * k + 1);
    if (k + 1 > Pairs.Person_most)
        Pairs.Person_most = k + 1;
}

void Person_less(int x)
{
    const int k = Pairs.Person_repeats[x];
    Pairs.Person_repeats[x] = static_cast<int16_t>(k - 1);
    Pairs.Person_of[k] -= 1;
    Pairs.Person_of[k - 1] += 1;
    Pairs.Fair_cost -= Person_weight * (2 * k - 1);
    while (Pairs.Person_most > 0 && Pairs.Person_of[Pairs.Person_most] == 0)
        Pairs.Person_most -= 1;
}

// One round at a table of three more / fewer for x; keeps Three_of and
// Fair_cost.
void Three_more(int x)
{
    const int k = Pairs.Threes[x];
    Pairs.Threes[x] = static_cast<uint8_t>(k + 1);
    if (!Pairs.Fair[x])
        return;
    Pairs.Three_of[k] -= 1;
    Pairs.Three_of[k + 1] += 1;
    Pairs.Three_squares += 2 * k + 1;
    Pairs.Fair_cost += Three_weight * (2 * k + 1);
}

void Three_less(int x)
{
    const int k = Pairs.Threes[x];
    Pairs.Threes[x] = static_cast<uint8_t>(k - 1);
    if (!Pairs.Fair[x])
        return;
    Pairs.Three_of[k] -= 1;
    Pairs.Three_of[k - 1] += 1;
    Pairs.Three_squares -= 2 * k - 1;
    Pairs.Fair_cost -= Three_weight * (2 * k - 1);
}

// One more / one fewer meeting of x and y; keeps the counts of meetings.
void Meet_more(int x, int y)
{
    const int k = Pairs.Meet[x][y];
    Pairs.Meet[x][y] = Pairs.Meet[y][x] = static_cast<uint8_t>(k + 1);
    Pairs.Count_of[k] -= 1;
    Pairs.Count_of[k + 1] += 1;
    if (k >= 1) {
        Pairs.Repeat_total += 1;
        Person_more(x);
        Person_more(y);
    }
    if (k + 1 > Pairs.Most)
        Pairs.Most = k + 1;
}

void Meet_less(int x, int y)
{
    const int k = Pairs.Meet[x][y];
    Pairs.Meet[x][y] = Pairs.Meet[y][x] = static_cast<uint8_t>(k - 1);
    Pairs.Count_of[k] -= 1;
    Pairs.Count_of[k - 1] += 1;
    if (k >= 2) {
        Pairs.Repeat_total -= 1;
        Person_less(x);
        Person_less(y);
    }
    while (Pairs.Most > 0 && Pairs.Count_of[Pairs.Most] == 0)
        Pairs.Most -= 1;
}

}  // namespace

void Seat_in(int r, int x, int g)
{
    uint8_t* members = Pairs.Member[r][g];
    const int size = Pairs.Size[r][g];
    for (int k = 0; k < size; ++k) {
        const int m = members[k];
        Pairs.Cost += Join_cost(r, x, m);
        Pairs.Consecutive += Adjacent(r, x, m);
        Meet_more(x, m);
        if (size == 3)
            Three_less(m);  // the row grows to four
    }
    members[size] = static_cast<uint8_t>(x);
    Pairs.Size[r][g] = static_cast<uint8_t>(size + 1);
    Pairs.Row[r][x] = static_cast<int8_t>(g);
    if (size + 1 == 3)
        for (int k = 0; k < 3; ++k)
            Three_more(members[k]);
}

void Unseat(int r, int x)
{
    const int g = Pairs.Row[r][x];
    uint8_t* members = Pairs.Member[r][g];
    const int size = Pairs.Size[r][g] - 1;
    if (size + 1 == 3)
        for (int k = 0; k < 3; ++k)
            Three_less(members[k]);  // the row of three shrinks, x included
    for (int k = 0; k <= size; ++k)
        if (members[k] == x) {
            members[k] = members[size];
            break;
        }
    Pairs.Size[r][g] = static_cast<uint8_t>(size);
    Pairs.Row[r][x] = Absent;
    for (int k = 0; k < size; ++k) {
        const int m = members[k];
        Pairs.Cost -= Part_cost(r, x, m);
        Pairs.Consecutive -= Adjacent(r, x, m);
        Meet_less(x, m);
        if (size == 3)
            Three_more(m);  // the row of four shrinks to three
    }
}

void Recount_pairs()
{
    static int8_t kept[Round_max][Participant_max];
    const int total = Pairs.Total;
    for (int r = 0; r < total; ++r)
        for (int x = 0; x < Participant_max; ++x) {
            kept[r][x] = Pairs.Row[r][x];
            Pairs.Row[r][x] = Absent;
        }
    for (auto& row : Pairs.Meet)
        for (auto& m : row)
            m = 0;
    for (auto& c : Pairs.Count_of)
        c = 0;
    Pairs.Count_of[0] = Participant_max * (Participant_max - 1) / 2;
    Pairs.Repeat_total = 0;
    Pairs.Most = 0;
    Pairs.Consecutive = 0;
    Pairs.Cost = 0;
    for (auto& c : Pairs.Person_of)
        c = 0;
    for (auto& c : Pairs.Three_of)
        c = 0;
    for (int x = 0; x < Participant_max; ++x) {
        Pairs.Person_repeats[x] = 0;
        Pairs.Threes[x] = 0;
        Pairs.Fair[x] = Rules.Pin[x] == By_lot;
        Pairs.Three_of[0] += Pairs.Fair[x];
    }
    Pairs.Person_of[0] = Participant_max;
    Pairs.Person_most = 0;
    Pairs.Three_squares = 0;
    Pairs.Fair_cost = 0;
    for (auto& round : Pairs.Size)
        for (auto& size : round)
            size = 0;
    // Seated in round order, each pair's meeting in rounds r-1 and r is
    // counted once, when round r is seated.
    for (int r = 0; r < total; ++r) {
        for (int x = 0; x < Participant_max; ++x) {
            const int g = kept[r][x];
            if (g >= 0 && g < Group_max && Pairs.Size[r][g] < Seat_max)
                Seat_in(r, x, g);
        }
    }
}

namespace {

// What Fair_cost gains when x's share of the repeats changes by d / what
// Three_squares gains when x's rounds at a table of three change by t.
int64_t Person_change(int x, int d)
{
    return Person_weight * (2 * int64_t(Pairs.Person_repeats[x]) * d + int64_t(d) * d);
}
int64_t Three_change(int x, int t)
{
    return Pairs.Fair[x] ? 2 * int64_t(Pairs.Threes[x]) * t + int64_t(t) * t : 0;
}

}  // namespace

int64_t Swap_delta(int r, int x, int y)
{
    const int a = Pairs.Row[r][x], b = Pairs.Row[r][y];
    int64_t d = 0;
    int dx = 0, dy = 0;  // the changes of x's and y's shares of the repeats
    const uint8_t* in_b = Pairs.Member[r][b];
    for (int k = 0, n = Pairs.Size[r][b]; k < n; ++k) {
        const int m = in_b[k];
        if (m == y)
            continue;
        d += Join_cost(r, x, m) - Part_cost(r, y, m);
        const int gain = Pairs.Meet[x][m] >= 1, loss = Pairs.Meet[y][m] >= 2;
        dx += gain, dy -= loss;
        d += Person_change(m, gain - loss);
    }
    const uint8_t* in_a = Pairs.Member[r][a];
    for (int k = 0, n = Pairs.Size[r][a]; k < n; ++k) {
        const int m = in_a[k];
        if (m == x)
            continue;
        d += Join_cost(r, y, m) - Part_cost(r, x, m);
        const int gain = Pairs.Meet[y][m] >= 1, loss = Pairs.Meet[x][m] >= 2;
        dy += gain, dx -= loss;
        d += Person_change(m, gain - loss);
    }
    return d + Person_change(x, dx) + Person_change(y, dy) + Three_weight * Three_swap_delta(r, x, y);
}

int64_t Three_swap_delta(int r, int x, int y)
{
    const int t = (Pairs.Size[r][Pairs.Row[r][y]] == 3) - (Pairs.Size[r][Pairs.Row[r][x]] == 3);  // sizes stay
    return Three_change(x, t) + Three_change(y, -t);
}

int64_t Three_move_delta(int r, int x, int g)
{
    const int a = Pairs.Row[r][x];
    const int size_a = Pairs.Size[r][a], size_g = Pairs.Size[r][g];
    const int t_a = (size_a - 1 == 3) - (size_a == 3), t_g = (size_g + 1 == 3) - (size_g == 3);
    int64_t d = Three_change(x, (size_g + 1 == 3) - (size_a == 3));
    if (t_a != 0)
        for (int k = 0; k < size_a; ++k)
            d += Pairs.Member[r][a][k] != x ? Three_change(Pairs.Member[r][a][k], t_a) : 0;
    if (t_g != 0)
        for (int k = 0; k < size_g; ++k)
            d += Three_change(Pairs.Member[r][g][k], t_g);
    return d;
}

int64_t Move_delta(int r, int x, int g)
{
    const int a = Pairs.Row[r][x];
    const int size_a = Pairs.Size[r][a], size_g = Pairs.Size[r][g];
    int64_t d = Three_weight * Three_move_delta(r, x, g);
    int dx = 0;
    const uint8_t* in_g = Pairs.Member[r][g];
    for (int k = 0; k < size_g; ++k) {
        const int m = in_g[k];
        const int gain = Pairs.Meet[x][m] >= 1;
        d += Join_cost(r, x, m) + Person_change(m, gain);
        dx += gain;
    }
    const uint8_t* in_a = Pairs.Member[r][a];
    for (int k = 0; k < size_a; ++k) {
        const int m = in_a[k];
        if (m == x)
            continue;
        const int loss = Pairs.Meet[x][m] >= 2;
        d += -Part_cost(r, x, m) + Person_change(m, -loss);
        dx -= loss;
    }
    return d + Person_change(x, dx);
}

void Three_range(int* fewest, int* most)
{
    *fewest = -1, *most = 0;
    for (int k = 0; k <= Round_max; ++k)
        if (Pairs.Three_of[k] > 0) {
            *fewest = *fewest < 0 ? k : *fewest;
            *most = k;
        }
    if (*fewest < 0)
        *fewest = 0;
}

int32_t Three_spread()
{
    int fewest, most;
    Three_range(&fewest, &most);
    return most - fewest;
}

bool Fits(int r, int x, int g, int leaving)
{
    const uint8_t* in_g = Pairs.Member[r][g];
    for (int k = 0, n = Pairs.Size[r][g]; k < n; ++k) {
        const int m = in_g[k];
        if (m != leaving && Rules.Apart[x][m])
            return false;
    }
    return true;
}
