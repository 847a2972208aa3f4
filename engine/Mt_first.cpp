// The MT19937 first-output kernels.  Each SIMD kernel is a function of its
// own with a target attribute, so only that function uses the wider
// instructions; everything else in this file is built for the baseline CPU.
#include "engine/Mt_first.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define MT_HAVE_X86 1
#else
#define MT_HAVE_X86 0
#endif

namespace {

constexpr uint32_t Seed_multiplier = 1812433253u;
constexpr uint32_t Matrix_a = 0x9908b0dfu;
constexpr uint32_t Upper_mask = 0x80000000u;
constexpr uint32_t Lower_mask = 0x7fffffffu;
constexpr uint32_t Temper_b = 0x9d2c5680u;
constexpr uint32_t Temper_c = 0xefc60000u;
constexpr uint32_t Twist_far = 397;  // the twist of word 0 reads word 397

uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & Temper_b;
    y ^= (y << 15) & Temper_c;
    y ^= y >> 18;
    return y;
}

// The first twist, for word 0 only, then tempering.
uint32_t Twist_first(uint32_t x0, uint32_t x1, uint32_t x397)
{
    const uint32_t y = (x0 & Upper_mask) | (x1 & Lower_mask);
    return Temper(x397 ^ (y >> 1) ^ ((y & 1u) ? Matrix_a : 0u));
}

void First_scalar(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    // Four chains at a time, so one chain's multiply hides another's.
    constexpr uint32_t D = 4;
    uint32_t i = 0;
    for (; i + D <= count; i += D) {
        uint32_t x[D], x1[D];
        #pragma GCC unroll 16
        for (uint32_t k = 0; k < D; ++k)
            x1[k] = x[k] = Seed_multiplier * (seeds[i + k] ^ (seeds[i + k] >> 30)) + 1u;
        for (uint32_t step = 2; step <= Twist_far; ++step)
            #pragma GCC unroll 16
            for (uint32_t k = 0; k < D; ++k)
                x[k] = Seed_multiplier * (x[k] ^ (x[k] >> 30)) + step;
        #pragma GCC unroll 16
        for (uint32_t k = 0; k < D; ++k)
            first[i + k] = Twist_first(seeds[i + k], x1[k], x[k]);
    }
    for (; i < count; ++i)
        first[i] = Mt_first_output(seeds[i]);
}

#if MT_HAVE_X86

// The loops over a block's vectors are unrolled so that each vector stays
// in a register for all 397 steps, where there are registers enough.
// How many vectors deep each kernel runs: enough chains in flight to cover a
// vector multiply's latency.  x86-64 has 16 vector registers (32 for
// AVX-512); i386 has 8, so there the deeper blocks keep some chains on the
// stack, and that still costs less than waiting on the multiply: measured
// under Wine on an AVX-512 Xeon, SSE4.1 12 deep takes 100 ns a seed against
// 180 at 4 deep, AVX2 8 deep 65 against 80, AVX-512 13 deep 41 against 46
// at 8, and 16 deep is slower again.  13 AVX-512 vectors also hold the 200
// draws of a whole attempt in one block.  On an AMD EPYC (Zen 2) the i386
// AVX2 kernel 8 deep took 39 ns a seed only where the count made blocks of
// 8 (256 seeds), and 45 where it made shallower ones (200 seeds: 7, 6, 6,
// 6); 10 deep takes 38 at both, the 200 draws of an attempt going as 9, 8
// and 8 vectors.
#if defined(__x86_64__)
constexpr int Depth_sse41 = 12;
constexpr int Depth_avx2 = 12;
constexpr int Depth_avx512 = 16;
#else
constexpr int Depth_sse41 = 12;
constexpr int Depth_avx2 = 10;
constexpr int Depth_avx512 = 13;
#endif

// Runs Kernel<D> for the depth d asked for at run time (1 <= d <= Max).
template <template <int> class Kernel, int Max, int D = 1>
void Run_depth(int d, const uint32_t* seeds, uint32_t* first)
{
    if constexpr (D < Max) {
        if (d > D) {
            Run_depth<Kernel, Max, D + 1>(d, seeds, first);
            return;
        }
    }
    Kernel<D>::Run(seeds, first);
}

