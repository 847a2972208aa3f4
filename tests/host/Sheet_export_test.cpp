// Taisen_hyo_sheet through the real export: rosters as Excel hands over a
// range's values, the schedules it returns checked by the independent
// checker, histories read back from its own result, and arrays no range
// gives.  Messages against tavrix-draw's own are in
// tests/tools/Sheet_vs_draw_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/host/Sheet_fixture.h"
#include "tests/support/Library.h"
#include "tests/support/Roster_spec.h"
#include "tests/support/Schedule_checker.h"

namespace {

// A participant as the test knows them, to write into a sheet and to check
// the schedule against.
struct Person {
    std::string name;
    std::string club;
    int pin = 0;
    std::vector<std::string> avoid;
};

class Sheet_export : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(Load_rounds_library(&lib, &why)) << why;
        draw = Bind_sheet_export(lib.handle);
        ASSERT_NE(draw, nullptr) << "Taisen_hyo_sheet is not exported";
        live_before = Live_sheet_objects();
    }
    void TearDown() override
    {
        Unload_rounds_library(&lib);
        EXPECT_EQ(Live_sheet_objects(), live_before) << "an array or a string was left allocated";
    }

    // One call, every array made and destroyed as a host does.
    Sheet_outcome Call(SAFEARRAY* roster, SAFEARRAY* history, const std::vector<Cell>& settings)
    {
        SAFEARRAY* s = Make_list(settings);
        SAFEARRAY* messages = nullptr;
        int32_t status = -1;
        SAFEARRAY* result = draw(&roster, history ? &history : nullptr, &s, &messages, &status);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(history);
        SafeArrayDestroy(s);
        return Take_outcome(result, messages, status);
    }

    Rounds_library lib;
    Taisen_hyo_sheet_fn draw = nullptr;
    long live_before = 0;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The schedule problem the sheet describes, built from the test's own
// people (not from anything the library returned), and the result rows
// turned into the export's numeric result, so that the independent checker
// can judge them: everyone seated once a round, pins, avoid lists and clubs
// both ways, places and seats, and the status against the repeats.
std::vector<std::string> Checker_faults(const std::vector<Person>& people, int fours, int threes, int rounds,
                                        int first_round, const Sheet_outcome& o,
                                        const std::vector<int16_t>& history = {0})
{
    Roster_spec arrays;
    arrays.groups(fours, threes, fours + threes).seat_total(int(people.size()));
    std::map<std::string, int> number;
    for (size_t k = 0; k < people.size(); ++k) number[people[k].name] = int(k) + 1;
    for (size_t k = 0; k < people.size(); ++k) {
        const int n = int(k) + 1;
        arrays.mark(n, people[k].pin ? 10 * people[k].pin : 1);
        for (const std::string& a : people[k].avoid) arrays.avoid(n, number.at(a));
        for (size_t j = 0; j < people.size(); ++j)
            if (j != k && !people[k].club.empty() && people[j].club == people[k].club) arrays.avoid(n, int(j) + 1);
    }
    std::vector<int16_t> result(size_t(TAVRIX1_ROUNDS_HEADER + TAVRIX1_HISTORY_ROUND_ELEMENTS * rounds), 0);
    result[TAVRIX1_ROUNDS_STATUS] = int16_t(o.status);
    result[TAVRIX1_ROUNDS_DRAWN] = int16_t(rounds);
    std::vector<std::string> faults;
    for (size_t r = 1; r < o.table.size(); ++r) {
        const auto& row = o.table[r];
        const int round = std::stoi(row[0]) - first_round, n = number.count(row[3]) ? number[row[3]] : 0;
        if (round < 0 || round >= rounds || n == 0) {
            faults.push_back("row " + std::to_string(r + 1) + " names round " + row[0] + " and \"" + row[3] + "\"");
            continue;
        }
        const size_t at = size_t(TAVRIX1_ROUNDS_HEADER + TAVRIX1_HISTORY_ROUND_ELEMENTS * round + 2 * (n - 1));
        if (result[at]) faults.push_back("\"" + row[3] + "\" twice in round " + row[0]);
        result[at] = int16_t(std::stoi(row[1]));
        result[at + 1] = int16_t(std::stoi(row[2]));
        if (row[4] != people[size_t(n - 1)].club) faults.push_back("\"" + row[3] + "\" has the club \"" + row[4] + "\"");
    }
    for (const std::string& f : Schedule_faults(Schedule_problem{arrays.roster, arrays.dame, history, rounds}, result))
        // The header's counts are not part of a sheet's result.
        if (f.find(" reported ") == std::string::npos) faults.push_back(f);
    return faults;
}

