/*
 * Counts seat repeats per drawn participant and derives the lower bound from the rounds each spent
 * at either size.
 */
#include "bench/Table_figures.h"

#include <algorithm>
#include <vector>

Table_figures Count_table_figures(const Bench_roster& b, const Bench_outcome& o)
{
    Table_figures f{0, 0, 0};
    const int tables = b.fours + b.threes;
    for (int n = b.pinned; n < b.players; ++n) {  // the pinned (participants 1..pinned) aside
        std::vector<int> at(size_t(tables) + 1, 0);
        int fours = 0, threes = 0;
        for (int r = 0; r < b.rounds; ++r) {
            const int g = o.group[size_t(r) * b.players + n];
            if (g < 1 || g > tables) continue;
            f.most = std::max(f.most, ++at[size_t(g)]);
            (g <= b.fours ? fours : threes) += 1;
            if (r > 0 && o.group[size_t(r - 1) * b.players + n] == g) ++f.stays;
        }
        // Rounded up: five rounds spread over three tables of four give (5 + 3 - 1) / 3 = 2, so
        // some table must repeat.
        if (b.fours) f.ideal = std::max(f.ideal, (fours + b.fours - 1) / b.fours);
        if (b.threes) f.ideal = std::max(f.ideal, (threes + b.threes - 1) / b.threes);
    }
    return f;
}
