// Schedules whose groups are laid down by lot, for the seats alone: the
// cases of tests/schedule/Seats_test.cpp and of bench/Seats_bench.cpp, and
// the counts both recount from Schedule_state.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "schedule/Schedule_state.h"

enum class History_seats { unknown, even, by_lot, in_order };

// A schedule's groups, laid down by lot from `seed`: in every round each
// participant present takes a random one of the places still free, so groups
// of four may hold three or fewer when places are left over.
struct Seat_case {
    const char* name;
    int people;
    int fours;
    int threes;
    int history;
    int rounds;
    int absent_percent;  // chance that someone misses a round
    History_seats history_seats;
};

inline void Lay_down(const Seat_case& c, uint32_t seed)
{
    std::memset(&Schedule_state, 0, sizeof Schedule_state);
    int32_t* roster = Schedule_state.Roster;
    for (int n = 1; n <= c.people; ++n)
        roster[n] = 1;
    roster[Four_groups] = c.fours;
    roster[Three_groups] = c.threes;
    roster[Group_count] = c.fours + c.threes;
    Schedule_state.History_rounds = c.history;
    Schedule_state.Rounds = c.rounds;

    std::mt19937 random(seed);
    std::vector<int> slots;
    for (int g = 1; g <= c.fours + c.threes; ++g)
        for (int k = 0; k < (g <= c.fours ? 4 : 3); ++k)
            slots.push_back(g);
    for (int r = 0; r < c.history + c.rounds; ++r) {
        // An even history repeats each grouping for four rounds and turns
        // the seats round, so everyone holds each seat once per block.
        const bool repeat = c.history_seats == History_seats::even && r < c.history && r % 4 != 0;
        if (repeat) {
            for (int n = 0; n < c.people; ++n) {
                Schedule_state.Group[r][n] = Schedule_state.Group[r - 1][n];
                const int s = Schedule_state.Seat[r - 1][n];
                Schedule_state.Seat[r][n] = int16_t(s == 0 ? 0 : s % 4 + 1);
            }
            continue;
        }
        std::shuffle(slots.begin(), slots.end(), random);
        int taken = 0;
        int next_seat[Group_max + 1] = {};
        for (int n = 0; n < c.people; ++n) {
            if (int(random() % 100) < c.absent_percent || taken == int(slots.size()))
                continue;
            const int g = slots[taken++];
            Schedule_state.Group[r][n] = int16_t(g);
            if (r >= c.history)
                continue;
            int seat = 0;
            switch (c.history_seats) {
            case History_seats::unknown: break;
            case History_seats::in_order:
            case History_seats::even: seat = ++next_seat[g]; break;
            case History_seats::by_lot: seat = int(random() % (g <= c.fours ? 4 : 3)) + 1; break;
            }
            Schedule_state.Seat[r][n] = int16_t(seat);
        }
        // A seat by lot may come twice in a group; keep the first.
        if (c.history_seats == History_seats::by_lot && r < c.history)
            for (int g = 1; g <= Group_max; ++g) {
                bool used[5] = {};
                for (int n = 0; n < c.people; ++n)
                    if (Schedule_state.Group[r][n] == g) {
                        int16_t& s = Schedule_state.Seat[r][n];
                        if (used[s]) s = 0;
                        used[s] = true;
                    }
            }
    }
}

inline int Places(int g) { return g <= Schedule_state.Roster[Four_groups] ? 4 : 3; }

// Faults in the drawn rounds' seats, as readable lines.
inline std::vector<std::string> Seat_faults(int first, int last)
{
    std::vector<std::string> faults;
    for (int r = first; r < last; ++r) {
        std::array<std::array<int, 5>, Group_max + 1> holder{};
        for (int n = 0; n < Participant_max; ++n) {
            const int g = Schedule_state.Group[r][n];
            const int s = Schedule_state.Seat[r][n];
            const std::string who = "round " + std::to_string(r + 1) + " participant " + std::to_string(n + 1);
            if (g == 0) {
                if (s != 0) faults.push_back(who + ": absent but seat " + std::to_string(s));
            } else if (s < 1 || s > Places(g)) {
                faults.push_back(who + ": seat " + std::to_string(s) + " in group " + std::to_string(g));
            } else if (holder[g][s] != 0) {
                faults.push_back(who + ": seat " + std::to_string(s) + " of group " + std::to_string(g) +
                                 " also held by " + std::to_string(holder[g][s]));
            } else {
                holder[g][s] = n + 1;
            }
        }
    }
    return faults;
}

