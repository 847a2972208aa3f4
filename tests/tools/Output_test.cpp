// The three output formats, from a result laid out by hand.
#include <gtest/gtest.h>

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
    }
    Draw_input in;
    Draw_result r;
};

TEST_F(Output, DecodeReadsTheLayoutsGroupsOnly)
{
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0].places, 4);
    EXPECT_EQ(r.groups[1].places, 3);
    EXPECT_EQ(r.groups[0].members, (std::vector<int>{2}));
    EXPECT_EQ(r.groups[1].members, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.not_seated, (std::vector<int>{4}));
    EXPECT_EQ(Exit_code_of(r), 2);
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
    const std::string t = Format_table(r, in);
    EXPECT_EQ(t,
              "Group 1 (4 places)\n"
              "  Lee, Bo  Rooks\n"
              "Group 2 (3 places)\n"
              "  Ann                    pinned\n"
              "  Zoë      Rooks\n"
              "Not seated: Cid\n"
              "\n"
              "attempts spent: 3 of 4 seated in 2 groups\n");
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
              "all seated: 3 of 3 seated in 1 groups\n");
}

TEST_F(Output, CsvRoundTripsThroughTheReader)
{
    std::vector<Csv_record> rows;
    Csv_error error;
    ASSERT_TRUE(Read_csv(Format_csv(r, in), &rows, &error));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"group", "seat", "name", "club", "pinned", "draw"}));
    EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"1", "1", "Lee, Bo", "Rooks", "no", "attempts spent"}));
    EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"2", "1", "Ann", "", "yes", "attempts spent"}));
    EXPECT_EQ(rows[3].fields, (std::vector<std::string>{"2", "2", "Zoë", "Rooks", "no", "attempts spent"}));
    EXPECT_EQ(rows[4].fields, (std::vector<std::string>{"", "", "Cid", "", "no", "attempts spent"}));
}

TEST_F(Output, JsonCarriesStatusGroupsAndTheUnseated)
{
    const auto j = nlohmann::json::parse(Format_json(r, in));
    EXPECT_EQ(j["status"], "attempts spent");
    EXPECT_EQ(j["status_code"], 99);
    EXPECT_EQ(j["participants"], 4);
    EXPECT_EQ(j["seated"], 3);
    ASSERT_EQ(j["groups"].size(), 2u);
    EXPECT_EQ(j["groups"][1]["group"], 2);
    EXPECT_EQ(j["groups"][1]["places"], 3);
    EXPECT_EQ(j["groups"][1]["members"][0]["name"], "Ann");
    EXPECT_EQ(j["groups"][1]["members"][0]["pinned"], true);
    EXPECT_EQ(j["groups"][1]["members"][1]["name"], "Zoë");
    EXPECT_EQ(j["groups"][1]["members"][1]["club"], "Rooks");
    EXPECT_FALSE(j["groups"][1]["members"][1].contains("pinned"));
    ASSERT_EQ(j["not_seated"].size(), 1u);
    EXPECT_EQ(j["not_seated"][0]["name"], "Cid");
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
