#include "cli/rounds/Schedule.h"

namespace {

// rounds_of[a * (n + 1) + b], a < b: the rounds in which a and b shared a group.
std::vector<std::vector<int>> Meetings(const Schedule& s, int n)
{
    std::vector<std::vector<int>> rounds_of(size_t(n + 1) * size_t(n + 1));
    for (const Round_seating& r : s.rounds)
        for (const Group_outcome& g : r.result.groups)
            for (size_t i = 0; i < g.members.size(); ++i)
                for (size_t j = i + 1; j < g.members.size(); ++j) {
                    int a = g.members[i], b = g.members[j];
                    if (a > b) std::swap(a, b);
                    if (a < 1 || b > n) continue;
                    rounds_of[size_t(a) * size_t(n + 1) + size_t(b)].push_back(r.round);
                }
    return rounds_of;
}

}  // namespace

std::vector<Repeated_pair> Repeated_pairs(const Schedule& s, int n)
{
    const auto rounds_of = Meetings(s, n);
    std::vector<Repeated_pair> out;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            const auto& r = rounds_of[size_t(a) * size_t(n + 1) + size_t(b)];
            if (r.size() >= 2) out.push_back({a, b, r});
        }
    return out;
}

std::vector<int> Distinct_met(const Schedule& s, int n)
{
    const auto rounds_of = Meetings(s, n);
    std::vector<int> distinct(size_t(n), 0);
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            if (!rounds_of[size_t(a) * size_t(n + 1) + size_t(b)].empty()) {
                ++distinct[size_t(a - 1)];
                ++distinct[size_t(b - 1)];
            }
    return distinct;
}
