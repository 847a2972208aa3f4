#include "cli/rounds/Round_plan.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>

#include "cli/draw/Csv_reader.h"
#include "cli/rounds/Rounds_output.h"

namespace {

constexpr const char* Plan_head = "tavrix-draw plan";

std::string Hex_hash(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

}  // namespace

std::string Plan_path(const std::string& history) { return history + ".plan"; }

std::string Roster_key(const Draw_input& in)
{
    std::vector<std::string> people;
    for (const Participant& p : in.people) {
        std::vector<std::string> avoid;
        for (int k : p.avoid)
            if (k >= 1 && k <= int(in.people.size())) avoid.push_back(in.people[size_t(k - 1)].name);
        std::sort(avoid.begin(), avoid.end());
        std::string one = p.name + '\x1f' + std::to_string(p.pin) + '\x1f' + p.club;
        for (const std::string& a : avoid) one += '\x1f' + a;
        people.push_back(one);
    }
    std::sort(people.begin(), people.end());
    std::string all = std::to_string(in.layout.fours) + "x4," + std::to_string(in.layout.threes) + "x3";
    for (const std::string& p : people) all += '\x1e' + p;
    return Hex_hash(all);
}

std::string Rounds_key(const std::vector<Round_seating>& rounds, const Draw_input& in, int lo, int hi)
{
    std::string all;
    for (const Round_seating& r : rounds) {
        if (r.round < lo || r.round > hi) continue;
        all += "round " + std::to_string(r.round) + '\x1e';
        for (size_t g = 0; g < r.result.groups.size(); ++g) {
            std::vector<std::string> members;
            const Group_outcome& group = r.result.groups[g];
            if (group.members.empty()) continue;  // a group number a file skips
            for (size_t i = 0; i < group.members.size(); ++i)
                members.push_back(in.people[size_t(group.members[i] - 1)].name + '@' + std::to_string(group.Seat(i)));
            std::sort(members.begin(), members.end());
            all += std::to_string(g + 1) + ':';
            for (const std::string& m : members) all += m + '\x1f';
            all += '\x1e';
        }
    }
    return Hex_hash(all);
}

std::string Format_plan(const Round_plan& p, const Draw_input& in)
{
    Draw_input by_number = in;  // seats by number, whatever --seat-names says
    by_number.seat_names.clear();
    Schedule s;
    s.rounds = p.rounds;
    for (Round_seating& r : s.rounds) r.from_history = false;
    return std::string(Plan_head) + ",of " + std::to_string(p.of) + ",first " + std::to_string(p.first) + ",roster " +
           p.roster_key + ",history " + p.history_key + "\n" + Format_rounds_csv(s, by_number, ',');
}

bool Read_plan(const std::string& text, const Draw_input& in, Round_plan* p, std::string* why)
{
    *p = Round_plan{};
    const size_t eol = text.find('\n');
    char roster[17] = {}, history[17] = {};
    if (eol == std::string::npos || text.rfind(Plan_head, 0) != 0 ||
        std::sscanf(text.c_str() + std::string(Plan_head).size(), ",of %d,first %d,roster %16[0-9a-f],history %16[0-9a-f]", &p->of,
                    &p->first, roster, history) != 4) {
        *why = "it is not a plan that tavrix-draw wrote";
        return false;
    }
    p->roster_key = roster;
    p->history_key = history;
    std::vector<Csv_record> records;
    Csv_error error;
    if (!Read_csv(text.substr(eol + 1), &records, &error)) {
        *why = "line " + std::to_string(error.line + 1) + ": " + error.text;
        return false;
    }
    Draw_input by_number = in;
    by_number.seat_names.clear();
    History h = Read_history(records, by_number);
    if (!h.errors.empty()) {
        *why = "line " + std::to_string(h.errors.front().line + 1) + ": " + h.errors.front().text;
        return false;
    }
    for (Round_seating& r : h.rounds) r.from_history = false;
    p->rounds = std::move(h.rounds);
    for (int k = 0; k < int(p->rounds.size()); ++k)
        if (p->rounds[size_t(k)].round != p->first + k) {
            *why = "it skips round " + std::to_string(p->first + k);
            return false;
        }
    if (p->first < 1 || p->first + int(p->rounds.size()) - 1 != p->of) {
        *why = "it does not hold every round to round " + std::to_string(p->of);
        return false;
    }
    return true;
}

std::string Why_plan_ends(const Round_plan& p, const History& h, const Draw_input& in, int of)
{
    if (p.of != of) return "it was made for --of " + std::to_string(p.of);
    if (p.roster_key != Roster_key(in))
        return "the roster is not the one it was made for (someone dropped out or arrived, or a pin, club, wish or the groups changed)";
    if (p.history_key != Rounds_key(h.rounds, in, 1, p.first - 1)) return "the history's rounds before round " + std::to_string(p.first) + " changed";
    if (h.last_round + 1 < p.first) return "the history ends before the plan begins";
    for (int r = p.first; r <= h.last_round; ++r)
        if (Rounds_key(h.rounds, in, r, r) != Rounds_key(p.rounds, in, r, r))
            return "round " + std::to_string(r) + " of the history is not the plan's";
    return std::string();
}
