// The soak: many random rosters inside the model, drawn through the exports
// of the built library exactly as a host draws, each result held to the
// invariants.  Between rosters it reloads one table or both, draws again
// from the same inputs, and now and then unloads and reloads the library.
//
//   robust_soak [--rosters N] [--seconds S] [--seed X] [--reload-every K]
//               [--dame-every K] [--long N] [--attempt-ms MS]
//
// It stops after N rosters or S seconds, whichever comes first; a seed
// given again repeats the same rosters (the draws themselves are random).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Invariants.h"
#include "tests/support/Library.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

struct Options {
    long rosters = 20000;
    double seconds = 1e9;
    uint64_t seed = 0;
    long reload_every = 2000;  // unload and load the library again
    long dame_every = 1;       // load new dame lists with every k-th roster
    long long_runs = 0;        // rosters that run into the time limit
    double attempt_ms = 1000;
};

using Rng = std::mt19937_64;

int Uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(Rng& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

struct Inputs {
    std::vector<int16_t> roster = std::vector<int16_t>(207);
    std::vector<int16_t> dame = std::vector<int16_t>(3601);
};

// A roster inside the model: groups of four and three, participants at
// random positions, pins only where there is room, Seat_total below, equal
// to or above the marked count.
void Random_roster(Rng& rng, Inputs& in, bool long_run)
{
    std::fill(in.roster.begin(), in.roster.end(), 0);
    int four = Uniform(rng, 0, 50);
    int three = Uniform(rng, 0, 50 - four);
    if (Chance(rng, 0.3)) three = 0;
    if (four + three == 0) four = 1;
    const int count = four + three;
    const int capacity = 4 * four + 3 * three;
    // Only tested above 0, however large.
    int three_groups = three;
    if (three > 0 && Chance(rng, 0.1)) three_groups = Uniform(rng, three, 32767);
    if (three == 0 && Chance(rng, 0.1)) three_groups = Uniform(rng, 1, 9);

    const double fill = std::uniform_real_distribution<double>(0.1, 1.0)(rng);
    int n = std::min(200, int(capacity * fill + 0.5));
    if (Chance(rng, 0.05)) n = std::min(200, capacity + Uniform(rng, 1, 6));  // more than fit

    std::vector<int> positions(200);
    for (int p = 1; p <= 200; ++p) positions[size_t(p - 1)] = p;
    std::shuffle(positions.begin(), positions.end(), rng);
    positions.resize(size_t(n));

    std::vector<int> room(static_cast<size_t>(count));
    for (int g = 0; g < count; ++g) room[size_t(g)] = g < four ? 4 : 3;
    const double pin_share = std::vector<double>{0, 0, 0.1, 0.3, 0.7}[size_t(Uniform(rng, 0, 4))];
    std::vector<int> lot;
    for (int p : positions) {
        if (Chance(rng, pin_share)) {
            const int g = Uniform(rng, 0, count - 1);
            if (room[size_t(g)] > 0) {
                --room[size_t(g)];
                in.roster[size_t(p)] = int16_t((g + 1) * 10 + Uniform(rng, 0, 9));
                continue;
            }
        }
        in.roster[size_t(p)] = 1;
        lot.push_back(p);
    }
    // Those who take no part may carry any mark of 0 or below.
    for (int p = 1; p <= 200; ++p)
        if (in.roster[size_t(p)] == 0 && Chance(rng, 0.05)) in.roster[size_t(p)] = int16_t(-Uniform(rng, 1, 32768));

    const int mode = Uniform(rng, 0, 9);
    int seat_total = n;
    if (mode < 2) seat_total = Uniform(rng, 0, std::max(0, n - 1));
    else if (mode < 4) seat_total = n + Uniform(rng, 1, 3);
    const bool cannot_end_77 = seat_total > n;
    // Small allowances keep a roster that cannot be seated from running
    // hundreds of attempts; the long runs test the time limit.
    in.roster[201] = int16_t(cannot_end_77 ? (Chance(rng, 0.95) ? 0 : 1) : (Chance(rng, 0.8) ? 0 : Chance(rng, 0.75) ? 1 : 2));
    if (long_run) {
        seat_total = n + 1;
        in.roster[201] = 32767;
    }
    in.roster[202] = int16_t(seat_total);
    in.roster[203] = int16_t(four);
    in.roster[204] = int16_t(three_groups);
    in.roster[205] = int16_t(count);
    in.roster[0] = int16_t(Uniform(rng, -32768, 32767));
    in.roster[206] = int16_t(Uniform(rng, -32768, 32767));

    // Dame lists: none, a few or many entries, naming anyone of the roster
    // (mostly those who take part), at random cells of the row.
    std::fill(in.dame.begin(), in.dame.end(), 0);
    in.dame[0] = int16_t(Uniform(rng, -32768, 32767));
    const int most = std::vector<int>{0, 2, 6, 18}[size_t(Uniform(rng, 0, 3))];
    for (int p = 1; p <= 200; ++p) {
        const int k = Uniform(rng, 0, most);
        for (int i = 0; i < k; ++i) {
            const int q = n > 0 && Chance(rng, 0.8) ? positions[size_t(Uniform(rng, 0, n - 1))] : Uniform(rng, 1, 200);
            in.dame[size_t(18 * (p - 1) + Uniform(rng, 0, 17) + 1)] = int16_t(q);
        }
    }
}

// A host array holding `values`, sometimes with a lower bound of 1 or more
// elements than needed, as hosts pass them.
SAFEARRAY* Host_array(Rng& rng, const std::vector<int16_t>& values)
{
    std::vector<int16_t> v = values;
    if (Chance(rng, 0.1)) v.resize(v.size() + size_t(Uniform(rng, 1, 50)), int16_t(Uniform(rng, -9, 9)));
    return Make_host_array(v, Chance(rng, 0.2) ? 1 : 0);
}

struct Tally {
    long rosters = 0, draws = 0, s77 = 0, s99 = 0, s6000 = 0, reloads = 0, failures = 0;
    double max_ms = 0;
};

void Report_failure(Tally& t, uint64_t seed, long roster, const Inputs& in, const std::string& why)
{
    ++t.failures;
    std::fprintf(stderr, "soak: seed %llu, roster %ld: %s", (unsigned long long)seed, roster, why.c_str());
    if (why.empty() || why.back() != '\n') std::fputc('\n', stderr);
    std::fprintf(stderr, "  parameters 201..205:");
    for (int j = 201; j <= 205; ++j) std::fprintf(stderr, " %d", in.roster[size_t(j)]);
    std::fprintf(stderr, "\n  marks:");
    for (int p = 1; p <= 200; ++p)
        if (in.roster[size_t(p)] > 0) std::fprintf(stderr, " %d=%d", p, in.roster[size_t(p)]);
    std::fprintf(stderr, "\n");
}

double Ms_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One Anser, checked.  Returns the faults, empty when sound.
std::string Draw_and_check(const Tavrix_library& lib, const Inputs& in, double attempt_ms, Tally& t)
{
    const auto t0 = std::chrono::steady_clock::now();
    SAFEARRAY* result = lib.Anser();
    const double ms = Ms_since(t0);
    if (!result) return "Anser returned NULL";
    ++t.draws;
    t.max_ms = std::max(t.max_ms, ms);
    std::string faults;
    if (result->cDims != 1 || result->cbElements != 2 || result->rgsabound[0].cElements != 330 ||
        result->rgsabound[0].lLbound != 0 || result->cLocks != 0)
        faults += "the result is not an unlocked one-dimensional array of 330 two-byte elements from 0\n";
    const auto elements = Result_elements(result);
    faults += Invariant_faults(Inputs_from_host(in.roster.data(), in.dame.data()), Result_from_host(elements.data()),
                               Draw_timing{ms, attempt_ms});
    switch (elements[301]) {
    case 77: ++t.s77; break;
    case 99: ++t.s99; break;
    case 6000: ++t.s6000; break;
    }
    if (FAILED(SafeArrayDestroy(result))) faults += "the result array cannot be destroyed\n";
    return faults;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--rosters") o.rosters = std::atol(v);
        else if (a == "--seconds") o.seconds = std::atof(v);
        else if (a == "--seed") o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--reload-every") o.reload_every = std::max(1L, std::atol(v));
        else if (a == "--dame-every") o.dame_every = std::max(1L, std::atol(v));
        else if (a == "--long") o.long_runs = std::atol(v);
        else if (a == "--attempt-ms") o.attempt_ms = std::atof(v);
        else return false;
    }
    return true;
}

