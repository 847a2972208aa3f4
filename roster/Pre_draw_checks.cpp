#include "roster/Pre_draw_checks.h"

#include <algorithm>
#include <map>
#include <string>

#include "roster/Apart_clique.h"
#include "roster/Table_header.h"

namespace {

bool Lists(const Participant& p, int other)
{
    return std::find(p.avoid.begin(), p.avoid.end(), other) != p.avoid.end();
}

std::string Quoted(const Participant& p) { return "\"" + p.name + "\""; }

// "by avoid lists", "by clubs", "by avoid lists and clubs": what keeps the
// people of `apart` apart.
std::string Apart_by(const Draw_input& in, const std::vector<int>& apart)
{
    bool wishes = false, clubs = false;
    for (int a : apart)
        for (int b : apart) {
            const Participant& p = in.people[size_t(a - 1)];
            const Participant& q = in.people[size_t(b - 1)];
            if (a == b) continue;
            clubs = clubs || (!p.club.empty() && p.club == q.club);
            wishes = wishes || std::find(p.wished.begin(), p.wished.end(), b) != p.wished.end();
        }
    return wishes && clubs ? "by avoid lists and clubs" : clubs ? "by clubs" : "by avoid lists";
}

// People placed by lot who must all be kept apart, and groups none of them
// can join, more of both together than there are groups: they need a group
// each, outside those.  The graph of the search: a vertex for each person
// placed by lot who is kept from someone, and for each group that is full
// with pins or holds a pin someone is kept from; an edge between two
// people kept apart, between a person and a group closed to them, and
// between any two groups (which are never one).  A clique of more vertices
// than groups is such a set.
struct Apart_set {
    std::vector<int> people;  // participant numbers, from 1
    std::vector<int> groups;  // closed to every one of them
};

Apart_set Too_many_apart(const Draw_input& in, const std::vector<std::vector<int>>& pinned)
{
    const Group_layout& l = in.layout;
    const int n = int(in.people.size()), groups = l.count();
    auto apart = [&](int a, int b) { return Lists(in.people[size_t(a - 1)], b) || Lists(in.people[size_t(b - 1)], a); };
    auto full = [&](int g) { return int(pinned[size_t(g)].size()) >= l.places(g); };
    auto closed = [&](int g, int a) {
        if (full(g)) return true;
        for (int q : pinned[size_t(g)])
            if (apart(a, q)) return true;
        return false;
    };
    std::vector<int> vertex_group, vertex_person;  // vertices 0.. are the groups, then the people
    for (int g = 1; g <= groups; ++g) {
        bool closes = full(g);
        for (int a = 1; a <= n && !closes; ++a) closes = !in.people[size_t(a - 1)].pin && closed(g, a);
        if (closes) vertex_group.push_back(g);
    }
    for (int a = 1; a <= n; ++a) {
        if (in.people[size_t(a - 1)].pin) continue;
        bool kept = false;
        for (int b = 1; b <= n && !kept; ++b) kept = b != a && !in.people[size_t(b - 1)].pin && apart(a, b);
        for (size_t v = 0; v < vertex_group.size() && !kept; ++v) kept = closed(vertex_group[v], a);
        if (kept) vertex_person.push_back(a);
    }
    const size_t g_count = vertex_group.size();
    const size_t count = std::min(g_count + vertex_person.size(), size_t(Max_clique_vertices));
    if (int(count) <= groups) return {};
    std::vector<Vertex_set> adjacent(count, Vertex_set{});
    auto join = [&](size_t i, size_t j) {
        adjacent[i][j >> 6] |= uint64_t(1) << (j & 63);
        adjacent[j][i >> 6] |= uint64_t(1) << (i & 63);
    };
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const bool i_group = i < g_count, j_group = j < g_count;
            if (i_group && j_group) join(i, j);
            else if (i_group) { if (closed(vertex_group[i], vertex_person[j - g_count])) join(i, j); }
            else if (apart(vertex_person[i - g_count], vertex_person[j - g_count])) join(i, j);
        }
    const Clique_found c = Largest_clique(adjacent, groups + 1, Apart_search_nodes);
    if (int(c.members.size()) <= groups) return {};
    Apart_set set;
    for (int v : c.members) {
        if (size_t(v) < g_count) set.groups.push_back(vertex_group[size_t(v)]);
        else set.people.push_back(vertex_person[size_t(v) - g_count]);
    }
    // One person and every group: "no group can take" them says it already.
    if (set.people.size() < 2) return {};
    return set;
}

// "group 1", "groups 1 and 3", with why none of the people can join them.
std::string Closed_groups_text(const Apart_set& set, const std::vector<std::vector<int>>& pinned, const Group_layout& l)
{
    std::vector<std::string> numbers;
    int full = 0;
    for (int g : set.groups) {
        numbers.push_back(std::to_string(g));
        full += int(pinned[size_t(g)].size()) >= l.places(g);
    }
    std::string list;
    for (size_t k = 0; k < numbers.size(); ++k) list += (k == 0 ? "" : k + 1 == numbers.size() ? " and " : ", ") + numbers[k];
    const bool one = numbers.size() == 1;
    const std::string why = full == int(numbers.size()) ? (one ? "it is full with pins" : "they are full with pins")
                            : full == 0                 ? (one ? "it holds a pin kept from them" : "each holds a pin kept from them")
                                                        : "full with pins, or holding a pin kept from them";
    return (one ? "group " : "groups ") + list + " (" + why + ")";
}

}  // namespace

