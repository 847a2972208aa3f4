// `make bench-rounds`: schedules of several rounds drawn through the real
// library (the .so natively, the DLL under Wine), the way tavrix-draw draws
// them.  For each instance, over several runs: the repeats the search left
// (mean and worst), its time, the repeats of the same rounds drawn
// independently with no history, and the fewest known to be possible.
//   tavrix_rounds_bench [--runs N] [--budget SECONDS] [--only PxR] [--smoke]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"
#include "cli/draw/Draw_library.h"
#include "cli/draw/Roster_arrays.h"
#include "cli/rounds/Rounds_output.h"
#include "cli/rounds/Rounds_search.h"

namespace {

struct Instance {
    const char* name;
    int players, rounds;
    const char* groups;  // empty: all of four
    int club_size;       // 0: no clubs
    bool hard;           // a schedule without repeats exists but is known to be hard to find
};

const Instance Instances[] = {
    {"16x5", 16, 5, "", 0, false},   {"20x5", 20, 5, "", 0, false},    {"24x5", 24, 5, "", 0, false},
    {"24x6", 24, 6, "", 0, true},    {"28x6", 28, 6, "", 0, false},    {"28x7", 28, 7, "", 0, true},
    {"32x6", 32, 6, "", 0, false},   {"32x8", 32, 8, "", 0, true},     {"36x8", 36, 8, "", 0, false},
    {"40x6", 40, 6, "", 0, false},   {"48x7", 48, 7, "", 0, false},    {"100x6", 100, 6, "", 0, false},
    {"200x6", 200, 6, "", 0, false}, {"48x5 clubs", 48, 5, "", 4, false}, {"30x5 6x4+2x3", 30, 5, "6x4,2x3", 0, false},
};

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Draw_input Roster_of(const Instance& inst)
{
    std::string csv = "name,club\n";
    for (int k = 1; k <= inst.players; ++k) {
        csv.append("P").append(std::to_string(k)).append(",");
        if (inst.club_size) csv.append("C").append(std::to_string((k - 1) / inst.club_size + 1));
        csv.append("\n");
    }
    std::vector<Csv_record> records;
    Csv_error error;
    Read_csv(csv, &records, &error);
    Group_layout layout;
    std::string why;
    const bool custom = inst.groups[0] != '\0';
    if (custom) Parse_groups(inst.groups, &layout, &why);
    return Read_participants(records, custom ? &layout : nullptr);
}

struct Tally {
    double sum = 0;
    double worst = 0;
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
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--runs") && k + 1 < argc) runs = std::atoi(argv[++k]);
        else if (!std::strcmp(argv[k], "--budget") && k + 1 < argc) budget = std::atof(argv[++k]);
        else if (!std::strcmp(argv[k], "--only") && k + 1 < argc) only = argv[++k];
        else if (!std::strcmp(argv[k], "--smoke")) smoke = true, runs = 1, budget = 1, only = "16x5";
        else {
            std::fprintf(stderr, "usage: tavrix_rounds_bench [--runs N] [--budget SECONDS] [--only PxR] [--smoke]\n");
            return 1;
        }
    }
    Draw_library lib;
    std::string why;
    if (!Open_draw_library(Default_library_path(), &lib, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::printf("%d runs per instance, budget %.0f s per schedule\n\n", runs, budget);
    std::printf("| instance | repeats, mean | worst | time, mean | slowest | loads, mean | independent rounds: repeats | fewest known |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    bool targets_hold = true;
    std::string missed;
    double load_seconds = 0;
    int loads = 0;
    for (const Instance& inst : Instances) {
        if (only && std::strcmp(only, inst.name)) continue;
        const Draw_input in = Roster_of(inst);
        const Roster_arrays arrays = Build_arrays(in, 100);
        Tally repeats, seconds, load_count, plain;
        bool all_seated = true;
        for (int run = 0; run < runs; ++run) {
            // The search, as tavrix-draw --rounds makes it.
            Load_roster_array(lib, arrays.roster, &why);
            Round_drawer drawer;
            drawer.load_lists = [&](const std::vector<int16_t>& dame, std::string* w) {
                const double t0 = Now();
                const bool ok = Load_dame_array(lib, dame, w);
                load_seconds += Now() - t0;
                ++loads;
                return ok;
            };
            drawer.draw = [&](Draw_result* r, std::string* w) {
                std::array<int16_t, TAVRIX1_RESULT_ELEMENTS> e{};
                if (!Draw_elements(lib, &e, w)) return false;
                *r = Decode_result(e.data(), in);
                return true;
            };
            Search_settings settings;
            settings.rounds = inst.rounds;
            settings.budget_seconds = budget;
            const double t0 = Now();
            const Search_result found = Search_rounds(in, Schedule{}, settings, drawer);
            seconds.add(Now() - t0);
            all_seated = all_seated && found.end == Search_end::complete;
            repeats.add(Repeat_count(found.schedule, inst.players));
            load_count.add(found.loads);

            // The same rounds drawn one by one from the roster's own lists.
            Load_draw_inputs(lib, arrays, &why);
            Schedule independent;
            for (int r = 1; r <= inst.rounds; ++r) {
                Draw_result d;
                drawer.draw(&d, &why);
                independent.rounds.push_back({r, false, d});
            }
            plain.add(Repeat_count(independent, inst.players));
        }
        std::printf("| %s | %.1f | %.0f | %.2f s | %.2f s | %.0f | %.1f | 0 |\n", inst.name, repeats.mean(), repeats.worst,
                    seconds.mean(), seconds.worst, load_count.mean(), plain.mean());
        std::fflush(stdout);
        if (!all_seated) {
            targets_hold = false;
            missed.append("  ").append(inst.name).append(": a round did not seat everybody\n");
        }
        if (!inst.hard && repeats.worst > 0) {
            targets_hold = false;
            missed.append("  ").append(inst.name).append(": a run left a repeat\n");
        }
        if (inst.players == 100 && seconds.worst >= 2.0) {
            targets_hold = false;
            missed.append("  ").append(inst.name).append(": slower than 2 s\n");
        }
    }
    Close_draw_library(&lib);
    if (loads) std::printf("\n%d loads of the dame lists, %.1f ms each on average (%.0f per second)\n", loads,
                           1000 * load_seconds / loads, loads / load_seconds);
    std::printf("\ntargets (no repeat in any run except on 24x6, 28x7 and 32x8; 100x6 under 2 s): %s\n%s",
                targets_hold ? "hold" : "MISSED", missed.c_str());
    return targets_hold || smoke ? 0 : 1;
}
