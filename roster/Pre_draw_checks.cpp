#include "roster/Pre_draw_checks.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

bool Lists(const Participant& p, int other)
{
    return std::find(p.avoid.begin(), p.avoid.end(), other) != p.avoid.end();
}

std::string Quoted(const Participant& p) { return "\"" + p.name + "\""; }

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
        if (by_lot > int(open.size()))
            f.impossible.push_back({first_line, "club \"" + club + "\" has " + std::to_string(by_lot) +
                                                    " members to place by lot, but only " + Count_of(int(open.size()), "group") +
                                                    " can take one of them"});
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
