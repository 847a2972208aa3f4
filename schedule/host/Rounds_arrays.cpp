#include "schedule/host/Rounds_arrays.h"

#include <cstdio>

#include "host/Host_array.h"
#include "schedule/Schedule_state.h"
#include "schedule/host/Tavrix1_rounds.h"
#include "trace/Debug_trace.h"

namespace {

constexpr int Round_elements = TAVRIX1_HISTORY_ROUND_ELEMENTS;  // group and seat of each participant
constexpr int History_max = Round_max - 1;                       // at least one round is left to draw
static_assert(Round_elements == 2 * Participant_max && Round_max == TAVRIX1_ROUNDS_MAX);
static_assert(Schedule_no_repeat == TAVRIX1_ROUNDS_NO_REPEAT && Schedule_repeats == TAVRIX1_ROUNDS_REPEATS &&
              Schedule_unseated == TAVRIX1_ROUNDS_UNSEATED);
constexpr int32_t Budget_max_ms = TAVRIX1_ROUNDS_BUDGET_MAX_MS;  // the host waits on its own thread
static_assert(Table_rotate == TAVRIX1_TABLES_ROTATE && Table_fixed == TAVRIX1_TABLES_FIXED);

const char* Round_count_fault(int32_t rounds, int32_t played, const char** what)
{
    if (rounds >= 1 && rounds <= Round_max - played)
        return nullptr;
    *what = "round count";
    return "it is not in 1 .. 64 minus the rounds of the history";
}

// False when the descriptor says its elements are strings, interfaces,
// variants or records, or, on Windows, names a type other than a 32-bit
// integer (a Single array is 4 bytes wide too).
bool Holds_plain_values(const SAFEARRAY* sa)
{
#if defined(_WIN32)
    if (sa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT | FADF_RECORD))
        return false;
    VARTYPE vt = VT_EMPTY;
    if ((sa->fFeatures & FADF_HAVEVARTYPE) && SUCCEEDED(SafeArrayGetVartype(const_cast<SAFEARRAY*>(sa), &vt)))
        return vt == VT_I4 || vt == VT_INT;
#else
    (void)sa;  // the stand-in makes only VT_I2 and VT_I4 arrays
#endif
    return true;
}

}  // namespace

const char* Rounds_arrays_fault(SAFEARRAY* const* roster, SAFEARRAY* const* dame, SAFEARRAY* const* history,
                                const char** what)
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
    return nullptr;
}

const char* Rounds_input_fault(SAFEARRAY* const* roster, SAFEARRAY* const* dame, SAFEARRAY* const* history,
                               int32_t rounds, const char** what)
{
    if (const char* fault = Rounds_arrays_fault(roster, dame, history, what))
        return fault;
    return Round_count_fault(rounds, Input_element(*history, 0), what);
}

const char* Rounds_settings_fault(SAFEARRAY* const* ref, int32_t played, const char** what)
{
    *what = "settings";
    if (ref == nullptr)
        return "the array reference is null";
    const SAFEARRAY* sa = *ref;
    if (sa == nullptr)
        return "the array descriptor is null";
    if (sa->cDims != 1)
        return "the array is not one-dimensional";
    if (sa->cbElements != 4 || !Holds_plain_values(sa))
        return "its elements are not 32-bit integers";
    if (sa->pvData == nullptr && sa->rgsabound[0].cElements != 0)
        return "the array has no data";
    if (const char* fault = Round_count_fault(Setting(sa, TAVRIX1_SETTING_ROUNDS), played, what))
        return fault;
    const int32_t budget = Setting(sa, TAVRIX1_SETTING_BUDGET_MS);
    if (budget < 0 || budget > Budget_max_ms) {
        *what = "budget";
        return "it is not in 0 .. 600000 milliseconds";
    }
    const int32_t tables = Setting(sa, TAVRIX1_SETTING_TABLES);
    if (tables != TAVRIX1_TABLES_ROTATE && tables != TAVRIX1_TABLES_FIXED) {
        *what = "table numbering";
        return "it is neither 0 (tables rotate) nor 1 (tables as drawn)";
    }
    return nullptr;
}

int32_t Setting(const SAFEARRAY* settings, uint32_t position)
{
    if (position >= settings->rgsabound[0].cElements)
        return 0;
    // As Input_element: the host's block need not be aligned.
    const unsigned char* p = static_cast<const unsigned char*>(settings->pvData) + 4 * size_t(position);
    int32_t v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

void Note_refused_call(const char* export_name, const char* what, const char* fault)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  "Tavrix1_rounds: %s refused the %s: %s. No schedule is drawn, and it returns NULL.\n",
                  export_name, what, fault);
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
    s.Table_mode = Table_rotate;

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

void Read_rounds_settings(const SAFEARRAY* settings)
{
    Schedule_state.Table_mode = Setting(settings, TAVRIX1_SETTING_TABLES);
}

SAFEARRAY* Build_rounds_result(int header)
{
    const Schedule_tables& s = Schedule_state;
    const ULONG elements = ULONG(header + Round_elements * s.Rounds);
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
        if (header >= TAVRIX1_ROUNDS_EX_HEADER) {
            out[TAVRIX1_ROUNDS_PERSON_REPEATS_MOST] = int16_t(s.Person_repeats_most);
            out[TAVRIX1_ROUNDS_THREE_SPREAD] = int16_t(s.Three_spread);
            out[TAVRIX1_ROUNDS_TABLE_STAY] = int16_t(s.Table_stay);
            out[TAVRIX1_ROUNDS_TABLE_MOST] = int16_t(s.Table_most);
        }
        for (int r = 0; r < s.Rounds; ++r)
            for (int n = 0; n < Participant_max; ++n) {
                out[header + Round_elements * r + 2 * n] = s.Group[s.History_rounds + r][n];
                out[header + Round_elements * r + 2 * n + 1] = s.Seat[s.History_rounds + r][n];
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
