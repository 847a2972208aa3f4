// The Standings section of `make bench-rounds`: an event of 32, 40 or 64
// players, all at tables of four, plays 4 random rounds, then 2 rounds by
// standings, then a final.  After each round every table's four places
// score 3, 2, 1 and 0 points by lot, so points tie often and ties go by lot.
//
// Each round by standings is seated two ways on the same history and the
// same standings:
//   ours    Taisen_hyo_ex with the standings objective, its arrays built as
//           tavrix-draw --standings builds them (cli/rounds/Season_arrays.h);
//   greedy  Swiss down the standings: the best-ranked player not yet seated
//           opens a table and takes the best-ranked players not yet seated
//           whom nobody at the table has met; where the table cannot be
//           filled so, the repeats it may hold rise by one and it is filled
//           again from its opener.
// The event goes on with ours.  A round's repeats are the pairs seated
// together who had met before; a table's spread is its highest rank minus
// its lowest.  The final pins the top four to table 1, the next four to
// table 2 and so on (as tavrix-draw --final does) and is drawn by
// Taisen_hyo_ex like any round with pins.
#include "bench/Standings_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "cli/rounds/Season_arrays.h"
#include "tests/support/Library.h"

namespace {

constexpr int Random_rounds = 4;
constexpr int Swiss_rounds = 2;
constexpr int Budget_ms = 30000;  // tavrix-draw's default; the search settles long before
constexpr double Round_limit_s = 1.0;

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// An event's past and points, players 0-based.
struct Event {
    int n;
    std::vector<int16_t> full{0};      // every round as a history array: [0] count, then 400 each
    std::vector<std::vector<int>> met;  // met[x][y]: rounds x and y sat together
    std::vector<int> points;

    explicit Event(int players) : n(players), met(size_t(players), std::vector<int>(size_t(players), 0)), points(size_t(players), 0) {}

    // Counts round `group` (player -> table from 1) and scores it.
    void Add(const std::vector<int>& group, std::mt19937_64& rng)
    {
        const size_t at = full.size();
        full.resize(at + 400, 0);
        full[0] = int16_t(full[0] + 1);
        std::vector<std::vector<int>> tables(size_t(n / 4 + 1));
        for (int x = 0; x < n; ++x) {
            full[at + 2 * size_t(x)] = int16_t(group[size_t(x)]);
            tables[size_t(group[size_t(x)])].push_back(x);
        }
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) met[size_t(x)][size_t(y)] += x != y && group[size_t(x)] == group[size_t(y)];
        for (std::vector<int>& t : tables) {
            std::shuffle(t.begin(), t.end(), rng);
            for (size_t k = 0; k < t.size(); ++k) points[size_t(t[k])] += 3 - int(k);
        }
    }
};

// rank[x], 1 the leader: by points, higher first, ties by lot.
std::vector<int> Ranks(const Event& e, std::mt19937_64& rng)
{
    std::vector<int> order(size_t(e.n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return e.points[size_t(a)] > e.points[size_t(b)]; });
    std::vector<int> rank(size_t(e.n));
    for (int i = 0; i < e.n; ++i) rank[size_t(order[size_t(i)])] = i + 1;
    return rank;
}

std::vector<int> Random_round(int n, std::mt19937_64& rng)
{
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<int> group(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) group[size_t(order[size_t(i)])] = i / 4 + 1;
    return group;
}

std::vector<int> Greedy_swiss(const Event& e, const std::vector<int>& rank)
{
    std::vector<int> order(size_t(e.n));
    for (int x = 0; x < e.n; ++x) order[size_t(rank[size_t(x)] - 1)] = x;
    std::vector<int> group(size_t(e.n), 0);
    for (int table = 1; table <= e.n / 4; ++table) {
        const int opener = *std::find_if(order.begin(), order.end(), [&](int x) { return group[size_t(x)] == 0; });
        std::vector<int> at;
        for (int allowed = 0; at.size() < 4; ++allowed) {
            at.assign(1, opener);
            int repeats = 0;
            for (int c : order) {
                if (group[size_t(c)] || c == opener) continue;
                int k = 0;
                for (int m : at) k += e.met[size_t(c)][size_t(m)] > 0;
                if (repeats + k > allowed) continue;
                at.push_back(c);
                repeats += k;
                if (at.size() == 4) break;
            }
        }
        for (int m : at) group[size_t(m)] = table;
    }
    return group;
}

