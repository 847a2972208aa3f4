#include "cli/rounds/Schedule.h"

#include <algorithm>
#include <array>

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

Schedule_figures Count_figures(const Schedule& s, int n)
{
    Schedule_figures f;
    const auto rounds_of = Meetings(s, n);
    for (const auto& met : rounds_of) f.most_met = std::max(f.most_met, int(met.size()));
    // Consecutive: a pair that shares a group in two rounds next to each
    // other in the schedule's order.
    for (const auto& met : rounds_of)
        for (size_t i = 1; i < met.size(); ++i) {
            const auto at = [&](int round) {
                for (size_t k = 0; k < s.rounds.size(); ++k)
                    if (s.rounds[k].round == round) return int(k);
                return -1;
            };
            f.consecutive += at(met[i]) == at(met[i - 1]) + 1;
        }
    std::vector<std::array<int, 5>> times(size_t(n + 1), std::array<int, 5>{});
    std::vector<int> top(size_t(n + 1), 0);
    for (const Round_seating& r : s.rounds)
        for (const Group_outcome& g : r.result.groups)
            for (size_t i = 0; i < g.members.size(); ++i) {
                const int k = g.members[i], seat = g.Seat(i);
                if (k < 1 || k > n || seat < 1 || seat > 4) continue;
                ++times[size_t(k)][size_t(seat)];
                top[size_t(k)] = std::max({top[size_t(k)], std::min(g.places, 4), seat});
            }
    for (int k = 1; k <= n; ++k) {
        if (!top[size_t(k)]) continue;
        const auto first = times[size_t(k)].begin() + 1, last = first + top[size_t(k)];
        f.seat_spread = std::max(f.seat_spread, *std::max_element(first, last) - *std::min_element(first, last));
    }
    return f;
}
