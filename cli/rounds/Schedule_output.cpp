#include "cli/rounds/Schedule_output.h"

#include <algorithm>
#include <cstdio>

#include "cli/draw/Text_width.h"

namespace {

std::string Pad_left(const std::string& s, size_t width)
{
    const size_t w = Display_width(s);
    return w >= width ? s : std::string(width - w, ' ') + s;
}

// "R3": a round's column heading.
std::string Heading(const Round_seating& r)
{
    std::string h = "R";
    h += std::to_string(r.round);
    return h;
}

}  // namespace

std::vector<std::vector<int>> Group_per_round(const Schedule& s, int n)
{
    std::vector<std::vector<int>> group_of(s.rounds.size(), std::vector<int>(size_t(n), 0));
    for (size_t r = 0; r < s.rounds.size(); ++r) {
        const auto& groups = s.rounds[r].result.groups;
        for (size_t g = 0; g < groups.size(); ++g)
            for (int m : groups[g].members)
                if (m >= 1 && m <= n) group_of[r][size_t(m - 1)] = int(g + 1);
    }
    return group_of;
}

std::string Distinct_met_words(const Schedule& s, int n)
{
    const std::vector<int> met = Distinct_met(s, n);
    if (met.empty()) return "nobody";
    const auto [low, high] = std::minmax_element(met.begin(), met.end());
    double sum = 0;
    for (int m : met) sum += m;
    char mean[32];
    std::snprintf(mean, sizeof mean, "%.1f", sum / double(met.size()));
    return "minimum " + std::to_string(*low) + ", mean " + mean + ", maximum " + std::to_string(*high);
}

std::string Table_words(const Schedule_figures& f)
{
    const std::string stays = f.table_stays == 0 ? std::string("nobody sat at the table of the round before")
                              : f.table_stays == 1
                                  ? std::string("once someone sat at the table of the round before")
                                  : std::to_string(f.table_stays) + " times someone sat at the table of the round before";
    return stays + "; at most " + std::to_string(f.table_most) + (f.table_most == 1 ? " round" : " rounds") +
           " at one table";
}

std::map<int, std::vector<const Repeated_pair*>> Repeats_by_round(const std::vector<Repeated_pair>& pairs)
{
    // A pair's first meeting is none; each one after it is a repeat in the
    // round where it happened.
    std::map<int, std::vector<const Repeated_pair*>> in_round;
    for (const Repeated_pair& p : pairs)
        for (size_t k = 1; k < p.rounds.size(); ++k) in_round[p.rounds[k]].push_back(&p);
    return in_round;
}

std::string Round_list(const std::vector<int>& rounds)
{
    std::string out;
    for (size_t k = 0; k < rounds.size(); ++k) out += (k ? ", " : "") + std::to_string(rounds[k]);
    return out;
}

std::string Format_participant_schedule(const Schedule& s, const Draw_input& in)
{
    const int n = int(in.people.size());
    const auto group_of = Group_per_round(s, n);

    const std::string first = "Participant";
    size_t name_w = first.size();
    for (const Participant& p : in.people) name_w = std::max(name_w, Display_width(p.name));
    std::vector<size_t> col_w;
    for (size_t r = 0; r < s.rounds.size(); ++r)
        col_w.push_back(std::max(Heading(s.rounds[r]).size(), std::to_string(s.rounds[r].result.groups.size()).size()));

    std::string out = "Group of each participant in each round\n";
    std::string line = Pad_to(first, name_w);
    for (size_t r = 0; r < s.rounds.size(); ++r) line += "  " + Pad_left(Heading(s.rounds[r]), col_w[r]);
    out += line + "\n";
    bool absent = false;
    for (int k = 1; k <= n; ++k) {
        line = Pad_to(in.people[size_t(k - 1)].name, name_w);
        for (size_t r = 0; r < s.rounds.size(); ++r) {
            const int g = group_of[r][size_t(k - 1)];
            absent = absent || g == 0;
            line += "  " + Pad_left(g ? std::to_string(g) : "-", col_w[r]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    if (absent) out += "-: not in that round\n";
    return out;
}

bool Any_table_of_three(const Schedule& s)
{
    for (const Round_seating& r : s.rounds)
        for (const Group_outcome& g : r.result.groups)
            if (g.members.size() == 3) return true;
    return false;
}

std::string Format_schedule_summary(const Schedule& s, const Draw_input& in)
{
    const int n = int(in.people.size());
    std::string out = "Distinct people met: " + Distinct_met_words(s, n) + "\n";

    const std::vector<Repeated_pair> pairs = Repeated_pairs(s, n);
    if (pairs.empty()) {
        out += "Repeated meetings: none, no pair met twice\n";
    } else {
        std::string by_round;
        int repeats = 0;
        for (const auto& [round, in_round] : Repeats_by_round(pairs)) {
            by_round += (by_round.empty() ? "round " : ", round ") + std::to_string(round) + ": " +
                        std::to_string(in_round.size());
            repeats += int(in_round.size());
        }
        out += "Repeated meetings: " + std::to_string(repeats) + " in " + Count_of(int(pairs.size()), "pair") + " (" +
               by_round + ")\n";
        for (const Repeated_pair& p : pairs)
            out += "  " + in.people[size_t(p.a - 1)].name + " & " + in.people[size_t(p.b - 1)].name + ": " +
                   std::to_string(p.rounds.size()) + " times, rounds " + Round_list(p.rounds) + "\n";
    }
    return out;
}

std::string Format_fair_shares(const Schedule& s)
{
    std::string out;
    if (s.figures.person_repeats_most > 0)
        out += "Repeats of one person: at most " + std::to_string(s.figures.person_repeats_most) + "\n";
    if (s.figures.three_spread >= 0 && Any_table_of_three(s))
        out += s.figures.three_spread == 0
                   ? std::string("Tables of three: every participant drawn by lot sat at one equally often\n")
                   : "Tables of three: the rounds each participant drawn by lot sat at one differ by at most " +
                         std::to_string(s.figures.three_spread) + "\n";
    return out;
}
