// The printable schedule in a real browser: headless Chromium prints the
// page to PDF, and the PDF must have a page per round followed by the
// per-participant table, each page holding what it should.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli/rounds/Schedule_html.h"
#include "tests/rounds/Schedule_fixture.h"
#include "tests/support/Chromium.h"
#include "tests/tools/Tools_fixture.h"

namespace {

struct Printed {
    int pages = 0;                   // as pdfinfo counts them
    std::vector<std::string> text;   // text[k]: the text of page k + 1, spaces around
};

class ScheduleRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Find_on_path("chromium").empty() && !Find_on_path("pdfinfo").empty() && !Find_on_path("pdftotext").empty())
            return;
        if (Chromium_required()) FAIL() << "chromium or poppler-utils is missing (tools/setup.sh installs them)";
        GTEST_SKIP() << "chromium or poppler-utils is missing";
    }
};

// Prints the page with Chromium and reads the PDF back; fails the test when
// it cannot.
bool Print(const std::string& html, Printed* out)
{
    const std::string chromium = Find_on_path("chromium");
    char dir_template[] = "/tmp/tavrix-schedule-XXXXXX";
    if (!mkdtemp(dir_template)) {
        ADD_FAILURE() << "no temporary folder";
        return false;
    }
    const std::string dir = dir_template, page = dir + "/schedule.html", pdf = dir + "/schedule.pdf";
    {
        std::ofstream f(page, std::ios::binary);
        f << html;
    }
    int status = 0;
    const std::string print = Chromium_command(chromium, dir) + " --no-pdf-header-footer --print-to-pdf='" + pdf +
                              "' 'file://" + page + "' >/dev/null 2>&1";
    Output_of(print, &status);
    const std::string info = status == 0 ? Output_of("pdfinfo '" + pdf + "'", &status) : "";
    const std::string text = status == 0 ? Output_of("pdftotext -enc UTF-8 '" + pdf + "' -", &status) : "";
    // TAVRIX_KEEP_PAGES=1 keeps the page and the PDF to look at.
    if (const char* keep = std::getenv("TAVRIX_KEEP_PAGES"); keep && *keep && std::string(keep) != "0")
        std::fprintf(stderr, "kept %s\n", pdf.c_str());
    else
        std::system(("rm -rf '" + dir + "'").c_str());
    if (status != 0) {
        ADD_FAILURE() << "printing or reading back failed: " << print;
        return false;
    }
    const size_t at = info.find("Pages:");
    out->pages = at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
    // pdftotext ends every page with a form feed.  Any run of white space,
    // where the page wrapped a line, becomes one space.
    std::string page_text = " ";
    for (char ch : text) {
        if (ch == '\f') {
            out->text.push_back(page_text);
            page_text = " ";
        } else if (ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r') {
            if (page_text.back() != ' ') page_text += ' ';
        } else {
            page_text += ch;
        }
    }
    return true;
}

bool Has(const std::string& page, const std::string& what) { return page.find(what) != std::string::npos; }