// Splits count seeds into as few blocks as Max allows, each as deep as the
// others or one vector less: a shallow block waits on the multiply latency
// of its few chains, so 300 seeds in AVX-512 go as 10 + 9 vectors, not 16 + 3.
// Only a last block that ends in a part-vector runs on a padded copy.
template <int Lanes, int Max, template <int> class Kernel>
void Over_blocks(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    uint32_t vectors = (count + Lanes - 1) / Lanes;
    uint32_t blocks = (vectors + Max - 1) / Max;
    while (blocks > 0) {
        const int d = int((vectors + blocks - 1) / blocks);
        const uint32_t seeds_in_block = uint32_t(d * Lanes);
        if (count >= seeds_in_block) {
            Run_depth<Kernel, Max>(d, seeds, first);
        } else {
            uint32_t in[Lanes * Max] = {}, out[Lanes * Max];
            std::memcpy(in, seeds, count * sizeof(uint32_t));
            Run_depth<Kernel, Max>(d, in, out);
            std::memcpy(first, out, count * sizeof(uint32_t));
            return;
        }
        seeds += seeds_in_block;
        first += seeds_in_block;
        count -= seeds_in_block;
        vectors -= uint32_t(d);
        blocks -= 1;
    }
}

// ---- SSE4.1: four lanes ------------------------------------------------------
template <int D>
__attribute__((target("sse4.1"))) void Block_sse41(const uint32_t* seeds, uint32_t* first)
{
    const __m128i mult = _mm_set1_epi32(int(Seed_multiplier));
    __m128i x[D];
    uint32_t x1[4 * D];
    #pragma GCC unroll 16
    for (int k = 0; k < D; ++k) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(seeds + 4 * k));
        x[k] = _mm_add_epi32(_mm_mullo_epi32(mult, _mm_xor_si128(s, _mm_srli_epi32(s, 30))), _mm_set1_epi32(1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(x1 + 4 * k), x[k]);
    }
    for (uint32_t step = 2; step <= Twist_far; ++step) {
        const __m128i add = _mm_set1_epi32(int(step));
        #pragma GCC unroll 16
        for (int k = 0; k < D; ++k)
            x[k] = _mm_add_epi32(_mm_mullo_epi32(mult, _mm_xor_si128(x[k], _mm_srli_epi32(x[k], 30))), add);
    }
    #pragma GCC unroll 16
    for (int k = 0; k < D; ++k) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(seeds + 4 * k));
        const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x1 + 4 * k));
        const __m128i y = _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(int(Upper_mask))),
                                       _mm_and_si128(w1, _mm_set1_epi32(int(Lower_mask))));
        const __m128i odd = _mm_sub_epi32(_mm_setzero_si128(), _mm_and_si128(y, _mm_set1_epi32(1)));
        __m128i z = _mm_xor_si128(_mm_xor_si128(x[k], _mm_srli_epi32(y, 1)),
                                  _mm_and_si128(odd, _mm_set1_epi32(int(Matrix_a))));
        z = _mm_xor_si128(z, _mm_srli_epi32(z, 11));
        z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi32(z, 7), _mm_set1_epi32(int(Temper_b))));
        z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi32(z, 15), _mm_set1_epi32(int(Temper_c))));
        z = _mm_xor_si128(z, _mm_srli_epi32(z, 18));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 4 * k), z);
    }
}

template <int D>
struct Kernel_sse41 {
    static void Run(const uint32_t* seeds, uint32_t* first) { Block_sse41<D>(seeds, first); }
};

void First_sse41(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    Over_blocks<4, Depth_sse41, Kernel_sse41>(seeds, first, count);
}

// ---- AVX2: eight lanes -------------------------------------------------------
template <int D>
__attribute__((target("avx2"))) void Block_avx2(const uint32_t* seeds, uint32_t* first)
{
    const __m256i mult = _mm256_set1_epi32(int(Seed_multiplier));
    __m256i x[D];
    uint32_t x1[8 * D];
    #pragma GCC unroll 16
    for (int k = 0; k < D; ++k) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds + 8 * k));
        x[k] = _mm256_add_epi32(_mm256_mullo_epi32(mult, _mm256_xor_si256(s, _mm256_srli_epi32(s, 30))),
                                _mm256_set1_epi32(1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(x1 + 8 * k), x[k]);
    }
    for (uint32_t step = 2; step <= Twist_far; ++step) {
        const __m256i add = _mm256_set1_epi32(int(step));
        #pragma GCC unroll 16
        for (int k = 0; k < D; ++k)
            x[k] = _mm256_add_epi32(_mm256_mullo_epi32(mult, _mm256_xor_si256(x[k], _mm256_srli_epi32(x[k], 30))),
                                    add);
    }
    #pragma GCC unroll 16
    for (int k = 0; k < D; ++k) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds + 8 * k));
        const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x1 + 8 * k));
        const __m256i y = _mm256_or_si256(_mm256_and_si256(s, _mm256_set1_epi32(int(Upper_mask))),
                                          _mm256_and_si256(w1, _mm256_set1_epi32(int(Lower_mask))));
        const __m256i odd = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_and_si256(y, _mm256_set1_epi32(1)));
        __m256i z = _mm256_xor_si256(_mm256_xor_si256(x[k], _mm256_srli_epi32(y, 1)),
                                     _mm256_and_si256(odd, _mm256_set1_epi32(int(Matrix_a))));
        z = _mm256_xor_si256(z, _mm256_srli_epi32(z, 11));
        z = _mm256_xor_si256(z, _mm256_and_si256(_mm256_slli_epi32(z, 7), _mm256_set1_epi32(int(Temper_b))));
        z = _mm256_xor_si256(z, _mm256_and_si256(_mm256_slli_epi32(z, 15), _mm256_set1_epi32(int(Temper_c))));
        z = _mm256_xor_si256(z, _mm256_srli_epi32(z, 18));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + 8 * k), z);
    }
}

