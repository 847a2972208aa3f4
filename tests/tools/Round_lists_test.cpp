// The rules of a round and the dame lists that carry them: who is kept from
// whom, what the library would never read, and what fills the 18 places.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "cli/rounds/Round_lists.h"
#include "cli/rounds/Round_lookahead.h"
#include "tests/tools/Tools_fixture.h"

namespace {

std::string Roster(int n, const std::string& extra_columns = "", const std::vector<std::string>& extra = {})
{
    std::string csv = "name" + extra_columns + "\n";
    for (int k = 1; k <= n; ++k) csv += "P" + std::to_string(k) + (size_t(k - 1) < extra.size() ? extra[size_t(k - 1)] : "") + "\n";
    return csv;
}

// A round from its groups of participant numbers.
Round_seating Round(int number, std::vector<std::vector<int>> groups)
{
    Round_seating r;
    r.round = number;
    r.from_history = true;
    r.result.status = 77;
    for (auto& g : groups) r.result.groups.push_back({4, g});
    return r;
}

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

TEST(Round_lists, KeepsApartWhoMetAndWhoAvoidsEitherWay)
{
    // P4 avoids P1; P2 and P3 share a club; P5 and P6 met in round 1.
    const Draw_input in = Input_from(Roster(8, ",avoid,club", {",,", ",,c", ",,c", ",P1,", ",,", ",,", ",,", ",,"}));
    ASSERT_EQ(Errors_of(in), "");
    Schedule s;
    s.rounds.push_back(Round(1, {{5, 6, 7, 8}}));
    const Round_rules rules = Build_round_rules(in, s);
    struct Case {
        int a, b;
        bool apart;
    };
    for (const Case& c : std::vector<Case>{{1, 4, true}, {4, 1, true}, {2, 3, true}, {5, 6, true}, {7, 8, true}, {1, 2, false}, {4, 5, false}})
        EXPECT_EQ(rules.Apart(c.a, c.b), c.apart) << c.a << " " << c.b;

    // Only the one seated later carries a pair, whoever wished it.
    EXPECT_TRUE(rules.lists[0].empty());
    EXPECT_EQ(rules.lists[3], std::vector<int>{1});
    EXPECT_EQ(rules.lists[2], std::vector<int>{2});
    EXPECT_TRUE(rules.lists[4].empty());
    EXPECT_EQ(rules.lists[7], (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(rules.over_full.empty());

    // A forgiven round keeps nobody apart.
    s.forgiven = {1};
    const Round_rules forgiven = Build_round_rules(in, s);
    EXPECT_FALSE(forgiven.Apart(5, 6));
    EXPECT_TRUE(forgiven.Apart(1, 4));
    EXPECT_TRUE(forgiven.lists[7].empty());
}

TEST(Round_lists, PinsAreSeatedFirstAndNeverCountedAgainstEachOther)
{
    // P1 and P2 pinned to group 1, P3 to group 2; all met in round 1.
    const Draw_input in = Input_from(Roster(8, ",group", {",1", ",1", ",2", ",", ",", ",", ",", ","}));
    ASSERT_EQ(Errors_of(in), "");
    Schedule s;
    s.rounds.push_back(Round(1, {{1, 2, 3, 4}, {5, 6, 7, 8}}));
    const Round_rules rules = Build_round_rules(in, s);
    EXPECT_FALSE(rules.Apart(1, 2)) << "pinned to one group: together every round";
    EXPECT_TRUE(rules.Apart(1, 3));
    EXPECT_TRUE(rules.lists[0].empty() && rules.lists[1].empty() && rules.lists[2].empty()) << "pins' lists are never read";
    EXPECT_EQ(rules.lists[3], (std::vector<int>{1, 2, 3}));

    Draw_result together;
    together.status = 77;
    together.groups = {{4, {1, 2, 5, 6}}, {4, {3, 4, 7, 8}}};
    EXPECT_EQ(Broken_pairs(rules, together), 3) << "5-6, 3-4 and 7-8 count; 1-2 does not";
}

// Participant 25 meets 21 people: 18 places, filled with the own list, then
// those met most often, then those met most recently.
TEST(Round_lists, TheEighteenPlacesGoToOwnListThenMostOftenThenMostRecently)
{
    std::vector<std::string> extra(25, ",");
    extra[24] = ",P1;P2";
    const Draw_input in = Input_from(Roster(25, ",avoid", extra), "7x4");
    ASSERT_EQ(Errors_of(in), "");
    Schedule s;
    // P3..P5 twice (rounds 1 and 2), then P6..P23 once, three a round, in rounds 3..8.
    s.rounds.push_back(Round(1, {{25, 3, 4, 5}}));
    s.rounds.push_back(Round(2, {{25, 3, 4, 5}}));
    for (int r = 3; r <= 8; ++r) {
        const int first = 6 + 3 * (r - 3);
        s.rounds.push_back(Round(r, {{25, first, first + 1, first + 2}}));
    }
    const Round_rules rules = Build_round_rules(in, s);
    const std::vector<int>& list = rules.lists[24];
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 2), (std::vector<int>{1, 2}));
    for (int q : {3, 4, 5}) EXPECT_TRUE(Has(std::vector<int>(list.begin() + 2, list.begin() + 5), q)) << q;
    // 13 places left for the 18 met once: rounds 8 down to 4, and one of round 4.
    for (int q = 6; q <= 8; ++q) EXPECT_FALSE(Has(list, q)) << "round 3 is the oldest: P" << q << " is left off";
    for (int q = 12; q <= 23; ++q) EXPECT_TRUE(Has(list, q)) << "P" << q;
    EXPECT_EQ(rules.over_full, std::vector<int>{25});
    EXPECT_TRUE(rules.Apart(25, 6)) << "left off the list, still kept apart by the host";

    const std::vector<int16_t> dame = Dame_array(rules);
    EXPECT_EQ(dame[18 * 24 + 1], 1);
    EXPECT_EQ(dame[18 * 24 + 18], list.back());
}

// The library may know the participants by other numbers than the file's,
// seating the most constrained first.  Whatever the order, the lists it gets
// carry exactly the rules, and its draws read back as the same people.
TEST(Round_lists, TheLibrarysSeatOrderCarriesTheSameRules)
{
    // P3 pinned to group 2, P5 avoids P1, P6 to P8 one club; three rounds met.
    std::vector<std::string> extra(16, ",,,");
    extra[2] = ",2,,";
    extra[4] = ",,P1,";
    for (int k : {6, 7, 8}) extra[size_t(k - 1)] = ",,,c";
    const Draw_input in = Input_from(Roster(16, ",group,avoid,club", extra));
    ASSERT_EQ(Errors_of(in), "");
    Schedule s;
    s.rounds.push_back(Round(1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}));
    s.rounds.push_back(Round(2, {{1, 9, 13, 6}, {2, 3, 10, 14}, {4, 11, 15, 8}, {12, 16, 5, 7}}));
    s.rounds.push_back(Round(3, {{16, 2, 7, 9}, {12, 3, 13, 15}, {1, 10, 11, 5}, {14, 4, 6, 8}}));
    const int n = 16;
    auto pinned = [&](int k) { return in.people[size_t(k - 1)].pin != 0; };

