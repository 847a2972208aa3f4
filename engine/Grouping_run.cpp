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
//   masks of the rows with a free place and with two, from which follow the
//   rows with an empty seat among seats 0..2 (what an entry of 300 matches).
//   The cyclic search is then "the first set bit at or after the start row,
//   else the first set bit": the first acceptable row in the reference's
//   visiting order.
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
#include "engine/Row_mask.h"
#include "engine/Run_setup.h"
#include "state/Draw_state.h"

namespace {

constexpr int32_t Empty_seat_as = 300;  // what an empty seat is compared as

// What every attempt of one run shares, worked out once when it starts.
struct Lot_plan {
    Run_setup setup;
    // The table as the pinning phase leaves it, and what that phase leaves
    // in the to-seat count and Run_status.
    int32_t pinned_table[Group_max][Group_fields];
    int32_t pinned_to_seat;
    int32_t pinned_status;
    Row_mask pinned_free;    // searched rows with a free place
    Row_mask pinned_free2;   // searched rows with two free places or more
    Row_mask three_rows;     // the searched rows of three places
    // The lot participants (mark exactly 1) in roster order; "lot index" j
    // is a participant's place in this list.
    int lot_count;
    uint8_t lot[Participant_max];
    bool lists_300[Participant_max];           // has an entry of 300
    Row_mask pinned_blocked[Participant_max];  // rows holding a pinned one of its list
    // Whether lot participant j names lot participant j - 1: the row j - 1
    // took then reaches j from a register (see Attempt).
    bool names_previous[Participant_max];
    // For lot participant q: the lot indices whose list names q, at
    // listers[listers_begin[q] .. listers_begin[q + 1]).  Only those after
    // q in the lot order, as the others have had their search when q is
    // seated, and not the one right after q, which names_previous covers.
    int16_t listers_begin[Participant_max + 2];
    uint8_t listers[Participant_max * Dame_width];
    // An attempt draws at most this often: once for each lot participant
    // reached while someone is still to be seated.
    int draws_max;
};

// Seats p in the next free seat of the row (as the reference's Seat_in_row,
// but leaving the to-seat count to the caller) and returns the free places
// left in the row.
int32_t Seat_in_row(int32_t* row, int32_t p)
{
    // The count is read once: the compiler cannot tell that the seat written
    // is not the count, and would read it again.
    const int32_t free_seats = row[Free_seats];
    row[Seat0 + 4 - free_seats - row[Three_seater]] = p;
    row[Free_seats] = free_seats - 1;
    return free_seats - 1;
}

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
        Seat_in_row(groups[r], p);
        to_seat -= 1;
        pinned_row[p] = r;
        if (to_seat == 0) {
            Draw_state.Run_status = Status_all_seated;
            break;
        }
    }
    std::memcpy(plan->pinned_table, groups, sizeof plan->pinned_table);
    plan->pinned_to_seat = to_seat;
    plan->pinned_status = Draw_state.Run_status;

    plan->pinned_free = plan->pinned_free2 = plan->three_rows = 0;
    for (int r = 0; r < setup.search_rows; ++r) {
        if (groups[r][Free_seats] >= 1)
            plan->pinned_free |= Row_bit(r);
        if (groups[r][Free_seats] >= 2)
            plan->pinned_free2 |= Row_bit(r);
        if (groups[r][Three_seater] == 1)
            plan->three_rows |= Row_bit(r);
    }

    plan->lot_count = 0;
    int lot_index[Participant_max + 1];  // -1: not by lot
    for (int p = 0; p <= Participant_max; ++p) {
        lot_index[p] = -1;
        if (p >= 1 && marks[p] == 1) {
            lot_index[p] = plan->lot_count;
            plan->lot[plan->lot_count++] = uint8_t(p);
        }
    }
    // Whether the seating of e must mark its row in lot participant j's mask.
    const auto kept_lister = [&lot_index](int32_t e, int j) { return lot_index[e] >= 0 && lot_index[e] < j - 1; };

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
        plan->names_previous[j] = false;
        uint64_t named[4] = {};  // a number listed twice counts once
        for (int c = 0; c < Dame_width; ++c) {
            const int32_t e = list[c];
            if (e == Empty_seat_as)
                plan->lists_300[j] = true;
            if (e < 1 || e > Participant_max || (named[e >> 6] >> (e & 63) & 1u))
                continue;
            named[e >> 6] |= uint64_t(1) << (e & 63);
            if (lot_index[e] >= 0 && lot_index[e] == j - 1)
                plan->names_previous[j] = true;
            if (kept_lister(e, j))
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
            if (kept_lister(e, j))
                plan->listers[fill[e]++] = uint8_t(j);
        }
    }

    plan->draws_max = 0;
    if (to_seat > 0)
        plan->draws_max = plan->lot_count < to_seat ? plan->lot_count : int(to_seat);
}