template <int D>
struct Kernel_avx2 {
    static void Run(const uint32_t* seeds, uint32_t* first) { Block_avx2<D>(seeds, first); }
};

void First_avx2(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    Over_blocks<8, Depth_avx2, Kernel_avx2>(seeds, first, count);
}

// ---- AVX-512: sixteen lanes --------------------------------------------------
// GCC 12's AVX-512 shift intrinsics start from an "undefined" vector that
// its own -Wuninitialized then reports; the value is never read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <int D>
__attribute__((target("avx512f"))) void Block_avx512(const uint32_t* seeds, uint32_t* first)
{
    const __m512i mult = _mm512_set1_epi32(int(Seed_multiplier));
    __m512i x[D];
    uint32_t x1[16 * D];
    #pragma GCC unroll 16
    for (int k = 0; k < D; ++k) {
        const __m512i s = _mm512_loadu_si512(seeds + 16 * k);
        x[k] = _mm512_add_epi32(_mm512_mullo_epi32(mult, _mm512_xor_si512(s, _mm512_srli_epi32(s, 30))),
                                _mm512_set1_epi32(1));
        _mm512_storeu_si512(x1 + 16 * k, x[k]);
    }
    for (uint32_t step = 2; step <= Twist_far; ++step) {
        const __m512i add = _mm512_set1_epi32(int(step));
        #pragma GCC unroll 16
        for (int k = 0; k < D; ++k)
            x[k] = _mm512_add_epi32(_mm512_mullo_epi32(mult, _mm512_xor_si512(x[k], _mm512_srli_epi32(x[k], 30))),
                                    add);
    }
    #pragma GCC unroll 16
    for (int k = 0; k < D; ++k) {
        const __m512i s = _mm512_loadu_si512(seeds + 16 * k);
        const __m512i w1 = _mm512_loadu_si512(x1 + 16 * k);
        // 0xE4 = (a & c) | (b & ~c): the top bit of the seed, the rest of word 1.
        const __m512i y = _mm512_ternarylogic_epi32(s, w1, _mm512_set1_epi32(int(Upper_mask)), 0xE4);
        const __mmask16 odd = _mm512_test_epi32_mask(y, _mm512_set1_epi32(1));
        __m512i z = _mm512_xor_si512(x[k], _mm512_srli_epi32(y, 1));
        z = _mm512_mask_xor_epi32(z, odd, z, _mm512_set1_epi32(int(Matrix_a)));
        z = _mm512_xor_si512(z, _mm512_srli_epi32(z, 11));
        z = _mm512_xor_si512(z, _mm512_and_si512(_mm512_slli_epi32(z, 7), _mm512_set1_epi32(int(Temper_b))));
        z = _mm512_xor_si512(z, _mm512_and_si512(_mm512_slli_epi32(z, 15), _mm512_set1_epi32(int(Temper_c))));
        z = _mm512_xor_si512(z, _mm512_srli_epi32(z, 18));
        _mm512_storeu_si512(first + 16 * k, z);
    }
}

template <int D>
struct Kernel_avx512 {
    static void Run(const uint32_t* seeds, uint32_t* first) { Block_avx512<D>(seeds, first); }
};

void First_avx512(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    Over_blocks<16, Depth_avx512, Kernel_avx512>(seeds, first, count);
}
#pragma GCC diagnostic pop

#endif  // MT_HAVE_X86

Mt_first_fn Chosen;  // set on first use; the same value whoever sets it

// The run's choice of kernel by whole attempts (Mt_run_choice); set up on
// first use.
Mt_choice Run_choice;
bool Run_choice_ready;

}  // namespace

uint32_t Mt_first_output(uint32_t seed)
{
    // Standard seeding: word 0 is the seed, word i is
    // 1812433253 * (word(i-1) ^ (word(i-1) >> 30)) + i.  Only words 1 and 397
    // are kept: the first twist of word 0 reads words 0, 1 and 397.
    uint32_t x = seed, x1 = 0;
    for (uint32_t i = 1; i <= Twist_far; ++i) {
        x = Seed_multiplier * (x ^ (x >> 30)) + i;
        if (i == 1)
            x1 = x;
    }
    return Twist_first(seed, x1, x);
}

