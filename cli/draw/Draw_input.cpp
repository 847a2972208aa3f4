#include "cli/draw/Draw_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "cli/draw/Field_text.h"

namespace {

std::vector<std::string> Split_avoid(const std::string& s)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t cut = s.find(';', start);
        std::string name = Trim(s.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (!name.empty()) names.push_back(std::move(name));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return names;
}

struct Columns {
    int name = -1, group = -1, club = -1, avoid = -1, points = -1;
};

std::string Field(const Csv_record& r, int column)
{
    return column >= 0 && column < int(r.fields.size()) ? Trim(r.fields[column]) : std::string();
}

}  // namespace

std::string Count_of(int n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

bool Parse_groups(const std::string& text, Group_layout* layout, std::string* why)
{
    Group_layout l;
    size_t start = 0;
    const std::string t = Lower(text);
    for (;;) {
        const size_t cut = t.find(',', start);
        const std::string part = Trim(t.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        const size_t x = part.find('x');
        const int count = x == std::string::npos ? 0 : Small_number(Trim(part.substr(0, x)), 999);
        const std::string size = x == std::string::npos ? "" : Trim(part.substr(x + 1));
        if (count == 0 || (size != "4" && size != "3")) {
            *why = "\"" + part + "\" is not COUNTxSIZE with SIZE 4 or 3 (for example 10x4,2x3)";
            return false;
        }
        (size == "4" ? l.fours : l.threes) += count;
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (l.count() > Max_groups) {
        *why = "more than " + std::to_string(Max_groups) + " groups (" + std::to_string(l.count()) + ")";
        return false;
    }
    *layout = l;
    return true;
}

Group_layout Default_layout(int n)
{
    const int groups = std::max(1, (n + 3) / 4);
    const int threes = 4 * groups - n;
    if (threes >= 0 && threes <= groups) return {groups - threes, threes};
    return {groups, 0};
}

Draw_input Read_participants(const std::vector<Csv_record>& records, const Group_layout* layout_or_null)
{
    Draw_input in;
    if (records.empty()) {
        in.errors.push_back({1, "the file is empty: it needs a header row with a name column"});
        return in;
    }

    // The header: known columns by name, in any order and case; others are
    // left alone so that a sheet may carry notes of its own.
    Columns col;
    const Csv_record& header = records.front();
    for (int c = 0; c < int(header.fields.size()); ++c) {
        const std::string h = Lower(Trim(header.fields[c]));
        int* slot = h == "name" ? &col.name : h == "group" ? &col.group : h == "club" ? &col.club : h == "avoid" ? &col.avoid
                  : h == "points" ? &col.points : nullptr;
        if (!slot) continue;
        if (*slot >= 0) in.errors.push_back({header.line, "the column \"" + h + "\" appears twice in the header"});
        *slot = c;
    }
    in.has_points = col.points >= 0;
    if (col.name < 0) {
        in.errors.push_back({header.line, std::string("the header has no name column (") + Roster_columns_hint + ")"});
        return in;
    }

    // Pass 1: names, pins and clubs, numbered in file order.
    std::map<std::string, int> number_of;
    std::vector<std::vector<std::string>> wished_names;
    for (size_t r = 1; r < records.size(); ++r) {
        const Csv_record& rec = records[r];
        bool blank = true;
        for (const std::string& f : rec.fields) blank = blank && Trim(f).empty();
        if (blank) continue;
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
        if (const std::string points = Field(rec, col.points); !points.empty()) {
            // A number as a sheet writes it: a decimal point or comma, a sign.
            std::string text = points;
            std::replace(text.begin(), text.end(), ',', '.');
            char* end = nullptr;
            p.points = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size() || !std::isfinite(p.points))
                in.errors.push_back({rec.line, "the points \"" + points + "\" of \"" + p.name + "\" are not a number"});
        }
        if (p.name.empty()) {
            in.errors.push_back({rec.line, "the name is empty"});
            continue;
        }
        if (p.name.find(';') != std::string::npos) {
            in.errors.push_back({rec.line, "the name \"" + p.name + "\" holds a ';', which separates names in avoid lists"});
            continue;
        }
        const auto [it, fresh] = number_of.emplace(p.name, int(in.people.size()) + 1);
        if (!fresh) {
            in.errors.push_back({rec.line, "the name \"" + p.name + "\" appears twice (first on line " +
                                               std::to_string(in.people[it->second - 1].line) + ")"});
            continue;
        }
        if (int(in.people.size()) == Max_participants) {
            in.errors.push_back({rec.line, "more than " + std::to_string(Max_participants) + " participants: \"" + p.name +
                                               "\" would be number " + std::to_string(Max_participants + 1)});
            number_of.erase(it);
            break;
        }
        const std::string group = Field(rec, col.group);
        if (!group.empty()) {
            p.pin = Small_number(group, 9999);
            if (p.pin == 0) in.errors.push_back({rec.line, "the group \"" + group + "\" of \"" + p.name + "\" is not a group number"});
        }
        wished_names.push_back(Split_avoid(Field(rec, col.avoid)));
        in.people.push_back(std::move(p));
    }
    if (in.people.empty() && in.errors.empty()) in.errors.push_back({header.line, "the file names no participants"});

    in.layout = layout_or_null ? *layout_or_null : Default_layout(int(in.people.size()));
    std::map<std::string, std::vector<int>> clubs;
    for (int k = 0; k < int(in.people.size()); ++k)
        if (!in.people[k].club.empty()) clubs[in.people[k].club].push_back(k + 1);

    // Pass 2: pins against the layout, and the lists of people to keep away.
    for (int k = 0; k < int(in.people.size()); ++k) {
        Participant& p = in.people[k];
        if (p.pin > in.layout.count())
            in.errors.push_back({p.line, "\"" + p.name + "\" is pinned to group " + std::to_string(p.pin) + ", but there " +
                                             (in.layout.count() == 1 ? "is" : "are") + " only " + Count_of(in.layout.count(), "group")});
        std::set<int> seen;
        for (const std::string& w : wished_names[k]) {
            const auto it = number_of.find(w);
            if (it == number_of.end()) {
                in.errors.push_back({p.line, "\"" + p.name + "\" avoids \"" + w + "\", who is not in the file"});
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