    const Round_rules plain = Build_round_rules(in, s);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(plain.seat_order[size_t(k - 1)], k) << "roster order without a reorder";

    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        std::mt19937 ties(seed);
        const Round_rules rules = Build_round_rules(in, s, &ties);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(rules.apart, plain.apart) << "the order changes who reads a rule, never the rule";
        EXPECT_EQ(rules.seat_order[2], 3) << "the pinned keep their numbers";
        std::vector<int> seen(size_t(n + 1), 0);
        for (int i = 1; i <= n; ++i) {
            const int k = rules.seat_order[size_t(i - 1)];
            ASSERT_TRUE(k >= 1 && k <= n);
            ++seen[size_t(k)];
            EXPECT_EQ(rules.number_of[size_t(k)], i);
        }
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), n) << "every participant has one number";

        // Each unpinned person's row names, in the library's numbers, exactly
        // those seated before them whom they are kept from.
        const std::vector<int16_t> dame = Dame_array(rules);
        for (int k = 1; k <= n; ++k) {
            if (pinned(k)) continue;
            const int row = rules.number_of[size_t(k)] - 1;
            const std::vector<int> listed(dame.begin() + 18 * row + 1, dame.begin() + 18 * row + 19);
            for (int q = 1; q <= n; ++q) {
                const bool before = pinned(q) || rules.number_of[size_t(q)] < rules.number_of[size_t(k)];
                EXPECT_EQ(Has(listed, rules.number_of[size_t(q)]), q != k && before && rules.Apart(k, q))
                    << "P" << k << " and P" << q;
            }
        }

        // Most constrained first: each unpinned person is kept from at least
        // as many of those seated before as anyone seated after.
        auto kept_before = [&](int k, int number) {
            int c = 0;
            for (int q = 1; q <= n; ++q)
                c += q != k && (pinned(q) || rules.number_of[size_t(q)] < number) && rules.Apart(k, q);
            return c;
        };
        for (int i = 1; i <= n; ++i) {
            const int k = rules.seat_order[size_t(i - 1)];
            if (pinned(k)) continue;
            for (int j = i + 1; j <= n; ++j) {
                const int later = rules.seat_order[size_t(j - 1)];
                if (!pinned(later)) EXPECT_GE(kept_before(k, i), kept_before(later, i)) << "P" << k << " before P" << later;
            }
        }

        // A draw in the library's numbers reads back as the people they stand for.
        Draw_result r;
        r.status = 99;
        r.groups = {{4, {1, 2, 3, 4}}, {4, {5, 6}}};
        r.not_seated = {16, 7};
        To_participants(rules, &r);
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(r.groups[0].members[size_t(seat)], rules.seat_order[size_t(seat)]);
        std::vector<int> expected{rules.seat_order[15], rules.seat_order[6]};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(r.not_seated, expected) << "in file order";
    }
}

}  // namespace