const char* Mt_kernel_name(Mt_kernel kernel)
{
    switch (kernel) {
    case Mt_scalar: return "scalar";
    case Mt_sse41: return "sse4.1";
    case Mt_avx2: return "avx2";
    case Mt_avx512: return "avx512f";
    default: return "?";
    }
}

bool Mt_kernel_supported(Mt_kernel kernel)
{
#if MT_HAVE_X86
    // libgcc's detection also asks the OS (XGETBV) whether it saves the wide
    // registers, so a CPU with AVX under an OS without it counts as without.
    __builtin_cpu_init();
    switch (kernel) {
    case Mt_scalar: return true;
    case Mt_sse41: return __builtin_cpu_supports("sse4.1");
    case Mt_avx2: return __builtin_cpu_supports("avx2");
    case Mt_avx512: return __builtin_cpu_supports("avx512f");
    default: return false;
    }
#else
    return kernel == Mt_scalar;
#endif
}

Mt_first_fn Mt_kernel_function(Mt_kernel kernel)
{
    if (!Mt_kernel_supported(kernel))
        return nullptr;
    switch (kernel) {
    case Mt_scalar: return First_scalar;
#if MT_HAVE_X86
    case Mt_sse41: return First_sse41;
    case Mt_avx2: return First_avx2;
    case Mt_avx512: return First_avx512;
#endif
    default: return nullptr;
    }
}

Mt_kernel Mt_kernel_chosen()
{
    for (int k = Mt_kernel_count - 1; k > Mt_scalar; --k)
        if (Mt_kernel_supported(Mt_kernel(k)))
            return Mt_kernel(k);
    return Mt_scalar;
}

Mt_first_fn Mt_first_chosen()
{
    if (!Chosen)
        Chosen = Mt_kernel_function(Mt_kernel_chosen());
    return Chosen;
}

void Mt_choice_begin(Mt_choice* choice, const bool runs[Mt_kernel_count])
{
    *choice = Mt_choice{};
    for (int k = Mt_kernel_count - 1; k >= 0 && choice->candidates < 2; --k)
        if (runs[k])
            choice->candidate[choice->candidates++] = Mt_kernel(k);
    choice->chosen = choice->candidates > 0 ? choice->candidate[0] : Mt_scalar;
    choice->decided = choice->candidates < 2;
}

Mt_kernel Mt_choice_next(const Mt_choice* choice, bool* timed)
{
    *timed = !choice->decided;
    if (choice->decided)
        return choice->chosen;
    // Blocks in turn: the first candidate, the second, the first, ...
    return choice->candidate[choice->attempts / Mt_trial_block % 2];
}

void Mt_choice_record(Mt_choice* choice, Mt_kernel kernel, uint64_t ticks, uint64_t draws)
{
    if (choice->decided)
        return;
    const int c = choice->attempts / Mt_trial_block % 2;
    if (kernel != choice->candidate[c])
        return;  // not the block under way
    choice->ticks[c] += ticks;
    choice->draws[c] += draws;
    choice->attempts += 1;
    if (choice->attempts % Mt_trial_block != 0)
        return;
    // A block has ended: keep its cost if it is the cheapest so far.
    if (choice->draws[c] > 0) {
        const double cost = double(choice->ticks[c]) / double(choice->draws[c]);
        if (choice->best[c] == 0 || cost < choice->best[c])
            choice->best[c] = cost;
    }
    choice->ticks[c] = choice->draws[c] = 0;
    if (choice->attempts == 2 * Mt_trial_block * Mt_trial_rounds) {
        // A candidate that never drew (every attempt ended at once) has no
        // cost; the widest stays then.
        const bool second = choice->best[1] > 0 && (choice->best[0] == 0 || choice->best[1] < choice->best[0]);
        choice->chosen = choice->candidate[second ? 1 : 0];
        choice->decided = true;
    }
}

Mt_choice* Mt_run_choice()
{
    if (!Run_choice_ready) {
        bool runs[Mt_kernel_count];
        for (int k = 0; k < Mt_kernel_count; ++k)
            runs[k] = k != Mt_scalar && Mt_kernel_supported(Mt_kernel(k));
        Mt_choice_begin(&Run_choice, runs);  // no SIMD kernel: the scalar one, decided
        Run_choice_ready = true;
    }
    return &Run_choice;
}

uint64_t Mt_ticks()
{
#if MT_HAVE_X86
    // Only read where there are two SIMD kernels to choose between, so on a
    // CPU that has a time-stamp counter.
    return __rdtsc();
#else
    return 0;
#endif
}
