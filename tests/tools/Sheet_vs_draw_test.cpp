// One table of rosters for both hosts of the roster rules: tavrix-draw
// reading a CSV file (--rounds 1, so that both draw through the schedule
// library), and Taisen_hyo_sheet reading the same rows as a range's values.
// Each case's messages must be the same in both, the file's "FILE:7: error:"
// being the sheet's "row 7:", and the outcome must agree: exit 0 with a
// schedule, 1 refused, 2 not seated, 3 no draw can seat it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/host/Sheet_fixture.h"
#include "cli/draw/Draw_library.h"
#include "tests/tools/Tools_fixture.h"

namespace {

struct Both_case {
    const char* what;
    const char* csv;     // line 1 the header; the sheet's range starts at row 1
    const char* groups;  // "" for the default
    int exit_code;       // tavrix-draw's
    int32_t status;      // the sheet's
    // A message both give, with {row} and {whole} for their words for a
    // row and for the whole table; null where neither says anything.
    const char* message;
};

const Both_case Both_cases[] = {
    {"a pin past the groups", "name,group\nAnn,\nBob,7\nCy,\nDi,\nEd,\nFay,\n", "2x3", Exit_bad_input, TAVRIX1_SHEET_REFUSED,
     "{row} 3: \"Bob\" is pinned to group 7, but there are only 2 groups"},
    {"an avoid name not on the roster", "name,avoid\nAnn,\nBob,Ann;Cid\nCy,\n", "", Exit_bad_input, TAVRIX1_SHEET_REFUSED,
     "\"Bob\" avoids \"Cid\", who is not in the {whole}"},
    {"a name twice, after trimming", "name\nAnn\nBob\n  Ann \n", "", Exit_bad_input, TAVRIX1_SHEET_REFUSED,
     "{row} 4: the name \"Ann\" appears twice (first on {row} 2)"},
    {"a row without a name", "name,club\nAnn,A\n,B\nCy,C\n", "", Exit_bad_input, TAVRIX1_SHEET_REFUSED,
     "{row} 3: the name is empty"},
    {"a group that is no number", "name,group\nAnn,first\nBob,\n", "", Exit_bad_input, TAVRIX1_SHEET_REFUSED,
     "{row} 2: the group \"first\" of \"Ann\" is not a group number"},
    {"a club larger than the groups", "name,club\nA,X\nB,X\nC,X\nD,\nE,\nF,\nG,\nH,\n", "", Exit_cannot_draw,
     TAVRIX1_SHEET_CANNOT_SEAT, "{row} 2: club \"X\" has 3 members to place by lot, but only 2 groups can take one of them"},
    {"a pinned group overfull", "name,group\nA,1\nB,1\nC,1\nD,1\nE,1\nF,\nG,\nH,\n", "", Exit_cannot_draw,
     TAVRIX1_SHEET_CANNOT_SEAT, "group 1 is full: it has 4 places and \"E\" is pin number 5 to it"},
    {"19 to keep apart, counting club-mates",
     "name,club\nP1,Big\nP2,Big\nP3,Big\nP4,Big\nP5,Big\nP6,Big\nP7,Big\nP8,Big\nP9,Big\nP10,Big\nP11,Big\nP12,Big\n"
     "P13,Big\nP14,Big\nP15,Big\nP16,Big\nP17,Big\nP18,Big\nP19,Big\nP20,Big\n",
     "20x4", Exit_bad_input, TAVRIX1_SHEET_REFUSED, "\"P1\" has 19 people to avoid, counting club-mates (19 from the club)"},
    {"a club-mate pinned to one group, a wish pinned to the other",
     "name,club,group,avoid\nAnn,A,1,\nBob,A,,Cy\nCy,,2,\nDi,,,\nEd,,,\nFay,,,\nGus,,,\nHal,,,\n", "", Exit_cannot_draw,
     TAVRIX1_SHEET_CANNOT_SEAT, "{row} 3: no group can take \"Bob\": every group is full with pins or holds a pinned person on their list"},
    {"two pinned to one group who avoid each other", "name,group,avoid\nA,1,B\nB,1,\nC,,\nD,,\nE,,\nF,,\nG,,\nH,,\n", "",
     Exit_not_all_seated, TAVRIX1_SHEET_UNSEATED,
     "round 1 could not be seated within the rules (places, pins, avoid lists and clubs) in the budget of 0.3 s"},
    // The same outcome and messages, whatever they say.
    {"a column name close to a known one", "name,gruop\nAnn,1\nBob,\nCy,\nDi,\n", "", Exit_bad_input, TAVRIX1_SHEET_REFUSED, nullptr},
    {"five people", "name\nA\nB\nC\nD\nE\n", "", Exit_bad_input, TAVRIX1_SHEET_REFUSED, nullptr},
    {"three kept apart in two groups", "name,avoid\nA,B;C\nB,C\nC,\nD,\nE,\nF,\nG,\nH,\n", "", Exit_cannot_draw,
     TAVRIX1_SHEET_CANNOT_SEAT, nullptr},
    {"a name with an ideographic space, avoided by its plain spelling",
     "name,avoid\n山田太郎\u3000,\n鈴木一郎,山田太郎\n田中健,\nD,\nE,\nF,\nG,\nH,\n", "", Exit_all_seated, TAVRIX1_SHEET_NO_REPEAT,
     nullptr},
    {"clubs, pins and wishes that fit", "name,club,group,avoid\nAnn,A,1,\nBob,A,,Gus\nCy,,2,\nDi,B,,\nEd,B,,Ann\nFay,,,\nGus,,,\nHal,,,\n",
     "", Exit_all_seated, TAVRIX1_SHEET_NO_REPEAT, nullptr},
};

std::string Words(std::string text, const char* row, const char* whole)
{
    for (auto [from, to] : {std::pair{std::string("{row}"), std::string(row)}, {"{whole}", whole}})
        for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    return text;
}

// tavrix-draw's lines about the file, in the sheet's form: "FILE:7: error: T"
// as "row 7: T", "FILE:7: warning: T" as "warning: row 7: T", "FILE: T" as T.
// The words for a row and for the whole are the table's, so they stay as
// the file's ("line", "file") and are compared through the case's message.
std::vector<std::string> File_lines(const std::string& err, const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(file + ":", 0) != 0) continue;
        std::string rest = line.substr(file.size() + 1);
        std::string row;
        size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
        if (digits && rest[digits] == ':') {
            row = "row " + rest.substr(0, digits) + ": ";
            rest = rest.substr(digits + 1);
        }
        if (rest.rfind(" ", 0) == 0) rest = rest.substr(1);
        if (rest.rfind("error: ", 0) == 0) lines.push_back(row + rest.substr(7));
        else if (rest.rfind("warning: ", 0) == 0) lines.push_back("warning: " + row + rest.substr(9));
        else lines.push_back(row + rest);
    }
    return lines;
}

