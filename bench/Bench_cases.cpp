#include "bench/Bench_cases.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>

#include "bench/Baseline.h"
#include "engine/Fast_run.h"
#include "engine/Grouping_run.h"
#include "engine/Mt_first.h"
#include "platform/Os.h"
#include "state/Draw_state.h"
#include "tests/support/Library.h"
#include "tests/support/Roster_spec.h"

namespace {

constexpr uint32_t Entropy_batch = 256;  // as the run's pool asks for them

// The target: a whole draw through the exports costs at most this many times
// the floor, its own OS value plus its seeding.
constexpr double Floor_target = 1.3;

// ---- Rosters ------------------------------------------------------------------

// 200 by lot into 50 groups of four, Seat_total 201: every attempt seats
// everybody and still fails, so a run makes exactly Try_hundreds * 100 + 1.
Roster_spec Full()
{
    Roster_spec s;
    s.groups(50, 0, 50).lot_range(1, 200).seat_total(201);
    return s;
}

// The same, in clubs of 8 whose members avoid one another.
Roster_spec Clubs()
{
    Roster_spec s = Full();
    for (int p = 1; p <= 200; ++p)
        for (int q = (p - 1) / 8 * 8 + 1; q <= (p - 1) / 8 * 8 + 8; ++q)
            if (q != p) s.avoid(p, q);
    return s;
}

// 30 groups of four and 20 of three, one pinned host in each of the first
// 20 groups, 160 by lot with a few dame entries each; one seat more than
// marked, so every attempt fails.
Roster_spec Mixed()
{
    Roster_spec s;
    s.groups(30, 20, 50);
    for (int g = 1; g <= 20; ++g) s.pin(g, g);
    s.lot_range(21, 180);
    std::mt19937 pick(4711);
    for (int p = 21; p <= 180; ++p) {
        const int entries = int(pick() % 5);
        for (int k = 0; k < entries; ++k) s.avoid(p, 1 + int(pick() % 180));
    }
    s.seat_total(s.marked() + 1);
    return s;
}

struct Roster_case {
    const char* name;
    Roster_spec given;
    SAFEARRAY* roster = nullptr;  // host arrays of that roster, Try_hundreds set
    SAFEARRAY* dame = nullptr;
    double draws_per_attempt = 0;
};

// ---- Seams for in-process runs ----------------------------------------------------

uint32_t Os_seam_tick(void*) { return Os_tick(); }
bool Os_seam_random(void*, uint32_t* out, uint32_t count) { return Os_random(out, count); }
const Run_seam Os_seam{Os_seam_tick, Os_seam_random, nullptr};

struct Counting_source {
    std::mt19937 rng{99};
    uint64_t taken = 0;
    static uint32_t Tick(void*) { return 0; }
    static bool Random(void* ctx, uint32_t* out, uint32_t count)
    {
        auto* s = static_cast<Counting_source*>(ctx);
        for (uint32_t k = 0; k < count; ++k) out[k] = s->rng();
        s->taken += count;
        return true;
    }
};

// A run's own work alone: values from a cheap generator instead of the OS,
// and each value standing in for its own first output, so that what a run
// costs beyond the floor shows by itself.  The values are a counter through
// a 32-bit mixing function (the finalizer of MurmurHash3), so the start rows
// are spread as evenly as the OS values would spread them.
struct Free_source {
    uint32_t count = 0;
    static uint32_t Tick(void*) { return 0; }
    static bool Random(void* ctx, uint32_t* out, uint32_t count)
    {
        auto* s = static_cast<Free_source*>(ctx);
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t z = ++s->count;
            z = (z ^ (z >> 16)) * 0x85ebca6bu;
            z = (z ^ (z >> 13)) * 0xc2b2ae35u;
            out[k] = z ^ (z >> 16);
        }
        return true;
    }
};
Free_source Free_values;
const Run_seam Free_seam{Free_source::Tick, Free_source::Random, &Free_values};
void Value_as_first(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    if (seeds != first) std::memmove(first, seeds, count * sizeof(uint32_t));
}

void Load_state(const Roster_spec& given, int tries)
{
    for (int j = 0; j < 207; ++j) Draw_state.Roster[j] = given.roster[j];
    Draw_state.Roster[Try_hundreds] = tries;
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 18; ++c) Draw_state.Dame_table[r][c] = given.dame[18 * r + c + 1];
}

