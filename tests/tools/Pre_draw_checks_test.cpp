// Wishes between pins, which the library cannot keep, and rosters that are
// drawable even though they look tight.  (What no draw can seat is in Bad_input_test.)
#include <gtest/gtest.h>

#include "tests/tools/Tools_fixture.h"
#include "roster/Pre_draw_checks.h"

namespace {

struct Warning_case {
    const char* what;
    const char* csv;
    const char* groups;
    int line;              // 0: no warning expected
    const char* fragment;  // of the only warning
};

const Warning_case Warning_cases[] = {
    {"one-sided: kept both ways", "name,avoid\nAnn,Bob\nBob,\n", "2x4", 0, ""},
    {"one-sided, the later one lists the earlier", "name,avoid\nAnn,\nBob,Ann\n", "2x4", 0, ""},
    {"mutual", "name,avoid\nAnn,Bob\nBob,Ann\n", "2x4", 0, ""},
    {"placed by lot, avoiding a pin", "name,group,avoid\nAnn,,Bob\nBob,1,\n", "2x4", 0, ""},
    {"a pin avoiding someone placed by lot", "name,group,avoid\nAnn,1,Bob\nBob,,\n", "2x4", 0, ""},
    {"a pin avoiding someone placed by lot who lists them", "name,group,avoid\nAnn,1,Bob\nBob,,Ann\n", "2x4", 0, ""},
    {"two pins in one group, one-sided", "name,group,avoid\nAnn,1,\nBob,1,Ann\n", "2x4", 3,
     "\"Bob\" avoids \"Ann\", but both are pinned to group 1: pins are seated regardless"},
    {"two pins in one group, mutual: one warning", "name,group,avoid\nAnn,1,Bob\nBob,1,Ann\n", "2x4", 2, "both are pinned to group 1"},
    {"two pins in different groups", "name,group,avoid\nAnn,1,Bob\nBob,2,Ann\n", "2x4", 0, ""},
    {"club-mates pinned together", "name,group,club\nAnn,1,Rooks\nBob,,\nCid,1,Rooks\n", "2x4", 4,
     "\"Cid\" and \"Ann\" of club \"Rooks\" are both pinned to group 1"},
    {"club-mates by lot", "name,club\nAnn,Rooks\nBob,Rooks\n", "2x4", 0, ""},
};

void PrintTo(const Warning_case& c, std::ostream* os) { *os << c.what; }

class Warnings : public ::testing::TestWithParam<Warning_case> {};

TEST_P(Warnings, OnlyWherePinsAreSeatedRegardless)
{
    const Warning_case& c = GetParam();
    const Draw_input in = Input_from(c.csv, c.groups);
    ASSERT_EQ(Errors_of(in), "");
    const Check_findings f = Check_before_draw(in);
    EXPECT_TRUE(f.impossible.empty()) << f.impossible.front().text;
    if (!c.line) {
        EXPECT_TRUE(f.warnings.empty()) << f.warnings.front().text;
        return;
    }
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_EQ(f.warnings[0].line, c.line);
    EXPECT_NE(f.warnings[0].text.find(c.fragment), std::string::npos) << f.warnings[0].text;
}

INSTANTIATE_TEST_SUITE_P(Checks, Warnings, ::testing::ValuesIn(Warning_cases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(Checks, TightButDrawableRostersPass)
{
    const struct {
        const char* csv;
        const char* groups;
    } cases[] = {
        // Every place taken, pins filling a group to the brim.
        {"name,group\nA,1\nB,1\nC,1\nD,\nE,\nF,\n", "1x3,1x3"},
        // A club exactly as large as the groups open to it.
        {"name,club,group\nA,R,1\nB,R,\nC,R,\nX,,\n", "3x4"},
        // Avoiding every pin but one, or avoided by every pin but one.
        {"name,group,avoid\nA,1,\nB,2,\nC,,A\n", "2x4"},
        {"name,group,avoid\nA,1,C\nB,2,\nC,,\n", "2x4"},
    };
    for (const auto& c : cases) {
        const Draw_input in = Input_from(c.csv, c.groups);
        ASSERT_EQ(Errors_of(in), "") << c.csv;
        const Check_findings f = Check_before_draw(in);
        EXPECT_TRUE(f.impossible.empty()) << c.csv << f.impossible.front().text;
    }
}

TEST(Checks, EveryImpossibilityIsListed)
{
    // Too many people, an over-pinned group and a club too large at once.
    const Draw_input in = Input_from("name,group,club\nA,1,\nB,1,\nC,1,\nD,1,\nE,1,\nF,,R\nG,,R\nH,,R\n", "2x3");
    ASSERT_EQ(Errors_of(in), "");
    const Check_findings f = Check_before_draw(in);
    ASSERT_EQ(f.impossible.size(), 3u);
    EXPECT_EQ(f.impossible[0].line, 0);  // no line: the file as a whole
    EXPECT_EQ(f.impossible[1].line, 5);  // D, pin number 4 into three places
    EXPECT_EQ(f.impossible[2].line, 7);  // club R, from its first member
}

}  // namespace
