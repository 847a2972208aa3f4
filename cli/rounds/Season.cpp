#include "cli/rounds/Season.h"

#include <algorithm>

void Count_season_figures(Schedule* s, int n)
{
    std::vector<int> met(size_t(n + 1) * size_t(n + 1), 0);
    std::vector<int> in_round(size_t(n + 1) * size_t(n + 1), -1);  // the last round index the pair met in
    int most = 0, consecutive = 0;
    for (size_t r = 0; r < s->rounds.size(); ++r)
        for (const Group_outcome& g : s->rounds[r].result.groups)
            for (size_t i = 0; i < g.members.size(); ++i)
                for (size_t j = i + 1; j < g.members.size(); ++j) {
                    const int a = std::min(g.members[i], g.members[j]), b = std::max(g.members[i], g.members[j]);
                    if (a < 1 || b > n) continue;
                    const size_t k = size_t(a) * size_t(n + 1) + size_t(b);
                    most = std::max(most, ++met[k]);
                    consecutive += r > 0 && in_round[k] == int(r) - 1;
                    in_round[k] = int(r);
                }
    s->figures.most_met = most;
    s->figures.consecutive = consecutive;
}
