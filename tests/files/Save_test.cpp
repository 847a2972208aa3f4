// --save on a history: one writer at a time (the lock beside the history),
// and a history that a spreadsheet re-saved in its code page written back
// whole in UTF-8.  Through tavrix-draw in process and the real library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/draw/Table_file.h"
#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"
#include "cli/rounds/History_file.h"
#include "cli/rounds/History_save.h"

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Draw_run {
    int exit_code;
    std::string out, err;
};

Draw_run Draw(std::vector<std::string> args)
{
    args.insert(args.begin(), "tavrix-draw");
    std::ostringstream out, err;
    const int rc = Tavrix_draw_main(args, out, err);
    return {rc, out.str(), err.str()};
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every test in a roster, history and lock file named after it.
class Save : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        roster = "save-" + name + ".csv";
        history = "save-" + name + "-history.csv";
        Put(roster, "name,club\nJ\xC3\xBCrgen,Rooks\nAnna,Rooks\nBj\xC3\xB6rn,\nCara,\nDan,\nEva,\nFinn,\nGus,\n");
        std::remove(history.c_str());
        std::remove(History_lock_path(history).c_str());
    }
    void TearDown() override
    {
        std::remove(roster.c_str());
        std::remove(history.c_str());
        std::remove(History_lock_path(history).c_str());
    }
    // The rounds the history holds, read as the next run reads it.
    History Read_back() const
    {
        std::vector<Csv_record> records;
        Csv_error error;
        EXPECT_TRUE(Read_csv("name\nJ\xC3\xBCrgen\nAnna\nBj\xC3\xB6rn\nCara\nDan\nEva\nFinn\nGus\n", &records, &error));
        History h;
        Read_history_file(history, 0, Read_participants({records}, nullptr), &h);
        for (const Problem& p : h.errors) ADD_FAILURE() << history << ":" << p.line << ": " << p.text;
        return h;
    }
    // A short budget: after round 1 no round of eight can avoid a repeat,
    // and the search would spend all it has.
    std::vector<std::string> Save_args() const { return {roster, "--groups", "2x4", "--budget", "0.2", "--history", history, "--save"}; }
    std::string roster, history;
};

// A history as a spreadsheet re-saves it: in its own encoding, with its own
// delimiter and line ends.
struct Resaved {
    const char* what;
    std::string bytes;
    char delimiter;
    const char* read_as;
};

std::string Utf16le(const std::string& ascii)
{
    std::string b = "\xFF\xFE";
    for (char c : ascii) b += {c, '\0'};
    return b;
}

const Resaved Resaved_histories[] = {
    {"Windows-1252 with semicolons",
     "round;group;name\r\n1;1;J\xFCrgen\r\n1;1;Bj\xF6rn\r\n1;1;Cara\r\n1;1;Dan\r\n1;2;Anna\r\n1;2;Eva\r\n1;2;Finn\r\n1;2;Gus\r\n", ';',
     "Windows-1252"},
    {"Unicode Text (UTF-16, tabs)",
     Utf16le("round\tgroup\tname\r\n1\t1\tCara\r\n1\t1\tDan\r\n1\t1\tEva\r\n1\t1\tFinn\r\n1\t2\tAnna\r\n1\t2\tGus\r\n"), '\t',
     "UTF-16LE"},
};

void PrintTo(const Resaved& c, std::ostream* os) { *os << c.what; }

class Resaved_history : public Save, public ::testing::WithParamInterface<Resaved> {};

