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

// Times a load through the exports and the baseline's load alternately,
// so that both see the same state of the machine, and keeps the fastest
// of each: seconds per load.
void Measure_loads(bool smoke, double* ours, double* baseline);

// Destroys the host arrays the jobs use.
void Free_bench_jobs();

// Prints the table (and the targets, with whether they hold) to stdout.
// Returns false if a target does not hold.
bool Print_bench_table(const std::vector<Bench_result>& results, double load_ours, double load_baseline,
                       const char* target);
