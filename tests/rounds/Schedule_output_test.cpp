// The per-participant schedule and the summary of who met whom, from
// schedules written out by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/draw/Text_width.h"
#include "cli/rounds/Schedule_output.h"
#include "tests/rounds/Schedule_fixture.h"
#include "tests/tools/Tools_fixture.h"

namespace {

const char* const Eight = "name\nA\nB\nC\nD\nE\nF\nG\nH\n";

std::vector<std::string> Lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(DisplayWidth, CountsColumnsNotBytes)
{
    const struct {
        const char* text;
        size_t width;
    } cases[] = {
        {"", 0},
        {"Ann", 3},
        {"Zo\xC3\xAB", 3},             // ë as one code point
        {"Zoe\xCC\x88", 3},            // e and a combining diaeresis
        {"\xC5\x81ukasz W\xC3\xB3jcik", 13},
        {"\xE6\x9D\x8E\xE9\x9B\xB7", 4},  // two wide characters
        {"A\xE9l", 3},                 // a Latin-1 byte, not UTF-8
        {"ab\xE6\x9D", 4},             // a character cut short: a column per byte
    };
    for (const auto& c : cases) EXPECT_EQ(Display_width(c.text), c.width) << c.text;
}

struct Participant_case {
    const char* what;
    const char* roster;
    Schedule schedule;
    const char* expected;
};

Schedule With_unseated()
{
    Schedule s = Schedule_of({{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{1, 5, 2}, {3, 7, 4, 8}}});
    s.rounds[1].result.status = 99;
    s.rounds[1].result.not_seated = {6};
    return s;
}

TEST(ParticipantSchedule, GroupPerRoundAndADashWhereSomeoneDidNotPlay)
{
    const Participant_case cases[] = {
        {"everyone in every round",
         Eight,
         Schedule_of({{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{1, 5, 2, 6}, {3, 7, 4, 8}}}),
         "Group of each participant in each round\n"
         "Participant  R1  R2\n"
         "A             1   1\n"
         "B             1   1\n"
         "C             1   2\n"
         "D             1   2\n"
         "E             2   1\n"
         "F             2   1\n"
         "G             2   2\n"
         "H             2   2\n"},
        {"a late arrival missing from the history round, and a dropout who is not listed at all",
         "name\nAnn\nBo\nCid\nDee\nEve\nFay\nGus\n",
         Schedule_of({{{1, 2, 3}, {4, 5, 6}}, {{1, 4, 7}, {2, 5}, {3, 6}}}, 1),
         "Group of each participant in each round\n"
         "Participant  R1  R2\n"
         "Ann           1   1\n"
         "Bo            1   2\n"
         "Cid           1   3\n"
         "Dee           2   1\n"
         "Eve           2   2\n"
         "Fay           2   3\n"
         "Gus           -   1\n"
         "-: not in that round\n"},
        {"someone a drawn round could not seat",
         Eight,
         With_unseated(),
         "Group of each participant in each round\n"
         "Participant  R1  R2\n"
         "A             1   1\n"
         "B             1   1\n"
         "C             1   2\n"
         "D             1   2\n"
         "E             2   1\n"
         "F             2   -\n"
         "G             2   2\n"
         "H             2   2\n"
         "-: not in that round\n"},
        {"round numbers of two digits and a name longer than the heading",
         "name\nAlexandra Petrova\nB\nC\nD\n",
         Schedule_of({{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}}, 1, 9),
         "Group of each participant in each round\n"
         "Participant        R9  R10\n"
         "Alexandra Petrova   1    1\n"
         "B                   1    2\n"
         "C                   2    1\n"
         "D                   2    2\n"},
    };
    for (const auto& c : cases) {
        const Draw_input in = Input_from(c.roster);
        ASSERT_EQ(Errors_of(in), "") << c.what;
        EXPECT_EQ(Format_participant_schedule(c.schedule, in), c.expected) << c.what;
    }
}

TEST(ParticipantSchedule, NamesWithAccentsAndWideCharactersLineUp)
{
    // Precomposed and decomposed accents, a Polish name, two Chinese characters.
    const Draw_input in = Input_from("name\nZo\xC3\xAB Berg\nZoe\xCC\x88 Lind\n\xC5\x81ukasz W\xC3\xB3jcik\n"
                                     "\xE6\x9D\x8E\xE9\x9B\xB7\nAnn\nBo\n");
    ASSERT_EQ(Errors_of(in), "");
    const Schedule s = Schedule_of({{{1, 2, 3}, {4, 5, 6}}, {{1, 4, 5}, {2, 3, 6}}, {{1, 6, 3}, {2, 4, 5}}});
    const auto lines = Lines_of(Format_participant_schedule(s, in));
    ASSERT_EQ(lines.size(), 8u);
    // Numbers are right-aligned at the end of the line, so every row and
    // the heading end in the same column.
    for (size_t k = 1; k < lines.size(); ++k)
        EXPECT_EQ(Display_width(lines[k]), Display_width(lines[1])) << lines[k];
    EXPECT_EQ(lines[1], "Participant    R1  R2  R3");
    EXPECT_EQ(lines[4], "\xC5\x81ukasz W\xC3\xB3jcik   1   2   1");
}

struct Summary_case {
    const char* what;
    Schedule schedule;
    const char* expected;
};

// H arrives in round 2; A & B, C & D and E & F meet again there.
const std::vector<Groups> Two_rounds = {{{1, 2, 3, 4}, {5, 6, 7}}, {{1, 2, 5, 6}, {3, 4, 7, 8}}};

TEST(ScheduleSummary, DistinctPeopleMetAndThePairsThatMetAgain)
{
    const Summary_case cases[] = {
        {"one round: nobody meets twice",
         Schedule_of({{{1, 2, 3, 4}, {5, 6, 7, 8}}}),
         "Distinct people met: minimum 3, mean 3.0, maximum 3\n"
         "Repeated meetings: none, no pair met twice\n"},
        {"a late arrival met fewer, and three pairs met again in round 2",
         Schedule_of(Two_rounds),
         "Distinct people met: minimum 3, mean 4.5, maximum 5\n"
         "Repeated meetings: 3 in 3 pairs (round 2: 3)\n"
         "  A & B: 2 times, rounds 1, 2\n"
         "  C & D: 2 times, rounds 1, 2\n"
         "  E & F: 2 times, rounds 1, 2\n"},
        {"a pair three times, counted in each round where it met again",
         Schedule_of({{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{1, 2, 5, 6}, {3, 7}, {4, 8}}, {{1, 2, 7, 8}, {3, 5}, {4, 6}}}),
         "Distinct people met: minimum 5, mean 6.0, maximum 7\n"
         "Repeated meetings: 4 in 3 pairs (round 2: 2, round 3: 2)\n"
         "  A & B: 3 times, rounds 1, 2, 3\n"
         "  E & F: 2 times, rounds 1, 2\n"
         "  G & H: 2 times, rounds 1, 3\n"},
        {"history rounds numbered on from an earlier evening",
         Schedule_of({{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{1, 3}, {2, 4}, {5, 7}, {6, 8}}, {{1, 2}, {3, 4}, {5, 7}, {6, 8}}}, 2, 4),
         "Distinct people met: minimum 2, mean 2.0, maximum 2\n"
         "Repeated meetings: 4 in 4 pairs (round 6: 4)\n"
         "  A & B: 2 times, rounds 4, 6\n"
         "  C & D: 2 times, rounds 4, 6\n"
         "  E & G: 2 times, rounds 5, 6\n"
         "  F & H: 2 times, rounds 5, 6\n"},
    };
    const Draw_input in = Input_from(Eight);
    ASSERT_EQ(Errors_of(in), "");
    for (const auto& c : cases) EXPECT_EQ(Format_schedule_summary(c.schedule, in), c.expected) << c.what;
}

}  // namespace