// The reference run over a fixed stream: how many draws an attempt makes.
double Measure_draws_per_attempt(const Roster_spec& given)
{
    Load_state(given, 2);
    Counting_source src;
    Grouping_run_plain(Run_seam{Counting_source::Tick, Counting_source::Random, &src});
    return double(src.taken) / 201.0;
}

Tavrix_library Lib;
std::vector<std::unique_ptr<Roster_case>> Cases;

void Must(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "bench: %s\n", what);
        std::exit(1);
    }
}

}  // namespace

bool Make_bench_jobs(std::vector<Bench_job>* jobs, bool smoke)
{
    std::string why;
    if (!Load_library(&Lib, &why)) {
        std::fprintf(stderr, "bench: %s\n", why.c_str());
        return false;
    }
    const int tries = smoke ? 0 : 20;  // attempts per run: tries * 100 + 1
    const double attempts = tries * 100 + 1;
    Cases.clear();
    for (auto [name, given] : {std::pair<const char*, Roster_spec>{"full", Full()}, {"clubs", Clubs()}, {"mixed", Mixed()}}) {
        auto c = std::make_unique<Roster_case>();
        c->name = name;
        c->given = given;
        c->given.tries(tries);
        c->roster = Make_host_array(c->given.roster, 207);
        c->dame = Make_host_array(c->given.dame, 3601);
        c->draws_per_attempt = Measure_draws_per_attempt(c->given);
        Cases.push_back(std::move(c));
    }

    for (auto& cp : Cases) {
        Roster_case* c = cp.get();
        const std::string n = c->name;
        const double dpa = c->draws_per_attempt;
        // Through the exports, as a host calls them.
        jobs->push_back(Bench_job{n + " ours", [c] {
                                      SAFEARRAY* result = Lib.Anser();
                                      Must(result && static_cast<const int16_t*>(result->pvData)[301] == 99,
                                           "Anser did not end with 99");
                                      SafeArrayDestroy(result);
                                  },
                                  [c] { Lib.Sanka(&c->roster); Lib.Dame_hyo(&c->dame); }, attempts, attempts * dpa});
        // The baseline, one attempt per run.
        jobs->push_back(Bench_job{n + " baseline", [] {
                                      long made = 0;
                                      Must(Baseline_run(&made) == 99 && made == 1, "baseline did not end with 99");
                                  },
                                  [c] {
                                      Roster_spec once = c->given;
                                      once.tries(0);
                                      SAFEARRAY* r = Make_host_array(once.roster, 207);
                                      Baseline_sanka(&r);
                                      Baseline_dame_hyo(&c->dame);
                                      SafeArrayDestroy(r);
                                  },
                                  1, dpa});
        // In process: the reference run, each kernel, and skipped draws.
        // As Anser runs it, choosing its kernel by whole attempts (which the
        // library's own copy does the same way on this CPU).
        jobs->push_back(Bench_job{n + " in process", [] { Must(Grouping_run(Os_seam), "source failed"); },
                                  [c, tries] { Load_state(c->given, tries); }, attempts, attempts * dpa});
        jobs->push_back(Bench_job{n + " reference run", [] { Must(Grouping_run_plain(Os_seam), "source failed"); },
                                  [c] { Load_state(c->given, 0); }, 1, dpa});
        for (int k = 0; k < Mt_kernel_count; ++k) {
            const Mt_first_fn f = Mt_kernel_function(Mt_kernel(k));
            if (!f) continue;
            jobs->push_back(Bench_job{n + " kernel " + Mt_kernel_name(Mt_kernel(k)),
                                      [f] { Must(Grouping_run_fast(Os_seam, Fast_run_switches{false, f}), "source failed"); },
                                      [c, tries] { Load_state(c->given, tries); }, attempts, attempts * dpa});
        }
        jobs->push_back(Bench_job{n + " search alone",
                                  [] { Must(Grouping_run_fast(Free_seam, Fast_run_switches{false, Value_as_first}), "source failed"); },
                                  [c, tries] { Load_state(c->given, tries); }, attempts, attempts * dpa});
        jobs->push_back(Bench_job{n + " skip fixed draws",
                                  [] { Must(Grouping_run_fast(Os_seam, Fast_run_switches{true, nullptr}), "source failed"); },
                                  [c, tries] { Load_state(c->given, tries); }, attempts, 0});
    }

    // The seeding alone, as the pool runs it on a full batch, with the
    // kernel the runs above chose: with the OS value, the part of a draw that
    // no search or table work can save.
    jobs->push_back(Bench_job{"seeding", [] {
                                  static uint32_t seeds[Entropy_batch], first[Entropy_batch];
                                  Mt_kernel_function(Mt_run_choice()->chosen)(seeds, first, Entropy_batch);
                                  seeds[0] ^= first[0];
                              },
                              [] {}, 0, 0, Entropy_batch});
    jobs->push_back(Bench_job{"entropy", [] {
                                  static uint32_t buf[Entropy_batch];
                                  Must(Os_random(buf, Entropy_batch), "source failed");
                              },
                              [] {}, 0, 0, Entropy_batch});
    return true;
}

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