TEST_P(Resaved_history, IsWrittenBackInUtf8WithItsDelimiterAndSaidSoOnce)
{
    const Resaved& c = GetParam();
    Put(history, c.bytes);
    const Draw_run r = Draw(Save_args());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Count(r.err, "--save wrote it back whole in UTF-8"), 1u) << r.err;
    EXPECT_NE(r.err.find(std::string("read as ") + c.read_as), std::string::npos) << r.err;
    const std::string saved = Slurp(history);
    ASSERT_EQ(saved.rfind("\xEF\xBB\xBFround", 0), 0u) << "UTF-8 with a byte-order mark";
    Table_file t;
    Text_problem error;
    ASSERT_TRUE(Read_table_file(history, 0, {{"round", "group", "name"}, ""}, &t, &error)) << error.text;
    EXPECT_EQ(t.code_page, Cp_utf8);
    EXPECT_EQ(t.delimiter, c.delimiter);
    EXPECT_TRUE(t.warnings.empty()) << t.warnings.front().text;
    const History h = Read_back();
    ASSERT_EQ(h.rounds.size(), 2u);
    EXPECT_TRUE(h.dropped.empty()) << "every name of round 1 still matches: " << h.dropped.front();

    // Now UTF-8, the next --save keeps it byte for byte and says nothing.
    const Draw_run again = Draw(Save_args());
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.err.find("wrote it back"), std::string::npos) << again.err;
    EXPECT_EQ(Slurp(history).substr(0, saved.size()), saved);
    EXPECT_EQ(Read_back().rounds.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Files, Resaved_history, ::testing::ValuesIn(Resaved_histories), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST_F(Save, RowsAfterAnAppendedHeaderGetTheirOwn)
{
    // Round 2 came from another file with other columns; the rows saved
    // after it must not be read under its header.
    Put(history, "round,group,seat,name,club,pinned,draw\n1,1,1,Anna,Rooks,no,all seated\n1,2,1,Cara,,no,all seated\n"
                 "name,group,round\nAnna,2,2\nCara,1,2\n");
    const Draw_run r = Draw(Save_args());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const History h = Read_back();
    ASSERT_EQ(h.rounds.size(), 3u);
    EXPECT_EQ(h.rounds[2].round, 3);
    EXPECT_EQ(h.rounds[2].result.not_seated.size(), 0u) << "everybody seated in round 3";
}

TEST_F(Save, ASecondRunWaitsAndReadsTheHistoryAsTheFirstLeftIt)
{
    // The "first run" holds the lock, saves round 1 and lets go.
    std::shared_ptr<History_lock> first;
    std::ostringstream first_err;
    ASSERT_TRUE(Lock_history(history, &first, first_err)) << first_err.str();
    std::thread finish([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Put(history, "round,group,name\n1,1,Anna\n1,1,Cara\n1,1,Eva\n1,1,Gus\n1,2,J\xC3\xBCrgen\n1,2,Bj\xC3\xB6rn\n1,2,Dan\n1,2,Finn\n");
        first.reset();
    });
    const Draw_run r = Draw(Save_args());
    finish.join();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(history + ": another run is saving to this history; waiting up to 5 s"), std::string::npos) << r.err;
    const History h = Read_back();
    ASSERT_EQ(h.rounds.size(), 2u) << "round 1 of the first run, then this run's";
    EXPECT_EQ(h.rounds[1].round, 2);
}

TEST_F(Save, StillLockedAfterTheWaitIsRefusedWithNothingDrawn)
{
    Put(history, "round,group,name\n1,1,Anna\n");
    std::shared_ptr<History_lock> other;
    std::ostringstream other_err;
    ASSERT_TRUE(Lock_history(history, &other, other_err)) << other_err.str();
    const Draw_run r = Draw(Save_args());
    EXPECT_EQ(r.exit_code, Exit_bad_input);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(history + ": error: another run is still saving to this history after 5 s; nothing was drawn"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Slurp(history), "round,group,name\n1,1,Anna\n");
    // Without --save a run reads the history and writes nothing: it needs no lock.
    EXPECT_EQ(Draw({roster, "--groups", "2x4", "--budget", "0.2", "--history", history}).exit_code, 0);
}

TEST_F(Save, ALockFileLeftBehindBlocksNothing)
{
    // What a killed run leaves: the lock file, but no lock.
    Put(History_lock_path(history), "");
    const Draw_run r = Draw(Save_args());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.find("waiting"), std::string::npos) << r.err;
    EXPECT_EQ(Read_back().rounds.size(), 1u);
}

TEST_F(Save, AHistoryOfTwoByteOrderMarksIsEmptyAndSaidSo)
{
    // Once a crash: the second mark left a text the CSV reader saw as none.
    Put(history, "\xEF\xBB\xBF\xEF\xBB\xBF");
    const Draw_run r = Draw(Save_args());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(history + ":1: warning: a byte-order mark (U+FEFF, an invisible character) inside the file was dropped"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Slurp(history).rfind("round,group,seat,name", 0), 0u) << "a new history, without the marks";
    EXPECT_EQ(Read_back().rounds.size(), 1u);
}

}  // namespace
