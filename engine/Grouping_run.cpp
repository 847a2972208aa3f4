// The run that Anser performs: the draw of Grouping_run_plain, computed the
// fast way.  For the same random values it leaves the same Group_table and
// Run_status after the same number of attempts and the same clock readings.
//
// Where the reference spends its time and what stands in for it here:
// - Pick_start_group: one call on the random source and one whole MT19937
//   per draw.  Here the values come in batches through a Draw_pool, which
//   computes only the first output of each seeding, many side by side, and
//   falls back to the whole generator when rejection needs a second output.
// - The pinning phase: the same in every attempt, as it draws nothing.  It
//   runs once per run here, and every attempt starts from a copy of the
//   table it leaves.
// - Dame_check, 54 comparisons for every row a search visits.  Here every
//   lot participant carries a mask of the rows that hold someone on its dame
//   list, kept up to date as participants are seated, and the run keeps
//   masks of the rows with a free place and of the rows with an empty seat
//   among seats 0..2 (what an entry of 300 matches).  The cyclic search is
//   then "the first set bit at or after the start row, else the first set
//   bit": the first acceptable row in the reference's visiting order.
//
// Random values: the pool asks for no more values than the attempt can still
// use (one per lot participant that could still be reached), and what an
// attempt leaves goes to the next one, because the reference would have
// taken those same values for its next attempt's draws.  So the run takes
// exactly the reference's values, one for one, and leaves unused at most the
// rest of one batch when its last attempt fails.  A source that fails does
// so in the batch that holds the failing value, so the run reports the
// failure no later than the reference would, but possibly before the
// reference would have needed that value; the tables are then those of an
// unfinished attempt either way.  With the switch skip_fixed_draws the run
// takes no value for a draw it leaves out.
#include <cstring>

#include "engine/Draw_pool.h"
#include "engine/Fast_run.h"
#include "engine/Grouping_run.h"
#include "engine/Run_setup.h"
#include "state/Draw_state.h"