struct Figures {
    int repeats = 0, spread = 0, widest = 0;  // spread: summed over tables
};

Figures Figures_of(const Event& e, const std::vector<int>& group, const std::vector<int>& rank)
{
    Figures f;
    std::vector<int> high(size_t(e.n / 4 + 1), e.n + 1), low(size_t(e.n / 4 + 1), 0);
    for (int x = 0; x < e.n; ++x) {
        const size_t g = size_t(group[size_t(x)]);
        high[g] = std::min(high[g], rank[size_t(x)]);
        low[g] = std::max(low[g], rank[size_t(x)]);
        for (int y = x + 1; y < e.n; ++y) f.repeats += group[size_t(y)] == group[size_t(x)] && e.met[size_t(x)][size_t(y)] > 0;
    }
    for (size_t g = 1; g < high.size(); ++g) {
        f.spread += low[g] - high[g];
        f.widest = std::max(f.widest, low[g] - high[g]);
    }
    return f;
}

// One round through the export: by standings (final false) or the final's
// pins; empty on failure, with *why.
std::vector<int> Engine_round(const Rounds_library& lib, const Event& e, const std::vector<int>& rank, bool final_round,
                              std::string* why)
{
    std::vector<int16_t> roster(TAVRIX1_ROSTER_ELEMENTS, 0), dame(TAVRIX1_DAME_ELEMENTS, 0);
    for (int x = 0; x < e.n; ++x) roster[size_t(x + 1)] = int16_t(final_round ? 10 * ((rank[size_t(x)] - 1) / 4 + 1) : 1);
    roster[203] = int16_t(e.n / 4);
    roster[204] = 0;
    roster[205] = int16_t(e.n / 4);
    Season_arrays a = Evening_arrays(e.full, e.n, Budget_ms, TAVRIX1_TABLES_ROTATE, final_round ? nullptr : &rank);
    if (final_round) a.history = e.full, a.settings = {1, Budget_ms, TAVRIX1_TABLES_FIXED, 0, TAVRIX1_OBJECTIVE_ROUNDS};
    std::vector<int16_t> out;
    if (!Call_rounds_ex(lib, roster, dame, a.history, a.settings, &out)) {
        *why = "Taisen_hyo_ex returned no result";
        return {};
    }
    const bool seated = out[TAVRIX1_ROUNDS_STATUS] != TAVRIX1_ROUNDS_UNSEATED;
    std::vector<int> group(size_t(e.n));
    for (int x = 0; x < e.n; ++x) group[size_t(x)] = out[size_t(TAVRIX1_ROUNDS_EX_HEADER + 2 * x)];
    for (int x = 0; x < e.n; ++x)
        if (!seated || group[size_t(x)] < 1 || group[size_t(x)] > e.n / 4) {
            *why = "a round not seated";
            return {};
        }
    return group;
}

// Over the runs of one field and one round.
struct Row {
    int rounds = 0, repeats = 0, greedy_repeats = 0, spread = 0, greedy_spread = 0, widest = 0, greedy_widest = 0;
    int fewer = 0, wider = 0;  // rounds with fewer repeats than the greedy; with its repeats and a wider spread
    double seconds = 0, slowest = 0;
};

}  // namespace

