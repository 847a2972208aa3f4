// Table numbers through Schedule_run with a scripted seam: the groups of
// each drawn round are renumbered among the tables of their size so that
// nobody stays at their table where that can be avoided, and each person's
// rounds at one table stay few.  Every schedule goes through the independent
// checker, with the longer header (so its table figures are recounted), and
// the least stays are worked out here again by trying every numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "schedule/Schedule_state.h"
#include "tests/support/Schedule_checker.h"
#include "tests/support/Scripted_seam.h"

namespace {

struct Field {
    const char* name;
    int people, fours, threes, rounds;
    int played;                      // rounds of history, laid down by Played()
    std::vector<std::pair<int, int>> pins;  // participant, group
};

// people by lot in `fours` groups of four and `threes` of three.
void Set_up(const Field& f, int32_t table_mode)
{
    std::memset(&Schedule_state, 0, sizeof Schedule_state);
    Schedule_tables& s = Schedule_state;
    for (int n = 1; n <= f.people; ++n) s.Roster[n] = 1;
    for (const auto& [n, g] : f.pins) s.Roster[n] = 10 * g;
    s.Roster[Four_groups] = f.fours;
    s.Roster[Three_groups] = f.threes;
    s.Roster[Group_count] = f.fours + f.threes;
    s.Rounds = f.rounds;
    s.Budget_ms = 300;
    s.Table_mode = table_mode;
    // Played rounds of fours only: in round h, participant n (from 0) at
    // table (n / 4 + h) % T + 1, the same groups moving on one table a round,
    // seats known.  Nobody stays, and each sits at one table per round.
    s.History_rounds = f.played;
    const int tables = f.fours;
    for (int h = 0; h < f.played; ++h)
        for (int n = 0; n < f.people; ++n) {
            s.Group[h][n] = int16_t((n / 4 + h) % tables + 1);
            s.Seat[h][n] = int16_t(n % 4 + 1);
        }
}

// The checker's arrays, with the header of Taisen_hyo_ex.
std::vector<std::string> Faults()
{
    const Schedule_tables& s = Schedule_state;
    std::vector<int16_t> roster(207), dame(3601), history(1 + 400 * std::size_t(s.History_rounds));
    for (int i = 0; i < 207; ++i) roster[std::size_t(i)] = int16_t(s.Roster[i]);
    history[0] = int16_t(s.History_rounds);
    for (int r = 0; r < s.History_rounds; ++r)
        for (int n = 0; n < 200; ++n) {
            history[std::size_t(1 + 400 * r + 2 * n)] = s.Group[r][n];
            history[std::size_t(2 + 400 * r + 2 * n)] = s.Seat[r][n];
        }
    std::vector<int16_t> result(16 + 400 * std::size_t(s.Rounds));
    const int32_t header[12] = {s.Status, s.Rounds, s.Repeats, s.Most_met, s.Consecutive, s.Seat_spread,
                                s.Unseated_round, 0, s.Person_repeats_most, s.Three_spread, s.Table_stay, s.Table_most};
    for (int i = 0; i < 12; ++i) result[std::size_t(i)] = int16_t(header[i]);
    for (int r = 0; r < s.Rounds; ++r)
        for (int n = 0; n < 200; ++n) {
            result[std::size_t(16 + 400 * r + 2 * n)] = s.Group[s.History_rounds + r][n];
            result[std::size_t(17 + 400 * r + 2 * n)] = s.Seat[s.History_rounds + r][n];
        }
    return Schedule_faults({roster, dame, history, s.Rounds, 16}, result);
}

int Group(int r, int n) { return Schedule_state.Group[r][n]; }
int Total() { return Schedule_state.History_rounds + Schedule_state.Rounds; }
bool Pinned(const Field& f, int n)
{
    return std::any_of(f.pins.begin(), f.pins.end(), [&](const auto& p) { return p.first == n + 1; });
}

// Stays in drawn round r: people at the table they had in round r-1, with
// round r's groups numbered by `number` (the table of each group as drawn).
int Stays(int r, const std::map<int, int>& number)
{
    int stays = 0;
    for (int n = 0; n < 200; ++n) {
        const int g = Group(r, n);
        if (g != 0 && r > 0 && number.at(g) == Group(r - 1, n)) ++stays;
    }
    return stays;
}

// The least stays of drawn round r against round r-1 as it stands, over
// every numbering of its groups that keeps the groups with a pinned person
// and gives each other group a table of its size: every permutation tried.
int Least_stays(const Field& f, int r)
{
    std::vector<int> movable[2];  // tables of four, of three, without a pinned person
    std::map<int, int> number;
    for (int g = 1; g <= f.fours + f.threes; ++g) {
        number[g] = g;
        bool pinned = false;
        for (int n = 0; n < 200; ++n) pinned = pinned || (Group(r, n) == g && Pinned(f, n));
        if (!pinned) movable[g <= f.fours ? 0 : 1].push_back(g);
    }
    int least = 0;
    for (const std::vector<int>& rows : movable) {
        // from[i][t]: people of group rows[i] who sat at table t in round r-1.
        std::vector<std::vector<int>> from(rows.size(), std::vector<int>(51, 0));
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int n = 0; n < 200; ++n)
                if (Group(r, n) == rows[i]) ++from[i][size_t(Group(r - 1, n))];
        std::vector<int> to = rows;
        int best = 1 << 30;
        do {
            int stays = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) stays += from[i][size_t(to[i])];
            best = std::min(best, stays);
        } while (std::next_permutation(to.begin(), to.end()));
        least += best;
    }
    for (int n = 0; n < 200; ++n) {  // the pinned groups' own
        const int g = Group(r, n);
        const bool fixed = g != 0 && std::find(movable[0].begin(), movable[0].end(), g) == movable[0].end() &&
                           std::find(movable[1].begin(), movable[1].end(), g) == movable[1].end();
        if (fixed && Group(r - 1, n) == g) ++least;
    }
    return least;
}