TEST_F(ScheduleRender, APagePerRoundThenTheTable)
{
    // Twelve of a club night in three groups: Ann pinned to group 1, Lin
    // arrived after round 1 (played earlier), Kim not seated in round 3;
    // Bea and Cy meet in every round.  One name would be markup.  The seats
    // have names; round 1 was played before seats were kept.
    Draw_input in = Input_from("name,club,group\nAnn,Rooks,1\nBea,Rooks,\nCy,Knights,\nDag,Knights,\n"
                                     "Eli,,\nFay,,\nGus,,\n<b id=x>Hal</b>,,\nIda,,\nJo,,\nKim,,\nLin,,\n",
                                     "3x4");
    ASSERT_EQ(Errors_of(in), "");
    Schedule s = Schedule_of({{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11}},
                              {{1, 5, 9, 12}, {2, 3, 6, 10}, {4, 7, 8, 11}},
                              {{1, 7, 10}, {2, 3, 8, 9}, {4, 5, 6, 12}}},
                             1);
    s.rounds[2].result.status = 99;
    s.rounds[2].result.not_seated = {11};
    in.seat_names = {"East", "South", "West", "North"};
    for (size_t r = 1; r < 3; ++r)
        for (Group_outcome& g : s.rounds[r].result.groups)
            for (size_t i = 0; i < g.members.size(); ++i) g.seats.push_back(int(i) + 1);
    const std::vector<std::vector<std::string>> names = {
        {"Ann", "Bea", "Cy", "Dag", "Eli", "Fay", "Gus", "<b id=x>Hal</b>", "Ida", "Jo", "Kim"},
        {"Ann", "Eli", "Ida", "Lin", "Bea", "Cy", "Fay", "Jo", "Dag", "Gus", "<b id=x>Hal</b>", "Kim"},
        {"Ann", "Gus", "Jo", "Bea", "Cy", "<b id=x>Hal</b>", "Ida", "Dag", "Eli", "Fay", "Lin"}};

    Printed p;
    if (!Print(Schedule_html(s, in, "Club night & cup"), &p)) return;
    ASSERT_EQ(p.pages, 4) << "three rounds and the table";
    ASSERT_EQ(p.text.size(), 4u);
    for (int r = 1; r <= 3; ++r) {
        const std::string& page = p.text[size_t(r - 1)];
        EXPECT_TRUE(Has(page, "Club night & cup")) << "round " << r;
        EXPECT_TRUE(Has(page, "Round " + std::to_string(r))) << page;
        EXPECT_FALSE(Has(page, "Round " + std::to_string(r + 1))) << page;
        for (int g = 1; g <= 3; ++g) EXPECT_TRUE(Has(page, "Group " + std::to_string(g))) << page;
        for (const std::string& name : names[size_t(r - 1)]) EXPECT_TRUE(Has(page, name)) << name << " in round " << r;
        EXPECT_TRUE(Has(page, "Rooks")) << page;
        EXPECT_TRUE(Has(page, "pinned")) << page;
    }
    EXPECT_TRUE(Has(p.text[0], "Played earlier: 11 participants in 3 groups"));
    EXPECT_FALSE(Has(p.text[0], "Lin"));
    EXPECT_TRUE(Has(p.text[2], "Drawn now: 11 participants in 3 groups"));
    EXPECT_TRUE(Has(p.text[2], "Not seated: Kim"));
    // A seat's name before each member, where seats are known.
    EXPECT_FALSE(Has(p.text[0], "East")) << p.text[0];
    EXPECT_TRUE(Has(p.text[1], " East Ann ") && Has(p.text[1], " North Lin ")) << p.text[1];
    EXPECT_TRUE(Has(p.text[2], " West Jo ")) << p.text[2];
    // Each round's cards name the pairs in them that met in an earlier round.
    EXPECT_FALSE(Has(p.text[0], "Met before")) << p.text[0];
    EXPECT_TRUE(Has(p.text[1], "Met before: Bea & Cy")) << p.text[1];
    EXPECT_TRUE(Has(p.text[1], "Met before: Gus & <b id=x>Hal</b>")) << p.text[1];
    EXPECT_TRUE(Has(p.text[2], "Met before: Bea & Cy")) << p.text[2];
    EXPECT_TRUE(Has(p.text[2], "Met before: Eli & Lin")) << p.text[2];

    const std::string& table = p.text[3];
    EXPECT_TRUE(Has(table, "Group of each participant in each round"));
    for (const char* head : {"Participant", "Club", "R1", "R2", "R3"}) EXPECT_TRUE(Has(table, head)) << head;
    for (const std::string& name : names[1]) EXPECT_TRUE(Has(table, name)) << name;
    EXPECT_TRUE(Has(table, "-: not in that round"));
    EXPECT_TRUE(Has(table, "Distinct people met: minimum 5, mean"));
    EXPECT_TRUE(Has(table, "Bea & Cy: 3 times, rounds 1, 2, 3")) << table;
}

