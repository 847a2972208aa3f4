#include "cli/rounds/History_file.h"

#include "cli/draw/Os_text.h"
#include "cli/draw/Table_file.h"
#include "roster/Table_header.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "roster/Roster_text.h"

namespace {

std::string Field(const Csv_record& r, int column)
{
    return column >= 0 && column < int(r.fields.size()) ? Trim(r.fields[size_t(column)]) : std::string();
}

}  // namespace

History Read_history(const std::vector<Csv_record>& records, const Draw_input& in)
{
    History h;
    if (records.empty()) return h;  // an empty history: nothing played yet

    // A header names the columns of the rows after it.  One may come again
    // inside the file, where files were appended to one another, even in
    // another column order.
    // The seat column is optional: files written before seats were drawn, or
    // by hand, have none, and their seats are not known.
    struct Columns {
        int round = -1, group = -1, name = -1, seat = -1;
        bool complete() const { return round >= 0 && group >= 0 && name >= 0; }
    };
    auto columns_of = [&](const Csv_record& rec, std::vector<Problem>* errors) {
        Columns col;
        for (int c = 0; c < int(rec.fields.size()); ++c) {
            const std::string title = Lower(Trim(rec.fields[size_t(c)]));
            int* slot = title == "round"   ? &col.round
                        : title == "group" ? &col.group
                        : title == "name"  ? &col.name
                        : title == "seat"  ? &col.seat
                                           : nullptr;
            if (!slot) continue;
            if (*slot >= 0 && errors) errors->push_back({rec.line, "the column \"" + title + "\" appears twice in the header"});
            *slot = c;
        }
        return col;
    };
    // The header in effect at the end of the file, for --save to append to.
    const auto names_of = [](const Csv_record& rec) {
        std::vector<std::string> names;
        for (const std::string& f : rec.fields) names.push_back(Header_name(f));
        return names;
    };
    h.last_header = names_of(records.front());
    Columns col = columns_of(records.front(), &h.errors);
    for (auto [column, name] : {std::pair{col.round, "round"}, {col.group, "group"}, {col.name, "name"}})
        if (column < 0)
            h.errors.push_back({records.front().line, std::string("the header has no ") + name + " column (columns: round, group, name)"});
    if (!h.errors.empty()) return h;

    std::map<std::string, int> number_of;
    for (size_t k = 0; k < in.people.size(); ++k) number_of.emplace(in.people[k].name, int(k) + 1);

    // A seat is a number, or one of the names --seat-names gives them.
    auto seat_number = [&](const std::string& text) {
        if (const int k = Small_number(text, 4)) return k;
        for (size_t k = 0; k < in.seat_names.size(); ++k)
            if (Lower(in.seat_names[k]) == Lower(text)) return int(k) + 1;
        return 0;
    };
    struct Place {
        int group;
        int line;
    };
    struct Member {
        std::string name;
        int seat;  // 0: not known
    };
    std::map<int, std::map<std::string, Place>> place_of;  // round -> name -> where
    std::map<int, std::map<int, std::vector<Member>>> groups;  // round -> group -> members in file order
    std::set<std::string> dropped_seen;
    for (size_t r = 1; r < records.size(); ++r) {
        const Csv_record& rec = records[r];
        bool blank = true;
        for (const std::string& f : rec.fields) blank = blank && Trim(f).empty();
        if (blank) continue;
        if (const Columns again = columns_of(rec, nullptr); again.complete()) {
            col = again;
            h.last_header = names_of(rec);
            continue;
        }
        const std::string round_text = Field(rec, col.round), group_text = Field(rec, col.group), name = Field(rec, col.name);
        const int round = Small_number(round_text, 9999);
        if (round == 0) {
            h.errors.push_back({rec.line, "the round \"" + round_text + "\" is not a round number (1, 2, ...)"});
            continue;
        }
        if (name.empty()) {
            h.errors.push_back({rec.line, "the name is empty"});
            continue;
        }
        if (group_text.empty()) continue;  // not seated in that round
        const int group = Small_number(group_text, Max_groups);
        if (group == 0) {
            h.errors.push_back({rec.line, "the group \"" + group_text + "\" of \"" + name + "\" is not a group number (1 to " +
                                              std::to_string(Max_groups) + ")"});
            continue;
        }
        const std::string seat_text = Field(rec, col.seat);
        const int seat = seat_text.empty() ? 0 : seat_number(seat_text);
        if (!seat_text.empty() && seat == 0) {
            h.errors.push_back({rec.line, "the seat \"" + seat_text + "\" of \"" + name + "\" is not a seat (1 to 4" +
                                              (in.seat_names.empty() ? std::string(", or a name that --seat-names gives)")
                                                                     : ", or one of --seat-names)")});
            continue;
        }
        const auto [it, fresh] = place_of[round].emplace(name, Place{group, rec.line});
        if (!fresh) {
            h.errors.push_back({rec.line, "\"" + name + "\" is in round " + std::to_string(round) + " twice: in group " +
                                              std::to_string(it->second.group) + " on line " + std::to_string(it->second.line) +
                                              " and in group " + std::to_string(group) + " here"});
            continue;
        }
        auto& members = groups[round][group];
        if (members.size() == 4) {
            h.errors.push_back({rec.line, "group " + std::to_string(group) + " of round " + std::to_string(round) +
                                              " has more than four people: \"" + name + "\" would be the fifth"});
            continue;
        }
        const auto same = std::find_if(members.begin(), members.end(), [&](const Member& m) { return seat && m.seat == seat; });
        if (same != members.end()) {
            h.errors.push_back({rec.line, "\"" + name + "\" has the seat " + seat_text + " of \"" + same->name + "\" in group " +
                                              std::to_string(group) + " of round " + std::to_string(round)});
            continue;
        }
        members.push_back({name, seat});
        if (!number_of.count(name) && dropped_seen.insert(name).second) h.dropped.push_back(name);
    }
    std::stable_sort(h.errors.begin(), h.errors.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    if (!h.errors.empty()) return h;

    for (const auto& [round, by_group] : groups) {
        Round_seating s;
        s.round = round;
        s.from_history = true;
        s.result.status = 77;
        const int count = by_group.rbegin()->first;
        s.result.groups.resize(size_t(count));
        std::vector<bool> seated(in.people.size() + 1, false);
        for (const auto& [group, members] : by_group) {
            Group_outcome& g = s.result.groups[size_t(group - 1)];
            std::vector<Member> by_seat = members;  // seats not known last, in file order
            std::stable_sort(by_seat.begin(), by_seat.end(),
                             [](const Member& a, const Member& b) { return (a.seat ? a.seat : 9) < (b.seat ? b.seat : 9); });
            for (const Member& m : by_seat) {
                const auto it = number_of.find(m.name);
                if (it == number_of.end()) continue;  // dropped out since
                g.members.push_back(it->second);
                g.seats.push_back(m.seat);
                seated[size_t(it->second)] = true;
            }
        }
        for (int g = 1; g <= count; ++g) {
            const int places = g <= in.layout.count() ? in.layout.places(g) : 4;
            s.result.groups[size_t(g - 1)].places = std::max(places, int(by_group.count(g) ? by_group.at(g).size() : 0));
        }
        for (int k = 1; k <= int(in.people.size()); ++k)
            if (!seated[size_t(k)]) s.result.not_seated.push_back(k);
        h.rounds.push_back(std::move(s));
        h.last_round = round;
    }
    return h;
}

void Read_history_file(const std::string& path, unsigned code_page, const Draw_input& in, History* h)
{
    *h = History{};
    Table_file table;
    Text_problem problem;
    if (!Read_table_file(path, code_page, {{"round", "group", "name"}, "columns: round, group, name"}, &table, &problem)) {
        for (const Text_problem& w : table.warnings) h->warnings.push_back({w.line, w.text});
        if (table.blank) return;  // nothing played yet
        // A roster given for the history: one line that says so.
        const Table_header roster = table.records.empty() ? Table_header{} : Read_header(table.records.front(), {"name", "round"}, "");
        if (!roster.at.empty() && roster.at[0] >= 0 && roster.at[1] < 0)
            problem.text = "this is a roster, not a history of rounds (its header has a name column but no round column): give "
                           "the roster first, and the history after --history";
        h->errors.push_back({problem.line, problem.text});
        return;
    }
    *h = Read_history(table.records, in);
    for (const Text_problem& w : table.warnings) h->warnings.push_back({w.line, w.text});
    h->delimiter = table.delimiter;
    h->code_page = table.code_page;
    h->text = std::move(table.text);
}