Check_findings Check_before_draw(const Draw_input& in)
{
    Check_findings f;
    const Group_layout& l = in.layout;
    const int n = int(in.people.size());
    const int groups = l.count();

    if (n > l.total_places())
        f.impossible.push_back({0, std::to_string(n) + " participants, but the " + Count_of(groups, "group") +
                                       (groups == 1 ? " has" : " have") + " only " + std::to_string(l.total_places()) + " places"});

    // Pins, per group.
    std::vector<std::vector<int>> pinned(groups + 1);
    for (int k = 0; k < n; ++k)
        if (in.people[k].pin >= 1 && in.people[k].pin <= groups) pinned[in.people[k].pin].push_back(k + 1);
    for (int g = 1; g <= groups; ++g)
        if (int(pinned[g].size()) > l.places(g)) {
            const Participant& over = in.people[pinned[g][l.places(g)] - 1];
            f.impossible.push_back({over.line, "group " + std::to_string(g) + " is full: it has " + std::to_string(l.places(g)) +
                                                   " places and " + Quoted(over) + " is pin number " + std::to_string(l.places(g) + 1) +
                                                   " to it"});
        }

    // Groups a participant placed by lot could still join, given the pins.
    auto open_to = [&](const auto& refuses) {
        std::vector<int> open;
        for (int g = 1; g <= groups; ++g) {
            if (int(pinned[g].size()) >= l.places(g)) continue;
            bool ok = true;
            for (int q : pinned[g]) ok = ok && !refuses(q);
            if (ok) open.push_back(g);
        }
        return open;
    };
    for (int k = 0; k < n; ++k) {
        const Participant& p = in.people[k];
        if (p.pin) continue;
        if (open_to([&](int q) { return Lists(p, q) || Lists(in.people[q - 1], k + 1); }).empty())
            f.impossible.push_back({p.line, "no group can take " + Quoted(p) +
                                                ": every group is full with pins or holds a pinned person on their list"});
    }

    // A club's members placed by lot need a group each without a club-mate.
    std::vector<std::string> club_said;  // the clubs found too large
    std::map<std::string, std::vector<int>> clubs;
    for (int k = 0; k < n; ++k)
        if (!in.people[k].club.empty()) clubs[in.people[k].club].push_back(k + 1);
    for (const auto& [club, members] : clubs) {
        int by_lot = 0, first_line = 0;
        for (int m : members)
            if (!in.people[m - 1].pin) {
                ++by_lot;
                if (!first_line) first_line = in.people[m - 1].line;
            }
        std::map<int, int> first_pin_in;  // group -> participant
        for (int m : members) {
            const Participant& pm = in.people[m - 1];
            if (!pm.pin) continue;
            const auto [it, fresh] = first_pin_in.emplace(pm.pin, m);
            if (!fresh)
                f.warnings.push_back({pm.line, Quoted(pm) + " and " + Quoted(in.people[it->second - 1]) + " of club \"" + club +
                                                   "\" are both pinned to group " + std::to_string(pm.pin) +
                                                   ": pins are seated regardless"});
        }
        const std::string& name = club;  // a structured binding cannot be captured before C++20's clang 16
        const auto open = open_to([&](int q) { return in.people[q - 1].club == name; });
        if (by_lot > int(open.size())) {
            f.impossible.push_back({first_line, "club \"" + club + "\" has " + std::to_string(by_lot) +
                                                    " members to place by lot, but only " + Count_of(int(open.size()), "group") +
                                                    " can take one of them"});
            club_said.push_back(club);
        }
    }

    // People placed by lot who must all be kept apart need a group each,
    // outside the groups closed to all of them.
    if (const Apart_set set = Too_many_apart(in, pinned); !set.people.empty()) {
        const std::vector<int>& apart = set.people;
        const std::string& club = in.people[size_t(apart.front() - 1)].club;
        const bool one_club = !club.empty() && std::all_of(apart.begin(), apart.end(), [&](int k) { return in.people[size_t(k - 1)].club == club; });
        if (!(one_club && std::find(club_said.begin(), club_said.end(), club) != club_said.end())) {
            std::vector<std::string> names;
            for (int k : apart) names.push_back(in.people[size_t(k - 1)].name);
            f.impossible.push_back({in.people[size_t(apart.front() - 1)].line,
                                    Quoted_list(names) + (names.size() == 2 ? " must be kept apart" : " must all be kept apart from one another") +
                                        " (" + Apart_by(in, apart) + ")" +
                                        (set.groups.empty() ? std::string() : ", and none of them can join " + Closed_groups_text(set, pinned, l)) +
                                        ", but there " + (groups == 1 ? "is" : "are") + " only " + Count_of(groups, "group")});
        }
    }

    // Wishes between two pins of one group: pins are seated regardless.
    for (int k = 0; k < n; ++k) {
        const Participant& p = in.people[k];
        for (int q : p.wished) {
            const Participant& o = in.people[q - 1];
            if (p.pin && p.pin == o.pin && (!Lists(o, k + 1) || q > k + 1))
                f.warnings.push_back({p.line, Quoted(p) + " avoids " + Quoted(o) + ", but both are pinned to group " +
                                                  std::to_string(p.pin) + ": pins are seated regardless"});
        }
    }
    std::stable_sort(f.impossible.begin(), f.impossible.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    std::stable_sort(f.warnings.begin(), f.warnings.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return f;
}
