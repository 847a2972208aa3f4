/*
 * Reads a table of cells into numbered participants, collecting problems as it goes instead of
 * stopping at the first. The header is settled first, and a history of rounds or a missing name
 * column ends the reading there. One pass over the rows then gives each accepted person a number,
 * and a second pass over the people turns the names in avoid lists into those numbers, adds
 * club-mates and judges pins. Two passes are needed because a list may name someone further down,
 * and the default layout depends on how many people there are.
 */
#include "roster/Roster_input.h"

#include <algorithm>
#include <map>
#include <set>

#include "roster/Roster_text.h"
#include "roster/Table_header.h"

namespace {

std::vector<std::string> Split_avoid(const std::string& s)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t cut = s.find(';', start);
        std::string name = Trim(s.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        // Empty pieces are dropped, so "Ann;;Bo;" gives two names.
        if (!name.empty()) names.push_back(std::move(name));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return names;
}

// The name on the roster nearest to `wanted`, when near enough to suggest
// (the same but for case and spacing, or about one edit in five letters).
std::string Nearest_name(const std::string& wanted, const std::vector<Participant>& people)
{
    const std::string key = Name_key(wanted);
    // A key of 4 characters allows 1 edit, one of 5 allows 2, and from 10 on it is 3.
    const int allowed = std::min(3, 1 + int(Code_points(key).size()) / 5);
    int best = allowed + 1;
    const Participant* nearest = nullptr;
    for (const Participant& p : people) {
        // The cap is one below the best so far, so a name that is no nearer comes back as `best`
        // at the least and the earlier one on the roster stays.
        const int d = Edit_distance(key, Name_key(p.name), best - 1);
        if (d < best) {
            best = d;
            nearest = &p;
        }
        if (best == 0) break;
    }
    return nearest ? nearest->name : std::string();
}

struct Columns {
    int name = -1, group = -1, club = -1, avoid = -1;
};

std::string Field(const Table_row& r, int column)
{
    // A column the header lacks (-1) and a row that ends before the column both read as an empty
    // cell.
    return column >= 0 && column < int(r.fields.size()) ? Trim(r.fields[column]) : std::string();
}

}  // namespace

std::string Located(const Problem& p, const std::string& row_word)
{
    return p.line ? row_word + " " + std::to_string(p.line) + ": " + p.text : p.text;
}

