#include "cli/rounds/Rounds_output.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cli/rounds/Schedule_output.h"

namespace {

const std::string& Name(const Draw_input& in, int k) { return in.people[size_t(k - 1)].name; }

// The pairs that meet again in round r: met in r and in an earlier round.
std::vector<Repeated_pair> Again_in(const std::vector<Repeated_pair>& pairs, int r)
{
    std::vector<Repeated_pair> out;
    for (const Repeated_pair& p : pairs)
        if (std::find(p.rounds.begin() + 1, p.rounds.end(), r) != p.rounds.end()) out.push_back(p);
    return out;
}

int Worst_status(const Schedule& s)
{
    for (const Round_seating& r : s.rounds)
        if (r.result.status != 77) return r.result.status;
    return 77;
}

}  // namespace

std::vector<std::string> Repeat_lines(const Schedule& s, const Draw_input& in)
{
    std::vector<int> drawn;
    for (const Round_seating& r : s.rounds)
        if (!r.from_history) drawn.push_back(r.round);
    std::vector<std::string> lines;
    for (const Repeated_pair& p : Repeated_pairs(s, int(in.people.size()))) {
        // The rounds drawn now come after every round of the history, so a
        // pair that met more than once and meets in one of them meets again.
        if (std::find_first_of(p.rounds.begin(), p.rounds.end(), drawn.begin(), drawn.end()) == p.rounds.end()) continue;
        lines.push_back(Name(in, p.a) + " & " + Name(in, p.b) + ": " + std::to_string(p.rounds.size()) + " times, rounds " +
                        Round_list(p.rounds));
    }
    return lines;
}

std::string History_repeats_line(const Schedule& s, int participants)
{
    Schedule played;
    for (const Round_seating& r : s.rounds)
        if (r.from_history) played.rounds.push_back(r);
    const std::vector<Repeated_pair> pairs = Repeated_pairs(played, participants);
    if (pairs.empty()) return "";
    return "the history's own rounds hold " + Count_of(Repeat_count(played, participants), "repeat meeting") + " of " +
           Count_of(int(pairs.size()), "pair") + "; only the repeats of the rounds drawn now are listed";
}

int Repeat_count(const Schedule& s, int participants)
{
    int n = 0;
    for (const Repeated_pair& p : Repeated_pairs(s, participants)) n += int(p.rounds.size()) - 1;
    return n;
}

std::string Format_rounds_table(const Schedule& s, const Draw_input& in)
{
    const auto pairs = Repeated_pairs(s, int(in.people.size()));
    std::string out;
    for (const Round_seating& r : s.rounds) {
        if (r.from_history) continue;
        out += "Round " + std::to_string(r.round) + "\n" + Format_table(r.result, in);
        const auto again = Again_in(pairs, r.round);
        if (!again.empty()) {
            out += "Repeats in round " + std::to_string(r.round) + ":";
            for (size_t k = 0; k < again.size(); ++k) {
                std::vector<int> before(again[k].rounds.begin(), std::find(again[k].rounds.begin(), again[k].rounds.end(), r.round));
                out += std::string(k ? ";" : "") + " " + Name(in, again[k].a) + " & " + Name(in, again[k].b) + " (met in " +
                       (before.size() == 1 ? "round " : "rounds ") + Round_list(before) + ")";
            }
            out += "\n";
        }
        out += "\n";
    }
    // The per-participant schedule, then the summary with every repeated
    // pair in total, and how evenly the seats went round.
    out += Format_participant_schedule(s, in);
    out += "\n" + Format_schedule_summary(s, in);
    out += Format_fair_shares(s);
    if (s.figures.seat_spread == 0) {
        out += "Seats: every participant sat in each seat equally often\n";
    } else {
        out += "Seats: each participant's count of each seat differs by at most ";
        out += std::to_string(s.figures.seat_spread);
        out += "\n";
    }
    out += "Tables: " + Table_words(s.figures) + "\n";
    return out;
}

std::string Format_rounds_csv(const Schedule& s, const Draw_input& in, char delimiter)
{
    const std::string d(1, delimiter);
    auto field = [&](const std::string& f) { return Csv_field(f, delimiter); };
    std::string out = "round" + d + "group" + d + "seat" + d + "name" + d + "club" + d + "pinned" + d + "draw\n";
    for (const Round_seating& r : s.rounds) {
        if (r.from_history) continue;
        const std::string head = std::to_string(r.round) + d, words = Status_words(r.result.status);
        auto row = [&](const std::string& group, const std::string& seat, int k) {
            const Participant& p = in.people[size_t(k - 1)];
            out += head + group + d + seat + d + field(p.name) + d + field(p.club) + d + (p.pin ? "yes" : "no") + d + words + "\n";
        };
        for (size_t g = 0; g < r.result.groups.size(); ++g)
            for (size_t m = 0; m < r.result.groups[g].members.size(); ++m)
                row(std::to_string(g + 1), Seat_label(in, r.result.groups[g].Seat(m)), r.result.groups[g].members[m]);
        for (int k : r.result.not_seated) row("", "", k);
    }
    return out;
}

std::string Format_rounds_json(const Schedule& s, const Draw_input& in)
{
    using nlohmann::ordered_json;
    const auto pairs = Repeated_pairs(s, int(in.people.size()));
    auto pair_json = [&](const Repeated_pair& p) {
        return ordered_json{{"names", {Name(in, p.a), Name(in, p.b)}}, {"times", p.rounds.size()}, {"rounds", p.rounds}};
    };
    ordered_json rounds = ordered_json::array();
    for (const Round_seating& r : s.rounds) {
        // One round reads as a single draw does, with its number in front.
        const ordered_json draw = ordered_json::parse(Format_json(r.result, in), nullptr, false);
        ordered_json j = {{"round", r.round}, {"from_history", r.from_history}};
        for (const auto& [key, value] : draw.items())
            if (key != "participants") j[key] = value;
        ordered_json again = ordered_json::array();
        for (const Repeated_pair& p : Again_in(pairs, r.round)) again.push_back(pair_json(p));
        j["repeats"] = again;
        rounds.push_back(j);
    }
    ordered_json all = ordered_json::array();
    for (const Repeated_pair& p : pairs) all.push_back(pair_json(p));
    const int worst = Worst_status(s);
    ordered_json j = {{"status", Status_words(worst)},
                            {"status_code", worst},
                            {"participants", in.people.size()},
                            {"rounds", rounds},
                            {"repeats", all},
                            {"repeat_meetings", Repeat_count(s, int(in.people.size()))},
                            {"most_met", s.figures.most_met},
                            {"consecutive_repeats", s.figures.consecutive},
                            {"seat_spread", s.figures.seat_spread},
                            {"table_stays", s.figures.table_stays},
                            {"table_most", s.figures.table_most}};
    // Every key always, so that a script can rely on it: null where the
    // library did not count it.
    const auto known = [](int v) { return v >= 0 ? ordered_json(v) : ordered_json(nullptr); };
    j["most_repeats_of_one_person"] = known(s.figures.person_repeats_most);
    j["three_table_spread"] = known(s.figures.three_spread);
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string Format_rounds(Output_format f, const Schedule& s, const Draw_input& in)
{
    switch (f) {
    case Output_format::csv: return Format_rounds_csv(s, in);
    case Output_format::json: return Format_rounds_json(s, in);
    case Output_format::table: break;
    }
    return Format_rounds_table(s, in);
}