// One attempt from the pinned table.  Returns false only if the random
// source failed; *to_seat_out is what is left to seat when the attempt ends.
//
// Each search depends on where the one before seated its participant, so
// the lot phase is one chain from seating to seating, and it is kept out of
// memory: the masks that decide which rows accept live in registers, the
// row just taken reaches the next participant from a register when that one
// names this one, and the table's counts are only written, never read back
// along the chain.
template <bool Skip_fixed_draws>
bool Attempt(const Run_seam& seam, const Lot_plan& plan, Draw_pool* pool, int32_t* to_seat_out)
{
    auto& groups = Draw_state.Group_table;

    // Attempt steps 1 to 4 and the pinning phase: their outcome, copied.
    std::memcpy(groups, plan.pinned_table, sizeof groups);
    // Run_status as the reference leaves it along the way, held here and
    // written when the attempt ends.
    int32_t status = plan.pinned_status;
    Row_mask free = plan.pinned_free, free2 = plan.pinned_free2;
    const Row_mask three_rows = plan.three_rows;
    Row_mask blocked[Participant_max];
    std::memcpy(blocked, plan.pinned_blocked, sizeof(Row_mask) * size_t(plan.lot_count));
    Row_mask previous_row = 0;  // the row the lot participant before took
    // The pool's place, held here: the compiler would otherwise take the
    // table's stores to change it, and read it again after each.
    uint32_t next = pool->next, end = pool->end;

    // Lot phase: steps 2 and 3 walk the lot participants in roster order
    // while someone is still to be seated.  Each one reached is seated or
    // ends the attempt, so they are the first draws_max of them, and the
    // count left to seat follows from how many were seated.  With no row to
    // visit, the reference's guard ends the attempt at the first of them.
    const bool no_rows = plan.setup.search_rows < 1;
    if (no_rows && plan.draws_max > 0)
        status = Status_no_group;
    int j = 0;
    for (; j < (no_rows ? 0 : plan.draws_max); ++j) {
        const int32_t p = plan.lot[j];
        // The rows that step 5.1 would accept for p, as a mask: a free
        // place, nobody of p's list seated there, and for an entry of 300 no
        // empty seat among 0..2 (in a row of four two free places or more,
        // in a row of three one).  The two branches go the same way in every
        // attempt, so they are guessed right.
        Row_mask accept = free & ~blocked[j];
        if (plan.names_previous[j])
            accept &= ~previous_row;
        if (plan.lists_300[j])
            accept &= ~(free2 | (free & three_rows));

        Row_mask bit;  // the row p takes, as a mask
        if (Skip_fixed_draws && (accept & (accept - 1)) == 0) {
            // At most one row accepts p: whatever the start row, the search
            // ends there (or comes back to its start row).  No draw.
            if (accept == 0) {
                status = Status_no_group;
                break;
            }
            bit = accept;
        } else {
            // Step 4: start = Pick_start_group(0, Group_count - 1).
            if (next == end) {
                const int left = plan.draws_max - j;  // draws this attempt can still make
                if (!Draw_pool_fill(pool, seam, left < int(Draw_pool_size) ? uint32_t(left) : Draw_pool_size)) {
                    Draw_state.Run_status = status;
                    return false;
                }
                next = 0;
                end = pool->end;
            }
            const int start = pool->start[next++];
            status = Status_searching;
            // Step 5: the first accepting row from start upward, wrapping to
            // row 0; none means the search came back to start (88).
            if (accept == 0) {
                status = Status_no_group;
                break;
            }
            bit = First_row_from(accept, start);
        }

        // Step 5.1: seat p in the row.  A row without a second free place
        // is now full, which the masks tell without the count; the count
        // read back decides only whether the row keeps a second free place,
        // which no search reads before the next seating.
        const int32_t left = Seat_in_row(groups[Lowest_row(bit)], p);
        status = Status_seated;
        free ^= bit & ~free2;
        const uint32_t one_left = 0u - uint32_t(left == 1);  // all ones if so; 32 bits cost less on i386
        free2 &= ~(bit & (Row_mask(one_left) << 32 | one_left));
        previous_row = bit;
        for (int k = plan.listers_begin[p]; k < plan.listers_begin[p + 1]; ++k)
            blocked[plan.listers[k]] |= bit;
    }
    pool->next = next;
    Draw_state.Run_status = status;
    *to_seat_out = plan.pinned_to_seat - j;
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

    // The kernel: the caller's, or the one whole attempts showed cheapest,
    // timing attempts while that is not yet known.
    Mt_choice* const choice = switches.first ? nullptr : Mt_run_choice();
    Draw_pool pool;
    Draw_pool_begin(&pool, plan.setup.search_rows > 0 ? plan.setup.search_rows : 1,
                    switches.first ? switches.first : Mt_kernel_function(choice->chosen));

    // Run steps 2 to 6, as the reference.
    for (;;) {
        bool timed = false;
        Mt_kernel kernel = Mt_scalar;
        if (choice) {
            kernel = Mt_choice_next(choice, &timed);
            pool.first = Mt_kernel_function(kernel);
        }
        const uint64_t used = Draw_pool_used(&pool);
        const uint64_t ticks = timed ? Mt_ticks() : 0;
        int32_t to_seat;
        if (!(switches.skip_fixed_draws ? Attempt<true>(seam, plan, &pool, &to_seat)
                                        : Attempt<false>(seam, plan, &pool, &to_seat)))
            return false;
        if (timed)
            Mt_choice_record(choice, kernel, Mt_ticks() - ticks, Draw_pool_used(&pool) - used);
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