namespace {

typedef uint64_t Row_mask;  // bit r stands for row r

constexpr int32_t Empty_seat_as = 300;  // what an empty seat is compared as

Row_mask Row_bit(int32_t row) { return Row_mask(1) << row; }

// The lowest set bit of a mask that is not 0.
int Lowest_row(Row_mask m)
{
#if defined(__i386__)
    // No 64-bit bit scan here: GCC would call libgcc's, with its branches.
    // The halves, picked by a conditional move.
    const uint32_t low = uint32_t(m), high = uint32_t(m >> 32);
    const int low_empty = low == 0;
    return __builtin_ctz(low_empty ? high : low) + 32 * low_empty;
#else
    return __builtin_ctzll(m);
#endif
}

// What every attempt of one run shares, worked out once when it starts.
struct Lot_plan {
    Run_setup setup;
    // The table as the pinning phase leaves it, and what that phase leaves
    // in the to-seat count and Run_status.
    int32_t pinned_table[Group_max][Group_fields];
    int32_t pinned_to_seat;
    int32_t pinned_status;
    Row_mask pinned_free;    // searched rows with a free place
    Row_mask pinned_open3;   // searched rows with an empty seat among 0..2
    // The lot participants (mark exactly 1) in roster order; "lot index" j
    // is a participant's place in this list.
    int lot_count;
    uint8_t lot[Participant_max];
    bool lists_300[Participant_max];           // has an entry of 300
    Row_mask pinned_blocked[Participant_max];  // rows holding a pinned one of its list
    // For participant q: the lot indices whose list names q, at
    // listers[listers_begin[q] .. listers_begin[q + 1]).
    int16_t listers_begin[Participant_max + 2];
    uint8_t listers[Participant_max * Dame_width];
    // An attempt draws at most this often: once for each lot participant
    // reached while someone is still to be seated.
    int draws_max;
};

// Seats p in the next free seat of the row (as the reference's Seat_in_row)
// and returns which seat that was, 0 to 3.
int32_t Seat_in_row(int32_t* row, int32_t p, int32_t* to_seat)
{
    // The count is read once: the compiler cannot tell that the seat written
    // is not the count, and would read it again.
    const int32_t free_seats = row[Free_seats];
    const int32_t seat = 4 - free_seats - row[Three_seater];
    row[Seat0 + seat] = p;
    row[Free_seats] = free_seats - 1;
    *to_seat -= 1;
    return seat;
}

// The next seat index of a row is its number of seated participants; an
// empty seat among 0..2 remains while that index is at most 2.
bool Has_empty_first_three(const int32_t* row) { return 4 - row[Free_seats] - row[Three_seater] <= 2; }

void Make_plan(Lot_plan* plan)
{
    const int32_t* marks = Draw_state.Roster;
    auto& groups = Draw_state.Group_table;
    plan->setup = Read_run_setup();
    const Run_setup& setup = plan->setup;

    // Attempt steps 1 to 4 and the pinning phase, exactly as the reference's
    // Attempt does them (with its guard for pins that have no place to go).
    Draw_state.Run_status = Status_searching;
    int32_t to_seat = setup.seat_total;
    Clear_groups();
    Set_up_groups(setup);
    int32_t pinned_row[Participant_max + 1];
    for (int p = 0; p <= Participant_max; ++p)
        pinned_row[p] = -1;
    for (int p = 1; p <= Participant_max; ++p) {
        const int32_t mark = marks[p];
        if (mark <= 1)
            continue;
        const int32_t r = mark / 10 - 1;
        if (r < 0 || r >= Group_max || groups[r][Free_seats] <= 0)
            continue;
        Seat_in_row(groups[r], p, &to_seat);
        pinned_row[p] = r;
        if (to_seat == 0) {
            Draw_state.Run_status = Status_all_seated;
            break;
        }
    }
    std::memcpy(plan->pinned_table, groups, sizeof plan->pinned_table);
    plan->pinned_to_seat = to_seat;
    plan->pinned_status = Draw_state.Run_status;

    plan->pinned_free = plan->pinned_open3 = 0;
    for (int r = 0; r < setup.search_rows; ++r) {
        if (groups[r][Free_seats] > 0) {
            plan->pinned_free |= Row_bit(r);
            if (Has_empty_first_three(groups[r]))
                plan->pinned_open3 |= Row_bit(r);
        }
    }

    plan->lot_count = 0;
    for (int p = 1; p <= Participant_max; ++p)
        if (marks[p] == 1)
            plan->lot[plan->lot_count++] = uint8_t(p);

    // The dame lists as sets: Dame_check(p, s0, s1, s2) is true exactly when
    // one of p's entries is a participant seated in seats 0..2 of the row, or
    // is 300 while one of those seats is empty.  Seat 3 is only ever taken by
    // the seating that fills the row, so in a row with a free place "seated
    // in seats 0..2" is "seated in the row".  Entries that are neither 300
    // nor a participant number (0, negative, 201..299, above 300) never match.
    int16_t count[Participant_max + 2] = {};
    for (int j = 0; j < plan->lot_count; ++j) {
        const int32_t* list = Draw_state.Dame_table[plan->lot[j] - 1];
        plan->lists_300[j] = false;
        plan->pinned_blocked[j] = 0;
        uint64_t named[4] = {};  // a number listed twice counts once
        for (int c = 0; c < Dame_width; ++c) {
            const int32_t e = list[c];
            if (e == Empty_seat_as)
                plan->lists_300[j] = true;
            if (e < 1 || e > Participant_max || (named[e >> 6] >> (e & 63) & 1u))
                continue;
            named[e >> 6] |= uint64_t(1) << (e & 63);
            count[e] += 1;
            if (pinned_row[e] >= 0)
                plan->pinned_blocked[j] |= Row_bit(pinned_row[e]);
        }
    }
    plan->listers_begin[0] = 0;
    for (int q = 0; q <= Participant_max; ++q)
        plan->listers_begin[q + 1] = int16_t(plan->listers_begin[q] + count[q]);
    int16_t fill[Participant_max + 1];
    std::memcpy(fill, plan->listers_begin, sizeof fill);
    for (int j = 0; j < plan->lot_count; ++j) {
        const int32_t* list = Draw_state.Dame_table[plan->lot[j] - 1];
        uint64_t named[4] = {};
        for (int c = 0; c < Dame_width; ++c) {
            const int32_t e = list[c];
            if (e < 1 || e > Participant_max || (named[e >> 6] >> (e & 63) & 1u))
                continue;
            named[e >> 6] |= uint64_t(1) << (e & 63);
            plan->listers[fill[e]++] = uint8_t(j);
        }
    }

    plan->draws_max = 0;
    if (to_seat > 0)
        plan->draws_max = plan->lot_count < to_seat ? plan->lot_count : int(to_seat);
}

// One attempt from the pinned table.  Returns false only if the random
// source failed; *to_seat_out is what is left to seat when the attempt ends.
bool Attempt(const Run_seam& seam, const Lot_plan& plan, const Fast_run_switches& switches, Draw_pool* pool,
             int32_t* to_seat_out)
{
    auto& groups = Draw_state.Group_table;
    const int32_t search_rows = plan.setup.search_rows;

    // Attempt steps 1 to 4 and the pinning phase: their outcome, copied.
    std::memcpy(groups, plan.pinned_table, sizeof groups);
    Draw_state.Run_status = plan.pinned_status;
    int32_t to_seat = plan.pinned_to_seat;
    Row_mask free_rows = plan.pinned_free;
    Row_mask open3_rows = plan.pinned_open3;
    Row_mask blocked[Participant_max];
    std::memcpy(blocked, plan.pinned_blocked, sizeof(Row_mask) * size_t(plan.lot_count));

    // Lot phase: steps 2 and 3 walk the lot participants in roster order.
    for (int j = 0; j < plan.lot_count; ++j) {
        if (to_seat <= 0)
            break;
        if (search_rows < 1) {  // the reference's guard: no row to visit
            Draw_state.Run_status = Status_no_group;
            break;
        }
        const int32_t p = plan.lot[j];
        // The rows that step 5.1 would accept for p, as a mask.
        Row_mask accept = free_rows & ~blocked[j];
        if (plan.lists_300[j])
            accept &= ~open3_rows;

        int32_t row;
        if (switches.skip_fixed_draws && (accept & (accept - 1)) == 0) {
            // At most one row accepts p: whatever the start row, the search
            // ends there (or comes back to its start row).  No draw.
            if (accept == 0) {
                Draw_state.Run_status = Status_no_group;
                break;
            }
            row = Lowest_row(accept);
        } else {
            // Step 4: start = Pick_start_group(0, Group_count - 1).
            int32_t start;
            const int left = plan.draws_max - j;  // draws this attempt can still make
            if (!Draw_pool_next(pool, seam, left < int(Draw_pool_size) ? uint32_t(left) : Draw_pool_size, &start))
                return false;
            Draw_state.Run_status = Status_searching;
            // Step 5: the first accepting row from start upward, wrapping to
            // row 0; none means the search came back to start (88).
            if (accept == 0) {
                Draw_state.Run_status = Status_no_group;
                break;
            }
            // (Written without branches: which way they would go is as
            // random as the draw, so a processor would guess wrong often.)
            const Row_mask from_start = accept & (~Row_mask(0) << start);
            const Row_mask wrap = Row_mask(0) - Row_mask(from_start == 0);  // all ones if none from start
            row = Lowest_row(from_start | (accept & wrap));
        }

        // Step 5.1: seat p in the row, then bring the masks up to date from
        // the seat it took and the count just written, without branches.
        int32_t* g = groups[row];
        const int32_t seat = Seat_in_row(g, p, &to_seat);
        const bool row_full = g[Free_seats] == 0;
        Draw_state.Run_status = Status_seated;
        free_rows &= ~(Row_mask(row_full) << row);
        open3_rows &= ~(Row_mask(seat >= 2) << row);  // seats 0 to 2 now taken
        for (int k = plan.listers_begin[p]; k < plan.listers_begin[p + 1]; ++k)
            blocked[plan.listers[k]] |= Row_bit(row);
    }
    *to_seat_out = to_seat;
    return true;
}

}  // namespace

bool Grouping_run_fast(const Run_seam& seam, const Fast_run_switches& switches)
{
    // Run step 1.
    Lot_plan plan;
    Make_plan(&plan);
    double failed = 0;
    const double allowance = static_cast<double>(plan.setup.try_hundreds * 100);
    const uint32_t start_tick = seam.Tick(seam.ctx);

    Draw_pool pool;
    Draw_pool_begin(&pool, plan.setup.search_rows > 0 ? plan.setup.search_rows : 1,
                    switches.first ? switches.first : Mt_first_chosen());

    // Run steps 2 to 6, as the reference.
    for (;;) {
        int32_t to_seat;
        if (!Attempt(seam, plan, switches, &pool, &to_seat))
            return false;
        if (to_seat < 1) {
            Draw_state.Run_status = Status_all_seated;
            return true;
        }
        failed += 1;
        if (failed > allowance) {
            Draw_state.Run_status = Status_attempts_spent;
            return true;
        }
        if (static_cast<uint32_t>(seam.Tick(seam.ctx) - start_tick) > Run_time_limit_ms) {
            Draw_state.Run_status = Status_time_limit;
            return true;
        }
    }
}

bool Grouping_run(const Run_seam& seam) { return Grouping_run_fast(seam, Fast_run_default); }
