// The pair-count table and its incremental updates (invariants in Pair_table.h).
#include "schedule/Pair_table.h"

Rules_tables Rules;
Pair_tables Pairs;

namespace {

// One more / one fewer meeting of x and y; keeps the counts of meetings.
void Meet_more(int x, int y)
{
    const int k = Pairs.Meet[x][y];
    Pairs.Meet[x][y] = Pairs.Meet[y][x] = static_cast<uint8_t>(k + 1);
    Pairs.Count_of[k] -= 1;
    Pairs.Count_of[k + 1] += 1;
    if (k >= 1)
        Pairs.Repeat_total += 1;
    if (k + 1 > Pairs.Most)
        Pairs.Most = k + 1;
}

void Meet_less(int x, int y)
{
    const int k = Pairs.Meet[x][y];
    Pairs.Meet[x][y] = Pairs.Meet[y][x] = static_cast<uint8_t>(k - 1);
    Pairs.Count_of[k] -= 1;
    Pairs.Count_of[k - 1] += 1;
    if (k >= 2)
        Pairs.Repeat_total -= 1;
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
    }
    members[size] = static_cast<uint8_t>(x);
    Pairs.Size[r][g] = static_cast<uint8_t>(size + 1);
    Pairs.Row[r][x] = static_cast<int8_t>(g);
}

void Unseat(int r, int x)
{
    const int g = Pairs.Row[r][x];
    uint8_t* members = Pairs.Member[r][g];
    const int size = Pairs.Size[r][g] - 1;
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

int64_t Swap_delta(int r, int x, int y)
{
    const int a = Pairs.Row[r][x], b = Pairs.Row[r][y];
    int64_t d = 0;
    const uint8_t* in_b = Pairs.Member[r][b];
    for (int k = 0, n = Pairs.Size[r][b]; k < n; ++k) {
        const int m = in_b[k];
        if (m != y)
            d += Join_cost(r, x, m) - Part_cost(r, y, m);
    }
    const uint8_t* in_a = Pairs.Member[r][a];
    for (int k = 0, n = Pairs.Size[r][a]; k < n; ++k) {
        const int m = in_a[k];
        if (m != x)
            d += Join_cost(r, y, m) - Part_cost(r, x, m);
    }
    return d;
}

int64_t Move_delta(int r, int x, int g)
{
    const int a = Pairs.Row[r][x];
    int64_t d = 0;
    const uint8_t* in_g = Pairs.Member[r][g];
    for (int k = 0, n = Pairs.Size[r][g]; k < n; ++k)
        d += Join_cost(r, x, in_g[k]);
    const uint8_t* in_a = Pairs.Member[r][a];
    for (int k = 0, n = Pairs.Size[r][a]; k < n; ++k)
        if (in_a[k] != x)
            d -= Part_cost(r, x, in_a[k]);
    return d;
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