Load_timing Measure_loads(bool smoke)
{
    using Clock = std::chrono::steady_clock;
    Roster_case* clubs = Cases[1].get();
    const Clock::time_point begin = Clock::now();
    const auto load_ours = [&] {
        Lib.Sanka(&clubs->roster);
        Lib.Dame_hyo(&clubs->dame);
    };
    const auto load_baseline = [&] {
        Baseline_sanka(&clubs->roster);
        Baseline_dame_hyo(&clubs->dame);
    };
    // Under Wine a load is thousands of round trips to the Wine server, whose
    // pace drifts with whatever else the machine runs: one load there takes
    // tens of milliseconds and single loads differ by a third, so neither the
    // fastest nor a mean of each side settles which is cheaper.  The two
    // loads of a pair run back to back, and which goes first alternates, so
    // a drift favours neither; the median of the pairs' ratios then ignores
    // the pairs that a burst on the machine split.  Pairs for eight seconds,
    // at least 15 (400 at most: natively a load takes microseconds).
    std::vector<double> ours, baseline, ratio;
    for (int pair = 0; pair < (smoke ? 1 : 400); ++pair) {
        const bool ours_first = pair % 2 == 0;
        const Clock::time_point t0 = Clock::now();
        ours_first ? load_ours() : load_baseline();
        const Clock::time_point t1 = Clock::now();
        ours_first ? load_baseline() : load_ours();
        const Clock::time_point t2 = Clock::now();
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        ours.push_back(ours_first ? first : second);
        baseline.push_back(ours_first ? second : first);
        ratio.push_back(ours.back() / baseline.back());
        if (pair + 1 >= 15 && t2 - begin > std::chrono::seconds(8)) break;
    }
    Load_timing t;
    t.pairs = int(ratio.size());
    t.ours = Median(ours);
    t.baseline = Median(baseline);
    t.ratio = Median(ratio);
    return t;
}

void Free_bench_jobs()
{
    for (auto& c : Cases) {
        SafeArrayDestroy(c->roster);
        SafeArrayDestroy(c->dame);
    }
    Cases.clear();
}