Draw_input Read_participants(const Roster_table& table, const Group_layout* layout_or_null)
{
    Draw_input in;
    in.row_word = table.row_word;
    in.whole_word = table.whole_word;
    in.groups_word = table.groups_word;
    const std::vector<Table_row>& records = table.rows;
    if (records.empty()) {
        in.errors.push_back({1, "the " + in.whole_word + " is empty: it needs a header row with a name column"});
        return in;
    }

    // The header.  A history of rounds has the name and group columns of a
    // roster, and its names come again round after round: it is said so in
    // one line, where its rows would be read as pins and duplicates.
    const Table_row& header = records.front();
    const Table_header h = Read_header(header, Roster_columns, Roster_columns_hint);
    Columns col{h.at[0], h.at[1], h.at[2], h.at[3]};
    // Read_header knows no "round" column, so a history's one turns up among the ignored.
    const bool has_round = std::any_of(h.ignored.begin(), h.ignored.end(), [](const std::string& f) { return Lower(f) == "round"; });
    if (has_round && col.name >= 0 && col.group >= 0) {
        in.history_given = true;
        in.errors.push_back({header.line, "this is a history of rounds (its header has the columns round, group and name), not a roster"});
        return in;
    }
    in.errors = h.errors;
    if (col.name < 0) {
        // When some column looks like a misspelt "name", h.errors already says so, and a second
        // message is not added.
        if (h.like[0] < 0) in.errors.push_back({header.line, No_column_text(header, "name", Roster_columns_hint)});
        return in;
    }
    if (!h.ignored.empty()) in.notes.push_back({header.line, Ignored_text(h.ignored) + " (" + Roster_columns_hint + ")"});

    // Pass 1: names, pins and clubs, numbered in table order.
    std::map<std::string, int> number_of, number_of_key;
    // wished_names[k] belongs to people[k]: both are appended at the end of the loop body, after
    // every check that can drop a row. A new check that skips a row must come before them too.
    std::vector<std::vector<std::string>> wished_names;
    for (size_t r = 1; r < records.size(); ++r) {
        const Table_row& rec = records[r];
        bool blank = true;
        for (const std::string& f : rec.fields) blank = blank && Trim(f).empty();
        if (blank) continue;
        // Surplus cells matter only when they hold text, so trailing separators do no harm. One
        // message a row is enough, and the row is still read.
        for (size_t c = header.fields.size(); c < rec.fields.size(); ++c)
            if (!Trim(rec.fields[c]).empty()) {
                in.errors.push_back({rec.line, "this row has more fields than the header (" + std::to_string(rec.fields.size()) +
                                                   " against " + std::to_string(header.fields.size()) + ")"});
                break;
            }
        Participant p;
        p.line = rec.line;
        p.name = Field(rec, col.name);
        p.club = Field(rec, col.club);
        if (p.name.empty()) {
            in.errors.push_back({rec.line, "the name is empty"});
            continue;
        }
        if (p.name.find(';') != std::string::npos) {
            in.errors.push_back({rec.line, "the name \"" + p.name + "\" holds a ';', which separates names in avoid lists"});
            continue;
        }
        // The number is given out before the person is added, hence the size plus one. Names are
        // compared exactly here, after trimming; a repeated name keeps its first row and drops the
        // later one.
        const auto [it, fresh] = number_of.emplace(p.name, int(in.people.size()) + 1);
        if (!fresh) {
            in.errors.push_back({rec.line, "the name \"" + p.name + "\" appears twice (first on " + in.row_word + " " +
                                               std::to_string(in.people[it->second - 1].line) + ")"});
            continue;
        }
        // Two spellings of one person, or two people: a warning, as both may be right.
        if (const auto [alike, first] = number_of_key.emplace(Name_key(p.name), it->second); !first) {
            // The key keeps the number of its first spelling, so a third spelling is compared with
            // the first, not the second.
            const Participant& o = in.people[size_t(alike->second - 1)];
            in.warnings.push_back({rec.line, "\"" + p.name + "\" and \"" + o.name + "\" (" + in.row_word + " " + std::to_string(o.line) +
                                                 ") differ only in case or spacing: are they one person?"});
        }
        if (int(in.people.size()) == Max_participants) {
            in.errors.push_back({rec.line, "more than " + std::to_string(Max_participants) + " participants: \"" + p.name +
                                               "\" would be number " + std::to_string(Max_participants + 1)});
            // Left in, this entry would let an avoid list resolve to a number that no participant
            // has.
            number_of.erase(it);
            break;
        }
        const std::string group = Field(rec, col.group);
        if (!group.empty()) {
            // 0 means placed by lot, so text that is no number has to be reported or the pin would
            // be lost silently. Whether the group exists is judged in pass 2, once the layout is
            // known.
            p.pin = Small_number(group, 9999);
            if (p.pin == 0) in.errors.push_back({rec.line, "the group \"" + group + "\" of \"" + p.name + "\" is not a group number"});
        }
        wished_names.push_back(Split_avoid(Field(rec, col.avoid)));
        in.people.push_back(std::move(p));
    }
    // Said only when nothing else explains the lack of people, such as rows whose names were all
    // empty.
    if (in.people.empty() && in.errors.empty()) in.errors.push_back({header.line, "the " + in.whole_word + " names no participants"});

    in.layout = layout_or_null ? *layout_or_null : Default_layout(int(in.people.size()));
    if (!layout_or_null && !in.people.empty() && !Splits_into_fours_and_threes(int(in.people.size())))
        in.errors.push_back({0, No_split_text(int(in.people.size()), in.groups_word)});
    // Clubs match by their exact trimmed text: "Rovers" and "rovers" are two clubs.
    std::map<std::string, std::vector<int>> clubs;
    for (int k = 0; k < int(in.people.size()); ++k)
        if (!in.people[k].club.empty()) clubs[in.people[k].club].push_back(k + 1);

    // Pass 2: pins against the layout, and the lists of people to keep away.
    int suggestions_left = 50;  // a file of nothing but unknown names needs no more
    for (int k = 0; k < int(in.people.size()); ++k) {
        Participant& p = in.people[k];
        if (p.pin > in.layout.count())
            in.errors.push_back({p.line, "\"" + p.name + "\" is pinned to group " + std::to_string(p.pin) + ", but there " +
                                             (in.layout.count() == 1 ? "is" : "are") + " only " + Count_of(in.layout.count(), "group")});
        // Shared by the wishes and the club loop below, so nobody is listed twice. If 1 avoids 4
        // and shares a club with 4 and 6, `wished` is {4}, `avoid` is {4, 6} and club_mates is 1.
        std::set<int> seen;
        for (const std::string& w : wished_names[k]) {
            const auto it = number_of.find(w);
            if (it == number_of.end()) {
                const std::string near = suggestions_left-- > 0 ? Nearest_name(w, in.people) : std::string();
                in.errors.push_back({p.line, "\"" + p.name + "\" avoids \"" + w + "\", who is not in the " + in.whole_word +
                                                 (near.empty() ? std::string() : "; did you mean \"" + near + "\"?")});
                continue;
            }
            if (it->second == k + 1) {
                in.errors.push_back({p.line, "\"" + p.name + "\" lists themselves in avoid"});
                continue;
            }
            if (seen.insert(it->second).second) p.wished.push_back(it->second);
        }
        p.avoid = p.wished;
        if (!p.club.empty())
            for (int mate : clubs[p.club])
                if (mate != k + 1 && seen.insert(mate).second) {
                    p.avoid.push_back(mate);
                    ++p.club_mates;
                }
        if (int(p.avoid.size()) > Max_avoid)
            in.errors.push_back({p.line, "\"" + p.name + "\" has " + std::to_string(p.avoid.size()) +
                                             " people to avoid, counting club-mates (" + std::to_string(p.club_mates) +
                                             " from the club); at most " + std::to_string(Max_avoid) + " are possible"});
    }
    std::stable_sort(in.errors.begin(), in.errors.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return in;
}