int Most_at_one_table(bool pins_aside, const Field& f)
{
    int most = 0;
    for (int n = 0; n < 200; ++n) {
        if (pins_aside && Pinned(f, n)) continue;
        std::map<int, int> at;
        for (int r = 0; r < Total(); ++r)
            if (Group(r, n) != 0) most = std::max(most, ++at[Group(r, n)]);
    }
    return most;
}

std::map<int, int> Identity(int groups)
{
    std::map<int, int> m;
    for (int g = 1; g <= groups; ++g) m[g] = g;
    return m;
}

TEST(Tables, EveryDrawnRoundHasTheLeastStaysAndFewRoundsAtOneTable)
{
    // At 8 tables of four and more, with no pin, a numbering without a stay
    // always exists (each group then has at least T - 4 tables free): stays
    // are 0.  Below that, or with pins, some may be forced: then as few as
    // every numbering tried allows.
    const Field fields[] = {
        {"32 over 8", 32, 8, 0, 8, 0, {}},
        {"40 over 10", 40, 10, 0, 10, 0, {}},
        {"200 over 12", 200, 50, 0, 12, 0, {}},
        {"16 over 5: fewer than 8 tables", 16, 4, 0, 5, 0, {}},
        {"20 over 8", 20, 5, 0, 8, 0, {}},
        {"32 over 8, two pinned", 32, 8, 0, 8, 0, {{1, 1}, {9, 5}}},
        {"24 over 6, one pinned", 24, 6, 0, 6, 0, {{24, 3}}},
        {"30 in 6 fours and 2 threes over 6", 30, 6, 2, 6, 0, {}},
        {"13 in a four and 3 threes over 6", 13, 1, 3, 6, 0, {}},
        {"a season going on: 32 over 4 after 4 played", 32, 8, 0, 4, 4, {}},
        {"36 over 5 after 3 played, one pinned", 36, 9, 0, 5, 3, {{5, 2}}},
    };
    for (const Field& f : fields) {
        for (const uint64_t filler : {3u, 4u}) {
            SCOPED_TRACE(std::string(f.name) + ", draw " + std::to_string(filler));
            Set_up(f, Table_rotate);
            Scripted_seam script;
            script.filler = filler;
            for (uint32_t k = 0; k < 100000; ++k) script.ticks.push_back(k);
            ASSERT_TRUE(Schedule_run(script.seam()));
            ASSERT_NE(Schedule_state.Status, Schedule_unseated);
            EXPECT_EQ(Faults(), std::vector<std::string>{});
            int stays = 0, least = 0;
            for (int r = std::max(1, f.played); r < Total(); ++r) {
                stays += Stays(r, Identity(f.fours + f.threes));
                if (f.fours <= 9) least += Least_stays(f, r);  // 9! numberings a round at most
            }
            if (f.pins.empty() && f.fours >= 8 && f.threes == 0) EXPECT_EQ(stays, 0);
            else EXPECT_EQ(stays, least);
            // Rounds at one table, pins aside: at most one more than R / T
            // rounded up, for one size of table, T the tables that rotate.
            if (f.threes == 0) {
                const int tables = f.fours - int(f.pins.size());
                const int ideal = (Total() + tables - 1) / tables;
                EXPECT_LE(Most_at_one_table(true, f), ideal + 1);
            }
            for (const auto& [n, g] : f.pins)
                for (int r = f.played; r < Total(); ++r) EXPECT_EQ(Group(r, n - 1), g);
        }
    }
}

