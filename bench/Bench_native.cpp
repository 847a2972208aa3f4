// The benchmark of the native build, on Google Benchmark.  Runs every job,
// then prints the table.  `tavrix_bench --smoke` runs each job once, as
// small as it can be, to show the bench still works.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/Bench_cases.h"

namespace {

// Keeps each finished benchmark's time per iteration.
class Collector : public benchmark::ConsoleReporter {
public:
    std::vector<std::pair<std::string, double>> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred)
                times.emplace_back(r.benchmark_name(), r.real_accumulated_time / double(r.iterations));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    bool smoke = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else args.push_back(argv[i]);
    }
    std::vector<Bench_job> jobs;
    if (!Make_bench_jobs(&jobs, smoke)) return 1;
    for (Bench_job& job : jobs) {
        auto* b = benchmark::RegisterBenchmark(job.name.c_str(), [&job](benchmark::State& state) {
            job.setup();
            for (auto _ : state) job.once();
            if (job.attempts > 0)
                state.counters["attempts/s"] = benchmark::Counter(job.attempts, benchmark::Counter::kIsIterationInvariantRate);
            if (job.draws > 0)
                state.counters["draws/s"] = benchmark::Counter(job.draws, benchmark::Counter::kIsIterationInvariantRate);
        });
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (smoke) b->Iterations(1);
        else b->MinTime(0.3);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::vector<Bench_result> results;
    for (const auto& [name, seconds] : collector.times)
        for (const Bench_job& job : jobs)
            if (job.name == name.substr(0, name.find('/'))) results.push_back(Bench_result{&job, seconds});
    const Load_timing load = Measure_loads(smoke);
    const bool ok = Print_bench_table(results, load, "linux (native, Google Benchmark)", false);
    Free_bench_jobs();
    return smoke || ok ? 0 : 2;
}
