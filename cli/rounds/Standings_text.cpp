/*
 * Writes who sits at each table of the schedule's last round in order of rank, with points, and
 * closes with a line on the whole round. While going through the groups it adds up their spreads
 * and the smallest sum their sizes allow, so the closing line can set one against the other.
 * Earlier rounds serve only to count the pairs that meet again.
 */
#include "cli/rounds/Standings_text.h"

#include <algorithm>
#include <cstdio>

#include "cli/rounds/Rounds_output.h"

namespace {

std::string Points_text(double p)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", p);
    return buf;
}

}  // namespace

std::string Format_standings_block(const Schedule& s, const Draw_input& in, const std::vector<int>& ranks, bool final_table)
{
    if (s.rounds.empty()) return "";
    const Round_seating& round = s.rounds.back();
    // Gives 0 for a number without a rank, which then sorts ahead of the leader.
    const auto rank = [&](int k) { return k >= 1 && k <= int(ranks.size()) ? ranks[size_t(k - 1)] : 0; };
    std::string out = "\nStandings at the tables of round " + std::to_string(round.round) + " (rank, name, points):\n";
    int spread = 0, least = 0, groups = 0;
    for (size_t g = 0; g < round.result.groups.size(); ++g) {
        // A copy, because sorting by rank must leave the schedule's own member order alone.
        std::vector<int> members = round.result.groups[g].members;
        // An empty group has no front or back to take a spread from. Later groups keep their
        // numbers, which come from g.
        if (members.empty()) continue;
        std::sort(members.begin(), members.end(), [&](int a, int b) { return rank(a) < rank(b); });
        out += "Group " + std::to_string(g + 1) + ":";
        for (size_t i = 0; i < members.size(); ++i) {
            const Participant& p = in.people[size_t(members[i] - 1)];
            out += std::string(i ? ", " : " ") + std::to_string(rank(members[i])) + " " + p.name + " " + Points_text(p.points);
        }
        const int width = rank(members.back()) - rank(members.front());
        out += "; spread " + std::to_string(width) + "\n";
        spread += width;
        // Different ranks in a group of m span at least m - 1, so four groups of four give 12.
        least += int(members.size()) - 1;
        ++groups;
    }
    int met = 0;
    for (const Repeated_pair& p : Repeated_pairs(s, int(in.people.size())))
        met += std::find(p.rounds.begin(), p.rounds.end(), round.round) != p.rounds.end();
    const std::string pairs = met == 0 ? "no pair at a table has met before"
                                       : Count_of(met, "pair") + " at the tables " + (met == 1 ? "has" : "have") + " met before";
    if (final_table)
        out += "The final: the standings in blocks, spreads " + std::to_string(spread) + " over " + Count_of(groups, "group") +
               "; " + pairs + "\n";
    else
        out += "By standings: the spreads sum to " + std::to_string(spread) + " over " + Count_of(groups, "group") + " (" +
               std::to_string(least) + " at the least); " + pairs + "\n";
    return out;
}
