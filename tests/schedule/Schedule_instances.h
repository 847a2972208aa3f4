// Schedule problems for the schedule engine and its export, laid down by lot
// as the host's arrays: a table's rows name their features, and
// Random_instance mixes them all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

enum class Seats_known { none, all, some };

struct Instance {
    const char* name;
    int people;        // participants 1..people are in the roster or the history
    int fours, threes, lot_groups;
    int pins;          // the first `pins` groups get one pinned participant each
    int club_size;     // clubs of this size (0: none), as many as fill
    int club_count;
    int avoid_pairs;   // further random pairs kept apart
    int history;
    Seats_known history_seats;
    int dropouts;      // in the history, not in the roster any more
    int arrivals;      // in the roster, not yet in the history
    int rounds;
    uint32_t budget_ms;
    bool seatable;
};

// The host's arrays of one instance, laid down by lot from `seed`.
struct Arrays {
    std::vector<int16_t> roster = std::vector<int16_t>(207);
    std::vector<int16_t> dame = std::vector<int16_t>(3601);
    std::vector<int16_t> history;
};

inline void Keep_apart(Arrays& a, int n, int m)
{
    for (int c = 0; c < 18; ++c) {
        int16_t& e = a.dame[18 * (n - 1) + c + 1];
        if (e == m) return;
        if (e == 0) {
            e = int16_t(m);
            return;
        }
    }
}

inline Arrays Lay_down(const Instance& in, uint32_t seed)
{
    std::mt19937 random(seed);
    Arrays a;
    const int groups = in.fours + in.threes;
    a.roster[203] = int16_t(in.fours);
    a.roster[204] = int16_t(in.threes);
    a.roster[205] = int16_t(in.lot_groups);
    std::vector<int> order(in.people);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), random);
    // order: the dropouts first, then the arrivals, then the rest.
    std::vector<bool> dropped(in.people + 1), arrived(in.people + 1);
    for (int i = 0; i < in.dropouts; ++i) dropped[order[i]] = true;
    for (int i = in.dropouts; i < in.dropouts + in.arrivals; ++i) arrived[order[i]] = true;
    std::vector<int> present;
    for (int n = 1; n <= in.people; ++n) {
        if (dropped[n]) continue;
        a.roster[n] = 1;
        present.push_back(n);
    }
    std::shuffle(present.begin(), present.end(), random);
    for (int g = 1; g <= in.pins && g <= int(present.size()); ++g) a.roster[present[g - 1]] = int16_t(10 * g);
    // Clubs among those present: each member keeps apart from the others,
    // from their own list.
    for (int c = 0; c < in.club_count; ++c)
        for (int i = 0; i < in.club_size; ++i)
            for (int j = 0; j < in.club_size; ++j) {
                const std::size_t x = std::size_t(c * in.club_size + i), y = std::size_t(c * in.club_size + j);
                if (i != j && y < present.size() && x < present.size()) Keep_apart(a, present[x], present[y]);
            }
    for (int k = 0; k < in.avoid_pairs; ++k) {
        const int n = present[random() % present.size()], m = present[random() % present.size()];
        const bool both_pinned = a.roster[n] >= 10 && a.roster[m] >= 10;
        if (n != m && !both_pinned) Keep_apart(a, n, m);  // one list only: the rule binds both
    }

    a.history.assign(1 + 400 * in.history, 0);
    a.history[0] = int16_t(in.history);
    std::vector<int> slots;
    for (int g = 1; g <= groups; ++g)
        for (int k = 0; k < (g <= in.fours ? 4 : 3); ++k) slots.push_back(g);
    for (int r = 0; r < in.history; ++r) {
        std::shuffle(slots.begin(), slots.end(), random);
        int taken = 0;
        int next_seat[51] = {};
        std::vector<int> seat_order(5);
        for (int n = 1; n <= in.people && taken < int(slots.size()); ++n) {
            if (arrived[n] || random() % 10 == 0) continue;  // and a few miss a round
            const int g = slots[taken++];
            a.history[1 + 400 * r + 2 * (n - 1)] = int16_t(g);
            // Seats in the order people came, which leaves them uneven.
            const int seat = ++next_seat[g];
            const bool known = in.history_seats == Seats_known::all ||
                               (in.history_seats == Seats_known::some && random() % 2 == 0);
            a.history[1 + 400 * r + 2 * (n - 1) + 1] = int16_t(known ? seat : 0);
        }
    }
    return a;
}

// A roster with every feature drawn at random: groups of both sizes, groups
// beyond those drawn by lot, pins, clubs, avoid lists, a history with
// dropouts and arrivals.  in.name is left empty; Describe names it.
inline Instance Random_instance(std::mt19937& random)
{
    auto below = [&](int n) { return n <= 0 ? 0 : int(random() % uint32_t(n)); };
    for (;;) {
        Instance in{};
        in.name = "";
        in.fours = below(13);
        in.threes = below(7);
        if (in.fours + in.threes == 0) in.fours = 1;
        const int groups = in.fours + in.threes;
        in.lot_groups = groups - (below(4) == 0 ? below(groups) : 0);
        int lot_places = 0;
        for (int g = 1; g <= in.lot_groups; ++g) lot_places += g <= in.fours ? 4 : 3;
        in.pins = below(std::min(groups, 5) + 1);
        const int pinned_in_lot = std::min(in.pins, in.lot_groups);
        const int lot_people = std::max(0, lot_places - pinned_in_lot - below(4));
        const int present = lot_people + in.pins;
        if (present == 0) continue;
        in.dropouts = below(4);
        in.people = present + in.dropouts;
        in.arrivals = below(std::min(4, present));
        in.club_size = below(3) == 0 ? 0 : 2 + below(3);
        in.club_count = in.club_size ? 1 + below(3) : 0;
        in.avoid_pairs = below(11);
        in.history = below(4) == 0 ? 0 : below(7);
        in.history_seats = Seats_known(below(3));
        in.rounds = 1 + below(8);
        in.budget_ms = 30;
        return in;
    }
}

inline std::string Describe(const Instance& in)
{
    return std::to_string(in.people) + " people, " + std::to_string(in.fours) + "x4 " + std::to_string(in.threes) +
           "x3, lot groups " + std::to_string(in.lot_groups) + ", " + std::to_string(in.pins) + " pins, history " +
           std::to_string(in.history) + ", " + std::to_string(in.rounds) + " rounds";
}
