// `make bench-rounds`: whole schedules drawn by the schedule engine.  For
// each instance, over several runs: the repeats left (mean and worst), the
// most times a pair met, the seat spread, the time (mean and slowest) and
// the lower bound; the tables (Table_figures.h): the most rounds one person
// sat at one table and the person-rounds at the table of the round before;
// then whether the targets hold (exit 1 if not).
//   tavrix_rounds_bench [--runs N] [--budget SECONDS] [--only NAME] [--smoke]
//                       [--times-out FILE] [--times-in FILE]
// --times-out writes each instance's mean time; --times-in reads such a
// file (the native run's) and holds this run to at most 1 s more.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/Rounds_draw.h"
#include "bench/Seasons_bench.h"
#include "bench/Standings_bench.h"
#include "bench/Table_figures.h"

namespace {

struct Instance {
    const char* name;
    int players, rounds;
    int threes;     // groups of three (the rest of four)
    int club_size;  // 0: no clubs
    enum Kind { zero, slow, small, fair, pinned_pair, stretch, most } kind;
    int pinned = 0;  // participants 1..pinned pinned to group 1
};

// zero: a schedule without repeats exists, mean <= 1 s; slow: the same in
// <= 5 s; small: repeats are forced, at the bound or within 2 of it;
// stretch: reported only; most: the most rounds the field allows without a
// repeat ((players - 1) / 3), held to zero's targets, each from a design.
// The one pinned is the tournament of examples/tournament.csv over eight
// rounds.  fair: repeats are forced and table sizes mixed: Fair_target
// gives the most repeats allowed, the most of one person and, as everywhere
// with tables of three, a spread of rounds at them of at most 1; mean time
// <= 10 s (the search starts afresh while that finds better).  pinned_pair:
// two staff pinned to group 1 meet in every round and nobody else meets
// twice.
const Instance Instances[] = {
    {"16x5", 16, 5, 0, 0, Instance::zero},
    {"20x5", 20, 5, 0, 0, Instance::zero},
    {"24x5", 24, 5, 0, 0, Instance::zero},
    {"24x6", 24, 6, 0, 0, Instance::zero},
    {"28x6", 28, 6, 0, 0, Instance::zero},
    {"28x7", 28, 7, 0, 0, Instance::slow},
    {"32x6", 32, 6, 0, 0, Instance::zero},
    {"32x8", 32, 8, 0, 0, Instance::slow},
    {"36x8", 36, 8, 0, 0, Instance::zero},
    {"40x6", 40, 6, 0, 0, Instance::zero},
    {"48x7", 48, 7, 0, 0, Instance::zero},
    {"100x6", 100, 6, 0, 0, Instance::zero},
    {"200x6", 200, 6, 0, 0, Instance::zero},
    {"48x5, 12 clubs of 4", 48, 5, 0, 4, Instance::zero},
    {"30x5, 6 groups of 4 and 2 of 3", 30, 5, 2, 0, Instance::zero},
    {"32x8, 8 clubs of 4", 32, 8, 0, 4, Instance::slow},
    {"40x10", 40, 10, 0, 0, Instance::slow},
    {"100x15", 100, 15, 0, 0, Instance::zero},
    {"200x20", 200, 20, 0, 0, Instance::zero},
    {"48x10, 12 clubs of 4", 48, 10, 0, 4, Instance::zero},
    {"32x8, 8 clubs of 4, one pinned", 32, 8, 0, 4, Instance::zero, 1},
    {"32x8, two pinned to group 1", 32, 8, 0, 0, Instance::pinned_pair, 2},
    {"13x8, one group of 4 and 3 of 3", 13, 8, 3, 0, Instance::fair},
    {"22x9, 4 groups of 4 and 2 of 3", 22, 9, 2, 0, Instance::fair},
    {"12x6", 12, 6, 0, 0, Instance::small},
    {"16x8", 16, 8, 0, 0, Instance::small},
    {"20x8", 20, 8, 0, 0, Instance::small},
    {"12x10", 12, 10, 0, 0, Instance::small},
    {"32x9", 32, 9, 0, 0, Instance::stretch},
    {"36x10", 36, 10, 0, 0, Instance::stretch},
    {"40x12", 40, 12, 0, 0, Instance::stretch},
    {"28x9", 28, 9, 0, 0, Instance::stretch},
    {"24x7", 24, 7, 0, 0, Instance::most},
    {"40x13", 40, 13, 0, 0, Instance::most},
    {"44x14", 44, 14, 0, 0, Instance::most},
    {"48x15", 48, 15, 0, 0, Instance::most},
    {"52x17", 52, 17, 0, 0, Instance::most},
    {"56x18", 56, 18, 0, 0, Instance::most},
    {"60x19", 60, 19, 0, 0, Instance::most},
    {"72x23", 72, 23, 0, 0, Instance::most},
    {"80x26", 80, 26, 0, 0, Instance::most},
    {"100x33", 100, 33, 0, 0, Instance::most},
};

// The fair fields' targets: repeats at most, most repeats of one person.
void Fair_target(const Instance& inst, int* repeats, int* person)
{
    *repeats = inst.players == 13 ? 42 : 41;
    *person = inst.players == 13 ? 7 : 5;
}

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Bench_roster Roster_of(const Instance& inst)
{
    Bench_roster b;
    b.players = inst.players;
    b.threes = inst.threes;
    b.fours = (inst.players - 3 * inst.threes) / 4;
    b.club_size = inst.club_size;
    b.rounds = inst.rounds;
    b.pinned = inst.pinned;
    return b;
}

// The lower bound for a roster without history: M pair meetings drawn over
// P pairs allowed to meet leave at least M - P repeats, and some pair meets
// at least ceil(M / P) times.  Where that is twice at most, two rounds of n
// people in G groups share at least the pairs of n spread evenly over G*G
// intersections, for each of the R(R-1)/2 pairs of rounds, and every such
// shared pair is a repeat (12x6: 3 per pair of rounds, 45 against 42).
void Bound_of(const Instance& inst, int* repeats, int* most)
{
    const int groups = (inst.players - 3 * inst.threes) / 4 + inst.threes;
    const int per_round = 6 * ((inst.players - 3 * inst.threes) / 4) + 3 * inst.threes;
    const long m = long(per_round) * inst.rounds;
    long p = long(inst.players) * (inst.players - 1) / 2;
    if (inst.club_size)
        p -= long(inst.players / inst.club_size) * inst.club_size * (inst.club_size - 1) / 2;
    *repeats = int(m > p ? m - p : 0);
    *most = int((m + p - 1) / p);
    const long cells = long(groups) * groups, q = inst.players / cells, rem = inst.players % cells;
    const long shared = long(inst.rounds) * (inst.rounds - 1) / 2 * (rem * (q + 1) * q / 2 + (cells - rem) * q * (q - 1) / 2);
    if (*most <= 2 && shared > *repeats) *repeats = int(shared), *most = 2;
    if (inst.pinned >= 2) {  // the pinned meet in every round; nobody else need repeat here
        *repeats += inst.pinned * (inst.pinned - 1) / 2 * (inst.rounds - 1);
        *most = inst.rounds;
    }
}

// Counts again, from the groups alone, what the engine reports; and checks
// places, clubs and the pins.  Empty when all agree.  *person: the most
// repeats of one person; *threes: over those by lot, most minus fewest
// rounds in a group of three people.
std::string Recheck(const Bench_roster& b, const Bench_outcome& o, int* repeats, int* most, int* person, int* threes)
{
    std::vector<int> three_rounds(size_t(b.players), 0);
    std::vector<int> met(size_t(b.players) * b.players, 0);
    for (int r = 0; r < b.rounds; ++r) {
        std::vector<std::vector<int>> groups(size_t(b.fours + b.threes));
        for (int n = 0; n < b.players; ++n) {
            const int g = o.group[size_t(r) * b.players + n];
            if (g < 1 || g > b.fours + b.threes) return "a participant not seated";
            if (n < b.pinned && g != 1) return "a participant pinned to group 1 elsewhere";
            groups[size_t(g - 1)].push_back(n);
        }
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].size() != (int(g) < b.fours ? 4u : 3u)) return "a group of the wrong size";
            for (int i : groups[g]) three_rounds[size_t(i)] += groups[g].size() == 3;
            for (int i : groups[g])
                for (int j : groups[g])
                    if (i < j) {
                        if (b.club_size && i / b.club_size == j / b.club_size) return "club-mates together";
                        ++met[size_t(i) * b.players + j];
                    }
        }
    }
    *repeats = 0, *most = 0, *person = 0;
    for (int k : met) *repeats += k > 1 ? k - 1 : 0, *most = std::max(*most, k);
    for (int i = 0; i < b.players; ++i) {
        int own = 0;
        for (int j = 0; j < b.players; ++j) {
            const int k = met[size_t(std::min(i, j)) * b.players + std::max(i, j)];
            own += i != j && k > 1 ? k - 1 : 0;
        }
        *person = std::max(*person, own);
    }
    const auto lot = three_rounds.begin() + b.pinned;
    *threes = lot == three_rounds.end() ? 0 : *std::max_element(lot, three_rounds.end()) - *std::min_element(lot, three_rounds.end());
    if (*repeats != o.repeats || *most != o.most_met) return "the counts disagree with the groups";
    return "";
}