#if defined(_WIN32)
// Takes every debugger-channel message at once, as a debugger would, so a
// load does not pay for Wine's slow path to a debugger that is not there.
LONG CALLBACK Swallow_debug_string(EXCEPTION_POINTERS* info)
{
    return info->ExceptionRecord->ExceptionCode == DBG_PRINTEXCEPTION_C ? EXCEPTION_CONTINUE_EXECUTION
                                                                         : EXCEPTION_CONTINUE_SEARCH;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--rosters N] [--seconds S] [--seed X] [--reload-every K] "
                             "[--dame-every K] [--long N] [--attempt-ms MS]\n", argv[0]);
        return 2;
    }
    if (o.seed == 0) o.seed = std::random_device{}();
#if defined(_WIN32)
    AddVectoredExceptionHandler(1, Swallow_debug_string);
#endif
    Rng rng(o.seed);
    Tavrix_library lib;
    std::string why;
    if (!Load_library(&lib, &why)) {
        std::fprintf(stderr, "soak: %s\n", why.c_str());
        return 1;
    }
    Tally t;
    Inputs in, loaded;
    const auto start = std::chrono::steady_clock::now();
    const long long_at = o.long_runs > 0 ? std::max(1L, o.rosters / (o.long_runs + 1)) : 0;
    for (long i = 0; i < o.rosters && t.failures < 10 && Ms_since(start) < o.seconds * 1000; ++i) {
        if (i > 0 && i % o.reload_every == 0) {
            Unload_library(&lib);
            if (!Load_library(&lib, &why)) {
                std::fprintf(stderr, "soak: reload: %s\n", why.c_str());
                return 1;
            }
            ++t.reloads;
            // The new copy starts from zeros: nobody seated, 77.  (A library
            // that cannot be unloaded, as one with a unique global symbol on
            // Linux, keeps its state and fails here.)
            loaded = Inputs{};
            const std::string f = Draw_and_check(lib, loaded, o.attempt_ms, t);
            if (!f.empty()) Report_failure(t, o.seed, i, loaded, "after reloading the library: " + f);
        }
        const bool long_run = long_at > 0 && i > 0 && i % long_at == 0 && i / long_at <= o.long_runs;
        Random_roster(rng, in, long_run);
        ++t.rosters;
        // Load in either order; keep the old dame lists on most rosters
        // when asked to (loads are slow under Wine).
        const bool new_dame = i % o.dame_every == 0;
        const bool dame_first = Chance(rng, 0.5);
        auto load_roster = [&] {
            SAFEARRAY* a = Host_array(rng, in.roster);
            lib.Sanka(&a);
            SafeArrayDestroy(a);
            loaded.roster = in.roster;
        };
        auto load_dame = [&] {
            SAFEARRAY* a = Host_array(rng, in.dame);
            lib.Dame_hyo(&a);
            SafeArrayDestroy(a);
            loaded.dame = in.dame;
        };
        if (new_dame && dame_first) load_dame();
        load_roster();
        if (new_dame && !dame_first) load_dame();
        // Draw once, or again from the same inputs, or after loading the
        // same roster once more.
        const int draws = long_run ? 1 : Uniform(rng, 1, 3);
        for (int d = 0; d < draws; ++d) {
            if (d > 0 && Chance(rng, 0.3)) load_roster();
            const std::string f = Draw_and_check(lib, loaded, o.attempt_ms, t);
            if (!f.empty()) Report_failure(t, o.seed, i, loaded, f);
        }
    }
#if !defined(_WIN32)
    if (Standin_live_arrays() != 0) {
        std::fprintf(stderr, "soak: %ld arrays left alive\n", Standin_live_arrays());
        ++t.failures;
    }
#endif
    Unload_library(&lib);
    std::printf("soak: seed %llu: %ld rosters, %ld draws (77: %ld, 99: %ld, 6000: %ld), %ld reloads of the library, "
                "longest draw %.0f ms, %.1f s in all: %s\n",
                (unsigned long long)o.seed, t.rosters, t.draws, t.s77, t.s99, t.s6000, t.reloads, t.max_ms,
                Ms_since(start) / 1000, t.failures ? "FAILED" : "sound");
    return t.failures ? 1 : 0;
}
