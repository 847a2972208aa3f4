// --output FILE: the draw in the chosen format, replacing FILE only when
// complete; a CSV for the spreadsheet the roster came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/draw/Os_text.h"
#include "cli/draw/Output_file.h"
#include "cli/draw/Table_file.h"
#include "cli/draw/Tavrix_draw.h"
#include "tests/tools/Tools_fixture.h"

namespace fs = std::filesystem;

namespace {


// Each test works in a folder of its own, so that what is left behind
// there (a temporary file) shows.
class Output_option : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::string("output-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directory(dir);
        Put(dir / "roster.csv", "name;club;avoid\r\nJ\xFCrgen;\"Rooks; Berlin\";Anna\r\nAnna;;J\xFCrgen\r\nBj\xF6rn;\"Rooks; Berlin\";\r\n");
        Put(dir / "draw.txt", "the draw of last week\n");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

TEST_F(Output_option, CsvForTheSpreadsheetTheRosterCameFrom)
{
    const Draw_run r = Draw({Path("roster.csv"), "--csv", "--groups", "2x3", "--output", Path("draw.csv")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Draw written to " + Path("draw.csv") + "\n");
    const std::string bytes = Slurp(dir / "draw.csv");
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBFgroup;seat;name;club;pinned;draw\n", 0), 0u) << bytes;
    // Read back as any roster is: the same delimiter, UTF-8, the names intact.
    Table_file t;
    Text_problem error;
    ASSERT_TRUE(Read_table_file(Path("draw.csv"), 0, {{"name", "group", "seat"}, ""}, &t, &error)) << error.text;
    EXPECT_EQ(t.delimiter, ';');
    EXPECT_EQ(t.code_page, Cp_utf8);
    EXPECT_TRUE(t.warnings.empty());
    std::multiset<std::string> names, clubs;
    for (size_t k = 1; k < t.records.size(); ++k) {
        names.insert(t.records[k].fields.at(2));
        clubs.insert(t.records[k].fields.at(3));
    }
    EXPECT_EQ(names, (std::multiset<std::string>{"Jürgen", "Anna", "Björn"}));
    EXPECT_EQ(clubs, (std::multiset<std::string>{"Rooks; Berlin", "Rooks; Berlin", ""}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"draw.csv", "draw.txt", "roster.csv"}));
}

TEST_F(Output_option, EveryFormatReplacesTheFile)
{
    const Draw_run table = Draw({Path("roster.csv"), "--groups", "2x3", "-o", Path("draw.txt")});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    const std::string t = Slurp(dir / "draw.txt");
    EXPECT_EQ(t.rfind("Group 1 (3 places)\n", 0), 0u) << t;
    EXPECT_NE(t.find("all seated: 3 of 3 seated in 2 groups"), std::string::npos) << t;
    EXPECT_NE(t.find("Jürgen"), std::string::npos) << t;

    const Draw_run json = Draw({Path("roster.csv"), "--json", "--groups", "2x3", "--output", Path("draw.txt")});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    const auto j = nlohmann::json::parse(Slurp(dir / "draw.txt"));
    EXPECT_EQ(j["seated"], 3);
    // A CSV from a comma-separated roster keeps the comma.
    Put(dir / "roster.csv", "name,club\nAnn,Rooks\nBob,Rooks\n");
    const Draw_run csv = Draw({Path("roster.csv"), "--csv", "--groups", "2x3", "--output", Path("draw.txt")});
    ASSERT_EQ(csv.exit_code, 0) << csv.err;
    EXPECT_EQ(Slurp(dir / "draw.txt").rfind("\xEF\xBB\xBFgroup,seat,name,club,pinned,draw\n", 0), 0u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"draw.txt", "roster.csv"}));
}

TEST_F(Output_option, ACsvFromUnicodeTextTakesTheSeparatorOfTheLocale)
{
    // "Unicode Text": UTF-16LE with tabs.  A .csv with tabs would open in
    // one column, so the CSV takes what a double-click splits at here.
    std::string bytes = "\xFF\xFE";
    for (char c : std::string("name\tclub\r\nAnn\tRooks\r\nBob\t\r\nCid\t\r\n")) bytes += std::string{c, '\0'};
    Put(dir / "roster.csv", bytes);
    const Draw_run r = Draw({Path("roster.csv"), "--csv", "--output", Path("draw.txt")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string d(1, Os_list_separator());
    EXPECT_EQ(Slurp(dir / "draw.txt").rfind("\xEF\xBB\xBFgroup" + d + "seat" + d + "name" + d, 0), 0u) << Slurp(dir / "draw.txt");
}

TEST_F(Output_option, ADrawThatSeatsNotEverybodyIsStillWritten)
{
    // Five in a ring of wishes, each avoiding the next: two groups cannot
    // keep them all apart, though no three of them must all be apart.
    Put(dir / "roster.csv", "name,avoid\nA,B\nB,C\nC,D\nD,E\nE,A\n");
    const Draw_run r = Draw({Path("roster.csv"), "--groups", "1x4,1x3", "--tries", "0", "--output", Path("draw.txt")});
    EXPECT_EQ(r.exit_code, Exit_not_all_seated) << r.err;
    const std::string written = Slurp(dir / "draw.txt");
    EXPECT_NE(written.find("attempts spent: "), std::string::npos) << written;
    EXPECT_NE(written.find(" of 5 seated"), std::string::npos) << written;
}

TEST_F(Output_option, AFailedRunLeavesTheFileAsItWas)
{
    const struct {
        const char* what;
        std::vector<std::string> args;
        int exit_code;
    } runs[] = {
        {"bad roster", {Path("no-such.csv")}, Exit_bad_input},
        {"nothing can seat it", {Path("roster.csv"), "--groups", "1x3"}, Exit_cannot_draw},
        {"no library", {Path("roster.csv"), "--groups", "2x3", "--library", "no-such-library"}, Exit_library},
    };
    for (const auto& run : runs) {
        std::vector<std::string> args = run.args;
        args.insert(args.end(), {"--output", Path("draw.txt")});
        const Draw_run r = Draw(args);
        EXPECT_EQ(r.exit_code, run.exit_code) << run.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << run.what;
        EXPECT_EQ(Slurp(dir / "draw.txt"), "the draw of last week\n") << run.what;
        EXPECT_EQ(Files(), (std::vector<std::string>{"draw.txt", "roster.csv"})) << run.what;
    }
}

TEST_F(Output_option, AnOutputThatCannotBeWrittenStopsBeforeTheDraw)
{
    fs::create_directory(dir / "folder");
    const Draw_run folder = Draw({Path("roster.csv"), "--output", Path("folder"), "--library", "no-such-library"});
    EXPECT_EQ(folder.exit_code, Exit_bad_input);
    EXPECT_NE(folder.err.find("--output: " + Path("folder") + " is a folder"), std::string::npos) << folder.err;
    const Draw_run missing = Draw({Path("roster.csv"), "--output", Path("no-such-folder/draw.txt"), "--library", "no-such-library"});
    EXPECT_EQ(missing.exit_code, Exit_bad_input);
    EXPECT_NE(missing.err.find("--output: cannot write " + Path("no-such-folder/draw.txt")), std::string::npos) << missing.err;
    EXPECT_EQ(Files(), (std::vector<std::string>{"draw.txt", "folder", "roster.csv"}));
}

TEST_F(Output_option, AnAbandonedFileLeavesNothingBehind)
{
    {
        Replacing_file f(Path("draw.txt"));
        ASSERT_TRUE(f.ok()) << f.why();
        EXPECT_EQ(Files().size(), 3u) << "the temporary file is beside the target";
    }
    EXPECT_EQ(Slurp(dir / "draw.txt"), "the draw of last week\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"draw.txt", "roster.csv"}));
}

}  // namespace
