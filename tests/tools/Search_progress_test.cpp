// What a schedule search shows at a terminal: the line of the search under
// way, the end line, and the search watched from this thread while the
// real library draws on another.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/rounds/Search_progress.h"
#include "tests/tools/Tools_fixture.h"

namespace {

TEST(SearchProgress, TheLineOfTheSearchUnderWay)
{
    const struct {
        std::vector<int32_t> figures;
        const char* line;
    } cases[] = {
        {{1, 3, 2100, 0, 0, 0}, "drawing 6 rounds: 3.5 s of at most 30.0 s"},
        {{1, 3, 2100, 1, 2, 4}, "drawing 6 rounds: 3.5 s of at most 30.0 s; best so far: 4 repeat meetings, a pair meets at most 2 times"},
        {{1, 3, 2100, 1, 2, 1}, "drawing 6 rounds: 3.5 s of at most 30.0 s; best so far: 1 repeat meeting, a pair meets at most 2 times"},
        {{1, 3, 2100, 1, 1, 0}, "drawing 6 rounds: 3.5 s of at most 30.0 s; best so far: no repeat"},
        {{}, "drawing 6 rounds: 3.5 s of at most 30.0 s"},  // a library without the figures
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search_line(6, 3.5, 30000, c.figures.data(), int(c.figures.size())), c.line);
}

TEST(SearchProgress, TheEndLineSaysWhatWasWritten)
{
    const struct {
        const char* html;
        const char* saved_to;
        int first, last;
        const char* line;
    } cases[] = {
        {"", "", 1, 6, "done in 4.2 s\n"},
        {"night.html", "", 1, 6, "done in 4.2 s: the schedule to print is in night.html\n"},
        {"", "evening.csv", 9, 9, "done in 4.2 s: round 9 is added to evening.csv\n"},
        {"", "evening.csv", 9, 10, "done in 4.2 s: rounds 9 and 10 are added to evening.csv\n"},
        {"n.html", "evening.csv", 2, 4,
         "done in 4.2 s: the schedule to print is in n.html; rounds 2 to 4 are added to evening.csv\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Search_end_line(4.2, c.html, c.saved_to, c.first, c.last), c.line);
}

TEST(SearchProgress, TheSearchIsWatchedWhileTheLibraryDraws)
{
    // Thirty over nine rounds look for fewer repeats for the whole budget;
    // with no quiet second, lines come every 50 ms.
    Prepared_draw d;
    Draw_options o;
    o.file = "thirty.csv";
    {
        std::ofstream f("thirty.csv", std::ios::binary);
        f << "name\n";
        for (int k = 1; k <= 30; ++k) f << "P" << k << "\n";
    }
    std::ostringstream err;
    ASSERT_EQ(Prepare_draw(o, &d, err, Dame_lists::own), 0) << err.str();
    Rounds_library lib;
    std::string why;
    ASSERT_TRUE(Open_rounds_library(Rounds_library_path(Default_library_path()), &lib, &why)) << why;
    ASSERT_NE(lib.Taisen_hyo_progress, nullptr);
    std::vector<int16_t> elements;
    std::ostringstream shown;
    double seconds = 0;
    ASSERT_TRUE(Draw_rounds_shown(lib, d.arrays, std::vector<int16_t>{0}, 9, 400, TAVRIX1_TABLES_ROTATE, &elements, &why, &shown, &seconds,
                                  Progress_pace{std::chrono::milliseconds(0), std::chrono::milliseconds(50)}))
        << why;
    Close_rounds_library(&lib);
    const std::string s = shown.str();
    EXPECT_EQ(s.rfind("drawing 9 rounds, for at most 0.4 s", 0), 0u) << s;
    EXPECT_NE(s.find("\rdrawing 9 rounds: 0."), std::string::npos) << s;
    EXPECT_NE(s.find(" s of at most 0.4 s; best so far: "), std::string::npos) << s;
    EXPECT_EQ(s.back(), '\r') << "the line is cleared at the end";
    EXPECT_GE(seconds, 0.3);

    // Without a stream, nothing is shown and the call is the same.
    ASSERT_TRUE(Open_rounds_library(Rounds_library_path(Default_library_path()), &lib, &why)) << why;
    EXPECT_TRUE(Draw_rounds_shown(lib, d.arrays, std::vector<int16_t>{0}, 1, 100, TAVRIX1_TABLES_ROTATE, &elements, &why, nullptr, &seconds));
    Close_rounds_library(&lib);
    std::remove("thirty.csv");
}

}  // namespace
