// tavrix-draw --repeat and --report, through the program's own entry point
// and the real library beside the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"

namespace {

struct Ran {
    int rc;
    std::string out, err;
};

Ran Draw(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    std::vector<std::string> all = {"tavrix-draw"};
    all.insert(all.end(), args.begin(), args.end());
    const int rc = Tavrix_draw_main(all, out, err);
    return {rc, out.str(), err.str()};
}

std::string Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(RepeatOption, DrawsTheRosterRepeatedlyAndWritesTheReport)
{
    std::remove("twelve-report.html");
    const Ran r = Draw({"twelve.csv", "--groups", "3x4", "--repeat", "300", "--report", "twelve-report.html"});
    ASSERT_EQ(r.rc, Exit_all_seated) << r.err;
    EXPECT_NE(r.out.find("Draws: 300\n  all seated          300  100.0%\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Time per draw: median "), std::string::npos);
    const size_t cleo = r.out.find("\nCleo ");
    ASSERT_NE(cleo, std::string::npos) << r.out;
    EXPECT_EQ(std::stod(r.out.substr(cleo + 6, 8)), 0.0) << "Cleo never joins Ada's group 1";
    // Finn avoids Lena, who comes later and lists nobody: the draw keeps the
    // wish both ways, and so does the enumeration, from the same lists.
    EXPECT_NE(r.out.find("Fairness, against every valid seating equally likely (exact, by enumeration of 3240 seatings)"),
              std::string::npos)
        << r.out;
    const std::string page = Read("twelve-report.html");
    EXPECT_NE(page.find("<table id=\"heat-map\">"), std::string::npos);
    EXPECT_NE(page.find("\"Lena\""), std::string::npos) << "names in the page's data";
    std::remove("twelve-report.html");
}

TEST(RepeatOption, ABadCombinationIsBadInput)
{
    const std::vector<std::vector<std::string>> cases = {
        {"twelve.csv", "--repeat", "0"},
        {"twelve.csv", "--repeat", "5", "--json"},
        {"twelve.csv", "--repeat", "5", "--csv"},
        {"twelve.csv", "--report", "x.html", "--json"},
    };
    for (const auto& args : cases) {
        const Ran r = Draw(args);
        EXPECT_EQ(r.rc, Exit_bad_input) << args[1] << " " << args[2] << " " << args.back();
        EXPECT_TRUE(r.out.empty());
    }
}