struct Counts {
    int count[Participant_max][5] = {};
    unsigned offered[Participant_max] = {};  // bit k: seat k is one of n's places in a round with a known seat
};

inline Counts Count_seats(int last)
{
    Counts c;
    for (int r = 0; r < last; ++r)
        for (int n = 0; n < Participant_max; ++n) {
            const int g = Schedule_state.Group[r][n];
            const int s = Schedule_state.Seat[r][n];
            if (g == 0 || s == 0) continue;
            ++c.count[n][s];
            c.offered[n] |= 1u << s;
            for (int k = 1; k <= Places(g); ++k) c.offered[n] |= 1u << k;
        }
    return c;
}

inline int Spread_of(const Counts& c, int n)
{
    int most = -1, fewest = 1 << 30;
    for (int k = 1; k <= 4; ++k)
        if (c.offered[n] & (1u << k)) {
            most = std::max(most, c.count[n][k]);
            fewest = std::min(fewest, c.count[n][k]);
        }
    return most < 0 ? 0 : most - fewest;
}

inline int Spread(int last)
{
    const Counts c = Count_seats(last);
    int spread = 0;
    for (int n = 0; n < Participant_max; ++n) spread = std::max(spread, Spread_of(c, n));
    return spread;
}

// Seats 1, 2, ... in roster order within each group, as the library seats a
// single draw: what balancing must beat.
inline int In_order_spread(int first, int last)
{
    int16_t kept[Round_max][Participant_max];
    std::memcpy(kept, Schedule_state.Seat, sizeof kept);
    for (int r = first; r < last; ++r) {
        int next[Group_max + 1] = {};
        for (int n = 0; n < Participant_max; ++n) {
            const int g = Schedule_state.Group[r][n];
            Schedule_state.Seat[r][n] = int16_t(g == 0 ? 0 : ++next[g]);
        }
    }
    const int spread = Spread(last);
    std::memcpy(Schedule_state.Seat, kept, sizeof kept);
    return spread;
}

// ---- A lower bound on the spread that any seating of the drawn rounds reaches

// Maximum flow by Dinic's method, for the bound below.
struct Flow {
    struct Edge { int to, cap; };
    std::vector<Edge> edges;
    std::vector<std::vector<int>> out;
    std::vector<int> level, next;
    explicit Flow(int nodes) : out(std::size_t(nodes)) {}
    void add(int from, int to, int cap)
    {
        out[std::size_t(from)].push_back(int(edges.size()));
        edges.push_back({to, cap});
        out[std::size_t(to)].push_back(int(edges.size()));
        edges.push_back({from, 0});
    }
    bool levels(int s, int t)
    {
        level.assign(out.size(), -1);
        std::vector<int> queue{s};
        level[std::size_t(s)] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i)
            for (int e : out[std::size_t(queue[i])])
                if (edges[std::size_t(e)].cap > 0 && level[std::size_t(edges[std::size_t(e)].to)] < 0) {
                    level[std::size_t(edges[std::size_t(e)].to)] = level[std::size_t(queue[i])] + 1;
                    queue.push_back(edges[std::size_t(e)].to);
                }
        return level[std::size_t(t)] >= 0;
    }
    int push(int v, int t, int f)
    {
        if (v == t) return f;
        for (int& i = next[std::size_t(v)]; i < int(out[std::size_t(v)].size()); ++i) {
            const int e = out[std::size_t(v)][std::size_t(i)];
            Edge& ed = edges[std::size_t(e)];
            if (ed.cap > 0 && level[std::size_t(ed.to)] == level[std::size_t(v)] + 1)
                if (const int got = push(ed.to, t, std::min(f, ed.cap)); got > 0) {
                    ed.cap -= got;
                    edges[std::size_t(e ^ 1)].cap += got;
                    return got;
                }
        }
        return 0;
    }
    int run(int s, int t)
    {
        int total = 0;
        while (levels(s, t)) {
            next.assign(out.size(), 0);
            while (const int f = push(s, t, 1 << 30)) total += f;
        }
        return total;
    }
};

