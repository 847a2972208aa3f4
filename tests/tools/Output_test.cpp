// The three output formats, from a result laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "host/Tavrix1.h"
#include "tests/tools/Tools_fixture.h"
#include "cli/draw/Draw_output.h"

namespace {

// Ann (pinned to group 2), "Lee, Bo" and Zoë of the Rooks, Cid not seated.
class Output : public ::testing::Test {
protected:
    void SetUp() override
    {
        in = Input_from("name,group,club\nAnn,2,\n\"Lee, Bo\",,Rooks\nZoë,,Rooks\nCid,,\n", "1x4,1x3");
        ASSERT_EQ(Errors_of(in), "");
        int16_t e[TAVRIX1_RESULT_ELEMENTS] = {};
        e[0] = 2;       // group 1: Lee, Bo
        e[4] = 3;
        e[6 + 0] = 1;   // group 2: Ann, then Zoë
        e[6 + 1] = 3;
        e[6 + 4] = 1;
        e[6 + 5] = 1;
        e[12] = 4;      // a third row, outside the layout: not read
        e[TAVRIX1_STATUS] = TAVRIX1_ATTEMPTS_SPENT;
        r = Decode_result(e, in);
        // Seats as the host draws them: Zoë sits first in group 2.
        seated = r;
        seated.groups[0].seats = {1};
        seated.groups[1].members = {3, 1};
        seated.groups[1].seats = {1, 2};
    }
    Draw_input in;
    Draw_result r, seated;
};

TEST_F(Output, DecodeReadsTheLayoutsGroupsOnly)
{
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0].places, 4);
    EXPECT_EQ(r.groups[1].places, 3);
    EXPECT_EQ(r.groups[0].members, (std::vector<int>{2}));
    EXPECT_EQ(r.groups[1].members, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.not_seated, (std::vector<int>{4}));
    EXPECT_TRUE(r.groups[1].seats.empty()) << "the library's order is no seat";
    EXPECT_EQ(Exit_code_of(r), 2);
}

TEST_F(Output, SeatsByLotAreEachGroupsOwnPlacesInEveryOrder)
{
    // Four in one group, drawn often: every seat 1..4 once per draw, and
    // each participant in each seat some time (a fixed order would not be).
    const Draw_input four = Input_from("name\nA\nB\nC\nD\n");
    int16_t e[TAVRIX1_RESULT_ELEMENTS] = {};
    for (int k = 0; k < 4; ++k) e[k] = int16_t(k + 1);
    e[TAVRIX1_STATUS] = TAVRIX1_ALL_SEATED;
    int in_seat[5][5] = {};
    for (int draw = 0; draw < 200; ++draw) {
        Draw_result d = Decode_result(e, four);
        Seat_by_lot(&d);
        ASSERT_EQ(d.groups[0].seats, (std::vector<int>{1, 2, 3, 4}));
        std::vector<int> members = d.groups[0].members;
        std::sort(members.begin(), members.end());
        ASSERT_EQ(members, (std::vector<int>{1, 2, 3, 4}));
        for (size_t i = 0; i < 4; ++i) ++in_seat[d.groups[0].members[i]][d.groups[0].seats[i]];
    }
    for (int k = 1; k <= 4; ++k)
        for (int seat = 1; seat <= 4; ++seat) EXPECT_GT(in_seat[k][seat], 0) << "participant " << k << ", seat " << seat;
}

TEST_F(Output, DecodeIgnoresSeatsThatNameNoParticipant)
{
    int16_t e[TAVRIX1_RESULT_ELEMENTS] = {};
    e[0] = 5;   // beyond the four participants
    e[1] = -1;
    e[2] = 1;
    e[6] = 1;   // the same participant twice
    e[TAVRIX1_STATUS] = TAVRIX1_ALL_SEATED;
    const Draw_result d = Decode_result(e, in);
    EXPECT_EQ(d.groups[0].members, (std::vector<int>{1}));
    EXPECT_TRUE(d.groups[1].members.empty());
    EXPECT_EQ(Exit_code_of(d), 0);
}

