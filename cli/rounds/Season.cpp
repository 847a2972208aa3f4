/*
 * Recounts a season's meetings, prints an evening's table and turns points into the seating of a
 * final. Count_season_figures and Format_evening_table both go over history and drawn rounds
 * together, the first to overwrite two figures in the schedule, the second to tell when a pair met
 * before. Ranks_by_points settles ties by a fresh lot on each call, so one result has to be kept
 * and handed to whatever must agree on the ranks, Final_arrays among them.
 */
#include "cli/rounds/Season.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "cli/draw/Draw_output.h"

void Count_season_figures(Schedule* s, int n)
{
    // A flat square table with n + 1 columns, so that participant numbers from 1 index it
    // directly; the smaller number picks the row. With n = 20, the pair 3 and 7 is at 3 * 21 + 7 =
    // 70.
    std::vector<int> met(size_t(n + 1) * size_t(n + 1), 0);
    std::vector<int> in_round(size_t(n + 1) * size_t(n + 1), -1);  // the last round index the pair met in
    int most = 0, consecutive = 0;
    for (size_t r = 0; r < s->rounds.size(); ++r)
        for (const Group_outcome& g : s->rounds[r].result.groups)
            for (size_t i = 0; i < g.members.size(); ++i)
                for (size_t j = i + 1; j < g.members.size(); ++j) {
                    const int a = std::min(g.members[i], g.members[j]), b = std::max(g.members[i], g.members[j]);
                    // Numbers outside 1..n would index past the pair's row or the table, so they
                    // are not counted.
                    if (a < 1 || b > n) continue;
                    const size_t k = size_t(a) * size_t(n + 1) + size_t(b);
                    most = std::max(most, ++met[k]);
                    // Counts each step from one round to the next: a pair together in three rounds
                    // running adds 2. The test r > 0 matters because in the first round r - 1 is
                    // -1, the very mark of a pair that has not met yet.
                    consecutive += r > 0 && in_round[k] == int(r) - 1;
                    in_round[k] = int(r);
                }
    s->figures.most_met = most;
    s->figures.consecutive = consecutive;
}

std::string Format_evening_table(const Schedule& s, const Draw_input& in, const Evening_figures& f)
{
    const int n = int(in.people.size());
    std::string out;
    for (const Round_seating& r : s.rounds) {
        if (r.from_history) continue;
        out += "Round " + std::to_string(r.round) + "\n" + Format_table(r.result, in);
        std::string again;
        for (const Repeated_pair& p : Repeated_pairs(s, n)) {
            const auto at = std::find(p.rounds.begin(), p.rounds.end(), r.round);
            // Passes over a pair that did not meet in this round, or met in it for the first time.
            if (at == p.rounds.end() || at == p.rounds.begin()) continue;
            // The position in the list is the number of earlier meetings, given rounds in
            // ascending order: with rounds 2, 5, 9 and round 9 printed, it is 2 and the last was
            // round 5.
            const int before = int(at - p.rounds.begin());
            again += std::string(again.empty() ? "" : ";") + " " + in.people[size_t(p.a - 1)].name + " & " +
                     in.people[size_t(p.b - 1)].name + " (met " + (before == 1 ? "once" : std::to_string(before) + " times") +
                     " before, last in round " + std::to_string(*(at - 1)) + ")";
        }
        if (!again.empty()) out += "Repeats in round " + std::to_string(r.round) + ":" + again + "\n";
    }
    out += "\nThe evening: ";
    out += f.last_pairs == 0 ? std::string("nobody sits with someone they sat with on their last evening together")
                             : Count_of(f.last_pairs, "pair") + " sit together as on their last evening together, which the search could not avoid";
    out += f.met_before == 0 ? std::string("; nobody has met before\n")
                             : "; " + Count_of(f.met_before, "pair") + " have met before, at most " + std::to_string(f.most_met) +
                                   (f.most_met == 1 ? " time\n" : " times\n");
    return out;
}

std::vector<int> Ranks_by_points(const Draw_input& in)
{
    const int n = int(in.people.size());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::random_device device;
    std::mt19937 lot(device());
    // The stable sort keeps equal points in the order it finds them, so this shuffle is what
    // decides ties. Points 30, 50, 30 give participant 2 rank 1, and the other two ranks 2 and 3
    // by lot.
    std::shuffle(order.begin(), order.end(), lot);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return in.people[size_t(a)].points > in.people[size_t(b)].points; });
    std::vector<int> ranks(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) ranks[size_t(order[size_t(i)])] = i + 1;
    return ranks;
}

Roster_arrays Final_arrays(const Roster_arrays& a, const Draw_input& in, const std::vector<int>& ranks)
{
    Roster_arrays f = a;
    std::fill(f.dame.begin(), f.dame.end(), int16_t(0));
    std::vector<int> by_rank(ranks.size());
    // Turns the ranks round into participants in rank order. Needs each rank from 1 to the size
    // exactly once: a 0 would index before the start, and a duplicate would overwrite someone.
    for (size_t k = 0; k < ranks.size(); ++k) by_rank[size_t(ranks[k] - 1)] = int(k);
    int group = 1, taken = 0;
    for (int k : by_rank) {
        if (taken == in.layout.places(group)) ++group, taken = 0;
        // A mark of ten times the group pins a participant there, while a mark of 1 means by lot.
        // With groups of four, rank 5 is the first in group 2 and gets 20. Participant numbers
        // start at 1, hence k + 1.
        f.roster[size_t(k + 1)] = int16_t(10 * group);
        ++taken;
    }
    return f;
}