// No seating of rounds first .. last-1 (with these groups and this history)
// has a spread below this.  For a spread s, each participant alone must be
// able to reach it: some level m with every counting seat's count in
// m .. m+s, seat 4 taken at most as often as they sit in a group of four.
// That gives each participant, for each seat, the fewest and the most times
// they can take it in the drawn rounds.  Then, seat by seat: the fewest must
// fit into distinct groups of their rounds that offer the seat, and every
// full group offering it must find a member with room for one more.
inline int Seat_lower_bound(int first, int last)
{
    const Counts history = Count_seats(first);
    struct Person { int n, rounds, fours; unsigned offered; std::vector<std::pair<int, int>> at; };  // (round, group)
    std::vector<Person> people;
    for (int n = 0; n < Participant_max; ++n) {
        Person p{n, 0, 0, history.offered[n], {}};
        for (int r = first; r < last; ++r) {
            const int g = Schedule_state.Group[r][n];
            if (g == 0) continue;
            ++p.rounds;
            p.fours += Places(g) == 4;
            for (int k = 1; k <= Places(g); ++k) p.offered |= 1u << k;
            p.at.push_back({r, g});
        }
        if (p.rounds > 0) people.push_back(p);
    }
    auto reachable = [&](int s) {
        std::vector<std::array<int, 5>> fewest(people.size()), most(people.size());
        for (std::size_t i = 0; i < people.size(); ++i) {
            const Person& p = people[i];
            const int* h = history.count[p.n];
            bool any = false;
            for (int m = 0; m <= 2 * Round_max; ++m) {
                int lo[5] = {}, hi[5] = {};
                int lo_sum = 0, hi_sum = 0;
                bool ok = true;
                for (int k = 1; k <= 4; ++k) {
                    if (p.offered & (1u << k)) {
                        lo[k] = std::max(0, m - h[k]);
                        hi[k] = std::min(m + s - h[k], k == 4 ? p.fours : p.rounds);
                    }
                    ok = ok && lo[k] <= hi[k];
                    lo_sum += lo[k];
                    hi_sum += hi[k];
                }
                if (!ok || lo_sum > p.rounds || hi_sum < p.rounds) continue;
                for (int k = 1; k <= 4; ++k) {
                    const int least = std::max(lo[k], p.rounds - (hi_sum - hi[k]));
                    const int greatest = std::min(hi[k], p.rounds - (lo_sum - lo[k]));
                    fewest[i][std::size_t(k)] = any ? std::min(fewest[i][std::size_t(k)], least) : least;
                    most[i][std::size_t(k)] = any ? std::max(most[i][std::size_t(k)], greatest) : greatest;
                }
                any = true;
            }
            if (!any) return false;
        }
        for (int k = 1; k <= 4; ++k) {
            // Nodes: 0 source, 1 sink, 2.. people, then every (round, group).
            const int people_at = 2, groups_at = 2 + int(people.size());
            auto group_node = [&](int r, int g) { return groups_at + (r - first) * (Group_max + 1) + g; };
            const int nodes = groups_at + (last - first) * (Group_max + 1);
            Flow need(nodes), room(nodes);
            int needed = 0, full = 0;
            for (std::size_t i = 0; i < people.size(); ++i) {
                need.add(0, people_at + int(i), fewest[i][std::size_t(k)]);
                room.add(people_at + int(i), 1, most[i][std::size_t(k)]);
                needed += fewest[i][std::size_t(k)];
                for (auto [r, g] : people[i].at)
                    if (k <= Places(g)) {
                        need.add(people_at + int(i), group_node(r, g), 1);
                        room.add(group_node(r, g), people_at + int(i), 1);
                    }
            }
            for (int r = first; r < last; ++r) {
                int size[Group_max + 1] = {};
                for (int n = 0; n < Participant_max; ++n) ++size[Schedule_state.Group[r][n]];
                for (int g = 1; g <= Group_max; ++g) {
                    if (size[g] == 0 || k > Places(g)) continue;
                    need.add(group_node(r, g), 1, 1);
                    if (size[g] == Places(g)) {  // someone must take seat k
                        room.add(0, group_node(r, g), 1);
                        ++full;
                    }
                }
            }
            if (need.run(0, 1) < needed || room.run(0, 1) < full) return false;
        }
        return true;
    };
    int s = 0;
    while (!reachable(s)) ++s;
    return s;
}
