// The roster rules of roster/ on tables of cells: the header's columns,
// names and their spaces, the groups of a few people, and who must all be
// kept apart.  What the program prints of them is in Bad_input_test.
#include <gtest/gtest.h>

#include <random>

#include "roster/Apart_clique.h"
#include "roster/Pre_draw_checks.h"
#include "roster/Roster_text.h"
#include "tests/tools/Tools_fixture.h"

namespace {

// Gives one "line: text" for each problem in the order found, and an empty string for none, so a
// single comparison checks the number, order, lines and wording of them all.
std::string Lines(const std::vector<Problem>& problems)
{
    std::string s;
    for (const Problem& p : problems) s += std::to_string(p.line) + ": " + p.text + "\n";
    return s;
}

// A plain pointer, so where it is joined to a literal one of the two must first become a
// std::string.
const char* const Hint = "(columns: name, and optionally group, club, avoid)";

// A near miss is an error only while the column it resembles is missing; beside that column it
// goes into the note, like a column that resembles none. Nmae counts as a near miss and gets the
// one error, while Vorname is too far from name, so there the missing name column is reported.
TEST(Roster_header, AColumnLikeAKnownOneIsAnErrorAndOthersOneNote)
{
    const struct {
        const char* csv;
        std::string errors, notes;
    } cases[] = {
        {"name,clbu,gruop\nAnn,Rooks,1\nBob,,\nCid,,\n",
         "1: the column \"clbu\" is not read; did you mean \"club\"? " + std::string(Hint) +
             "\n1: the column \"gruop\" is not read; did you mean \"group\"? " + Hint + "\n",
         ""},
        {"name,avoids\nAnn,\nBob,Ann\nCid,\n", "1: the column \"avoids\" is not read; did you mean \"avoid\"? " + std::string(Hint) + "\n", ""},
        {"Nmae,club\nAnn,\nBob,\nCid,\n", "1: the column \"Nmae\" is not read; did you mean \"name\"? " + std::string(Hint) + "\n", ""},
        {"Na me,club\nAnn,\nBob,\nCid,\n", "1: the column \"Na me\" is not read; did you mean \"name\"? " + std::string(Hint) + "\n", ""},
        // Spaces at the ends of a column name are no part of it, a no-break
        // space or an ideographic one as much as a plain one.
        {"Name ,\xC2\xA0" "club\xE3\x80\x80\nAnn,R\nBob,\nCid,\n", "", ""},
        // Beside the column it looks like, a column is the user's own.
        {"name,club,clubs\nAnn,R,x\nBob,,\nCid,,\n", "", "1: the column \"clubs\" is ignored " + std::string(Hint) + "\n"},
        {"notes,name,rating\nx,Ann,1\n,Bob,\n,Cid,\n", "", "1: the columns \"notes\" and \"rating\" are ignored " + std::string(Hint) + "\n"},
        {"Vorname,Verein\nAnn,x\n", "1: the header has no name column (columns: name, and optionally group, club, avoid); it has \"Vorname\" and \"Verein\"\n", ""},
        // A history of rounds: one line, not a duplicate for every round.
        {"round,group,seat,name\n1,1,1,Ann\n1,1,2,Bob\n2,1,1,Ann\n2,1,2,Bob\n",
         "1: this is a history of rounds (its header has the columns round, group and name), not a roster\n", ""},
    };
    // A header error stands alone: the one participant under Vorname could not be split into
    // groups, and the history has Ann and Bob twice, but neither adds a second message.
    for (const auto& c : cases) {
        const Draw_input in = Input_from(c.csv);
        EXPECT_EQ(Errors_of(in), c.errors) << c.csv;
        EXPECT_EQ(Lines(in.notes), c.notes) << c.csv;
    }
    EXPECT_TRUE(Input_from("round,group,name\n1,1,Ann\n").history_given);
}

TEST(Roster_text, TrimTakesEveryUnicodeSpaceAtTheEnds)
{
    // A hex escape swallows every hex digit that follows, so "\xA0" and "Bob" are separate
    // literals; written as one, the B would become part of the escape.
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  Anna \t", "Anna"},
        {"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E\xE3\x80\x80", "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E"},  // 山田太郎 + U+3000
        {"\xC2\xA0" "Anna Lena\xE2\x80\x83", "Anna Lena"},        // U+00A0 before, U+2003 after; the inner space stays
        {"\xE2\x80\x8B" "Bob\xE2\x80\xAF", "Bob"},                // U+200B, U+202F
        {"\xE3\x80\x80", ""},
        {"\xC3\xA9\xC2\xA0", "\xC3\xA9"},                         // é: its last byte is no space
        {"\xA0" "Bob\xA0", "\xA0" "Bob\xA0"},                     // bytes that are not UTF-8 stay
    };
    for (const auto& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
}

TEST(Roster_text, EditDistanceCountsSwapsAsOneAndStopsAtTheCap)
{
    const struct {
        const char* a;
        const char* b;
        // cap is the highest distance of interest. Beyond it the answer is cap + 1, not the true
        // count: Anna to Bob is 4, but 3 under a cap of 2.
        int cap, distance;
    } cases[] = {
        {"group", "gruop", 2, 1},  {"club", "clbu", 2, 1},   {"avoid", "avoids", 2, 1}, {"name", "name", 2, 0},
        {"Anna", "Anan", 1, 1},    {"Anna", "Bob", 2, 3},    {"Anna", "Bob", 9, 4},     {"", "abc", 5, 3},
        {"Müller", "Muller", 1, 1}, {"山田太郎", "山田太朗", 1, 1}, {"abcdef", "badcfe", 9, 3},
    };
    // The unit is the code point, not the byte: ü against u is 1 although ü has two bytes. abcdef
    // turns into badcfe by three swaps of neighbours, hence 3.
    for (const auto& c : cases) EXPECT_EQ(Edit_distance(c.a, c.b, c.cap), c.distance) << c.a << " / " << c.b;
}

// Names equal after trimming are an error; names that differ in case or inner spacing only bring a
// warning, as they may be two people. An unknown name in an avoid list is an error, with a
// suggestion if one in the file is close: Anna Marie Kelle is two edits from Anna Maria Keller,
// while Xaver is close to nobody.
TEST(Roster_names, SpacesLikenessesAndSuggestions)
{
    const struct {
        const char* csv;
        std::string errors, warnings;
    } cases[] = {
        // An ideographic space after a name is no part of it.
        {"name,avoid\n\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E\xE3\x80\x80,\nBob,\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E\nCid,\n", "", ""},
        {"name\nAnn\n\xC2\xA0" "Ann\nCid\nDan\n", "3: the name \"Ann\" appears twice (first on line 2)\n", ""},
        {"name\nAnna\nanna \nCid\n", "", "3: \"anna\" and \"Anna\" (line 2) differ only in case or spacing: are they one person?\n"},
        {"name\nAnna Lena\nBob\nAnna  Lena\n", "",
         "4: \"Anna  Lena\" and \"Anna Lena\" (line 2) differ only in case or spacing: are they one person?\n"},
        {"name\nJÜRGEN\nJürgen\nCid\n", "", "3: \"Jürgen\" and \"JÜRGEN\" (line 2) differ only in case or spacing: are they one person?\n"},
        {"name,avoid\nAnna,\nBob,Anan\nCid,\n", "3: \"Bob\" avoids \"Anan\", who is not in the file; did you mean \"Anna\"?\n", ""},
        {"name,avoid\nAnna,\nBob,anna\nCid,\n", "3: \"Bob\" avoids \"anna\", who is not in the file; did you mean \"Anna\"?\n", ""},
        {"name,avoid\nAnna Maria Keller,\nBob,Anna Marie Kelle\nCid,\n",
         "3: \"Bob\" avoids \"Anna Marie Kelle\", who is not in the file; did you mean \"Anna Maria Keller\"?\n", ""},
        {"name,avoid\nAnna,\nBob,Xaver\nCid,\n", "3: \"Bob\" avoids \"Xaver\", who is not in the file\n", ""},
    };
    for (const auto& c : cases) {
        const Draw_input in = Input_from(c.csv);
        EXPECT_EQ(Errors_of(in), c.errors) << c.csv;
        EXPECT_EQ(Lines(in.warnings), c.warnings) << c.csv;
    }
}

TEST(Roster_table_words, ASheetSaysRowWhereAFileSaysLine)
{
    std::vector<Csv_record> records;
    Csv_error error;
    ASSERT_TRUE(Read_csv("name,avoid\nAnn,\nBob,Cid\nAnn,\nDan,\nEva,\n", &records, &error));
    // The three texts after the records name a line, the table and the way to give groups.
    // Messages are built from them, so no "line", "file" or "--groups" may show up below.
    const Draw_input in = Read_participants({records, "row", "sheet", "the groups setting"}, nullptr);
    EXPECT_EQ(Errors_of(in),
              "3: \"Bob\" avoids \"Cid\", who is not in the sheet\n"
              "4: the name \"Ann\" appears twice (first on row 2)\n");
    EXPECT_EQ(Located(in.errors[1], in.row_word), "row 4: the name \"Ann\" appears twice (first on row 2)");
    ASSERT_TRUE(Read_csv("name\nAnn\nBob\n", &records, &error));
    EXPECT_EQ(Errors_of(Read_participants({records, "row", "sheet", "the groups setting"}, nullptr)),
              "0: 2 participants cannot be split into groups of four and three; to draw them anyway, give the groups with the "
              "groups setting, such as 1x3 (one group)\n");
}

// 1, 2 and 5 are the only head counts that are no sum of fours and threes: 6 is 3+3, 7 is 4+3, 8
// is 4+4, and adding threes reaches the rest. They are refused only under the default layout; five
// people with 2x3 given are accepted, one place staying empty.
TEST(Groups, OneTwoAndFivePeopleNeedTheGroupsGiven)
{
    const struct {
        int people;
        const char* groups;  // nullptr: the default
        const char* error;   // "" for none
    } cases[] = {
        {1, nullptr, "0: 1 participant cannot be split into groups of four and three; to draw it anyway, give the groups with --groups, such as 1x3 (one group)\n"},
        {2, nullptr, "0: 2 participants cannot be split into groups of four and three; to draw them anyway, give the groups with --groups, such as 1x3 (one group)\n"},
        {5, nullptr, "0: 5 participants cannot be split into groups of four and three; to draw them anyway, give the groups with --groups, such as 2x3 (a group of three and one of two)\n"},
        {3, nullptr, ""}, {4, nullptr, ""}, {6, nullptr, ""}, {7, nullptr, ""}, {5, "2x3", ""}, {2, "1x4", ""},
    };
    for (const auto& c : cases) {
        std::string csv = "name\n";
        for (int k = 1; k <= c.people; ++k) csv += "P" + std::to_string(k) + "\n";
        EXPECT_EQ(Errors_of(Input_from(csv, c.groups)), c.error) << c.people << " " << (c.groups ? c.groups : "");
    }
}

// The number of groups stays, and fours become threes as far as the head count allows: 38 people
// in ten groups get 8x4,2x3, and 25 get 10x3 with five places over. Fours come first in a layout,
// so the last four shrinks first, and a group holding four pins cannot shrink. With those pins in
// group 3 nothing changes; with them in group 2 only group 3 shrinks.
TEST(Groups, SpreadPlacesLeavesNoGroupBelowThreeWherePossible)
{
    const struct {
        const char* given;
        int people;
        std::vector<int> pins;  // pins per group, from group 1
        const char* spread;
    } cases[] = {
        {"10x4", 38, {}, "8x4,2x3"},  {"10x4", 40, {}, "10x4"},    {"10x4", 37, {}, "7x4,3x3"},
        {"10x4", 30, {}, "10x3"},     {"10x4", 25, {}, "10x3"},    {"2x4,1x3", 9, {}, "3x3"},
        {"3x4", 10, {0, 0, 4}, "3x4"},  // the last group of four is full of pins
        {"3x4", 10, {0, 4, 0}, "2x4,1x3"}, {"1x4,1x3", 5, {}, "2x3"},
    };
    for (const auto& c : cases) {
        Group_layout given;
        std::string why;
        ASSERT_TRUE(Parse_groups(c.given, &given, &why));
        // Groups count from 1, so index 0 is a filler: {0, 0, 4} is passed as {0, 0, 0, 4}.
        std::vector<int> pins{0};
        pins.insert(pins.end(), c.pins.begin(), c.pins.end());
        EXPECT_EQ(Layout_text(Spread_places(given, c.people, c.pins.empty() ? std::vector<int>{} : pins)), c.spread)
            << c.given << " for " << c.people;
    }
    Group_layout ten;
    std::string why;
    ASSERT_TRUE(Parse_groups("10x4", &ten, &why));
    EXPECT_EQ(Small_group_text(8, 2, 38, ten, "--groups"), "group 8 holds only 2 people; --groups 8x4,2x3 seats all 38 in groups of four and three");
    EXPECT_EQ(Small_group_text(10, 0, 30, ten, "--groups"), "group 10 is empty; --groups 10x3 seats all 30 in groups of four and three");
    // The layout advised can have fewer groups than the one given: 13 people cannot fill ten
    // groups of three, so four groups are named.
    EXPECT_EQ(Small_group_text(3, 1, 13, ten, "--groups"), "group 3 holds only 1 person; --groups 1x4,3x3 seats all 13 in groups of four and three");
    // Five people have no split into fours and threes, so the advice is left out.
    EXPECT_EQ(Small_group_text(2, 1, 5, ten, "--groups"), "group 2 holds only 1 person");
}

// ---- People who must all be kept apart ----------------------------------

int Brute_force_largest(const std::vector<Vertex_set>& adjacent)
{
    // Tries every set of vertices as the bits of a number: 1011 is vertices 0, 1 and 3, a clique
    // if 0-1, 0-3 and 1-3 are all joined. The work doubles with each vertex, and the 32-bit shift
    // needs n below 32.
    const int n = int(adjacent.size());
    int best = 0;
    for (uint32_t subset = 1; subset < (1u << n); ++subset) {
        bool clique = true;
        for (int a = 0; a < n && clique; ++a)
            for (int b = a + 1; b < n && clique; ++b)
                if ((subset >> a & 1) && (subset >> b & 1)) clique = (adjacent[size_t(a)][0] >> b) & 1;
        if (clique) best = std::max(best, __builtin_popcount(subset));
    }
    return best;
}

TEST(Apart_clique, TheSearchFindsTheLargestCliqueAsEveryTryOfEverySetDoes)
{
    // The fixed seed and plain remainders give the same 300 graphs everywhere; the standard
    // distributions may differ from one library to another.
    std::mt19937 random(20270101);
    for (int trial = 0; trial < 300; ++trial) {
        // With at most 14 vertices there are at most 16383 sets to try, and the first word of each
        // Vertex_set holds all neighbours.
        const int n = 1 + int(random() % 14);
        const double density = double(random() % 100) / 100.0;
        std::vector<Vertex_set> adjacent(size_t(n), Vertex_set{});
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                if (double(random() % 1000) / 1000.0 < density) {
                    adjacent[size_t(a)][0] |= uint64_t(1) << b;
                    adjacent[size_t(b)][0] |= uint64_t(1) << a;
                }
        const Clique_found c = Largest_clique(adjacent, 1000, 1000000);
        // A search cut short may return less than the largest clique, so the sizes are comparable
        // only if it ran to the end.
        ASSERT_TRUE(c.exact);
        ASSERT_EQ(int(c.members.size()), Brute_force_largest(adjacent)) << "trial " << trial;
        // The right size alone proves no clique, so each pair of members is looked up too.
        for (size_t i = 0; i < c.members.size(); ++i)
            for (size_t j = i + 1; j < c.members.size(); ++j)
                ASSERT_TRUE((adjacent[size_t(c.members[i])][0] >> c.members[j]) & 1) << "trial " << trial;
    }
}

TEST(Apart_clique, ACapOnTheSearchStillGivesATrueClique)
{
    // 200 vertices, half the pairs joined: far more nodes than the cap.
    std::mt19937 random(7);
    // 200 vertices spread over four words of 64 bits: vertex 130 is bit 2 of word 2, from 130 & 63
    // and 130 >> 6.
    std::vector<Vertex_set> adjacent(200, Vertex_set{});
    for (int a = 0; a < 200; ++a)
        for (int b = a + 1; b < 200; ++b)
            if (random() % 2) {
                adjacent[size_t(a)][size_t(b) >> 6] |= uint64_t(1) << (b & 63);
                adjacent[size_t(b)][size_t(a) >> 6] |= uint64_t(1) << (a & 63);
            }
    const Clique_found c = Largest_clique(adjacent, 1000, 2000);
    EXPECT_FALSE(c.exact);
    EXPECT_GE(c.members.size(), 8u);  // a random graph of this size has cliques of 11 or so; greedy finds most of it
    // A capped search may return too few members, but never two that are not joined.
    for (size_t i = 0; i < c.members.size(); ++i)
        for (size_t j = i + 1; j < c.members.size(); ++j)
            ASSERT_TRUE((adjacent[size_t(c.members[i])][size_t(c.members[j]) >> 6] >> (c.members[j] & 63)) & 1);
}

// A draw is impossible when more people are all apart from one another than there are groups open
// to them. Groups full of pins do not count: P, Q, R and S fill group 1, which leaves one group
// for A and B. An empty result does not prove that a draw exists: the ring of five needs three
// groups, but at most two of its people are apart from each other, so two groups pass.
TEST(Checks, PeopleWhoMustAllBeKeptApartNeedAGroupEach)
{
    const struct {
        const char* what;
        const char* csv;
        const char* groups;
        const char* impossible;  // all of f.impossible; "" for none
    } cases[] = {
        {"three apart in two groups", "name,avoid\nA,B;C\nB,C\nC,\nD,\nE,\nF,\nG,\nH,\n", "2x4",
         "2: \"A\", \"B\" and \"C\" must all be kept apart from one another (by avoid lists), but there are only 2 groups\n"},
        {"two apart in one group", "name,avoid\nAnna,Bob\nBob,\nCid,\nDan,\n", "1x4",
         "2: \"Anna\" and \"Bob\" must be kept apart (by avoid lists), but there is only 1 group\n"},
        {"a club and wishes together", "name,club,avoid\nA,R,C\nB,R,C\nC,,\nD,,\nE,,\nF,,\n", "2x3",
         "2: \"A\", \"B\" and \"C\" must all be kept apart from one another (by avoid lists and clubs), but there are only 2 groups\n"},
        {"a group full of pins leaves fewer", "name,group,avoid\nP,1\nQ,1\nR,1\nS,1\nA,,B\nB,,\nX,,\nY,,\n", "2x4",
         "6: \"A\" and \"B\" must be kept apart (by avoid lists), but only 1 group has places left beside the pins\n"},
        {"a club too large is said once", "name,club\nA,R\nB,R\nC,R\nD,\nE,\nF,\n", "2x3",
         "2: club \"R\" has 3 members to place by lot, but only 2 groups can take one of them\n"},
        {"a ring of five needs three groups but has no three apart", "name,avoid\nA,B\nB,C\nC,D\nD,E\nE,A\n", "1x4,1x3", ""},
        {"three apart in three groups", "name,avoid\nA,B;C\nB,C\nC,\nD,\nE,\nF,\nG,\nH,\nI,\n", "3x3", ""},
        {"wishes between pins do not count", "name,group,avoid\nA,1,B\nB,1,\nC,,\nD,,\n", "1x4", ""},
    };
    for (const auto& c : cases) {
        const Draw_input in = Input_from(c.csv, c.groups);
        ASSERT_EQ(Errors_of(in), "") << c.what;
        // The whole list is compared, so the club of three must not be reported again as three
        // people kept apart.
        EXPECT_EQ(Lines(Check_before_draw(in).impossible), c.impossible) << c.what;
    }
}

}  // namespace