TEST(Tables, TheLeastStaysRoundByRoundAreTheLeastForTheSchedule)
{
    // 16 over 4 rounds at 4 tables: every numbering of rounds 2..4 (the
    // first's is free, as renumbering every round alike changes nothing),
    // 24^3 of them.  The least over the whole schedule is what the run has.
    const Field f{"16 over 4", 16, 4, 0, 4, 0, {}};
    for (const uint64_t filler : {5u, 6u, 7u}) {
        SCOPED_TRACE(filler);
        Set_up(f, Table_rotate);
        Scripted_seam script;
        script.filler = filler;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Faults(), std::vector<std::string>{});
        // Table_of[r][g]: the table of round r's group g, relabelled.
        std::vector<int> perm[4];
        for (auto& p : perm) p = {1, 2, 3, 4};
        int least = 1 << 30, stays_now = 0;
        for (int r = 1; r < 4; ++r) stays_now += Stays(r, Identity(4));
        auto count = [&] {
            int stays = 0;
            for (int n = 0; n < 16; ++n)
                for (int r = 1; r < 4; ++r)
                    stays += perm[r][size_t(Group(r, n) - 1)] == perm[r - 1][size_t(Group(r - 1, n) - 1)];
            return stays;
        };
        do {
            do {
                do {
                    least = std::min(least, count());
                } while (std::next_permutation(perm[3].begin(), perm[3].end()));
            } while (std::next_permutation(perm[2].begin(), perm[2].end()));
        } while (std::next_permutation(perm[1].begin(), perm[1].end()));
        EXPECT_EQ(stays_now, least);
        EXPECT_EQ(Schedule_state.Table_stay, least);
        // 16 people without a repeat over more than one round always keep
        // someone at their table.
        if (Schedule_state.Repeats == 0) EXPECT_GT(least, 0);
    }
}

TEST(Tables, OnSmallFieldsTheMostAtOneTableIsTheLeastTheStaysAllow)
{
    // Every numbering of rounds 2.. with each round's least stays (which any
    // numbering with the schedule's least stays has), tried in full: the
    // least over them of the most rounds one person sits at one table is
    // what the run gives.  Below 8 tables the stays leave few numberings,
    // and renumbering round by round alone misses it in about one draw of
    // four on 12 over 6, one of two on 24 over 6 (3 where 2 is possible).
    const Field fields[] = {
        {"12 over 6", 12, 3, 0, 6, 0, {}},
        {"16 over 5", 16, 4, 0, 5, 0, {}},
        {"24 over 6", 24, 6, 0, 6, 0, {}},
        {"28 over 7", 28, 7, 0, 7, 0, {}},
    };
    for (const Field& f : fields)
        for (uint64_t filler = 1; filler <= 12; ++filler) {
            SCOPED_TRACE(std::string(f.name) + ", draw " + std::to_string(filler));
            Set_up(f, Table_rotate);
            Scripted_seam script;
            script.filler = filler;
            ASSERT_TRUE(Schedule_run(script.seam()));
            EXPECT_EQ(Faults(), std::vector<std::string>{});
            const int T = f.fours, R = f.rounds, P = f.people;
            std::vector<int> least(std::size_t(R), 0);
            for (int r = 1; r < R; ++r) least[size_t(r)] = Stays(r, Identity(T));
            // number[r][g - 1]: the table of round r's group g.
            std::vector<std::vector<int>> number(std::size_t(R), std::vector<int>(std::size_t(T), 0));
            std::iota(number[0].begin(), number[0].end(), 1);
            std::vector<std::vector<int>> at(std::size_t(P), std::vector<int>(std::size_t(T) + 1, 0));
            for (int n = 0; n < P; ++n) ++at[size_t(n)][size_t(Group(0, n))];
            int best = R + 1;
            std::function<void(int, int)> go = [&](int r, int most) {
                if (most >= best) return;
                if (r == R) {
                    best = most;
                    return;
                }
                std::vector<int> p(std::size_t(T), 0);
                std::iota(p.begin(), p.end(), 1);
                do {
                    int stays = 0;
                    for (int n = 0; n < P; ++n)
                        stays += p[size_t(Group(r, n) - 1)] == number[size_t(r - 1)][size_t(Group(r - 1, n) - 1)];
                    if (stays != least[size_t(r)]) continue;
                    int m = most;
                    for (int n = 0; n < P; ++n) m = std::max(m, ++at[size_t(n)][size_t(p[size_t(Group(r, n) - 1)])]);
                    number[size_t(r)] = p;
                    go(r + 1, m);
                    for (int n = 0; n < P; ++n) --at[size_t(n)][size_t(p[size_t(Group(r, n) - 1)])];
                } while (std::next_permutation(p.begin(), p.end()));
            };
            go(1, 1);
            EXPECT_EQ(Schedule_state.Table_most, best);
        }
}