TEST(Status, InWords)
{
    EXPECT_EQ(Status_words(TAVRIX1_ALL_SEATED), "all seated");
    EXPECT_EQ(Status_words(TAVRIX1_ATTEMPTS_SPENT), "attempts spent");
    EXPECT_EQ(Status_words(TAVRIX1_TIME_LIMIT), "time limit");
    EXPECT_EQ(Status_words(5), "status 5");
}

TEST_F(Output, TableNamesGroupsPeopleAndStatus)
{
    EXPECT_EQ(Format_table(seated, in),
              "Group 1 (4 places)\n"
              "  1  Lee, Bo  Rooks\n"
              "Group 2 (3 places)\n"
              "  1  Zoë      Rooks\n"
              "  2  Ann                    pinned\n"
              "Not seated: Cid\n"
              "\n"
              "attempts spent: 3 of 4 seated in 2 groups\n");
    // Named seats, of any width, line up too.
    in.seat_names = {"Ost", "Süd", "West"};
    const std::string named = Format_table(seated, in);
    EXPECT_EQ(named.rfind("Group 1 (4 places)\n"
                          "  Ost  Lee, Bo  Rooks\n"
                          "Group 2 (3 places)\n"
                          "  Ost  Zoë      Rooks\n"
                          "  Süd  Ann                    pinned\n",
                          0),
              0u)
        << named;
}

TEST(Seat_names, OneForEachPlaceOfTheLargestGroupNoneEmptyNoTwoAlike)
{
    const Group_layout fours{2, 1}, threes{0, 3};
    const struct {
        const char* text;
        const Group_layout& layout;
        const char* why;  // "" when the names are taken
    } cases[] = {
        {"East,South,West,North", fours, ""},
        {" East , South,West ,North ", fours, ""},
        {"A,B,C", threes, ""},
        {"East,South,West", fours, "3 names for 4 seats: give one for each place of the largest group, separated by commas"},
        {"East,South,West,North", threes, "4 names for 3 seats"},
        {"East", fours, "1 name for 4 seats"},
        {"East,,West,North", fours, "seat 2 has no name"},
        {"East,South,West,", fours, "seat 4 has no name"},
        {"", fours, "seat 1 has no name"},
        {"East,South,east,North", fours, "\"east\" names two seats"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        std::string why;
        const bool ok = Parse_seat_names(c.text, c.layout, &names, &why);
        EXPECT_EQ(ok, *c.why == '\0') << c.text << ": " << why;
        if (ok) {
            EXPECT_EQ(names.size(), size_t(c.layout.fours ? 4 : 3)) << c.text;
            EXPECT_EQ(names[0], c.layout.fours ? "East" : "A") << c.text;
        } else {
            EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.text << ": " << why;
        }
    }
}

TEST(Output_table, NamesOfAnyWidthLineUp)
{
    // A decomposed ë (e and a combining mark) and two wide characters: by
    // bytes or by code points their clubs would not line up.
    const Draw_input in = Input_from("name,club\nZoe\xCC\x88 Lind,Rooks\n\xE6\x9D\x8E\xE9\x9B\xB7,Rooks\nAnn Berg,Pawns\n");
    ASSERT_EQ(Errors_of(in), "");
    int16_t e[TAVRIX1_RESULT_ELEMENTS] = {};
    e[0] = 1;
    e[1] = 2;
    e[2] = 3;
    e[TAVRIX1_STATUS] = TAVRIX1_ALL_SEATED;
    EXPECT_EQ(Format_table(Decode_result(e, in), in),
              "Group 1 (3 places)\n"
              "  Zoe\xCC\x88 Lind  Rooks\n"
              "  \xE6\x9D\x8E\xE9\x9B\xB7      Rooks\n"
              "  Ann Berg  Pawns\n"
              "\n"
              "all seated: 3 of 3 seated in 1 group\n");
}

TEST_F(Output, CsvRoundTripsThroughTheReader)
{
    std::vector<Csv_record> rows;
    Csv_error error;
    ASSERT_TRUE(Read_csv(Format_csv(seated, in), &rows, &error));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"group", "seat", "name", "club", "pinned", "draw"}));
    EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"1", "1", "Lee, Bo", "Rooks", "no", "attempts spent"}));
    EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"2", "1", "Zoë", "Rooks", "no", "attempts spent"}));
    EXPECT_EQ(rows[3].fields, (std::vector<std::string>{"2", "2", "Ann", "", "yes", "attempts spent"}));
    EXPECT_EQ(rows[4].fields, (std::vector<std::string>{"", "", "Cid", "", "no", "attempts spent"}));
    in.seat_names = {"East", "South", "West", "North"};
    ASSERT_TRUE(Read_csv(Format_csv(seated, in, ';'), &rows, &error, ';'));
    EXPECT_EQ(rows[3].fields, (std::vector<std::string>{"2", "South", "Ann", "", "yes", "attempts spent"}));
}

