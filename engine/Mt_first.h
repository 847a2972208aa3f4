// The first output of a freshly seeded MT19937, for many seeds at once.
//
// A start-group draw seeds a new generator and, almost always, needs only
// its first output.  That output is made by the first twist from state words
// 0, 1 and 397 of the standard seeding, so nothing else of the 624-word state
// is computed.  Word 397 lies at the end of a chain of 397 dependent multiply
// steps; one chain alone waits on every multiply, so the kernels run many
// seedings side by side, in SIMD lanes and several vectors deep.
//
// Which kernels exist depends on the CPU, decided when the library first
// needs one; the scalar kernel is always there, so the library loads and
// runs on any x86 CPU, including an i386 one without SSE2.
#pragma once

#include <cstdint>

// Fills first[0..count) with the first output of MT19937 seeded with
// seeds[0..count).  seeds and first may be the same array.
typedef void (*Mt_first_fn)(const uint32_t* seeds, uint32_t* first, uint32_t count);

enum Mt_kernel { Mt_scalar, Mt_sse41, Mt_avx2, Mt_avx512, Mt_kernel_count };

// The first output for one seed, written as the standard seeding and first
// twist state it; the reference for every kernel.
uint32_t Mt_first_output(uint32_t seed);

const char* Mt_kernel_name(Mt_kernel kernel);

// True if this CPU (and its OS, for the wider registers) runs the kernel.
bool Mt_kernel_supported(Mt_kernel kernel);

// The kernel, or nullptr if this CPU cannot run it.
Mt_first_fn Mt_kernel_function(Mt_kernel kernel);

// The widest kernel this CPU runs: the fastest at seeding alone.
Mt_kernel Mt_kernel_chosen();
Mt_first_fn Mt_first_chosen();

// The kernel a run uses, chosen by what whole attempts cost with it: seeding
// alone does not tell, as a wider kernel can slow down the search and the
// table work between its blocks (a lower clock after AVX-512 work, for one).
// The candidates are the two widest kernels this CPU runs.  They take turns
// in blocks of Mt_trial_block attempts, Mt_trial_rounds blocks each, each
// block timed as a whole; then the one with the cheapest block per draw is
// kept for as long as the library stays loaded.  Every kernel gives the
// same outputs, so the choice changes how long a run takes, never its draw.
inline constexpr int Mt_trial_block = 32;
inline constexpr int Mt_trial_rounds = 4;

struct Mt_choice {
    int candidates;         // 0 or 1: nothing to choose
    Mt_kernel candidate[2];
    uint64_t ticks[2];      // the block under way: time and draws so far
    uint64_t draws[2];
    double best[2];         // the cheapest finished block, ticks per draw
    int attempts;           // attempts timed so far, over both
    bool decided;
    Mt_kernel chosen;
};

// A choice between the two widest of the kernels the CPU runs (each supported
// kernel in `runs`).
void Mt_choice_begin(Mt_choice* choice, const bool runs[Mt_kernel_count]);

// The kernel for the next attempt, and whether that attempt is to be timed.
Mt_kernel Mt_choice_next(const Mt_choice* choice, bool* timed);

// What a timed attempt cost: ticks of any steady counter, and its draws.
void Mt_choice_record(Mt_choice* choice, Mt_kernel kernel, uint64_t ticks, uint64_t draws);

// The library's own choice, made as above over the runs of this process.
Mt_choice* Mt_run_choice();

// A steady counter of ticks for Mt_choice_record (the time-stamp counter on
// x86; 0 elsewhere, where there is nothing to choose).
uint64_t Mt_ticks();
