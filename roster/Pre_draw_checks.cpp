/*
 * Looks for reasons why a draw cannot succeed, and for pins that override a wish or a club, before
 * any drawing is done. Check_before_draw first sorts the pins into a table by group; the later
 * checks measure the free places against that table, for single people, then clubs, then sets of
 * people found by the clique search. Findings are collected rather than returned at the first one,
 * and are sorted by input line at the end. Participant and group numbers count from 1, so people
 * are reached through number - 1.
 */
#include "roster/Pre_draw_checks.h"

#include <algorithm>
#include <map>
#include <string>

#include "roster/Apart_clique.h"
#include "roster/Table_header.h"

namespace {

// Looks in one direction only: p may list someone who does not list p. Callers that ask whether
// two people may share a group test both ways.
bool Lists(const Participant& p, int other)
{
    return std::find(p.avoid.begin(), p.avoid.end(), other) != p.avoid.end();
}

std::string Quoted(const Participant& p) { return "\"" + p.name + "\""; }

// "by avoid lists", "by clubs", "by avoid lists and clubs": what keeps the
// people of `apart` apart.
std::string Apart_by(const Draw_input& in, const std::vector<int>& apart)
{
    // The loops visit each pair in both orders, so a wish held by only one of the two is still
    // noticed.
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

// Participants placed by lot (numbers from 1) who must all be kept apart,
// more of them than the groups with a place left beside the pins; empty
// when the search finds no such set.
std::vector<int> Too_many_apart(const Draw_input& in, const std::vector<std::vector<int>>& pinned)
{
    const Group_layout& l = in.layout;
    // People who must all be kept apart need a group each, so what counts is the number of groups
    // with a free place, not the number of places: a group with three places free still takes only
    // one of them.
    int with_room = 0;
    for (int g = 1; g <= l.count(); ++g) with_room += int(pinned[size_t(g)].size()) < l.places(g);
    // The graph: a vertex for each participant placed by lot who must be
    // kept from another one placed by lot, an edge for each such pair.
    std::vector<int> person;  // vertex -> participant
    std::vector<int> vertex(in.people.size() + 1, -1);
    const int n = int(in.people.size());
    auto apart = [&](int a, int b) { return Lists(in.people[size_t(a - 1)], b) || Lists(in.people[size_t(b - 1)], a); };
    // Stops at the number of vertices a Vertex_set has bits for. People beyond that are left out
    // of the graph, which can hide a set that is too large but cannot invent one.
    for (int a = 1; a <= n && int(person.size()) < Max_clique_vertices; ++a) {
        if (in.people[size_t(a - 1)].pin) continue;
        for (int b = 1; b <= n; ++b)
            if (b != a && !in.people[size_t(b - 1)].pin && apart(a, b)) {
                vertex[size_t(a)] = int(person.size());
                person.push_back(a);
                break;
            }
    }
    // A clique has no more members than the graph has vertices, so the search is not needed here.
    if (int(person.size()) <= with_room) return {};
    std::vector<Vertex_set> adjacent(person.size(), Vertex_set{});
    // Bit j of row i marks an edge; vertex 70, for example, is bit 6 of word 1. Since apart()
    // tests both directions, the rows come out symmetric, as the clique search needs.
    for (size_t i = 0; i < person.size(); ++i)
        for (size_t j = 0; j < person.size(); ++j)
            if (i != j && apart(person[i], person[j])) adjacent[i][j >> 6] |= uint64_t(1) << (j & 63);
    // One member more than the groups with room already proves the point, so the search may stop
    // there: with 10 such groups it looks for 11 people.
    const Clique_found c = Largest_clique(adjacent, with_room + 1, Apart_search_nodes);
    // The exact flag is not needed: a clique found before the node cap is still a real one, so a
    // large one is proof. A small one from a capped search just leads to no finding.
    if (int(c.members.size()) <= with_room) return {};
    // Vertices were numbered in participant order and the members come back ascending, so the
    // first person here has the lowest number of the set.
    std::vector<int> people;
    for (int v : c.members) people.push_back(person[size_t(v)]);
    return people;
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
    // A pin outside 1..groups is left out of the table, which has no row for it. Numbers are added
    // in ascending order, so the first pins of a group are those of the earliest participants.
    for (int k = 0; k < n; ++k)
        if (in.people[k].pin >= 1 && in.people[k].pin <= groups) pinned[in.people[k].pin].push_back(k + 1);
    for (int g = 1; g <= groups; ++g)
        if (int(pinned[g].size()) > l.places(g)) {
            // The pin at index places(g) is the first one without a place: in a group of four with
            // five pins it is the fifth, and the message blames that person's line.
            const Participant& over = in.people[pinned[g][l.places(g)] - 1];
            f.impossible.push_back({over.line, "group " + std::to_string(g) + " is full: it has " + std::to_string(l.places(g)) +
                                                   " places and " + Quoted(over) + " is pin number " + std::to_string(l.places(g) + 1) +
                                                   " to it"});
        }

    // Groups a participant placed by lot could still join, given the pins.
    auto open_to = [&](const auto& refuses) {
        // The caller's refuses(q) says whether the person in question cannot sit with pinned
        // participant q; one refusal closes the group. Groups overfull with pins are skipped like
        // full ones.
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
        // A listing on either side closes a group, so both lists are consulted.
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
        // emplace keeps the first club-mate pinned to a group, so a third one there is also
        // reported against the first, not the second.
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
        // Club-mates take a group each. With 4 groups, one of them holding a pinned member, 3 are
        // open, so 4 members placed by lot are one too many.
        if (by_lot > int(open.size())) {
            f.impossible.push_back({first_line, "club \"" + club + "\" has " + std::to_string(by_lot) +
                                                    " members to place by lot, but only " + Count_of(int(open.size()), "group") +
                                                    " can take one of them"});
            // Remembered so that the search below does not report the same club a second time.
            club_said.push_back(club);
        }
    }

    // People placed by lot who must all be kept apart need a group each.
    if (const std::vector<int> apart = Too_many_apart(in, pinned); !apart.empty()) {
        const std::string& club = in.people[size_t(apart.front() - 1)].club;
        // An empty club name means no club, so people without one are not taken for club-mates.
        const bool one_club = !club.empty() && std::all_of(apart.begin(), apart.end(), [&](int k) { return in.people[size_t(k - 1)].club == club; });
        if (!(one_club && std::find(club_said.begin(), club_said.end(), club) != club_said.end())) {
            std::vector<std::string> names;
            for (int k : apart) names.push_back(in.people[size_t(k - 1)].name);
            // Counted as in Too_many_apart; comparing it with all groups decides whether the
            // message needs to mention the pins.
            int with_room = 0;
            for (int g = 1; g <= groups; ++g) with_room += int(pinned[size_t(g)].size()) < l.places(g);
            f.impossible.push_back({in.people[size_t(apart.front() - 1)].line,
                                    Quoted_list(names) + (names.size() == 2 ? " must be kept apart" : " must all be kept apart from one another") +
                                        " (" + Apart_by(in, apart) + "), but " +
                                        (with_room == groups ? "there " + std::string(groups == 1 ? "is" : "are") + " only " + Count_of(groups, "group")
                                                             : "only " + Count_of(with_room, "group") + (with_room == 1 ? " has" : " have") +
                                                                   " places left beside the pins")});
        }
    }

    // Wishes between two pins of one group: pins are seated regardless.
    for (int k = 0; k < n; ++k) {
        const Participant& p = in.people[k];
        for (int q : p.wished) {
            const Participant& o = in.people[q - 1];
            // Pin 0 means placed by lot, so p.pin is tested first; otherwise two such people would
            // seem to share a group. Where o lists p back, only the lower-numbered of the two
            // gives the warning.
            if (p.pin && p.pin == o.pin && (!Lists(o, k + 1) || q > k + 1))
                f.warnings.push_back({p.line, Quoted(p) + " avoids " + Quoted(o) + ", but both are pinned to group " +
                                                  std::to_string(p.pin) + ": pins are seated regardless"});
        }
    }
    std::stable_sort(f.impossible.begin(), f.impossible.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    std::stable_sort(f.warnings.begin(), f.warnings.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return f;
}