Rows Sheet_of(const std::vector<std::string>& header, const std::vector<Person>& people, bool pins_as_numbers = true)
{
    Rows rows;
    std::vector<Cell> h;
    for (const std::string& t : header) h.push_back(t);
    rows.push_back(h);
    for (const Person& p : people) {
        std::vector<Cell> row;
        for (const std::string& t : header) {
            const std::string c = [&] {
                std::string l;
                for (char ch : t) l += char(std::tolower(static_cast<unsigned char>(ch)));
                return l;
            }();
            if (c == "name") row.push_back(p.name);
            else if (c == "club") row.push_back(p.club.empty() ? Cell() : Cell(p.club));
            else if (c == "group")
                row.push_back(!p.pin ? Cell() : pins_as_numbers ? Cell::Number(double(p.pin)) : Cell(std::to_string(p.pin)));
            else if (c == "avoid") {
                std::string a;
                for (const std::string& x : p.avoid) a += (a.empty() ? "" : "; ") + x;
                row.push_back(a.empty() ? Cell() : Cell(a));
            } else {
                row.push_back(Cell::Error(2042));  // a note column whose lookup failed: #N/A
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Twelve people with accents and Japanese names, two clubs, two pins, one
// avoid wish: three tables of four.
std::vector<Person> Twelve()
{
    return {{"Jürgen Müller", "SK Köln", 0, {}},   {"Renée Fußmann", "", 2, {}},    {"山田太郎", "碁会所", 0, {"鈴木一郎"}},
            {"鈴木一郎", "", 0, {}},               {"Ängelika Schön", "SK Köln", 0, {}}, {"Björn Öztürk", "", 0, {}},
            {"田中健", "碁会所", 0, {}},           {"Zoë Martin", "", 3, {}},      {"Anna Straße", "", 0, {}},
            {"Ørjan Åsli", "", 0, {}},             {"Łukasz Żak", "", 0, {}},      {"Čeněk Dvořák", "", 0, {}}};
}

TEST_F(Sheet_export, RangesAsExcelGivesThemDrawSoundSchedules)
{
    const struct {
        const char* what;
        std::vector<std::string> header;
        int32_t row_lbound, column_lbound;
        bool pins_as_numbers;
        int rounds;
    } cases[] = {
        {"Range.Value: subscripts from 1, pins typed as numbers (2.0)", {"name", "club", "group", "avoid"}, 1, 1, true, 3},
        {"a VBA array from 0", {"name", "club", "group", "avoid"}, 0, 0, true, 3},
        {"the header in another order and case, a note column of #N/A", {"Avoid", "Notes", "GROUP", "Club", "NAME"}, 1, 1, true, 2},
        {"pins as text, bounds 5 and -2", {"Name", "Group", "Club", "Avoid"}, 5, -2, false, 4},
    };
    const std::vector<Person> people = Twelve();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Sheet_outcome o =
            Call(Make_range(Sheet_of(c.header, people, c.pins_as_numbers), c.row_lbound, c.column_lbound), nullptr,
                 {Cell::Long(c.rounds), Cell::Long(300)});
        ASSERT_TRUE(o.returned) << Joined(o.messages);
        EXPECT_TRUE(o.status == TAVRIX1_SHEET_NO_REPEAT || o.status == TAVRIX1_SHEET_REPEATS) << o.status;
        EXPECT_EQ(o.row_lbound, 1);
        EXPECT_EQ(o.column_lbound, 1);
        ASSERT_EQ(o.table.size(), 1 + people.size() * size_t(c.rounds));
        EXPECT_EQ(o.table[0], (std::vector<std::string>{"round", "table", "seat", "name", "club"}));
        for (size_t r = 1; r < o.table.size(); ++r) {
            const bool club = !o.table[r][4].empty();
            EXPECT_EQ(o.types[r], (std::vector<VARTYPE>{VT_I4, VT_I4, VT_I4, VT_BSTR, VARTYPE(club ? VT_BSTR : VT_EMPTY)}));
        }
        EXPECT_EQ(Checker_faults(people, 3, 0, c.rounds, 1, o), std::vector<std::string>{});
        ASSERT_FALSE(o.messages.empty());
        EXPECT_EQ(o.messages.back().rfind("all seated: 12 of 12 in 3 tables, rounds 1 to ", 0), 0u) << o.messages.back();
    }
}

TEST_F(Sheet_export, RowsAroundTheTableAndCellsOfEveryKind)
{
    // A current region with blank rows inside and a whole column's empty
    // rows below; a date typed where a club goes; TRUE in a note column.
    Rows rows = {{"name", "club", "paid"},
                 {"Ana", Cell::Date(46388.0), Cell::Bool(true)},
                 {},
                 {"Ben", "", Cell::Bool(false)},
                 {"Cleo", Cell::Number(7.5)},
                 {"Dan"}};
    rows.resize(60000);
    const Sheet_outcome o = Call(Make_range(rows), nullptr, {Cell::Long(1), Cell::Long(100)});
    ASSERT_TRUE(o.returned) << Joined(o.messages);
    std::map<std::string, std::string> club;
    for (size_t r = 1; r < o.table.size(); ++r) club[o.table[r][3]] = o.table[r][4];
    EXPECT_EQ(club, (std::map<std::string, std::string>{{"Ana", "2027-01-01"}, {"Ben", ""}, {"Cleo", "7.5"}, {"Dan", ""}}));
}

TEST_F(Sheet_export, RefusedRostersNameTheSheetsRows)
{
    const struct {
        const char* what;
        Rows rows;
        std::vector<Cell> settings;
        int32_t status;
        std::vector<std::string> lines;  // each a whole message
    } cases[] = {
        {"a pin past the groups, the range from sheet row 3",
         {{"name", "group"}, {"Ann"}, {"Bob", Cell::Number(7.0)}, {"Cy"}, {"Di"}, {"Ed"}},
         {Cell::Long(1), Cell(), Cell("2x3"), Cell(), Cell::Long(3)},
         TAVRIX1_SHEET_REFUSED,
         {"row 5: \"Bob\" is pinned to group 7, but there are only 2 groups"}},
        {"#N/A where a name goes",
         {{"Name", "Club"}, {"Ann", "A"}, {Cell::Error(2042), "B"}, {"Cy", "C"}},
         {Cell::Long(1)},
         TAVRIX1_SHEET_REFUSED,
         {"row 3: the name cell holds #N/A: give a value or clear it"}},
        {"a club larger than the groups",
         {{"name", "club"}, {"A", "X"}, {"B", "X"}, {"C", "X"}, {"D"}, {"E"}, {"F"}, {"G"}, {"H"}},
         {Cell::Long(1)},
         TAVRIX1_SHEET_CANNOT_SEAT,
         {"row 2: club \"X\" has 3 members to place by lot, but only 2 groups can take one of them",
          "no draw can seat everybody as asked; nothing was drawn"}},
        {"no name column", {{"player", "club"}, {"Ann", "A"}}, {Cell::Long(1)}, TAVRIX1_SHEET_REFUSED,
         {"row 1: the header has no name column (columns: name, and optionally group, club, avoid, points); it has \"player\" and \"club\""}},
        {"groups that do not parse", {{"name"}, {"A"}}, {Cell::Long(1), Cell(), Cell("10x5")}, TAVRIX1_SHEET_REFUSED,
         {"groups: \"10x5\" is not COUNTxSIZE with SIZE 4 or 3 (for example 10x4,2x3)"}},
        {"seat names that do not fit", {{"name"}, {"A"}, {"B"}, {"C"}, {"D"}},
         {Cell::Long(1), Cell(), Cell(), Cell("N,E,S")}, TAVRIX1_SHEET_REFUSED,
         {"seat names: 3 names for 4 seats: give one for each place of the largest group, separated by commas"}},
        {"no rounds", {{"name"}, {"A"}}, {}, TAVRIX1_SHEET_REFUSED,
         {"setting 0 (rounds) is missing: say how many rounds to draw"}},
        {"settings of the wrong kind", {{"name"}, {"A"}},
         {Cell("three"), Cell::Long(700000), Cell::Long(4), Cell(), Cell::Number(2.5)}, TAVRIX1_SHEET_REFUSED,
         {"setting 0 (rounds) is not a whole number",
          "setting 1 (budget) is 700000 ms; it must be 0 to 600000 (ten minutes)", "setting 2 (groups) is not a text",
          "setting 4 (roster's first row) is not a whole number"}},
        {"65 rounds", {{"name"}, {"A"}}, {Cell::Long(65)}, TAVRIX1_SHEET_REFUSED,
         {"setting 0 (rounds) is 65; it must be 1 to 64"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Sheet_outcome o = Call(Make_range(c.rows), nullptr, c.settings);
        EXPECT_FALSE(o.returned);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.messages, c.lines);
    }
}

// Arrays that no range gives: each is refused with a message, and the call
// leaves nothing allocated (the fixture counts natively).
TEST_F(Sheet_export, HostileArraysGiveAMessageAndNoCrash)
{
    auto variants = [](std::vector<ULONG> dims) {
        std::vector<SAFEARRAYBOUND> b;
        for (ULONG n : dims) b.push_back({n, 1});
        return SafeArrayCreate(VT_VARIANT, UINT(b.size()), b.data());
    };
    auto huge_cell = [] {
        Rows rows = {{"name"}, {std::string(1000000, 'x')}};
        return Make_range(rows);
    };
    auto many_rows = [] {
        Rows rows = {{"name"}};
        for (int k = 0; k < 10000; ++k) rows.push_back({"P" + std::to_string(k)});
        return Make_range(rows);
    };
    auto wide = [] {
        Rows rows(2, std::vector<Cell>(100, Cell("x")));
        return Make_range(rows);
    };
    auto of_type = [](VARTYPE vt) {
        SAFEARRAYBOUND b[2] = {{3, 1}, {2, 1}};
        return SafeArrayCreate(vt, 2, b);
    };
    const struct {
        const char* what;
        SAFEARRAY* roster;
        const char* message;
    } cases[] = {
        {"no array", nullptr, "the roster was not given: pass the values of a range (an array of two dimensions)"},
        {"one dimension", variants({5}), "the roster has 1 dimension, but the values of a range have 2 (rows and columns)"},
        {"three dimensions", variants({2, 2, 2}), "the roster has 3 dimensions, but the values of a range have 2 (rows and columns)"},
        {"Integers", of_type(VT_I2), "the roster is not an array of Variants (its elements are 2 bytes wide): take a range's .Value, or Dim the array As Variant"},
        {"Doubles, as wide as a Variant on 32 bits", of_type(VT_R8), "the roster is not an array of Variants (its elements are 8 bytes wide): take a range's .Value, or Dim the array As Variant"},
        {"Strings", of_type(VT_BSTR), "the roster is not an array of Variants"},
        {"a cell of a million characters", huge_cell(), "row 2, column 1 of the roster: the cell holds 1000000 characters; at most 2000 are read"},
        {"10,000 rows", many_rows(), "the roster has 10001 rows; at most 1000 are read (a roster holds at most 200 people)"},
        {"100 columns", wide(), "the roster has 100 columns; at most 64 are read: give the range of the table alone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Sheet_outcome o = Call(c.roster, nullptr, {Cell::Long(1)});
        EXPECT_FALSE(o.returned);
        EXPECT_EQ(o.status, TAVRIX1_SHEET_REFUSED);
        ASSERT_EQ(o.messages.size(), 1u);
        EXPECT_EQ(o.messages[0].rfind(c.message, 0), 0u) << o.messages[0];
    }

    // The history and the settings are read as warily.
    SAFEARRAY* roster = Make_range({{"name"}, {"A"}, {"B"}, {"C"}});
    const Sheet_outcome bad_history = Call(roster, variants({4}), {Cell::Long(1)});
    EXPECT_EQ(bad_history.status, TAVRIX1_SHEET_REFUSED);
    EXPECT_EQ(bad_history.messages, (std::vector<std::string>{"the history has 1 dimension, but the values of a range have 2 (rows and columns)"}));

    SAFEARRAY* settings = variants({2, 2});
    SAFEARRAY* messages = nullptr;
    roster = Make_range({{"name"}, {"A"}});
    int32_t status = -1;
    EXPECT_EQ(draw(&roster, nullptr, &settings, &messages, &status), nullptr);
    EXPECT_EQ(status, TAVRIX1_SHEET_REFUSED);
    const Sheet_outcome o = Take_outcome(nullptr, messages, status);
    EXPECT_EQ(o.messages, (std::vector<std::string>{"the settings are not a list of Variants (as Array(rounds, budget, ...) makes)"}));

    // A messages array left from before is the host's: refused, left alone;
    // and without a status nothing is written at all.
    SAFEARRAY* old = Make_list({Cell("old")});
    SAFEARRAY* kept = old;
    SafeArrayDestroy(settings);
    settings = Make_list({Cell::Long(1)});
    EXPECT_EQ(draw(&roster, nullptr, &settings, &old, &status), nullptr);
    EXPECT_EQ(status, TAVRIX1_SHEET_REFUSED);
    EXPECT_EQ(old, kept);
    SAFEARRAY* none = nullptr;
    EXPECT_EQ(draw(&roster, nullptr, &settings, &none, nullptr), nullptr);
    EXPECT_EQ(none, nullptr);
    SafeArrayDestroy(old);
    SafeArrayDestroy(roster);
    SafeArrayDestroy(settings);
}

// A result written to a sheet is read back as the history of the next call:
// rounds numbered on, nobody meeting anyone twice over all of them.
TEST_F(Sheet_export, TheResultIsTheNextCallsHistory)
{
    std::vector<Person> people;
    for (int k = 1; k <= 16; ++k) people.push_back({"Spieler " + std::to_string(k), "", k == 16 ? 2 : 0, {}});
    const Rows roster = Sheet_of({"name", "group"}, people);
    const std::vector<Cell> settings = {Cell::Long(2), Cell::Long(500), Cell(), Cell("Nord,Ost,Süd,West")};
    const Sheet_outcome first = Call(Make_range(roster), nullptr, settings);
    ASSERT_TRUE(first.returned) << Joined(first.messages);
    ASSERT_EQ(first.status, TAVRIX1_SHEET_NO_REPEAT) << Joined(first.messages);

    // As VBA writes the result into a sheet and reads the range back: the
    // numbers come back as Doubles.
    Rows sheet;
    for (const auto& row : first.table) {
        std::vector<Cell> cells;
        for (size_t c = 0; c < row.size(); ++c)
            cells.push_back(c < 2 && row[c] != "round" && row[c] != "table" ? Cell::Number(std::stod(row[c])) : Cell(row[c]));
        sheet.push_back(cells);
    }
    std::vector<int16_t> played(1 + 2 * TAVRIX1_HISTORY_ROUND_ELEMENTS, 0);
    played[0] = 2;
    const std::vector<std::string> seat_names = {"Nord", "Ost", "Süd", "West"};
    for (size_t r = 1; r < first.table.size(); ++r) {
        const auto& row = first.table[r];
        const int round = std::stoi(row[0]), n = std::stoi(row[3].substr(8));
        const int seat = int(std::find(seat_names.begin(), seat_names.end(), row[2]) - seat_names.begin()) + 1;
        ASSERT_LE(seat, 4) << row[2];
        played[size_t(1 + TAVRIX1_HISTORY_ROUND_ELEMENTS * (round - 1) + 2 * (n - 1))] = int16_t(std::stoi(row[1]));
        played[size_t(1 + TAVRIX1_HISTORY_ROUND_ELEMENTS * (round - 1) + 2 * (n - 1) + 1)] = int16_t(seat);
    }
    // The schedule sheet sits below a title: its header on sheet row 4.
    sheet.insert(sheet.begin(), 3, std::vector<Cell>{});
    sheet[0] = {"Club night, spring"};
    const Sheet_outcome next = Call(Make_range(roster), Make_range(sheet), settings);
    ASSERT_TRUE(next.returned) << Joined(next.messages);
    EXPECT_EQ(next.status, TAVRIX1_SHEET_NO_REPEAT) << Joined(next.messages);
    EXPECT_EQ(next.table[1][0], "3");
    EXPECT_EQ(next.table.back()[0], "4");
    // Seat names back into numbers, for the checker.
    Sheet_outcome numbered = next;
    for (size_t r = 1; r < numbered.table.size(); ++r)
        numbered.table[r][2] = std::to_string(std::find(seat_names.begin(), seat_names.end(), numbered.table[r][2]) -
                                              seat_names.begin() + 1);
    EXPECT_EQ(Checker_faults(people, 4, 0, 2, 3, numbered, played), std::vector<std::string>{});
}

TEST_F(Sheet_export, HistoriesThatDoNotFit)
{
    const Rows roster = {{"name"}, {"Ann"}, {"Bob"}, {"Cy"}, {"Di"}};
    const struct {
        const char* what;
        const char* history;  // as CSV: numbers are numbers
        int32_t status;
        std::vector<std::string> first_lines;
    } cases[] = {
        {"another event's", "round,table,seat,name\n1,1,1,Xu\n1,1,2,Yo", TAVRIX1_SHEET_REFUSED,
         {"none of the 2 names of the history is on the roster: give the history of this roster's event"}},
        {"one who left", "Round,Table,Seat,Name\n1,1,1,Ann\n1,1,2,Xu", TAVRIX1_SHEET_NO_REPEAT,
         {"note: 1 name of the history is not on the roster and is left out: Xu"}},
        {"no header", "1,1,1,Ann", TAVRIX1_SHEET_REFUSED,
         {"history row 1: the history has no header row with the columns round, table and name (and seat): "
          "give the rows a schedule sheet holds, header included"}},
        {"a seat twice, a fifth at a table",
         "round,group,seat,name\n1,1,1,Ann\n1,1,1,Bob\n2,1,1,Ann\n2,1,2,Bob\n2,1,3,Cy\n2,1,4,Di\n2,1,,Xu",
         TAVRIX1_SHEET_REFUSED,
         {"history row 3: \"Bob\" has the seat 1 of \"Ann\" at table 1 of round 1",
          "history row 8: table 1 of round 2 has more than four people: \"Xu\" would be the fifth"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Sheet_outcome o = Call(Make_range(roster), Make_range(Rows_of_csv(c.history)), {Cell::Long(1), Cell::Long(100)});
        EXPECT_EQ(o.status, c.status) << Joined(o.messages);
        ASSERT_GE(o.messages.size(), c.first_lines.size());
        EXPECT_EQ(std::vector<std::string>(o.messages.begin(), o.messages.begin() + long(c.first_lines.size())), c.first_lines);
    }
}

}  // namespace