namespace {

TEST(Round_lookahead, TellsWhetherTheNextRoundCanBeSeated)
{
    // Eight people in two groups: after one round, each group of the next
    // holds two who met.  Sixteen in four groups: the next round exists.
    for (const auto& [n, groups, expected] : std::vector<std::tuple<int, const char*, Split>>{
             {8, "2x4", Split::impossible}, {16, "4x4", Split::possible}, {15, "3x4,1x3", Split::possible}}) {
        const Draw_input in = Input_from(Roster(n), groups);
        Schedule s;
        std::vector<std::vector<int>> round;
        for (int k = 1; k <= n; ++k) {
            if ((k - 1) % 4 == 0) round.emplace_back();
            round.back().push_back(k);
        }
        s.rounds.push_back(Round(1, round));
        EXPECT_EQ(Can_split(in, Build_round_rules(in, s), 100000), expected) << n;
        EXPECT_EQ(Count_splits(in, Build_round_rules(in, s), 100000, 10), expected == Split::possible ? 10 : 0) << n;
    }
    // Pins count: P1 and P2 pinned together leave one group of four that
    // must take two of the same first-round group.
    const Draw_input pinned = Input_from(Roster(16, ",group", {",1", ",1"}));
    Schedule s;
    s.rounds.push_back(Round(1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}));
    EXPECT_EQ(Can_split(pinned, Build_round_rules(pinned, s), 100000), Split::impossible);
    EXPECT_EQ(Can_split(pinned, Build_round_rules(pinned, s), 1), Split::unknown) << "out of steps";
    EXPECT_EQ(Count_splits(pinned, Build_round_rules(pinned, s), 1, 10), -1);

    // After one round of sixteen, a group of the next takes one of each first-
    // round group: 24 x 24 x 24 ways once the first is fixed.
    const Draw_input sixteen = Input_from(Roster(16));
    Schedule one;
    one.rounds.push_back(Round(1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}));
    EXPECT_EQ(Count_splits(sixteen, Build_round_rules(sixteen, one), 10000000, 20000), 24 * 24 * 24);
}

}  // namespace