TEST(Tables, APlayedRoundsTablesCountForTheNextOnes)
{
    // Two played rounds in which everybody sat at one table, their "home"
    // (participant n at n / 4 + 1): a third round there would be a third at
    // one table.  Nobody stays home in the first drawn round, and hardly
    // anybody goes back later.
    const Field f{"32 over 4 after 2 at home", 32, 8, 0, 4, 2, {}};
    for (const uint64_t filler : {9u, 10u, 11u}) {
        SCOPED_TRACE(filler);
        Set_up(f, Table_rotate);
        for (int h = 0; h < 2; ++h)
            for (int n = 0; n < 32; ++n) Schedule_state.Group[h][n] = int16_t(n / 4 + 1);
        Scripted_seam script;
        script.filler = filler;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Faults(), std::vector<std::string>{});
        int home = 0;
        for (int n = 0; n < 32; ++n) {
            EXPECT_NE(Group(2, n), n / 4 + 1) << "participant " << n + 1 << " stays home";
            for (int r = 3; r < 6; ++r) home += Group(r, n) == n / 4 + 1;
        }
        // Blind to the played rounds, about one in eight would go back: 12.
        // The stays come first, and a group may find every table barred by
        // its homes or its last round's, so a few may have to.
        EXPECT_LE(home, 3);
        EXPECT_EQ(Schedule_state.Table_stay, 32) << "the played rounds' own";
    }
}

TEST(Tables, FixedKeepsTheSearchsNumberingAndRotatingChangesOnlyNumbers)
{
    // One seam, both modes: the same groups in every round; only their
    // numbers differ, within the tables of their size, pinned ones kept.
    const Field f{"30 in 6 fours and 2 threes over 6, one pinned", 30, 6, 2, 6, 0, {{2, 7}}};
    Schedule_tables drawn[2];
    for (const int32_t mode : {Table_rotate, Table_fixed}) {
        Set_up(f, mode);
        Scripted_seam script;
        script.filler = 12;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Faults(), std::vector<std::string>{});
        drawn[mode] = Schedule_state;
    }
    EXPECT_EQ(drawn[0].Repeats, drawn[1].Repeats);
    EXPECT_LE(drawn[0].Table_stay, drawn[1].Table_stay);
    for (int r = 0; r < 6; ++r) {
        std::map<int, int> to;  // fixed group -> rotated group
        for (int n = 0; n < 30; ++n) {
            const int a = drawn[1].Group[r][n], b = drawn[0].Group[r][n];
            const auto [it, fresh] = to.emplace(a, b);
            EXPECT_EQ(it->second, b) << "round " << r + 1 << ": a group was split";
            EXPECT_EQ(a <= 6, b <= 6) << "a group changed its size";
            if (n == 1) EXPECT_EQ(b, 7) << "the pinned group moved";
        }
    }
}

}  // namespace