TEST_F(ScheduleRender, EveryRoundFitsItsPage)
{
    // From a small evening, whose cards are large, to the largest, whose
    // cards are small; long names and clubs make the lines wrap.
    const struct {
        int groups, rounds;
        bool clubs;
    } cases[] = {{8, 3, true}, {12, 2, true}, {13, 2, true}, {24, 2, true}, {25, 2, true}, {50, 6, false}};
    const char* const first[] = {"Katarzyna", "Maximilian", "Ana", "Jean-Baptiste", "Zoë", "Ólafur", "Mei", "Tom"};
    const char* const last[] = {"Wiśniewska", "Oberhäuser", "Souza", "Lefèvre", "Ng", "Sigurðsson", "Lin", "Brandt",
                                "Kowalczyk", "Haddad", "Marino", "Nowak", "Jung", "Graf", "Falk", "Horvat",
                                "Lindqvist", "Peters", "Krüger", "Ortega", "Albers", "Schmid", "Weber", "Vogt",
                                "Keller"};
    const char* const club[] = {"Rooks", "Knights", "Bishops", "Pawns", "Queens", "Kings",
                                "Castles", "Gambits", "Springers", "Forks", "Skewers", "Zugzwang"};
    for (const auto& c : cases) {
        const int n = 4 * c.groups;
        const std::string what = std::to_string(n) + " people over " + std::to_string(c.rounds) + " rounds";
        std::string roster = "name,club\n";
        for (int k = 0; k < n; ++k)
            roster += std::string(first[k % 8]) + " " + last[k / 8] + "," + (c.clubs ? club[k % 12] : "") + "\n";
        const Draw_input in = Input_from(roster, (std::to_string(c.groups) + "x4").c_str());
        ASSERT_EQ(Errors_of(in), "") << what;
        // Participant 4a + b + 1 (a below G, b below 4) sits in group
        // (a + r b) mod G in round r from 0: two people share a group in two
        // rounds only if G divides a product of small numbers, so nobody meets twice.
        std::vector<Groups> rounds;
        for (int r = 0; r < c.rounds; ++r) {
            Groups groups(size_t(c.groups));
            for (int b = 0; b < 4; ++b)
                for (int a = 0; a < c.groups; ++a) groups[size_t((a + r * b) % c.groups)].push_back(4 * a + b + 1);
            rounds.push_back(groups);
        }

        Printed p;
        if (!Print(Schedule_html(Schedule_of(rounds), in, "Spring open"), &p)) return;
        ASSERT_GT(p.pages, c.rounds) << what;
        ASSERT_EQ(p.text.size(), size_t(p.pages)) << what;
        const std::string last_group = " Group " + std::to_string(c.groups) + " ";
        for (int r = 1; r <= c.rounds; ++r) {
            const std::string& page = p.text[size_t(r - 1)];
            EXPECT_TRUE(Has(page, "Round " + std::to_string(r))) << what << ": round " << r << " does not begin page " << r;
            EXPECT_TRUE(Has(page, " Group 1 ") && Has(page, last_group)) << what << ": round " << r << " runs over its page";
        }
        const std::string& table_start = p.text[size_t(c.rounds)];
        EXPECT_TRUE(Has(table_start, "Group of each participant in each round")) << what;
        EXPECT_EQ(Has(table_start, " Club "), c.clubs) << what << ": a club column just where someone has a club";
        EXPECT_TRUE(Has(table_start, "Katarzyna Wiśniewska")) << what << ": the first participant";
        // The table's heading on every page of it, up to the last
        // participant's row; the summary may follow on a page of its own.
        const std::string last_name = std::string(first[(n - 1) % 8]) + " " + last[(n - 1) / 8];
        size_t k = size_t(c.rounds);
        for (; k < p.text.size(); ++k) {
            EXPECT_TRUE(Has(p.text[k], "Participant")) << what << ": the table's heading on page " << k + 1;
            if (Has(p.text[k], last_name)) break;
        }
        EXPECT_LT(k, p.text.size()) << what << ": the last participant";
        for (const std::string& page : p.text) EXPECT_FALSE(Has(page, "Met before")) << what << ": nobody meets twice";
    }
}

}  // namespace
