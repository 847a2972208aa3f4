// Taisen_hyo_sheet: a schedule from a sheet's roster in one call.  The
// roster's rules are tavrix-draw's own (the roster library); the schedule
// is Taisen_hyo's, reached through the same reading of its arrays.  The
// call may allocate while it runs (strings and tables bounded by the
// limits of Sheet_cells.h), cannot throw (the library is built without
// exceptions), and frees everything before it returns but the two arrays
// it hands over.
#define TAVRIX1_BUILDING
#include "schedule/host/Tavrix1_rounds.h"

#include <algorithm>
#include <cstdio>

#include "platform/Os.h"
#include "schedule/Schedule_state.h"
#include "schedule/host/Rounds_arrays.h"
#include "schedule/sheet/Sheet_cells.h"
#include "schedule/sheet/Sheet_history.h"
#include "schedule/sheet/Sheet_result.h"
#include "schedule/sheet/Sheet_roster.h"
#include "schedule/sheet/Sheet_settings.h"

namespace {

uint32_t Os_seam_tick(void*) { return Os_tick(); }
bool Os_seam_random(void*, uint32_t* out, uint32_t count) { return Os_random(out, count); }

constexpr Run_seam Os_seam{Os_seam_tick, Os_seam_random, nullptr};

std::string Seconds(int32_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(ms) / 1000.0);
    return text;
}

std::string Count_text(int n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// What the call found, handed back when it returns.
struct Outcome {
    int32_t status = TAVRIX1_SHEET_REFUSED;
    std::vector<std::string> lines;
    SAFEARRAY* schedule = nullptr;
};

// A VT_I2 vector holding `values`, for the reading that Taisen_hyo does.
SAFEARRAY* I2_array(const std::vector<int16_t>& values)
{
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I2, 0, ULONG(values.size()));
    if (sa == nullptr) return nullptr;
    if (FAILED(SafeArrayLock(sa))) {
        SafeArrayDestroy(sa);
        return nullptr;
    }
    __builtin_memcpy(sa->pvData, values.data(), 2 * values.size());
    SafeArrayUnlock(sa);
    return sa;
}

// Fills Schedule_state from the arrays as Taisen_hyo reads its own, and runs
// the search.  False when an array could not be made or the random source failed.
bool Run_schedule(const Sheet_roster& r, const Sheet_history& h, const Sheet_settings& s)
{
    SAFEARRAY* roster = I2_array(r.roster_array);
    SAFEARRAY* dame = I2_array(r.dame_array);
    SAFEARRAY* history = I2_array(h.array);
    const char* what = nullptr;
    bool ok = roster && dame && history && !Rounds_input_fault(&roster, &dame, &history, s.rounds, &what);
    if (ok) Read_rounds_input(roster, dame, history, s.rounds, s.budget_ms);
    SafeArrayDestroy(roster);
    SafeArrayDestroy(dame);
    SafeArrayDestroy(history);
    return ok && Schedule_run(Os_seam);
}