TEST_F(Output, JsonCarriesStatusGroupsAndTheUnseated)
{
    auto j = nlohmann::json::parse(Format_json(seated, in));
    EXPECT_EQ(j["status"], "attempts spent");
    EXPECT_EQ(j["status_code"], 99);
    EXPECT_EQ(j["participants"], 4);
    EXPECT_EQ(j["seated"], 3);
    ASSERT_EQ(j["groups"].size(), 2u);
    EXPECT_EQ(j["groups"][1]["group"], 2);
    EXPECT_EQ(j["groups"][1]["places"], 3);
    EXPECT_EQ(j["groups"][1]["members"][1]["name"], "Ann");
    EXPECT_EQ(j["groups"][1]["members"][1]["seat"], 2);
    EXPECT_EQ(j["groups"][1]["members"][1]["pinned"], true);
    EXPECT_EQ(j["groups"][1]["members"][0]["name"], "Zoë");
    EXPECT_EQ(j["groups"][1]["members"][0]["seat"], 1);
    EXPECT_EQ(j["groups"][1]["members"][0]["club"], "Rooks");
    ASSERT_EQ(j["not_seated"].size(), 1u);
    EXPECT_EQ(j["not_seated"][0]["name"], "Cid");
    // Every record has every key, whatever it holds: a script reads
    // p["club"] or p["pinned"] without asking first.
    const std::set<std::string> keys = {"name", "seat", "seat_name", "club", "pinned"};
    for (const auto* p : {&j["groups"][1]["members"][0], &j["groups"][1]["members"][1], &j["not_seated"][0]}) {
        std::set<std::string> has;
        for (const auto& [key, value] : p->items()) has.insert(key);
        EXPECT_EQ(has, keys) << p->dump();
    }
    EXPECT_EQ(j["groups"][1]["members"][0]["pinned"], false);
    EXPECT_EQ(j["groups"][1]["members"][1]["club"], "");
    EXPECT_TRUE(j["groups"][1]["members"][0]["seat_name"].is_null()) << "no --seat-names";
    EXPECT_TRUE(j["not_seated"][0]["seat"].is_null());
    in.seat_names = {"East", "South", "West", "North"};
    j = nlohmann::json::parse(Format_json(seated, in));
    EXPECT_EQ(j["groups"][1]["members"][1]["seat"], 2);
    EXPECT_EQ(j["groups"][1]["members"][1]["seat_name"], "South");
}

TEST(Output_json, SurvivesBytesThatAreNotUtf8)
{
    const Draw_input in = Input_from("name\nA\xE9l\n");
    int16_t e[TAVRIX1_RESULT_ELEMENTS] = {};
    e[0] = 1;
    e[TAVRIX1_STATUS] = TAVRIX1_ALL_SEATED;
    const auto j = nlohmann::json::parse(Format_json(Decode_result(e, in), in));
    EXPECT_EQ(j["groups"][0]["members"][0]["name"], "A\xEF\xBF\xBDl");
}

}  // namespace