class Sheet_vs_draw : public ::testing::TestWithParam<Both_case> {};

TEST_P(Sheet_vs_draw, SameRulesSameMessages)
{
    const Both_case& c = GetParam();
    // A file of its own: the cases run in parallel in one folder.
    std::string file = "sheet-vs-draw-";
    for (const char* p = c.what; *p; ++p) file += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '-';
    file += ".csv";
    std::ofstream(file, std::ios::binary) << c.csv;
    std::vector<std::string> args = {file, "--rounds", "1", "--budget", "0.3"};
    if (*c.groups) args.insert(args.end(), {"--groups", c.groups});
    const Draw_run run = Draw(args);
    std::filesystem::remove(file);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    const std::vector<std::string> file_lines = File_lines(run.err, file);

    Rounds_library lib;
    std::string why;
    ASSERT_TRUE(Open_rounds_library(Rounds_library_path(Default_library_path()), &lib, &why)) << why;
    const Taisen_hyo_sheet_fn sheet = Bind_sheet_export(lib.handle);
    ASSERT_NE(sheet, nullptr);
    SAFEARRAY* roster = Make_range(Rows_of_csv(c.csv));
    SAFEARRAY* settings = Make_list({Cell::Long(1), Cell::Long(300), *c.groups ? Cell(c.groups) : Cell()});
    SAFEARRAY* messages = nullptr;
    int32_t status = -1;
    SAFEARRAY* result = sheet(&roster, nullptr, &settings, &messages, &status);
    SafeArrayDestroy(roster);
    SafeArrayDestroy(settings);
    Sheet_outcome o = Take_outcome(result, messages, status);
    Close_rounds_library(&lib);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.returned, c.exit_code == Exit_all_seated);
    // The sheet's last line sums up a drawn schedule, or says which round
    // could not be seated (tavrix-draw says that without naming the file).
    const std::vector<std::string> all_messages = o.messages;
    if ((o.returned || o.status == TAVRIX1_SHEET_UNSEATED) && !o.messages.empty()) o.messages.pop_back();

    // Line for line the same, once each host's words are its own.
    ASSERT_EQ(o.messages.size(), file_lines.size()) << run.err;
    for (size_t k = 0; k < file_lines.size(); ++k) {
        std::string as_sheet = file_lines[k];
        for (auto [from, to] : {std::pair{"line ", "row "}, {" file", " sheet"}})  // the table's words
            for (size_t at = 0; (at = as_sheet.find(from, at)) != std::string::npos; at += std::strlen(to))
                as_sheet.replace(at, std::strlen(from), to);
        EXPECT_EQ(o.messages[k], as_sheet);
    }
    if (c.message) {
        const std::string in_file = Words(c.message, "line", "file"), in_sheet = Words(c.message, "row", "sheet");
        EXPECT_NE(run.err.find(in_file.rfind("line ", 0) == 0 ? in_file.substr(in_file.find(": ") + 2) : in_file),
                  std::string::npos)
            << run.err;
        bool found = false;
        for (const std::string& m : all_messages) found = found || m.find(in_sheet) != std::string::npos;
        EXPECT_TRUE(found) << in_sheet << "\n" << ::testing::PrintToString(all_messages);
    }
}

INSTANTIATE_TEST_SUITE_P(Roster_rules, Sheet_vs_draw, ::testing::ValuesIn(Both_cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
