// Reading --history: the rounds played, matched to today's roster by name.
#include <gtest/gtest.h>

#include "cli/rounds/History_file.h"
#include "tests/tools/Tools_fixture.h"

namespace {

History History_from(const std::string& csv, const Draw_input& in)
{
    std::vector<Csv_record> records;
    Csv_error error;
    EXPECT_TRUE(Read_csv(csv, &records, &error)) << error.text;
    return Read_history(records, in);
}

std::string Errors(const History& h)
{
    std::string s;
    for (const Problem& p : h.errors) s += std::to_string(p.line) + ": " + p.text + "\n";
    return s;
}

const char* const Roster = "name\nAnna\nBen\nCara\nDan\nEva\nNew\n";

TEST(History_file, DropoutsAreLeftOutAndLateArrivalsHaveMetNobody)
{
    const Draw_input in = Input_from(Roster);
    // Gone has dropped out; New has just arrived.  The header comes again in
    // another column order where a second file was appended, and a round
    // with an empty group is someone not seated that round.
    const History h = History_from("round,group,seat,name,club,pinned,draw\n"
                                   "1,1,1,Anna,,no,all seated\n"
                                   "1,1,2,Ben,,no,all seated\n"
                                   "1,2,1,Gone,,no,all seated\n"
                                   "1,2,2,Cara,,no,all seated\n"
                                   "name,group,round\n"
                                   "Dan,2,3\n"
                                   "Anna,2,3\n"
                                   "Eva,,3\n"
                                   "Gone,1,3\n",
                                   in);
    ASSERT_EQ(Errors(h), "");
    EXPECT_EQ(h.last_round, 3);
    EXPECT_EQ(h.dropped, std::vector<std::string>{"Gone"});
    ASSERT_EQ(h.rounds.size(), 2u) << "round 2 was never played: no round";
    EXPECT_EQ(h.rounds[0].round, 1);
    EXPECT_TRUE(h.rounds[0].from_history);
    ASSERT_EQ(h.rounds[0].result.groups.size(), 2u);
    EXPECT_EQ(h.rounds[0].result.groups[0].members, (std::vector<int>{1, 2}));
    EXPECT_EQ(h.rounds[0].result.groups[1].members, std::vector<int>{3}) << "Gone is left out";
    EXPECT_EQ(h.rounds[0].result.not_seated, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(h.rounds[1].round, 3);
    EXPECT_TRUE(h.rounds[1].result.groups[0].members.empty());
    EXPECT_EQ(h.rounds[1].result.groups[1].members, (std::vector<int>{4, 1}));
    EXPECT_EQ(h.rounds[1].result.not_seated, (std::vector<int>{2, 3, 5, 6}));
}

TEST(History_file, SeatsAreReadWhereTheFileHasThem)
{
    Draw_input in = Input_from(Roster);
    in.seat_names = {"East", "South", "West", "North"};
    // Round 1 as --csv writes it with --seat-names (any case), round 2 by
    // number, one seat left empty; round 3 from a file without seats,
    // appended: its members stay in file order, seats not known.
    const History h = History_from("round,group,seat,name\n"
                                   "1,1,west,Anna\n"
                                   "1,1,East,Ben\n"
                                   "1,1,North,Cara\n"
                                   "2,1,3,Dan\n"
                                   "2,1,,Eva\n"
                                   "2,1,1,Anna\n"
                                   "round,group,name\n"
                                   "3,1,Eva\n"
                                   "3,1,Ben\n",
                                   in);
    ASSERT_EQ(Errors(h), "");
    ASSERT_EQ(h.rounds.size(), 3u);
    const Group_outcome& r1 = h.rounds[0].result.groups[0];
    EXPECT_EQ(r1.members, (std::vector<int>{2, 1, 3})) << "by seat";
    EXPECT_EQ(r1.seats, (std::vector<int>{1, 3, 4}));
    const Group_outcome& r2 = h.rounds[1].result.groups[0];
    EXPECT_EQ(r2.members, (std::vector<int>{1, 4, 5})) << "the seat not known last";
    EXPECT_EQ(r2.seats, (std::vector<int>{1, 3, 0}));
    const Group_outcome& r3 = h.rounds[2].result.groups[0];
    EXPECT_EQ(r3.members, (std::vector<int>{5, 2}));
    EXPECT_EQ(r3.seats, (std::vector<int>{0, 0}));
}

TEST(History_file, AnEmptyFileIsATournamentNotBegun)
{
    const History h = History_from("", Input_from(Roster));
    EXPECT_EQ(Errors(h), "");
    EXPECT_EQ(h.last_round, 0);
    EXPECT_TRUE(h.rounds.empty());
}

TEST(History_file, ErrorsNameTheLine)
{
    struct Case {
        const char* rows;  // after the header round,group,name
        const char* error;
    } const cases[] = {
        {"1,1,Anna\n1,2,Anna\n", "3: \"Anna\" is in round 1 twice: in group 1 on line 2 and in group 2 here\n"},
        {"1,1,Anna\n1,1,Anna\n", "3: \"Anna\" is in round 1 twice: in group 1 on line 2 and in group 1 here\n"},
        {"0,1,Anna\n", "2: the round \"0\" is not a round number (1, 2, ...)\n"},
        {"x,1,Anna\n", "2: the round \"x\" is not a round number (1, 2, ...)\n"},
        {",1,Anna\n", "2: the round \"\" is not a round number (1, 2, ...)\n"},
        {"1,-2,Anna\n", "2: the group \"-2\" of \"Anna\" is not a group number (1 to 50)\n"},
        {"1,0,Anna\n", "2: the group \"0\" of \"Anna\" is not a group number (1 to 50)\n"},
        {"1,51,Anna\n", "2: the group \"51\" of \"Anna\" is not a group number (1 to 50)\n"},
        {"1,1, \n", "2: the name is empty\n"},
        {"1,1,Anna\n1,1,Ben\n1,1,Cara\n1,1,Dan\n1,1,Eva\n",
         "6: group 1 of round 1 has more than four people: \"Eva\" would be the fifth\n"},
    };
    const Draw_input in = Input_from(Roster);
    for (const Case& c : cases) {
        const History h = History_from(std::string("round,group,name\n") + c.rows, in);
        EXPECT_EQ(Errors(h), c.error) << c.rows;
        EXPECT_TRUE(h.rounds.empty());
    }
    EXPECT_EQ(Errors(History_from("round,name\n1,Anna\n", in)), "1: the header has no group column (columns: round, group, name)\n");

    // Seats: a number 1..4, or with --seat-names one of the names; one person a seat.
    const struct {
        const char* rows;  // after the header round,group,seat,name
        const char* error;
    } seat_cases[] = {
        {"1,1,5,Anna\n", "2: the seat \"5\" of \"Anna\" is not a seat (1 to 4, or a name that --seat-names gives)\n"},
        // Named seats without --seat-names: one line for the whole file,
        // naming them in the order it first uses them.
        {"1,1,East,Anna\n", "2: the history names its seats (\"East\"), as a run with --seat-names saves them: pass the same "
                            "--seat-names, here --seat-names \"East\"\n"},
        {"1,1,West,Anna\n1,1,North,Ben\n1,2,West,Cara\n2,1,South,Anna\n",
         "2: the history names its seats (\"West\", \"North\", \"South\"), as a run with --seat-names saves them: pass the same "
         "--seat-names, here --seat-names \"West,North,South\"\n"},
        {"1,1,East,Anna\n1,1,7,Ben\n",
         "2: the history names its seats (\"East\"), as a run with --seat-names saves them: pass the same --seat-names, here "
         "--seat-names \"East\"\n3: the seat \"7\" of \"Ben\" is not a seat (1 to 4, or a name that --seat-names gives)\n"},
        {"1,1,2,Anna\n1,1,2,Ben\n", "3: \"Ben\" has the seat 2 of \"Anna\" in group 1 of round 1\n"},
    };
    for (const auto& c : seat_cases) {
        const History h = History_from(std::string("round,group,seat,name\n") + c.rows, in);
        EXPECT_EQ(Errors(h), c.error) << c.rows;
    }
    Draw_input named = in;
    named.seat_names = {"East", "South", "West", "North"};
    EXPECT_EQ(Errors(History_from("round,group,seat,name\n1,1,Up,Anna\n", named)),
              "2: the seat \"Up\" of \"Anna\" is not a seat (1 to 4, or one of --seat-names)\n");
    EXPECT_EQ(Errors(History_from("round,group,name,Round\n", in)), "1: the column \"round\" appears twice in the header\n");
}

}  // namespace
