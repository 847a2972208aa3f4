// `make bench-rounds`, section "Round by round": tournaments seated one
// round per call of tavrix-draw with --of, as an organiser seats each round
// when the last one ends, against the same tournaments drawn at once.  The
// program runs in process, with the schedule library beside this program
// (Tavrix1_rounds.so natively, Tavrix1_rounds.dll under Wine).  Per run:
// the repeats of the tournament as played, round by round and at once.
//   tavrix_round_by_round_bench [--runs N] [--budget SECONDS] [--only NAME] [--smoke]
// Exits 1 when a target is missed: no repeat where a schedule without one
// exists, in every run.  The field with a pinned pair is reported only:
// its pair meets in every round, and those repeats are forced.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/main/Tavrix_main.h"

namespace {

struct Field {
    const char* name;
    int players, rounds;
    bool pinned_pair;  // P1 and P2 pinned to group 1
};

const Field Fields[] = {
    {"24x6", 24, 6, false},
    {"32x8", 32, 8, false},
    {"40x10", 40, 10, false},
    {"32x8, two pinned to group 1", 32, 8, true},
};

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int Run(std::vector<std::string> args, std::string* out = nullptr)
{
    args.insert(args.begin(), "tavrix-draw");
    std::ostringstream o, e;
    const int rc = Tavrix_draw_main(args, o, e);
    if (out) *out = o.str();
    if (rc != 0) std::fprintf(stderr, "tavrix-draw exited %d: %s", rc, e.str().c_str());
    return rc;
}

// From the rows of a --csv output or a saved history (round,group,seat,
// name first): the repeats (a pair that met k times counts k - 1) and the
// most minus fewest times one person sat in one seat.
void Count(const std::string& csv, int* repeats, int* spread)
{
    std::map<std::pair<int, int>, std::vector<std::string>> groups;  // (round, group) -> names
    std::map<std::string, std::vector<int>> seats;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        int round = 0, group = 0, seat = 0;
        char name[64] = {};
        if (std::sscanf(line.c_str(), "%d,%d,%d,%63[^,\r\n]", &round, &group, &seat, name) != 4) continue;
        groups[{round, group}].push_back(name);
        auto& s = seats[name];
        s.resize(4);
        if (seat >= 1 && seat <= 4) ++s[size_t(seat - 1)];
    }
    std::map<std::pair<std::string, std::string>, int> met;
    for (const auto& [where, names] : groups)
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) ++met[std::minmax(names[i], names[j])];
    *repeats = 0;
    for (const auto& [pair, k] : met) *repeats += k - 1;
    *spread = 0;
    for (const auto& [name, s] : seats) *spread = std::max(*spread, *std::max_element(s.begin(), s.end()) - *std::min_element(s.begin(), s.end()));
}

std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    double budget = 30;
    const char* only = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--runs") && k + 1 < argc) runs = std::atoi(argv[++k]);
        else if (!std::strcmp(argv[k], "--budget") && k + 1 < argc) budget = std::atof(argv[++k]);
        else if (!std::strcmp(argv[k], "--only") && k + 1 < argc) only = argv[++k];
        else if (!std::strcmp(argv[k], "--smoke")) runs = 1, budget = 2, only = "24x6";
        else if (!std::strcmp(argv[k], "--times-out") || !std::strcmp(argv[k], "--times-in")) ++k;  // the other section's
        else {
            std::fprintf(stderr, "usage: tavrix_round_by_round_bench [--runs N] [--budget SECONDS] [--only NAME] [--smoke]\n");
            return 1;
        }
    }
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / ("tavrix-round-by-round-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::string budget_text = std::to_string(budget);

    std::printf("Round by round: one round per call of tavrix-draw --of N --history --save, against the same field drawn at "
                "once (--rounds N); %d runs per field, budget %.0f s per call\n\n", runs, budget);
    std::printf("| field | round by round: repeats per run | seat spread, worst | first call, mean | later calls, mean | "
                "at once: repeats per run |\n|---|---|---:|---:|---:|---|\n");
    bool hold = true;
    std::string missed;
    for (const Field& f : Fields) {
        if (only && std::strcmp(only, f.name)) continue;
        std::string roster_text = f.pinned_pair ? "name,group\n" : "name\n";
        for (int k = 1; k <= f.players; ++k)
            roster_text += "P" + std::to_string(k) + (f.pinned_pair ? (k <= 2 ? ",1" : ",") : "") + "\n";
        const std::string roster = (dir / "roster.csv").string(), history = (dir / "history.csv").string();
        std::ofstream(roster, std::ios::binary) << roster_text;
        std::string by_round, at_once;
        int worst_spread = 0, worst_by_round = 0, worst_at_once = 0;
        double first = 0, later = 0;
        for (int run = 0; run < runs; ++run) {
            for (const char* end : {"", ".plan", ".lock"}) std::filesystem::remove(history + end, ec);
            for (int r = 1; r <= f.rounds; ++r) {
                const double t0 = Now();
                if (Run({roster, "--history", history, "--save", "--of", std::to_string(f.rounds), "--budget", budget_text}) != 0) {
                    missed += std::string("  ") + f.name + ": a call failed\n";
                    hold = false;
                    break;
                }
                (r == 1 ? first : later) += Now() - t0;
            }
            int repeats = 0, spread = 0;
            Count(Slurp(history), &repeats, &spread);
            by_round += (run ? " " : "") + std::to_string(repeats);
            worst_by_round = std::max(worst_by_round, repeats);
            worst_spread = std::max(worst_spread, spread);
            std::string out;
            Run({roster, "--rounds", std::to_string(f.rounds), "--csv", "--budget", budget_text}, &out);
            Count(out, &repeats, &spread);
            at_once += (run ? " " : "") + std::to_string(repeats);
            worst_at_once = std::max(worst_at_once, repeats);
        }
        std::printf("| %s | %s | %d | %.2f s | %.3f s | %s |\n", f.name, by_round.c_str(), worst_spread, first / runs,
                    later / std::max(1, runs * (f.rounds - 1)), at_once.c_str());
        std::fflush(stdout);
        if (!f.pinned_pair && worst_by_round > 0) {
            missed += std::string("  ") + f.name + ": a run left a repeat\n";
            hold = false;
        }
        if (f.pinned_pair)
            missed += std::string("  ") + f.name + ": reported only; the pair's " + std::to_string(f.rounds - 1) +
                      " repeats are forced, the worst run had " + std::to_string(worst_by_round) + " (at once " +
                      std::to_string(worst_at_once) + ")\n";
    }
    std::filesystem::remove_all(dir, ec);
    std::printf("\ntargets (round by round: no repeat on 24x6, 32x8 and 40x10, in every run): %s\n%s", hold ? "hold" : "MISSED",
                missed.c_str());
    return hold ? 0 : 1;
}
