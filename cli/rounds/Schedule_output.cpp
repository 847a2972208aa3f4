#include "cli/rounds/Schedule_output.h"

#include <algorithm>
#include <cstdio>
#include <map>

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

std::string Joined(const std::vector<int>& numbers)
{
    std::string out;
    for (size_t k = 0; k < numbers.size(); ++k) out += (k ? ", " : "") + std::to_string(numbers[k]);
    return out;
}

}  // namespace

std::string Format_participant_schedule(const Schedule& s, const Draw_input& in)
{
    const int n = int(in.people.size());
    // group_of[r][k - 1]: participant k's group in the r-th round listed, 0 for none.
    std::vector<std::vector<int>> group_of(s.rounds.size(), std::vector<int>(size_t(n), 0));
    bool absent = false;
    for (size_t r = 0; r < s.rounds.size(); ++r) {
        const auto& groups = s.rounds[r].result.groups;
        for (size_t g = 0; g < groups.size(); ++g)
            for (int m : groups[g].members)
                if (m >= 1 && m <= n) group_of[r][size_t(m - 1)] = int(g + 1);
        absent = absent || std::count(group_of[r].begin(), group_of[r].end(), 0) > 0;
    }

    const std::string first = "Participant";
    size_t name_w = first.size();
    for (const Participant& p : in.people) name_w = std::max(name_w, Display_width(p.name));
    std::vector<size_t> col_w;
    for (size_t r = 0; r < s.rounds.size(); ++r)
        col_w.push_back(std::max(Heading(s.rounds[r]).size(),
                                 std::to_string(s.rounds[r].result.groups.size()).size()));

    std::string out = "Group of each participant in each round\n";
    std::string line = Pad_to(first, name_w);
    for (size_t r = 0; r < s.rounds.size(); ++r) line += "  " + Pad_left(Heading(s.rounds[r]), col_w[r]);
    out += line + "\n";
    for (int k = 1; k <= n; ++k) {
        line = Pad_to(in.people[size_t(k - 1)].name, name_w);
        for (size_t r = 0; r < s.rounds.size(); ++r) {
            const int g = group_of[r][size_t(k - 1)];
            line += "  " + Pad_left(g ? std::to_string(g) : "-", col_w[r]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    if (absent) out += "-: not in that round\n";
    return out;
}

std::string Format_schedule_summary(const Schedule& s, const Draw_input& in)
{
    const int n = int(in.people.size());
    std::string out;
    const std::vector<int> met = Distinct_met(s, n);
    if (!met.empty()) {
        const auto [low, high] = std::minmax_element(met.begin(), met.end());
        double sum = 0;
        for (int m : met) sum += m;
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.1f", sum / double(met.size()));
        out += "Distinct people met: minimum " + std::to_string(*low) + ", mean " + mean + ", maximum " +
               std::to_string(*high) + "\n";
    }

    // A pair's first meeting is none; each one after it is a repeat in the
    // round where it happened.
    const std::vector<Repeated_pair> pairs = Repeated_pairs(s, n);
    std::map<int, int> repeats_in_round;
    int repeats = 0;
    for (const Repeated_pair& p : pairs)
        for (size_t k = 1; k < p.rounds.size(); ++k) {
            ++repeats_in_round[p.rounds[k]];
            ++repeats;
        }
    if (pairs.empty()) {
        out += "Repeated meetings: none, no pair met twice\n";
    } else {
        out += "Repeated meetings: " + std::to_string(repeats) + " in " + Count_of(int(pairs.size()), "pair") + " (";
        bool next = false;
        for (const auto& [round, count] : repeats_in_round) {
            out += (next ? ", round " : "round ") + std::to_string(round) + ": " + std::to_string(count);
            next = true;
        }
        out += ")\n";
        for (const Repeated_pair& p : pairs)
            out += "  " + in.people[size_t(p.a - 1)].name + " & " + in.people[size_t(p.b - 1)].name + ": " +
                   std::to_string(p.rounds.size()) + " times, rounds " + Joined(p.rounds) + "\n";
    }
    if (!s.forgiven.empty())
        out += std::string(s.forgiven.size() == 1 ? "Forgiven: round " : "Forgiven: rounds ") + Joined(s.forgiven) +
               " (their meetings were allowed again)\n";
    return out;
}