struct Tally {
    double sum = 0, worst = 0;
    int n = 0;
    void add(double v)
    {
        sum += v;
        worst = n ? std::max(worst, v) : v;
        ++n;
    }
    double mean() const { return n ? sum / n : 0; }
};

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    double budget = 30;
    bool smoke = false;  // runs once on the smallest instance and judges nothing
    const char* only = nullptr;
    const char* times_out = nullptr;
    const char* times_in = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--runs") && k + 1 < argc) runs = std::atoi(argv[++k]);
        else if (!std::strcmp(argv[k], "--budget") && k + 1 < argc) budget = std::atof(argv[++k]);
        else if (!std::strcmp(argv[k], "--only") && k + 1 < argc) only = argv[++k];
        else if (!std::strcmp(argv[k], "--times-out") && k + 1 < argc) times_out = argv[++k];
        else if (!std::strcmp(argv[k], "--times-in") && k + 1 < argc) times_in = argv[++k];
        else if (!std::strcmp(argv[k], "--smoke")) smoke = true, runs = 1, budget = 1, only = "16x5";
        else {
            std::fprintf(stderr, "usage: tavrix_rounds_bench [--runs N] [--budget SECONDS] [--only NAME] [--smoke] "
                                 "[--times-out FILE] [--times-in FILE]\n");
            return 1;
        }
    }
    std::string why;
    if (!Rounds_draw_open(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::map<std::string, double> native_times;
    if (times_in) {
        if (FILE* f = std::fopen(times_in, "r")) {
            char name[128];
            double t;
            while (std::fscanf(f, " %127[^\t]\t%lf", name, &t) == 2) native_times[name] = t;
            std::fclose(f);
        }
    }
    FILE* times_file = times_out ? std::fopen(times_out, "w") : nullptr;

    std::printf("%s, %d runs per instance, budget %.0f s per schedule\n\n", Rounds_draw_name(), runs, budget);
    std::printf("| instance | repeats, mean | worst | most met, worst | most repeats of one person, worst | "
                "spread of rounds at a table of three, worst | seat spread, worst | time, mean | slowest | "
                "bound: repeats, most met | at one table, worst (ideal) | ideal met | table stays, worst |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    bool targets_hold = true;
    std::string missed, stretch;
    bool most_headed = false;  // the heading row of the most rounds possible printed
    for (const Instance& inst : Instances) {
        if (only && std::strcmp(only, inst.name)) continue;
        if (inst.kind == Instance::most && !most_headed)
            std::printf("| **The most rounds possible** | | | | | | | | | | | | |\n"), most_headed = true;
        const Bench_roster b = Roster_of(inst);
        int bound_repeats, bound_most;
        Bound_of(inst, &bound_repeats, &bound_most);
        Tally repeats, most, person, threes, spread, seconds, table_most, stays;
        int ideal = 0, ideal_met = 0;
        std::string fault;
        for (int run = 0; run < runs && fault.empty(); ++run) {
            Bench_outcome o;
            const double t0 = Now();
            if (!Rounds_draw(b, uint32_t(budget * 1000), &o, &why)) {
                fault = why;
                break;
            }
            seconds.add(Now() - t0);
            int rep = 0, mo = 0, pe = 0, th = 0;
            fault = o.status == Bench_unseated ? "round " + std::to_string(o.unseated_round) + " not seated"
                                               : Recheck(b, o, &rep, &mo, &pe, &th);
            repeats.add(rep);
            most.add(mo);
            person.add(pe);
            threes.add(th);
            spread.add(o.seat_spread);
            if (fault.empty()) {
                const Table_figures t = Count_table_figures(b, o);
                table_most.add(t.most), stays.add(t.stays);
                ideal = std::max(ideal, t.ideal), ideal_met += t.most <= t.ideal;
            }
        }
        // The fair shares are columns of the fields where repeats are forced.
        const bool forced = inst.kind == Instance::small || inst.kind == Instance::fair || inst.kind == Instance::pinned_pair;
        const std::string person_cell = forced ? std::to_string(int(person.worst)) : "-";
        const std::string threes_cell = forced || inst.threes ? std::to_string(int(threes.worst)) : "-";
        std::printf("| %s | %.1f | %.0f | %.0f | %s | %s | %.0f | %.2f s | %.2f s | %d, %d | %.0f (%d) | %d of %d | %.0f |\n",
                    inst.name, repeats.mean(), repeats.worst, most.worst, person_cell.c_str(), threes_cell.c_str(),
                    spread.worst, seconds.mean(), seconds.worst, bound_repeats, bound_most, table_most.worst, ideal,
                    ideal_met, table_most.n, stays.worst);
        std::fflush(stdout);
        if (times_file) std::fprintf(times_file, "%s\t%.3f\n", inst.name, seconds.mean());
        auto miss = [&](const std::string& what) {
            (inst.kind == Instance::stretch ? stretch : missed).append("  ").append(inst.name).append(": ").append(what).append("\n");
            if (inst.kind != Instance::stretch) targets_hold = false;
        };
        if (!fault.empty()) miss(fault);
        if (inst.kind == Instance::small) {
            if (repeats.worst > bound_repeats + 2)
                miss("more than 2 repeats above the bound");
        } else if (inst.kind == Instance::fair) {
            int most_repeats, most_person;
            Fair_target(inst, &most_repeats, &most_person);
            if (repeats.worst > most_repeats) miss("more than " + std::to_string(most_repeats) + " repeats");
            if (person.worst > most_person) miss("someone with more than " + std::to_string(most_person) + " repeats");
        } else if (inst.kind == Instance::pinned_pair) {
            if (repeats.worst > bound_repeats) miss("a repeat besides the pinned pair's");
        } else if (repeats.worst > 0) {
            miss("a run left a repeat");
        }
        const double limit = inst.kind == Instance::fair ? 10.0 : inst.kind == Instance::slow || inst.kind == Instance::pinned_pair ? 5.0 : 1.0;
        if (inst.kind != Instance::stretch && seconds.mean() > limit) miss("mean time above the limit");
        if (!inst.threes && spread.worst > 1) miss("a seat spread above 1");
        if (inst.threes && threes.worst > 1) miss("rounds at a table of three apart by more than 1");
        // Below 8 tables a round without stays leaves each group one or two
        // tables, and the most at one table is then reported only.
        const bool roomy = b.fours >= 8 && !b.threes;
        if (roomy && table_most.worst > ideal + 1) miss("someone at one table more than once above the ideal");
        if (roomy && !b.pinned && stays.worst > 0) miss("someone kept at their table");
        auto native = native_times.find(inst.name);
        // The fair fields search for seconds, as long as fresh starts find
        // better: their times spread by more than a second from run to run.
        if (native != native_times.end() && inst.kind != Instance::fair && seconds.mean() > native->second + 1.0)
            miss("more than 1 s slower than natively");
    }
    if (times_file) std::fclose(times_file);
    Rounds_draw_close();
    const bool seasons_hold = !only || smoke || !std::strcmp(only, "Seasons") ? Seasons_section(smoke ? 1 : runs, 30, smoke) : true;
    const bool standings_hold = !only || smoke || !std::strcmp(only, "Standings") ? Standings_section(runs, smoke) : true;
    std::printf("\ntargets (no repeat where none is forced; the small fields within 2 repeats of the bound; mean "
                "time <= 1 s, <= 5 s on 28x7, 32x8, 40x10, 8 clubs and the pinned pair, <= 10 s on 13x8 and 22x9; seat "
                "spread <= 1 with groups of four; 13x8 at 42 repeats with nobody above 7, 22x9 at 41 with nobody above "
                "5; rounds at a table of three at most 1 apart; the pinned pair's repeats only; with 8 tables of four or "
                "more, at one table at most once above the ideal and, without a pin, nobody at their table again%s): %s\n%s",
                times_in ? "; at most 1 s slower than natively, but on 13x8 and 22x9" : "", targets_hold ? "hold" : "MISSED",
                missed.c_str());
    if (!stretch.empty()) std::printf("stretch instances, reported only:\n%s", stretch.c_str());
    return (targets_hold && seasons_hold && standings_hold) || smoke ? 0 : 1;
}
