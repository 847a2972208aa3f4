// What the benchmark measures, shared by the Google Benchmark program (native)
// and the timing host (the Windows builds under Wine): the jobs, each one
// repeatable step, and the table made from their timings.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

struct Bench_job {
    std::string name;            // "full ours", "clubs baseline", "load ours", ...
    std::function<void()> once;  // one iteration
    std::function<void()> setup; // before the iterations, untimed
    double attempts = 0;         // attempts one iteration makes (0: not a run)
    double draws = 0;            // draws one iteration makes (0: not a run)
    double values = 0;           // random values one iteration takes (entropy jobs)
};

struct Bench_result {
    const Bench_job* job;
    double seconds;  // per iteration
};

// Loads the library beside the program and makes the jobs.  `smoke` makes
// every job as small as it can be, for a check that the bench still runs.
// False with a message on stderr if the library cannot be loaded.
bool Make_bench_jobs(std::vector<Bench_job>* jobs, bool smoke);

// A load through the exports against the baseline's load, timed in pairs
// taken one right after the other, so that both of a pair see the same state
// of the machine.
struct Load_timing {
    int pairs = 0;
    double ours = 0, baseline = 0;  // median seconds per load
    double ratio = 0;               // median over the pairs of ours / baseline
};
Load_timing Measure_loads(bool smoke);

// Destroys the host arrays the jobs use.
void Free_bench_jobs();

// Prints the table (and the targets, with whether they hold) to stdout.
// Returns false if a target does not hold.
// `under_wine`: the Windows builds, where a load is the platform's cost of
// its trace messages on both sides.
bool Print_bench_table(const std::vector<Bench_result>& results, const Load_timing& load, const char* target,
                       bool under_wine);
