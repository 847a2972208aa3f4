#include <gtest/gtest.h>

#include "host/Tavrix1.h"
#include "tests/tools/Tools_fixture.h"
#include "roster/Roster_arrays.h"

namespace {

TEST(Groups, ParseCountTimesSize)
{
    struct {
        const char* text;
        bool ok;
        int fours, threes;
    } cases[] = {
        {"10x4,2x3", true, 10, 2}, {"2x3,10x4", true, 10, 2}, {" 3X4 ", true, 3, 0}, {"1x3,1x3,1x4", true, 1, 2},
        {"50x3", true, 0, 50},     {"51x3", false, 0, 0},     {"25x4,26x3", false, 0, 0}, {"10x5", false, 0, 0},
        {"x4", false, 0, 0},       {"0x4", false, 0, 0},      {"", false, 0, 0},          {"4,3", false, 0, 0},
        {"10x4,", false, 0, 0},
    };
    for (const auto& c : cases) {
        Group_layout l;
        std::string why;
        EXPECT_EQ(Parse_groups(c.text, &l, &why), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(l.fours, c.fours) << c.text;
            EXPECT_EQ(l.threes, c.threes) << c.text;
        } else {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
    Group_layout l;
    std::string why;
    EXPECT_FALSE(Parse_groups("26x4,25x3", &l, &why));
    EXPECT_NE(why.find("more than 50 groups"), std::string::npos) << why;
}

TEST(Groups, DefaultLayoutIsTheFewestGroupsThatSeatEverybody)
{
    struct {
        int n, fours, threes;
    } cases[] = {{41, 8, 3}, {40, 10, 0}, {9, 0, 3}, {6, 0, 2}, {7, 1, 1}, {5, 2, 0}, {1, 1, 0}, {0, 1, 0}, {200, 50, 0}, {199, 49, 1}};
    for (const auto& c : cases) {
        const Group_layout l = Default_layout(c.n);
        EXPECT_EQ(l.fours, c.fours) << c.n;
        EXPECT_EQ(l.threes, c.threes) << c.n;
        EXPECT_GE(l.total_places(), c.n);
    }
}

TEST(Participants, HeaderInAnyOrderAndCase)
{
    const Draw_input in = Input_from("Avoid, notes ,CLUB,Group,NAME\n"
                                     "Bob,x,Rooks,,Ann\n"
                                     ",,Rooks,2,Bob\n"
                                     "  Ann ;;Bob;  ,,,, Carl \n",
                                     "2x4");
    ASSERT_EQ(Errors_of(in), "");
    ASSERT_EQ(in.people.size(), 3u);
    EXPECT_EQ(in.people[0].name, "Ann");
    EXPECT_EQ(in.people[0].club, "Rooks");
    EXPECT_EQ(in.people[1].pin, 2);
    EXPECT_EQ(in.people[2].name, "Carl");
    EXPECT_EQ(in.people[2].line, 4);
    // Avoid names trimmed, empty entries skipped, each number once.
    EXPECT_EQ(in.people[2].wished, (std::vector<int>{1, 2}));
    // Club-mates join the list after the names given; a name given and a
    // club-mate count once.
    EXPECT_EQ(in.people[0].avoid, (std::vector<int>{2}));
    EXPECT_EQ(in.people[0].club_mates, 0);
    EXPECT_EQ(in.people[1].avoid, (std::vector<int>{1}));
    EXPECT_EQ(in.people[1].club_mates, 1);
}

TEST(Participants, OnlyTheNameColumnIsNeeded)
{
    const Draw_input in = Input_from("name\nAnn\n\nBob\nCid\n");
    ASSERT_EQ(Errors_of(in), "");
    ASSERT_EQ(in.people.size(), 3u);
    EXPECT_EQ(in.people[1].line, 4);
    EXPECT_EQ(in.layout.count(), 1);
}

TEST(Participants, EighteenToAvoidIsTheLimit)
{
    std::string csv = "name,club\n";
    for (int k = 1; k <= 19; ++k) csv += "P" + std::to_string(k) + ",Big\n";
    EXPECT_EQ(Errors_of(Input_from(csv, "19x4")), "");
    csv += "P20,Big\n";
    const Draw_input in = Input_from(csv, "20x4");
    ASSERT_EQ(in.errors.size(), 20u);
    EXPECT_NE(in.errors[0].text.find("has 19 people to avoid"), std::string::npos) << in.errors[0].text;
}

TEST(RosterArrays, MarksListsAndParametersByPosition)
{
    const Draw_input in = Input_from("name,group,club,avoid\n"
                                     "Ann,,Rooks,Carl\n"
                                     "Bob,3,,\n"
                                     "Carl,,Rooks,\n"
                                     "Dan,,,Bob;Ann\n",
                                     "2x4,1x3");
    ASSERT_EQ(Errors_of(in), "");
    const Roster_arrays a = Build_arrays(in, 7);
    ASSERT_EQ(a.roster.size(), size_t(TAVRIX1_ROSTER_ELEMENTS));
    ASSERT_EQ(a.dame.size(), size_t(TAVRIX1_DAME_ELEMENTS));
    EXPECT_EQ(a.roster[0], 0);
    EXPECT_EQ((std::vector<int16_t>(a.roster.begin() + 1, a.roster.begin() + 6)), (std::vector<int16_t>{1, 30, 1, 1, 0}));
    EXPECT_EQ(a.roster[TAVRIX1_TRY_HUNDREDS], 7);
    EXPECT_EQ(a.roster[TAVRIX1_SEAT_TOTAL], 4);
    EXPECT_EQ(a.roster[TAVRIX1_FOUR_GROUPS], 2);
    EXPECT_EQ(a.roster[TAVRIX1_THREE_GROUPS], 1);
    EXPECT_EQ(a.roster[TAVRIX1_GROUP_COUNT], 3);
    auto list = [&](int n) { return std::vector<int16_t>(a.dame.begin() + 18 * (n - 1) + 1, a.dame.begin() + 18 * n + 1); };
    auto padded = [](std::vector<int16_t> v) {
        v.resize(18, 0);
        return v;
    };
    EXPECT_EQ(list(1), padded({3}));  // Carl named, and a club-mate too: once
    EXPECT_EQ(list(2), padded({}));
    EXPECT_EQ(list(3), padded({1}));
    EXPECT_EQ(list(4), padded({2, 1}));
    EXPECT_EQ(a.dame[0], 0);
}

TEST(RosterArrays, ASingleDrawKeepsEachPairOnTheListOfWhoeverIsPlacedLater)
{
    auto list = [](const Roster_arrays& a, int n) {
        std::vector<int16_t> v(a.dame.begin() + 18 * (n - 1) + 1, a.dame.begin() + 18 * n + 1);
        while (!v.empty() && v.back() == 0) v.pop_back();
        return v;
    };
    // The library seats Bob (pinned) first, then Ann, Carl and Dan.
    const Draw_input in = Input_from("name,group,club,avoid\n"
                                     "Ann,,Rooks,Carl\n"
                                     "Bob,3,,Ann\n"
                                     "Carl,,Rooks,\n"
                                     "Dan,,,Bob;Ann\n",
                                     "2x4,1x3");
    ASSERT_EQ(Errors_of(in), "");
    Roster_arrays a = Build_arrays(in, 7);
    EXPECT_TRUE(Lists_placed_later(in, &a).empty());
    EXPECT_EQ(list(a, 1), (std::vector<int16_t>{2})) << "Bob's wish, on Ann's list: a pin is seated before her";
    EXPECT_EQ(list(a, 2), (std::vector<int16_t>{})) << "a pin's list is never read";
    EXPECT_EQ(list(a, 3), (std::vector<int16_t>{1})) << "Ann's wish and club, on Carl's list";
    EXPECT_EQ(list(a, 4), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(a.roster, Build_arrays(in, 7).roster);

    // A wish only on the earlier one's list.
    const Draw_input one_sided = Input_from("name,avoid\nAnn,Bob\nBob,\n");
    a = Build_arrays(one_sided, 1);
    EXPECT_TRUE(Lists_placed_later(one_sided, &a).empty());
    EXPECT_EQ(list(a, 1), (std::vector<int16_t>{}));
    EXPECT_EQ(list(a, 2), (std::vector<int16_t>{1}));

    // Nineteen who avoid the last one: more than a list holds.  Placed
    // first, the last one is on each of their lists instead.
    std::string last = "name,avoid\n", first = "name,avoid\nZed,\n";
    for (int k = 1; k <= 19; ++k) {
        last += "P" + std::to_string(k) + ",Zed\n";
        first += "P" + std::to_string(k) + ",Zed\n";
    }
    last += "Zed,\n";
    const Draw_input over = Input_from(last);
    ASSERT_EQ(Errors_of(over), "");
    a = Build_arrays(over, 1);
    const std::vector<Problem> errors = Lists_placed_later(over, &a);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 21);
    EXPECT_NE(errors[0].text.find("\"Zed\" is to be kept from 19 people placed before them"), std::string::npos) << errors[0].text;
    const Draw_input fits = Input_from(first);
    a = Build_arrays(fits, 1);
    EXPECT_TRUE(Lists_placed_later(fits, &a).empty());
    EXPECT_EQ(list(a, 20), (std::vector<int16_t>{1}));
}

}  // namespace
