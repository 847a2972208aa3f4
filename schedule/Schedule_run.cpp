// A schedule run: the rounds played and the rules in, the drawn rounds and
// how they came out back, all in Schedule_state.
#include "schedule/Evening.h"
#include "schedule/Pair_table.h"
#include "schedule/Progress.h"
#include "schedule/Search.h"
#include "schedule/Tables.h"

namespace {

int Clamp(int32_t v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Rows of the played rounds into Pairs, then the counts of their meetings.
void Load_history(int history, int total)
{
    Pairs.History = history;
    Pairs.Total = history;
    for (int r = 0; r < Round_max; ++r)
        for (int x = 0; x < Participant_max; ++x) {
            const int16_t g = r < history ? Schedule_state.Group[r][x] : int16_t(0);
            Pairs.Row[r][x] = static_cast<int8_t>(g >= 1 && g <= Group_max ? g - 1 : Absent);
        }
    Recount_pairs();
    Pairs.Total = total;
}

void Write_outcome(int32_t status, int32_t unseated_round)
{
    Schedule_tables& s = Schedule_state;
    for (int r = Pairs.History; r < Round_max; ++r)
        for (int x = 0; x < Participant_max; ++x) {
            const int g = r < Pairs.Total ? Pairs.Row[r][x] : Absent;
            s.Group[r][x] = static_cast<int16_t>(g + 1);
            s.Seat[r][x] = 0;
        }
    s.Repeats = Pairs.Repeat_total;
    s.Most_met = Pairs.Most;
    s.Consecutive = Pairs.Consecutive;
    s.Person_repeats_most = Pairs.Person_most;
    s.Three_spread = Three_spread();
    s.Seat_spread = 0;
    s.Unseated_round = unseated_round;
    s.Status = status != Schedule_unseated ? (Pairs.Repeat_total ? Schedule_repeats : Schedule_no_repeat) : status;
}

}  // namespace

/* Schedule_least
 *   Description: the bound Schedule_run searches toward (Lower_bound), for
 *     the rounds and history of Schedule_state's input, without drawing: a
 *     host that links the engine says with it whether the repeats of a
 *     schedule were forced.  Reads the rules as Schedule_run does.
 *   Pre:  Schedule_state's input fields as the host gave them.
 *   Post: a bound on every schedule of those rounds; zero where the rules
 *     cannot seat a round.  The outcome fields are left as they were.
 */
Schedule_bound Schedule_least()
{
    const int history = Clamp(Schedule_state.History_rounds, 0, Round_max);
    const int total = history + Clamp(Schedule_state.Rounds, 0, Round_max - history);
    if (!Read_rules())
        return Schedule_bound{};
    Load_history(history, total);
    return Lower_bound(total - history);
}

/* Schedule_run
 *   Description: reads the rules; seats every drawn round from a start
 *     that keeps them (a design where one fits, else greedy); searches;
 *     renumbers the tables unless told to keep them; seats people within
 *     their groups.
 *   Pre:  Schedule_state's input fields as the host gave them (any values).
 *   Post: the drawn rows of Group and Seat and the outcome fields are set;
 *     the rows of the rounds played are as given.  False only when the
 *     seam's random source failed (the outcome is then not meaningful).
 *     Returns within Budget_ms plus one step of the search.
 */
bool Schedule_run(const Run_seam& seam)
{
    Run_clock clock{&seam, seam.Tick(seam.ctx), Schedule_state.Budget_ms};
    Lot lot;
    Lot_begin(&lot, seam);
    const int history = Clamp(Schedule_state.History_rounds, 0, Round_max);
    const bool evening = Schedule_state.Objective == Objective_evening ||  // one round only
                         Schedule_state.Objective == Objective_standings;
    const int total = history + Clamp(Schedule_state.Rounds, 0, evening && history < Round_max ? 1 : Round_max - history);
    // A round by standings is numbered by rank (table 1 the leaders), so
    // the tables are never renumbered after it, whatever the host asked.
    if (Schedule_state.Objective == Objective_standings)
        Schedule_state.Table_mode = Table_fixed;

    const bool seatable = Read_rules();
    Load_history(history, total);
    const Schedule_bound bound = Lower_bound(total - history);
    if (!seatable) {
        Pairs.Total = history;
        Write_outcome(Schedule_unseated, history + 1);
        return true;
    }
    // An evening is seated here, and the tournament's start and search pass it by.
    if (evening && total > history) {
        if (!Schedule_state.Past_given)
            Past_from_history(history);
        if (!Evening_round(history, &lot, clock)) {
            if (lot.failed)
                return false;
            Pairs.Total = history;
            Write_outcome(Schedule_unseated, history + 1);
            return true;
        }
    }
    const int designed = evening ? total - history : Design_rounds(&lot);
    for (int r = history + designed; r < total; ++r)
        if (!Seat_start(r, &lot, clock)) {
            if (lot.failed)
                return false;
            for (int q = history; q < r; ++q)
                for (int i = 0; i < Rules.Present_count; ++i)
                    Unseat(q, Rules.Present[i]);
            Pairs.Total = history;
            Write_outcome(Schedule_unseated, r + 1);
            return true;
        }
    Progress_best(Pairs.Most, Pairs.Repeat_total);  // the start, before the search improves it
    if (total > history && !evening)
        Search_schedule(bound, &lot, clock);
    if (lot.failed)
        return false;
    if (Schedule_state.Table_mode != Table_fixed)
        Rotate_tables();
    Write_outcome(Schedule_no_repeat, 0);
    Count_tables(total);
    return Seat_rounds(history, total, seam);
}

bool Schedule_run_watched(const Run_seam& seam)
{
    const uint32_t start = seam.Tick(seam.ctx);
    Progress_begin(start);
    const bool ok = Schedule_run(seam);
    Progress_end(seam.Tick(seam.ctx) - start);
    return ok;
}
