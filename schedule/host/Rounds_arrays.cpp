#include "schedule/host/Rounds_arrays.h"

#include <cstdio>

#include "host/Host_array.h"
#include "schedule/Schedule_state.h"
#include "schedule/host/Tavrix1_rounds.h"
#include "trace/Debug_trace.h"

namespace {

constexpr int Round_elements = TAVRIX1_HISTORY_ROUND_ELEMENTS;  // group and seat of each participant
constexpr int History_max = Round_max - 1;                       // at least one round is left to draw
constexpr int Result_header = TAVRIX1_ROUNDS_HEADER;
static_assert(Round_elements == 2 * Participant_max && Round_max == TAVRIX1_ROUNDS_MAX);
static_assert(Schedule_no_repeat == TAVRIX1_ROUNDS_NO_REPEAT && Schedule_repeats == TAVRIX1_ROUNDS_REPEATS &&
              Schedule_unseated == TAVRIX1_ROUNDS_UNSEATED);
constexpr int32_t Budget_max_ms = TAVRIX1_ROUNDS_BUDGET_MAX_MS;  // the host waits on its own thread

}  // namespace

const char* Rounds_input_fault(SAFEARRAY* const* roster, SAFEARRAY* const* dame, SAFEARRAY* const* history,
                               int32_t rounds, const char** what)
{
    const char* fault = nullptr;
    if ((fault = Input_array_fault(roster, Roster_size))) {
        *what = "roster";
        return fault;
    }
    if ((fault = Input_array_fault(dame, 1 + Participant_max * Dame_width))) {
        *what = "dame table";
        return fault;
    }
    *what = "history";
    if ((fault = Input_array_fault(history, 1)))
        return fault;
    // Position 0 is safe to read now, and says how much more must be there.
    const int32_t played = Input_element(*history, 0);
    if (played < 0 || played > History_max)
        return "its round count at position 0 is not in 0..63";
    if ((fault = Input_array_fault(history, uint32_t(1 + Round_elements * played))))
        return fault;
    if (rounds < 1 || rounds > Round_max - played) {
        *what = "round count";
        return "it is not in 1 .. 64 minus the rounds of the history";
    }
    return nullptr;
}

void Note_refused_call(const char* what, const char* fault)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  "Tavrix1_rounds: Taisen_hyo refused the %s: %s. No schedule is drawn, and it returns NULL.\n",
                  what, fault);
    Trace_note(line);
}

void Read_rounds_input(const SAFEARRAY* roster, const SAFEARRAY* dame, const SAFEARRAY* history, int32_t rounds,
                       int32_t budget_ms)
{
    __builtin_memset(&Schedule_state, 0, sizeof Schedule_state);
    Schedule_tables& s = Schedule_state;
    for (int j = 0; j < Roster_size; ++j)
        s.Roster[j] = Input_element(roster, uint32_t(j));
    for (int r = 0; r < Participant_max; ++r)
        for (int c = 0; c < Dame_width; ++c)
            s.Dame_table[r][c] = Input_element(dame, uint32_t(Dame_width * r + c + 1));
    s.History_rounds = Input_element(history, 0);
    s.Rounds = rounds;
    s.Budget_ms = uint32_t(budget_ms < 0 ? 0 : budget_ms > Budget_max_ms ? Budget_max_ms : budget_ms);

    // A played round as the engine may trust it: groups 1..50 of at most
    // four people, seats 1..4 at most once per group.  Whatever else the host
    // wrote is read as less: a group out of range or a fifth member as
    // absent, a seat out of range or taken as not known.
    for (int h = 0; h < s.History_rounds; ++h) {
        int members[Group_max + 1] = {};
        bool seat_taken[Group_max + 1][Seat_max + 1] = {};
        const uint32_t base = uint32_t(1 + Round_elements * h);
        for (int n = 0; n < Participant_max; ++n) {
            const int32_t g = Input_element(history, base + uint32_t(2 * n));
            const int32_t seat = Input_element(history, base + uint32_t(2 * n + 1));
            if (g < 1 || g > Group_max || members[g] == Seat_max)
                continue;
            ++members[g];
            s.Group[h][n] = int16_t(g);
            if (seat >= 1 && seat <= Seat_max && !seat_taken[g][seat]) {
                seat_taken[g][seat] = true;
                s.Seat[h][n] = int16_t(seat);
            }
        }
    }
}

SAFEARRAY* Build_rounds_result()
{
    const Schedule_tables& s = Schedule_state;
    const ULONG elements = ULONG(Result_header + Round_elements * s.Rounds);
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I2, 0, elements);
    if (sa == nullptr)
        return nullptr;
    if (FAILED(SafeArrayLock(sa))) {
        SafeArrayDestroy(sa);
        return nullptr;
    }
    auto* out = static_cast<int16_t*>(sa->pvData);
    __builtin_memset(out, 0, 2 * size_t(elements));
    // A schedule with a round that could not be seated is no schedule: only
    // the status and the failing round are reported.
    const bool seated = s.Status != Schedule_unseated;
    out[TAVRIX1_ROUNDS_STATUS] = int16_t(s.Status);
    out[TAVRIX1_ROUNDS_UNSEATED_ROUND] = int16_t(s.Unseated_round);
    if (seated) {
        out[TAVRIX1_ROUNDS_DRAWN] = int16_t(s.Rounds);
        out[TAVRIX1_ROUNDS_REPEAT_MEETINGS] = int16_t(s.Repeats);
        out[TAVRIX1_ROUNDS_MOST_MET] = int16_t(s.Most_met);
        out[TAVRIX1_ROUNDS_CONSECUTIVE] = int16_t(s.Consecutive);
        out[TAVRIX1_ROUNDS_SEAT_SPREAD] = int16_t(s.Seat_spread);
        for (int r = 0; r < s.Rounds; ++r)
            for (int n = 0; n < Participant_max; ++n) {
                out[Result_header + Round_elements * r + 2 * n] = s.Group[s.History_rounds + r][n];
                out[Result_header + Round_elements * r + 2 * n + 1] = s.Seat[s.History_rounds + r][n];
            }
    }
    if (FAILED(SafeArrayUnlock(sa))) {
        // As Tavrix1's result: a lock left in place would refuse the destroy.
        if (SafeArrayDestroy(sa) == DISP_E_ARRAYISLOCKED && SUCCEEDED(SafeArrayUnlock(sa)))
            SafeArrayDestroy(sa);
        return nullptr;
    }
    return sa;
}
