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

// The widest kernel this CPU runs: what the run uses.
Mt_kernel Mt_kernel_chosen();
Mt_first_fn Mt_first_chosen();
