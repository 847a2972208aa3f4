// The benchmark of the Windows builds: a small timing host that goes through
// the library's real exports (and, for the in-process rows, the same engine
// linked in), run under Wine.  `tavrix_bench --smoke` runs each job once.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/Bench_cases.h"

namespace {

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Seconds per iteration: repeat until `least` seconds have passed, three
// times, and keep the best of the three.
double Time(const Bench_job& job, double least, bool smoke)
{
    job.setup();
    if (smoke) {
        const double t0 = Now();
        job.once();
        return Now() - t0;
    }
    job.once();  // warm
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        long n = 0;
        const double t0 = Now();
        double t;
        do {
            job.once();
            ++n;
        } while ((t = Now() - t0) < least);
        if (t / double(n) < best) best = t / double(n);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    std::vector<Bench_job> jobs;
    if (!Make_bench_jobs(&jobs, smoke)) return 1;
    std::vector<Bench_result> results;
    for (const Bench_job& job : jobs) {
        const double s = Time(job, 0.2, smoke);
        std::printf("%-28s %12.4f ms/iteration", job.name.c_str(), s * 1e3);
        if (job.attempts > 0) std::printf("  %12.0f attempts/s", job.attempts / s);
        std::printf("\n");
        std::fflush(stdout);
        results.push_back(Bench_result{&job, s});
    }
    const char* target = sizeof(void*) == 8 ? "win64" : "win32";
    const Load_timing load = Measure_loads(smoke);
    const bool ok = Print_bench_table(results, load, target, true);
    Free_bench_jobs();
    return smoke || ok ? 0 : 2;
}
