#include "cli/rounds/Round_lists.h"

#include <algorithm>

#include "host/Tavrix1.h"

namespace {

struct Met {
    int times = 0;
    int last = 0;  // the latest round of a meeting
};

// Pinned people keep their numbers.  The others take the free numbers in
// turn, each time the one kept from most of those already seated (the
// pinned count as seated), ties drawn by lot.
void Order_seats(const Draw_input& in, Round_rules* rules, std::mt19937& ties)
{
    const int n = rules->participants;
    std::vector<int> free_numbers, left, kept_from(size_t(n + 1), 0);
    for (int k = 1; k <= n; ++k) {
        if (in.people[size_t(k - 1)].pin) {
            for (int q = 1; q <= n; ++q) kept_from[size_t(q)] += rules->Apart(q, k);
        } else {
            free_numbers.push_back(k);
            left.push_back(k);
        }
    }
    std::vector<int> tied;
    for (int number : free_numbers) {
        int most = -1;
        for (int q : left) {
            if (kept_from[size_t(q)] > most) {
                most = kept_from[size_t(q)];
                tied.clear();
            }
            if (kept_from[size_t(q)] == most) tied.push_back(q);
        }
        const int next = tied[std::uniform_int_distribution<size_t>(0, tied.size() - 1)(ties)];
        left.erase(std::find(left.begin(), left.end(), next));
        rules->seat_order[size_t(number - 1)] = next;
        rules->number_of[size_t(next)] = number;
        for (int q : left) kept_from[size_t(q)] += rules->Apart(q, next);
    }
}

}  // namespace

Round_rules Build_round_rules(const Draw_input& in, const Schedule& s, std::mt19937* reorder)
{
    const int n = int(in.people.size());
    const size_t side = size_t(n + 1);
    Round_rules rules;
    rules.participants = n;
    rules.apart.assign(side * side, 0);
    rules.lists.resize(size_t(n));
    auto pinned = [&](int k) { return in.people[size_t(k - 1)].pin != 0; };
    auto both_pinned_together = [&](int a, int b) {
        return pinned(a) && in.people[size_t(a - 1)].pin == in.people[size_t(b - 1)].pin;
    };

    std::vector<Met> met(side * side);
    for (const Round_seating& r : s.rounds) {
        if (std::find(s.forgiven.begin(), s.forgiven.end(), r.round) != s.forgiven.end()) continue;
        for (const Group_outcome& g : r.result.groups)
            for (int a : g.members)
                for (int b : g.members)
                    if (a != b && a >= 1 && a <= n && b >= 1 && b <= n) {
                        Met& m = met[size_t(a) * side + size_t(b)];
                        ++m.times;
                        m.last = std::max(m.last, r.round);
                    }
    }
    auto keep_apart = [&](int a, int b) {
        if (a == b || both_pinned_together(a, b)) return;
        rules.apart[size_t(a) * side + size_t(b)] = 1;
        rules.apart[size_t(b) * side + size_t(a)] = 1;
    };
    for (int a = 1; a <= n; ++a) {
        for (int b : in.people[size_t(a - 1)].avoid) keep_apart(a, b);
        for (int b = 1; b <= n; ++b)
            if (met[size_t(a) * side + size_t(b)].times) keep_apart(a, b);
    }

    rules.seat_order.resize(size_t(n));
    rules.number_of.assign(side, 0);
    for (int k = 1; k <= n; ++k) rules.seat_order[size_t(k - 1)] = rules.number_of[size_t(k)] = k;
    if (reorder) Order_seats(in, &rules, *reorder);

    for (int k = 1; k <= n; ++k) {
        if (pinned(k)) continue;  // seated without a look at any list
        // Only those seated before k can be found in k's group when k is placed.
        auto read = [&](int q) {
            return q != k && (pinned(q) || rules.number_of[size_t(q)] < rules.number_of[size_t(k)]) && rules.Apart(k, q);
        };
        std::vector<int> want;
        auto add = [&](int q) {
            if (read(q) && std::find(want.begin(), want.end(), q) == want.end()) want.push_back(q);
        };
        for (int q : in.people[size_t(k - 1)].avoid) add(q);
        for (int q = 1; q <= n; ++q) {
            const auto& theirs = in.people[size_t(q - 1)].avoid;
            if (std::find(theirs.begin(), theirs.end(), k) != theirs.end()) add(q);
        }
        std::vector<int> by_meeting;
        for (int q = 1; q <= n; ++q)
            if (met[size_t(k) * side + size_t(q)].times && read(q)) by_meeting.push_back(q);
        std::stable_sort(by_meeting.begin(), by_meeting.end(), [&](int a, int b) {
            const Met& x = met[size_t(k) * side + size_t(a)];
            const Met& y = met[size_t(k) * side + size_t(b)];
            return x.times != y.times ? x.times > y.times : x.last > y.last;
        });
        for (int q : by_meeting) add(q);
        if (int(want.size()) > Max_avoid) {
            want.resize(size_t(Max_avoid));
            rules.over_full.push_back(k);
        }
        rules.lists[size_t(k - 1)] = std::move(want);
    }
    return rules;
}

std::vector<int16_t> Dame_array(const Round_rules& rules)
{
    std::vector<int16_t> dame(TAVRIX1_DAME_ELEMENTS, 0);
    for (size_t k = 0; k < rules.lists.size(); ++k) {
        const size_t row = size_t(rules.number_of[k + 1] - 1);
        for (size_t c = 0; c < rules.lists[k].size() && c < TAVRIX1_DAME_WIDTH; ++c)
            dame[TAVRIX1_DAME_WIDTH * row + c + 1] = int16_t(rules.number_of[size_t(rules.lists[k][c])]);
    }
    return dame;
}

void To_participants(const Round_rules& rules, Draw_result* r)
{
    auto participant = [&](int number) { return number >= 1 && number <= rules.participants ? rules.seat_order[size_t(number - 1)] : number; };
    for (Group_outcome& g : r->groups)
        for (int& m : g.members) m = participant(m);
    for (int& m : r->not_seated) m = participant(m);
    std::sort(r->not_seated.begin(), r->not_seated.end());
}

int Broken_pairs(const Round_rules& rules, const Draw_result& r)
{
    int broken = 0;
    for (const Group_outcome& g : r.groups)
        for (size_t i = 0; i < g.members.size(); ++i)
            for (size_t j = i + 1; j < g.members.size(); ++j) broken += rules.Apart(g.members[i], g.members[j]);
    return broken;
}

Draw_input With_round_rules(const Draw_input& in, const Round_rules& rules)
{
    Draw_input out = in;
    for (int k = 1; k <= rules.participants; ++k) {
        Participant& p = out.people[size_t(k - 1)];
        p.avoid.clear();
        for (int q = 1; q <= rules.participants; ++q)
            if (rules.Apart(k, q)) p.avoid.push_back(q);
    }
    return out;
}
