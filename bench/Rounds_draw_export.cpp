// The rounds bench's draw through the companion library's export, loaded
// from beside the bench (Tavrix1_rounds.so natively, Tavrix1_rounds.dll
// under Wine), with arrays made by the platform's functions.
#include <cstring>

#include "bench/Rounds_draw.h"
#include "tests/support/Library.h"

namespace {
Rounds_library Library;
}

bool Rounds_draw_open(std::string* why) { return Load_rounds_library(&Library, why); }

const char* Rounds_draw_name()
{
#if defined(_WIN32)
    return sizeof(void*) == 8 ? "Taisen_hyo in the 64-bit Tavrix1_rounds.dll" : "Taisen_hyo in the 32-bit Tavrix1_rounds.dll";
#else
    return "Taisen_hyo in Tavrix1_rounds.so";
#endif
}

void Rounds_draw_close() { Unload_rounds_library(&Library); }

bool Rounds_draw(const Bench_roster& b, uint32_t budget_ms, Bench_outcome* out, std::string* why)
{
    std::vector<int16_t> roster(TAVRIX1_ROSTER_ELEMENTS), dame(TAVRIX1_DAME_ELEMENTS), history(1, 0);
    for (int n = 1; n <= b.players; ++n) roster[size_t(n)] = 1;
    for (int n = 1; n <= b.pinned; ++n) roster[size_t(n)] = 10;  // group 1
    roster[203] = int16_t(b.fours);
    roster[204] = int16_t(b.threes);
    roster[205] = int16_t(b.fours + b.threes);
    if (b.club_size)
        for (int n = 0; n < b.players; ++n) {
            int c = 0;
            const int first = n - n % b.club_size;
            for (int m = first; m < first + b.club_size; ++m)
                if (m != n) dame[size_t(18 * n + c++ + 1)] = int16_t(m + 1);
        }
    SAFEARRAY* r = Make_host_array(roster);
    SAFEARRAY* d = Make_host_array(dame);
    SAFEARRAY* h = Make_host_array(history);
    SAFEARRAY* result = Library.Taisen_hyo(&r, &d, &h, b.rounds, int32_t(budget_ms));
    SafeArrayDestroy(r);
    SafeArrayDestroy(d);
    SafeArrayDestroy(h);
    if (!result) {
        *why = "Taisen_hyo returned no result";
        return false;
    }
    const size_t count = result->rgsabound[0].cElements;
    std::vector<int16_t> e(count);
    std::memcpy(e.data(), result->pvData, 2 * count);
    SafeArrayDestroy(result);
    if (count != size_t(TAVRIX1_ROUNDS_HEADER + TAVRIX1_HISTORY_ROUND_ELEMENTS * b.rounds)) {
        *why = "the result has " + std::to_string(count) + " elements";
        return false;
    }
    out->status = e[TAVRIX1_ROUNDS_STATUS];
    out->repeats = e[TAVRIX1_ROUNDS_REPEAT_MEETINGS];
    out->most_met = e[TAVRIX1_ROUNDS_MOST_MET];
    out->consecutive = e[TAVRIX1_ROUNDS_CONSECUTIVE];
    out->seat_spread = e[TAVRIX1_ROUNDS_SEAT_SPREAD];
    out->unseated_round = e[TAVRIX1_ROUNDS_UNSEATED_ROUND];
    out->group.assign(size_t(b.rounds) * b.players, 0);
    out->seat.assign(size_t(b.rounds) * b.players, 0);
    for (int round = 0; round < b.rounds; ++round)
        for (int n = 0; n < b.players; ++n) {
            const size_t at = TAVRIX1_ROUNDS_HEADER + TAVRIX1_HISTORY_ROUND_ELEMENTS * size_t(round) + 2 * size_t(n);
            out->group[size_t(round) * b.players + n] = e[at];
            out->seat[size_t(round) * b.players + n] = e[at + 1];
        }
    return true;
}