void Draw_from_sheet(SAFEARRAY** roster_ref, SAFEARRAY** history_ref, SAFEARRAY** settings_ref, Outcome* o)
{
    Sheet_settings s;
    if (!Read_sheet_settings(settings_ref, &s, &o->lines)) return;

    std::string why;
    Sheet_cells cells;
    if (!Read_sheet_cells(roster_ref, Roster_sheet_limits, s.roster_row, "the roster", &cells, &why)) {
        o->lines.push_back(why);
        return;
    }
    Sheet_roster r;
    if (!Read_sheet_roster(cells, s, &r, &o->lines)) {
        o->status = r.cannot_seat ? TAVRIX1_SHEET_CANNOT_SEAT : TAVRIX1_SHEET_REFUSED;
        return;
    }

    Sheet_history h;
    if (history_ref && *history_ref) {
        Sheet_cells past;
        if (!Read_sheet_cells(history_ref, History_sheet_limits, s.history_row, "the history", &past, &why)) {
            o->lines.push_back(why);
            return;
        }
        if (!Read_sheet_history(past, r.names, r.seat_names, Sheet_name_key, &h, &o->lines)) return;
        if (!h.dropped.empty()) {
            std::string names;
            for (const std::string& n : h.dropped) names += (names.empty() ? "" : ", ") + n;
            const bool one = h.dropped.size() == 1;
            o->lines.push_back("note: " + Count_text(int(h.dropped.size()), "name") + " of the history " +
                               (one ? "is" : "are") + " not on the roster and " + (one ? "is" : "are") + " left out: " + names);
        }
    }
    if (h.rounds + s.rounds > TAVRIX1_ROUNDS_MAX) {
        o->lines.push_back("a schedule holds at most " + std::to_string(TAVRIX1_ROUNDS_MAX) + " rounds, history included; the history has " +
                           Count_text(h.rounds, "round") + ", so at most " + std::to_string(TAVRIX1_ROUNDS_MAX - h.rounds) +
                           " more can be drawn");
        return;
    }

    if (!Run_schedule(r, h, s)) {
        o->status = TAVRIX1_SHEET_FAILED;
        o->lines.push_back("the schedule could not be drawn: the system's random source failed");
        return;
    }
    const Schedule_tables& st = Schedule_state;
    if (st.Status == Schedule_unseated) {
        o->status = TAVRIX1_SHEET_UNSEATED;
        o->lines.push_back("round " + std::to_string(h.last_round + st.Unseated_round - h.rounds) +
                           " could not be seated within the rules (places, pins, avoid lists and clubs) in the budget of " +
                           Seconds(s.budget_ms) + " s; nothing was drawn");
        return;
    }

    std::vector<Sheet_place> places;
    const int n = int(r.names.size());
    for (int d = 0; d < s.rounds; ++d) {
        const int row = h.rounds + d;
        for (int k = 0; k < n; ++k)
            if (st.Group[row][k] > 0)
                places.push_back({h.last_round + d + 1, st.Group[row][k], st.Seat[row][k], k + 1});
    }
    std::stable_sort(places.begin(), places.end(), [](const Sheet_place& a, const Sheet_place& b) {
        return a.round != b.round ? a.round < b.round : a.table != b.table ? a.table < b.table : a.seat < b.seat;
    });
    o->schedule = Build_sheet_schedule(places, r.names, r.clubs, r.seat_names);
    if (o->schedule == nullptr) {
        o->status = TAVRIX1_SHEET_FAILED;
        o->lines.push_back("the schedule was drawn, but the system could not build the array that holds it");
        return;
    }
    o->status = st.Status;
    const int first = h.last_round + 1, last = h.last_round + s.rounds;
    o->lines.push_back(std::string("all seated: ") + std::to_string(n) + " of " + std::to_string(n) + " in " +
                       Count_text(r.groups, "table") + ", " +
                       (first == last ? "round " + std::to_string(first) : "rounds " + std::to_string(first) + " to " + std::to_string(last)) +
                       (st.Status == Schedule_no_repeat
                            ? "; nobody meets anyone twice"
                            : "; " + Count_text(st.Repeats, "repeat meeting") + ", the most times a pair meets is " +
                                  std::to_string(st.Most_met)));
}

}  // namespace

TAVRIX1_API(SAFEARRAY*) Taisen_hyo_sheet(SAFEARRAY** roster, SAFEARRAY** history, SAFEARRAY** settings,
                                          SAFEARRAY** messages, int32_t* status)
{
    if (status == nullptr) return nullptr;
    *status = TAVRIX1_SHEET_REFUSED;
    // A messages array left from an earlier call is the host's to free: never overwritten.
    if (messages && *messages) return nullptr;
    Outcome o;
    Draw_from_sheet(roster, history, settings, &o);
    if (messages) {
        *messages = Build_sheet_messages(o.lines);
        if (*messages == nullptr && o.schedule) {
            SafeArrayDestroy(o.schedule);  // a schedule without its messages would hide its warnings
            o.schedule = nullptr;
            o.status = TAVRIX1_SHEET_FAILED;
        }
    }
    *status = o.status;
    return o.schedule;
}
