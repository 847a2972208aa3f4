#include "cli/draw/Draw_output.h"

#include <nlohmann/json.hpp>

#include <set>

#include "roster/Roster_text.h"
#include "cli/draw/Text_width.h"

namespace {

// Columns on a terminal, so that names with accents (composed or not) and
// wide characters line up in the table as in the per-participant schedule.
size_t Width(const std::string& s) { return Display_width(s); }

std::string Pad(const std::string& s, size_t width) { return Pad_to(s, width); }

int Seated_count(const Draw_result& r)
{
    int n = 0;
    for (const Group_outcome& g : r.groups) n += int(g.members.size());
    return n;
}

}  // namespace

std::string Seat_label(const Draw_input& in, int seat)
{
    if (seat <= 0) return "";
    return seat <= int(in.seat_names.size()) ? in.seat_names[size_t(seat - 1)] : std::to_string(seat);
}

std::string Csv_field(const std::string& s, char delimiter)
{
    if (s.find_first_of("\"\r\n") == std::string::npos && s.find(delimiter) == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string Format_table(const Draw_result& r, const Draw_input& in)
{
    size_t name_w = 4, seat_w = 0;
    for (const Participant& p : in.people) name_w = std::max(name_w, Width(p.name));
    for (const Group_outcome& grp : r.groups)
        for (size_t i = 0; i < grp.members.size(); ++i) seat_w = std::max(seat_w, Width(Seat_label(in, grp.Seat(i))));
    std::string out;
    for (size_t g = 0; g < r.groups.size(); ++g) {
        const Group_outcome& grp = r.groups[g];
        out += "Group " + std::to_string(g + 1) + " (" + std::to_string(grp.places) + " places)\n";
        for (size_t i = 0; i < grp.members.size(); ++i) {
            const Participant& p = in.people[grp.members[i] - 1];
            std::string line = "  " + (seat_w ? Pad(Seat_label(in, grp.Seat(i)), seat_w) + "  " : std::string()) + Pad(p.name, name_w);
            if (!p.club.empty() || p.pin) line += "  " + Pad(p.club, 12);
            if (p.pin) line += "  pinned";
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + "\n";
        }
    }
    if (!r.not_seated.empty()) {
        out += "Not seated:";
        for (size_t k = 0; k < r.not_seated.size(); ++k) out += (k ? ", " : " ") + in.people[r.not_seated[k] - 1].name;
        out += "\n";
    }
    out += "\n" + Status_words(r.status) + ": " + std::to_string(Seated_count(r)) + " of " + std::to_string(in.people.size()) +
           " seated in " + Count_of(int(r.groups.size()), "group") + "\n";
    return out;
}

std::string Format_csv(const Draw_result& r, const Draw_input& in, char delimiter)
{
    const std::string words = Status_words(r.status);
    const std::string d(1, delimiter);
    std::string out = "group" + d + "seat" + d + "name" + d + "club" + d + "pinned" + d + "draw\n";
    auto row = [&](const std::string& group, const std::string& seat, const Participant& p) {
        out += group + d + seat + d + Csv_field(p.name, delimiter) + d + Csv_field(p.club, delimiter) + d + (p.pin ? "yes" : "no") + d +
               words + "\n";
    };
    for (size_t g = 0; g < r.groups.size(); ++g)
        for (size_t s = 0; s < r.groups[g].members.size(); ++s)
            row(std::to_string(g + 1), Seat_label(in, r.groups[g].Seat(s)), in.people[r.groups[g].members[s] - 1]);
    for (int k : r.not_seated) row("", "", in.people[k - 1]);
    return out;
}

std::string Format_json(const Draw_result& r, const Draw_input& in)
{
    using nlohmann::ordered_json;
    auto person = [&](int k, int seat) {
        const Participant& p = in.people[k - 1];
        // Every key in every record, so that a script can rely on them: a
        // seat not known or not given is null, as is a seat's name without
        // --seat-names.
        ordered_json j = {{"name", p.name}, {"seat", nullptr}, {"seat_name", nullptr}, {"club", p.club}, {"pinned", p.pin != 0}};
        if (seat) j["seat"] = seat;
        if (seat && !in.seat_names.empty()) j["seat_name"] = Seat_label(in, seat);
        return j;
    };
    ordered_json groups = ordered_json::array();
    for (size_t g = 0; g < r.groups.size(); ++g) {
        ordered_json members = ordered_json::array();
        for (size_t i = 0; i < r.groups[g].members.size(); ++i) members.push_back(person(r.groups[g].members[i], r.groups[g].Seat(i)));
        groups.push_back({{"group", g + 1}, {"places", r.groups[g].places}, {"members", members}});
    }
    ordered_json not_seated = ordered_json::array();
    for (int k : r.not_seated) not_seated.push_back(person(k, 0));
    const ordered_json j = {{"status", Status_words(r.status)},
                            {"status_code", r.status},
                            {"participants", in.people.size()},
                            {"seated", Seated_count(r)},
                            {"groups", groups},
                            {"not_seated", not_seated}};
    // Names go out as UTF-8 as they came in; bytes that are not UTF-8 are
    // replaced rather than stopping the output.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string Format_draw(Output_format f, const Draw_result& r, const Draw_input& in, char csv_delimiter)
{
    switch (f) {
    case Output_format::csv: return Format_csv(r, in, csv_delimiter);
    case Output_format::json: return Format_json(r, in);
    case Output_format::table: break;
    }
    return Format_table(r, in);
}