bool Print_bench_table(const std::vector<Bench_result>& results, const Load_timing& load, const char* target,
                       bool under_wine)
{
    std::map<std::string, const Bench_result*> by;
    for (const Bench_result& r : results) by[r.job->name] = &r;
    auto rate = [&](const std::string& name) {  // attempts per second
        auto it = by.find(name);
        return it == by.end() ? 0.0 : it->second->job->attempts / it->second->seconds;
    };
    const double value_ns = by.count("entropy") ? by["entropy"]->seconds / Entropy_batch * 1e9 : 0;
    const double seeding_ns = by.count("seeding") ? by["seeding"]->seconds / Entropy_batch * 1e9 : 0;
    // What a draw costs at least here: its own OS value and its seeding.
    const double floor_ns = value_ns + seeding_ns;

    std::printf("\nTavrix1 bench, %s: kernel %s, OS random source %.1f ns per value in batches of %u\n", target,
                Mt_kernel_name(Mt_run_choice()->chosen), value_ns, Entropy_batch);
    std::printf("%-6s %9s %11s %14s %7s %8s %8s %12s %13s %8s\n", "roster", "draws/att", "ours att/s",
                "baseline att/s", "ratio", "ns/draw", "x floor", "base ns/draw", "entropy bound", "of bound");
    bool ok = true;
    std::string verdict;
    char line[240];
    for (const auto& c : Cases) {
        const std::string n = c->name;
        const double ours = rate(n + " ours"), base = rate(n + " baseline");
        const double dpa = c->draws_per_attempt;
        const double bound = value_ns > 0 ? 1e9 / (dpa * value_ns) : 0;
        const double ns = ours > 0 ? 1e9 / (ours * dpa) : 0;
        const double of_floor = floor_ns > 0 ? ns / floor_ns : 0;
        std::printf("%-6s %9.1f %11.0f %14.0f %6.0fx %8.1f %8.2f %12.0f %13.0f %7.0f%%\n", n.c_str(), dpa, ours, base,
                    base > 0 ? ours / base : 0, ns, of_floor, base > 0 ? 1e9 / (base * dpa) : 0, bound,
                    bound > 0 ? 100 * ours / bound : 0);
        const bool held = ours > 0 && floor_ns > 0 && of_floor <= Floor_target;
        ok = ok && held;
        const double alone = rate(n + " search alone");
        std::snprintf(line, sizeof line,
                      "  %-6s %s: %.1f ns per draw, %.2f x the floor (at most %.2f); %.1f ns above it\n"
                      "         (the run's own work alone, with no OS value and no seeding: %.1f ns)\n",
                      n.c_str(), held ? "holds" : "FAILS", ns, of_floor, Floor_target, ns - floor_ns,
                      alone > 0 ? 1e9 / (alone * dpa) : 0);
        verdict += line;
    }
    {
        const Mt_choice* choice = Mt_run_choice();
        std::printf("\nKernel by whole attempts: %s", Mt_kernel_name(choice->chosen));
        if (choice->candidates == 2)
            std::printf(" (cheapest block of %d attempts: %s %.0f, %s %.0f ticks per draw)",
                        Mt_trial_block, Mt_kernel_name(choice->candidate[0]), choice->best[0],
                        Mt_kernel_name(choice->candidate[1]), choice->best[1]);
        else
            std::printf(" (nothing to choose on this CPU)");
        std::printf("; widest this CPU runs: %s\n", Mt_kernel_name(Mt_kernel_chosen()));
    }
    std::printf("\nIn process, attempts/s (the same run without the exports):\n");
    for (const auto& c : Cases) {
        std::printf("  %-6s chosen kernel %.0f, reference %.0f", c->name, rate(std::string(c->name) + " in process"),
                    rate(std::string(c->name) + " reference run"));
        for (int k = 0; k < Mt_kernel_count; ++k) {
            const std::string name = std::string(c->name) + " kernel " + Mt_kernel_name(Mt_kernel(k));
            if (by.count(name)) std::printf(", %s %.0f", Mt_kernel_name(Mt_kernel(k)), rate(name));
        }
        std::printf(", skipping fixed draws %.0f\n", rate(std::string(c->name) + " skip fixed draws"));
    }
    {
        // Under Wine both loads are the platform's cost of the same messages,
        // equal within the noise; natively ours must not cost more at all.
        const double most = under_wine ? 1.05 : 1.0;
        std::printf("\nLoad (Sanka + Dame_hyo of \"clubs\", 4216 trace messages, nobody listening), median of %d\n"
                    "alternating pairs: ours %.3f ms, baseline %.3f ms\n",
                    load.pairs, load.ours * 1e3, load.baseline * 1e3);
        const bool held = load.pairs >= 9 && load.ratio <= most;
        ok = ok && held;
        std::snprintf(line, sizeof line,
                      "  load   %s: %.2f of the baseline's time, the median of %d pairs (at most %.2f%s)\n",
                      held ? "holds" : "FAILS", load.ratio, load.pairs, most, load.pairs >= 9 ? "" : ", of 9 pairs");
        verdict += line;
    }
    // The floor, and what it leaves of the figures that are only reported.
    if (value_ns > 0 && seeding_ns > 0) {
        double full_base_ns = 0;  // the baseline's time per draw on "full"
        for (const auto& c : Cases)
            if (std::strcmp(c->name, "full") == 0 && rate("full baseline") > 0)
                full_base_ns = 1e9 / (rate("full baseline") * c->draws_per_attempt);
        std::printf("\nFloor: a draw takes its own OS value (%.1f ns) and walks its seeding to state word 397\n"
                    "(%.1f ns with the %s kernel, %u at a time): %.1f ns before any search or table work.\n"
                    "So no run here gets above %.0f%% of the entropy bound, nor above %.0fx the baseline on \"full\".\n",
                    value_ns, seeding_ns, Mt_kernel_name(Mt_run_choice()->chosen), Entropy_batch, floor_ns,
                    100 * value_ns / floor_ns, full_base_ns / floor_ns);
    }
    std::printf("\nTargets (ns per draw at most %.2f x the floor on every roster; a load no slower):\n%s", Floor_target,
                verdict.c_str());
    if (!ok) std::printf("Not every target holds: see FAILS above.\n");
    return ok;
}
