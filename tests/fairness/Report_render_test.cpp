// The HTML report in a real browser: headless Chromium loads the page from
// disk, runs its inline script, and the DOM it dumps must hold the heat map
// and the pair table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "tests/fairness/Fairness_fixture.h"
#include "tests/support/Chromium.h"

using namespace fairness;

namespace {

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

TEST(ReportRender, HeadlessChromiumRendersTheHeatMapAndThePairTable)
{
    const std::string chromium = Find_on_path("chromium");
    if (chromium.empty()) {
        if (Chromium_required()) FAIL() << "chromium is not installed (tools/setup.sh installs it)";
        GTEST_SKIP() << "chromium is not installed";
    }

    // Twelve people by lot in three groups of four, one with a name that
    // would be markup if the page let it, and a scripted series in which
    // 1 and 2 always share a group.
    Roster_spec s;
    s.groups(3, 0, 3).seat_total(12).tries(1).lot_range(1, 12);
    std::vector<std::string> names;
    for (int p = 1; p <= 12; ++p) names.push_back("P" + std::to_string(p));
    names[2] = "<img src=x id=injected>";
    const Model m = Read_model(s.roster, s.dame, names);
    Tally t = New_tally(m);
    Tally_add(t, m, Result_of({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}).data(), 0.1);
    Tally_add(t, m, Result_of({{5, 6, 7, 8}, {1, 2, 9, 10}, {3, 4, 11, 12}}).data(), 0.2);
    Tally_add(t, m, Result_of({{9, 10, 11, 12}, {3, 4, 5, 6}, {1, 2, 7, 8}}).data(), 0.3);
    const Comparison c = Compare_exact(m, t, Enumerate(m));
    ASSERT_FALSE(c.over.empty());
    ASSERT_FALSE(c.under.empty());

    char dir_template[] = "/tmp/tavrix-report-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    const std::string page = dir + "/report.html";
    {
        std::ofstream f(page, std::ios::binary);
        f << Html_report(m, t, &c, "Render test");
    }
    const std::string command = Chromium_command(chromium, dir) + " --dump-dom 'file://" + page + "' 2>/dev/null";
    int status = 0;
    const std::string dom = Output_of(command, &status);
    std::system(("rm -rf '" + dir + "'").c_str());
    ASSERT_EQ(status, 0) << command;

    EXPECT_NE(dom.find("data-rendered=\"yes\""), std::string::npos) << "the page's script did not finish";
    EXPECT_EQ(Count(dom, "class=\"heat\""), size_t(m.n() * m.rows)) << "one heat-map cell per participant and group";
    EXPECT_EQ(Count(dom, "class=\"pair-over\""), c.over.size());
    EXPECT_EQ(Count(dom, "class=\"pair-under\""), c.under.size());
    // 1 and 2 were always together, against 3/11 of the time uniformly.
    EXPECT_TRUE(std::regex_search(dom, std::regex("class=\"pair-over\"><td>more often</td><th class=\"name\">P1 &amp; P2</th><td>100.0%</td><td>27.3%</td>")))
        << "the most over-represented pair";
    EXPECT_NE(dom.find("<th class=\"name\">&lt;img src=x id=injected&gt;</th>"), std::string::npos)
        << "a name is text";
    EXPECT_EQ(dom.find("id=\"injected\""), std::string::npos) << "a name became markup";
}