bool Standings_section(int runs, bool smoke)
{
    Rounds_library lib;
    std::string why;
    if (!Load_rounds_library(&lib, &why) || !lib.Taisen_hyo_ex) {
        std::printf("Standings: %s\n", why.empty() ? "Taisen_hyo_ex is missing" : why.c_str());
        return false;
    }
    const std::vector<int> fields = smoke ? std::vector<int>{32} : std::vector<int>{32, 40, 64};
    if (smoke) runs = 1;
    std::printf("\n### Standings\n\nEvents of %d random rounds, %d rounds by standings and a final, %d runs per field; "
                "the greedy Swiss on the same history and standings as ours.  Repeats: pairs seated together who had "
                "met; spread: a table's highest rank minus its lowest, mean over tables and widest\n\n",
                Random_rounds, Swiss_rounds, runs);
    std::printf("| field | round | repeats, mean: ours | greedy | spread, mean: ours | greedy | widest: ours | greedy | "
                "rounds with fewer repeats | with as many, wider | time, mean | slowest |\n"
                "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    bool hold = true;
    std::string missed;
    for (int n : fields) {
        Row rows[Swiss_rounds + 1];
        for (int run = 0; run < runs && why.empty(); ++run) {
            std::mt19937_64 rng(5000 + uint64_t(n) * 100 + uint64_t(run));
            Event e(n);
            for (int k = 0; k < Random_rounds; ++k) e.Add(Random_round(n, rng), rng);
            for (int k = 0; k <= Swiss_rounds && why.empty(); ++k) {
                const bool final_round = k == Swiss_rounds;
                const std::vector<int> rank = Ranks(e, rng);
                const double t0 = Now();
                const std::vector<int> ours = Engine_round(lib, e, rank, final_round, &why);
                const double seconds = Now() - t0;
                if (ours.empty()) break;
                const Figures f = Figures_of(e, ours, rank);
                const Figures g = final_round ? f : Figures_of(e, Greedy_swiss(e, rank), rank);
                Row& row = rows[k];
                ++row.rounds;
                row.repeats += f.repeats, row.greedy_repeats += g.repeats;
                row.spread += f.spread, row.greedy_spread += g.spread;
                row.widest = std::max(row.widest, f.widest), row.greedy_widest = std::max(row.greedy_widest, g.widest);
                row.fewer += f.repeats < g.repeats;
                row.wider += f.repeats == g.repeats && f.spread > g.spread;
                row.seconds += seconds, row.slowest = std::max(row.slowest, seconds);
                const std::string where = "  " + std::to_string(n) + " players, run " + std::to_string(run + 1) + ", " +
                                          (final_round ? std::string("the final") : "round by standings " + std::to_string(k + 1));
                if (!final_round && f.repeats > g.repeats) hold = false, missed += where + ": more repeats than the greedy\n";
                if (!final_round && f.repeats == g.repeats && f.spread > g.spread)
                    hold = false, missed += where + ": as many repeats as the greedy and a wider spread\n";
                if (final_round && f.spread != 3 * (n / 4)) hold = false, missed += where + ": not in blocks of four\n";
                if (seconds > Round_limit_s) hold = false, missed += where + ": above 1 s\n";
                e.Add(ours, rng);
            }
        }
        for (int k = 0; k <= Swiss_rounds; ++k) {
            const Row& r = rows[k];
            if (!r.rounds) continue;
            const double tables = double(r.rounds) * (n / 4);
            const std::string name = k == Swiss_rounds ? "final" : "standings " + std::to_string(k + 1);
            if (k == Swiss_rounds)
                std::printf("| %d | %s | %.2f | - | %.2f | - | %d | - | - | - | %.3f s | %.3f s |\n", n, name.c_str(),
                            double(r.repeats) / r.rounds, r.spread / tables, r.widest, r.seconds / r.rounds, r.slowest);
            else
                std::printf("| %d | %s | %.2f | %.2f | %.2f | %.2f | %d | %d | %d of %d | %d | %.3f s | %.3f s |\n", n,
                            name.c_str(), double(r.repeats) / r.rounds, double(r.greedy_repeats) / r.rounds,
                            r.spread / tables, r.greedy_spread / tables, r.widest, r.greedy_widest, r.fewer, r.rounds,
                            r.wider, r.seconds / r.rounds, r.slowest);
        }
        std::fflush(stdout);
    }
    Unload_rounds_library(&lib);
    if (!why.empty()) {
        std::printf("Standings: %s\n", why.c_str());
        return false;
    }
    std::printf("\nStandings targets (never more repeats than the greedy; with as many, a spread no wider; the final "
                "in blocks of four; each round <= 1 s): %s\n%s",
                hold ? "hold" : "MISSED", missed.c_str());
    return hold || smoke;
}
