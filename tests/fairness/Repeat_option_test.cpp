// tavrix-draw --repeat and --report, through the program's own entry point
// and the real library beside the test.
#include <gtest/gtest.h>

#include <cmath>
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

namespace {

// log P(X >= k) for X binomial(n, p), summed from k up until the terms no
// longer count.
double Log_upper_tail(int n, double p, int k)
{
    const auto log_pmf = [&](int x) {
        return std::lgamma(n + 1.0) - std::lgamma(x + 1.0) - std::lgamma(n - x + 1.0) + x * std::log(p) +
               (n - x) * std::log1p(-p);
    };
    const double top = log_pmf(k);
    double sum = 0;
    for (int x = k; x <= n; ++x) {
        const double term = std::exp(log_pmf(x) - top);
        sum += term;
        if (term < 1e-17) break;
    }
    return top + std::log(sum);
}

}  // namespace

TEST(RepeatOption, NoPlaceInTheFileSitsTogetherMoreOftenThanChance)
{
    // Forty people without wishes in ten groups of four.  Whatever the
    // order, each pair shares a group with chance 3/39 in a fair draw, and
    // the draws are independent: the times one pair sits together is
    // binomial(20000, 3/39).  The bound is the count that any of the 780
    // pairs reaches with chance below 1e-6 (Bonferroni: 780 times one pair's
    // tail), about 8.8%; handed over in file order, the last two rows sat
    // together in half the draws.
    {
        std::ofstream f("forty.csv", std::ios::binary);
        f << "name\n";
        for (int k = 1; k <= 40; ++k) f << "Row " << k << "\n";
    }
    const int draws = 20000, pairs = 40 * 39 / 2;
    const double p = 3.0 / 39;
    int bound = int(draws * p);
    while (Log_upper_tail(draws, p, bound) > std::log(1e-6 / pairs)) ++bound;
    const Ran r = Draw({"forty.csv", "--groups", "10x4", "--repeat", std::to_string(draws)});
    ASSERT_EQ(r.rc, Exit_all_seated) << r.err;
    const std::string line = "Pair placed by lot most often together: ";
    const size_t at = r.out.find(line);
    ASSERT_NE(at, std::string::npos) << r.out;
    const size_t comma = r.out.find(", ", at + line.size());
    const std::string pair = r.out.substr(at + line.size(), comma - at - line.size());
    const int most = std::stoi(r.out.substr(comma + 2));
    EXPECT_NE(r.out.find(" of 20000 draws (", comma), std::string::npos) << r.out.substr(at, 120);
    EXPECT_LT(most, bound) << pair << " together in " << most << " of " << draws << " draws";
    std::remove("forty.csv");
}
