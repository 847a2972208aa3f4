// Bad files and options, as a person would get them wrong: each case is the
// file, the options, and what tavrix-draw must say (message, line, exit).
// None of them reaches the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"

namespace {

using namespace std::string_literals;

std::string Names(int count, const char* club = "")
{
    std::string s;
    for (int k = 1; k <= count; ++k) s += "P" + std::to_string(k) + "," + club + "\n";
    return s;
}

struct Bad_case {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    const char* fragment;
    int line;  // 0: the message names no line
    int exit_code;
};

const Bad_case Bad_cases[] = {
    // Rows
    {"unknown avoid", "name,avoid\nAnn,\nBob,Ann;Cid\n", {}, "\"Bob\" avoids \"Cid\", who is not in the file", 3, Exit_bad_input},
    {"duplicate name", "name\nAnn\nBob\nAnn\n", {}, "\"Ann\" appears twice (first on line 2)", 4, Exit_bad_input},
    {"duplicate after trimming", "name\nAnn\n  Ann \n", {}, "appears twice", 3, Exit_bad_input},
    {"201 participants", "name,club\n" + Names(201), {"--groups", "50x4"}, "more than 200 participants", 202, Exit_bad_input},
    {"19 to avoid counting club-mates", "name,club\n" + Names(20, "Big"), {"--groups", "20x4"},
     "\"P1\" has 19 people to avoid, counting club-mates (19 from the club); at most 18", 2, Exit_bad_input},
    {"19 to avoid, names and club", "name,club,avoid\nX,C,P1;P2;P3;P4;P5;P6;P7;P8;P9;P10\n" + Names(10) +
         "C1,C\nC2,C\nC3,C\nC4,C\nC5,C\nC6,C\nC7,C\nC8,C\nC9,C\n",
     {"--groups", "20x4"}, "\"X\" has 19 people to avoid, counting club-mates (9 from the club)", 2, Exit_bad_input},
    {"pin to a group that does not exist", "name,group\nAnn,\nBob,3\n", {"--groups", "2x4"},
     "\"Bob\" is pinned to group 3, but there are only 2 groups", 3, Exit_bad_input},
    {"pin beyond the default groups", "name,group\nAnn,2\nBob,\n", {}, "there is only 1 group", 2, Exit_bad_input},
    {"group zero", "name,group\nAnn,0\n", {}, "the group \"0\" of \"Ann\" is not a group number", 2, Exit_bad_input},
    {"group not a number", "name,group\nAnn,two\n", {}, "is not a group number", 2, Exit_bad_input},
    {"avoids themselves", "name,avoid\nAnn,Ann\n", {}, "\"Ann\" lists themselves in avoid", 2, Exit_bad_input},
    {"empty name", "name,club\nAnn,\n,Rooks\n", {}, "the name is empty", 3, Exit_bad_input},
    {"semicolon in a name", "name\n\"Ann; Bob\"\n", {}, "holds a ';'", 2, Exit_bad_input},
    {"more fields than the header", "name,club\nAnn,Rooks,x\n", {}, "more fields than the header", 2, Exit_bad_input},
    {"line after a quoted line break", "name,avoid\n\"Ann\nSmith\",\nBob,Cid\n", {}, "\"Bob\" avoids \"Cid\"", 4, Exit_bad_input},
    // The file as a whole
    {"empty file", "", {}, "the file is empty", 0, Exit_bad_input},
    {"blank lines and a byte-order mark only", "\xEF\xBB\xBF\r\n \r\n", {}, "the file is empty", 0, Exit_bad_input},
    {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF", {}, "the file is empty", 0, Exit_bad_input},
    {"CR line ends", "name,avoid\rAnn,\rBob,Cid\r", {}, "\"Bob\" avoids \"Cid\"", 3, Exit_bad_input},
    {"a CR inside quotes ends a line", "name,avoid\r\"Ann\rSmith\",\rBob,Cid\r", {}, "\"Bob\" avoids \"Cid\"", 4, Exit_bad_input},
    {"not the encoding given, CR line ends", "name\rAnn\rJ\xFCrgen\r", {"--encoding", "utf-8"},
     "byte 0xFC at offset 10 is not UTF-8 text", 3, Exit_bad_input},
    {"over 1 MB", "name\n" + std::string(1024 * 1024, 'x') + "\n", {}, "the file has 1048582 bytes, more than the 1 MB read", 0,
     Exit_bad_input},
    {"NUL bytes without a byte-order mark", "n\0a\0m\0e\0\n\0A\0"s, {}, "byte 0x00 at offset 1 is a NUL byte", 1, Exit_bad_input},
    {"not the encoding given", "name\nAnn\nJ\xFCrgen\n", {"--encoding", "utf-8"}, "byte 0xFC at offset 10 is not UTF-8 text", 3,
     Exit_bad_input},
    {"unknown encoding", "name\nAnn\n", {"--encoding", "klingon"}, "--encoding: unknown encoding \"klingon\"", 0, Exit_bad_input},
    {"header only", "\xEF\xBB\xBFname,club\n", {}, "the file names no participants", 1, Exit_bad_input},
    {"no name column", "who,club\nAnn,Rooks\n", {}, "the header has no name column", 1, Exit_bad_input},
    {"no name column, says what it has and how it was read", "Nom \xFC;Verein\nAnn;Rooks\n", {},
     "the header has no name column (columns: name, and optionally group, club, avoid); it has \"Nom \u00FC;Verein\"; "
     "it was read as Windows-1252, and no comma, semicolon or tab split it into one",
     1, Exit_bad_input},
    {"column twice", "name,club,Club\nAnn,,\n", {}, "the column \"club\" appears twice", 1, Exit_bad_input},
    {"a column like group", "name,clbu,gruop\nAnn,Rooks,1\nBob,Rooks,\nCid,,\n", {}, "the column \"gruop\" is not read; did you mean \"group\"?",
     1, Exit_bad_input},
    {"a column like club", "name,clbu,gruop\nAnn,Rooks,1\nBob,Rooks,\nCid,,\n", {}, "the column \"clbu\" is not read; did you mean \"club\"?",
     1, Exit_bad_input},
    {"a column like name", "Nmae;club\nAnn;\nBob;\nCid;\n", {}, "the column \"Nmae\" is not read; did you mean \"name\"?", 1,
     Exit_bad_input},
    {"a history as the roster", "round,group,seat,name\n1,1,1,Ann\n1,1,2,Bob\n2,1,1,Ann\n2,1,2,Bob\n", {},
     "this is a history of rounds (its header has the columns round, group and name), not a roster: give the roster first, and "
     "this file after --history",
     1, Exit_bad_input},
    {"an avoid name one letter off", "name,avoid\nAnna,\nBob,Anan\nCid,\n", {},
     "\"Bob\" avoids \"Anan\", who is not in the file; did you mean \"Anna\"?", 3, Exit_bad_input},
    {"duplicate after trimming an ideographic space", "name\n\u5C71\u7530\u592A\u90CE\n\u5C71\u7530\u592A\u90CE\u3000\nCid\nDan\n", {},
     "the name \"\u5C71\u7530\u592A\u90CE\" appears twice (first on line 2)", 3, Exit_bad_input},
    {"five people by default", "name\n" + Names(5), {},
     "5 participants cannot be split into groups of four and three; to draw them anyway, give the groups with --groups, such as "
     "2x3 (a group of three and one of two)",
     0, Exit_bad_input},
    {"five people in a schedule", "name\n" + Names(5), {"--rounds", "2"}, "5 participants cannot be split", 0, Exit_bad_input},
    {"quote not closed", "name\nAnn\n\"Bob\nCid\n", {}, "a quoted field is not closed", 3, Exit_bad_input},
    {"text after a quote", "name\n\"Ann\" Lee\n", {}, "text after the closing quote", 2, Exit_bad_input},
    // Options
    {"more than 50 groups", "name\nAnn\n", {"--groups", "30x4,21x3"}, "more than 50 groups (51)", 0, Exit_bad_input},
    {"group size five", "name\nAnn\n", {"--groups", "10x5"}, "\"10x5\" is not COUNTxSIZE", 0, Exit_bad_input},
    {"allowance out of range", "name\nAnn\n", {"--tries", "40000"}, "--tries", 0, Exit_bad_input},
    {"csv and json", "name\nAnn\n", {"--csv", "--json"}, "excludes", 0, Exit_bad_input},
    {"seat names too few", "name\n" + Names(7), {"--seat-names", "East,South,West"},
     "--seat-names: 3 names for 4 seats", 0, Exit_bad_input},
    {"seat names for groups of three", "name\n" + Names(6), {"--seat-names", "East,South,West,North"},
     "--seat-names: 4 names for 3 seats", 0, Exit_bad_input},
    {"seat name empty", "name\n" + Names(4), {"--seat-names", "East,,West,North"}, "--seat-names: seat 2 has no name", 0,
     Exit_bad_input},
    {"seat name twice", "name\n" + Names(4), {"--seat-names", "East,South,West,EAST"}, "--seat-names: \"EAST\" names two seats",
     0, Exit_bad_input},
    {"seat names in a schedule too", "name\n" + Names(4), {"--rounds", "2", "--seat-names", "East"},
     "--seat-names: 1 name for 4 seats", 0, Exit_bad_input},
    {"kept from more than a list holds", "name,avoid\n" + Names(19, "T") + "T,\n", {},
     "\"T\" is to be kept from 19 people placed before them", 21, Exit_bad_input},
    // What no draw can seat
    {"more participants than places", "name\n" + Names(5), {"--groups", "1x4"}, "5 participants, but the 1 group has only 4 places", 0,
     Exit_cannot_draw},
    {"group pinned beyond its places", "name,group\nA,1\nB,1\nC,1\nD,1\nE,1\nF,\n", {"--groups", "2x4"},
     "group 1 is full: it has 4 places and \"E\" is pin number 5", 6, Exit_cannot_draw},
    {"group of three pinned beyond its places", "name,group\nA,2\nB,2\nC,2\nD,2\n", {"--groups", "1x4,1x3"},
     "group 2 is full: it has 3 places", 5, Exit_cannot_draw},
    {"own avoid list leaves no group", "name,group,avoid\nA,1,\nB,2,\nC,,A;B\nD,,\n", {"--groups", "2x4"},
     "no group can take \"C\"", 4, Exit_cannot_draw},
    {"the pins' avoid lists leave no group", "name,group,avoid\nA,1,C\nB,2,C\nC,,\nD,,\n", {"--groups", "2x4"},
     "no group can take \"C\"", 4, Exit_cannot_draw},
    {"club larger than the groups", "name,club\nX,\nA,Rooks\nB,Rooks\nC,Rooks\n", {"--groups", "2x4"},
     "club \"Rooks\" has 3 members to place by lot, but only 2 groups can take one of them", 3, Exit_cannot_draw},
    {"three kept apart in two groups", "name,avoid\nA,B;C\nB,C\nC,\nD,\nE,\nF,\nG,\nH,\n", {"--groups", "2x4"},
     "\"A\", \"B\" and \"C\" must all be kept apart from one another (by avoid lists), but there are only 2 groups", 2,
     Exit_cannot_draw},
    {"three kept apart in a schedule", "name,avoid\nA,B;C\nB,C\nC,\nD,\nE,\nF,\nG,\nH,\n", {"--rounds", "3"},
     "\"A\", \"B\" and \"C\" must all be kept apart", 2, Exit_cannot_draw},
    {"two kept apart in one group", "name,avoid\nAnna,Bob\nBob,\nCid,\nDan,\n", {},
     "\"Anna\" and \"Bob\" must be kept apart (by avoid lists), but there is only 1 group", 2, Exit_cannot_draw},
    {"two kept apart in one group, a schedule", "name,avoid\nAnna,Bob\nBob,\nCid,\nDan,\n", {"--rounds", "3"},
     "\"Anna\" and \"Bob\" must be kept apart", 2, Exit_cannot_draw},
    {"club with a pinned member", "name,club,group\nA,Rooks,1\nB,Rooks,\nC,Rooks,\n", {"--groups", "2x4"},
     "has 2 members to place by lot, but only 1 group can take one of them", 3, Exit_cannot_draw},
};

void PrintTo(const Bad_case& c, std::ostream* os) { *os << c.what; }

class Bad_input : public ::testing::TestWithParam<Bad_case> {};

TEST_P(Bad_input, SaysWhatAndWhereAndExits)
{
    const Bad_case& c = GetParam();
    const std::string file = std::string("bad-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
    std::string safe;
    for (char ch : file) safe += std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' ? ch : '_';
    {
        std::ofstream f(safe, std::ios::binary);
        f << c.csv;
    }
    std::vector<std::string> args{"tavrix-draw", safe};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("--library=no-such-library");  // must not be needed
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main(args, out, err), c.exit_code) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
    // The fragment stands in a message that names the file and the line.
    const std::string where = c.line ? safe + ":" + std::to_string(c.line) + ": error: " : std::string();
    bool found = false;
    std::istringstream lines(err.str());
    for (std::string l; std::getline(lines, l);)
        found = found || (l.rfind(where, 0) == 0 && l.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << "wanted \"" << where << "...\" with \"" << c.fragment << "\" in:\n" << err.str();
    std::remove(safe.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, Bad_input, ::testing::ValuesIn(Bad_cases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(Bad_input, FileThatCannotBeRead)
{
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw", "no-such-file.csv"}, out, err), Exit_bad_input);
    EXPECT_NE(err.str().find("no-such-file.csv: error: cannot read the file"), std::string::npos) << err.str();
}

TEST(Bad_input, AFolderIsNotAFile)
{
    std::filesystem::create_directory("bad-folder.csv");
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw", "bad-folder.csv"}, out, err), Exit_bad_input);
    EXPECT_EQ(err.str(), "bad-folder.csv: error: this is a folder, not a file: give the CSV file in it\n");
    std::filesystem::remove("bad-folder.csv");
}

TEST(Bad_input, AFileNameBeginningWithASlashIsAFileNotAnOption)
{
    // On Windows the option parser would take "/x.csv" for a "/option".
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw", "/no-such-dir/club.csv"}, out, err), Exit_bad_input);
    EXPECT_NE(err.str().find("/no-such-dir/club.csv: error: cannot read the file"), std::string::npos) << err.str();
}

TEST(Bad_input, EveryRowErrorIsReportedInLineOrder)
{
    {
        std::ofstream f("bad-many.csv", std::ios::binary);
        f << "name,group,avoid\nAnn,,Zed\nAnn,,\nBob,9,\n";
    }
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw", "bad-many.csv"}, out, err), Exit_bad_input);
    const std::string e = err.str();
    const size_t a = e.find("bad-many.csv:2: error"), b = e.find("bad-many.csv:3: error"), d = e.find("bad-many.csv:4: error");
    ASSERT_NE(a, std::string::npos) << e;
    ASSERT_NE(b, std::string::npos) << e;
    ASSERT_NE(d, std::string::npos) << e;
    EXPECT_LT(a, b);
    EXPECT_LT(b, d);
    std::remove("bad-many.csv");
}

TEST(Options, HelpListsTheOptionsAndExitsZero)
{
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw", "--help"}, out, err), 0);
    for (const char* o : {"--groups", "--tries", "--csv", "--json", "--library"}) EXPECT_NE(out.str().find(o), std::string::npos) << o;
}

TEST(Options, NoFileIsAnError)
{
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw"}, out, err), Exit_bad_input);
    EXPECT_NE(err.str().find("file"), std::string::npos) << err.str();
}

}  // namespace
