// The grouping run as the algorithm is stated, kept as the reference that the
// fast run is tested against.  Beside the stated algorithm it holds the guards
// for rosters outside the model (see "Rosters the draw does not expect" in the
// doc/library.md); each guard leaves every in-model roster exactly as stated.
#include <algorithm>

#include "engine/Grouping_run.h"
#include "engine/Run_setup.h"
#include "state/Draw_state.h"

void Clear_groups()
{
    for (auto& row : Draw_state.Group_table)
        for (auto& field : row)
            field = 0;
}

bool Dame_check(int32_t participant, int32_t first, int32_t second, int32_t third)
{
    const int32_t* list = Draw_state.Dame_table[participant - 1];
    for (int c = 0; c < Dame_width; ++c) {
        const int32_t e = list[c];
        if (e == first || e == second || e == third)
            return true;
    }
    return false;
}

namespace {

constexpr int32_t Empty_seat_as = 300;

int32_t Seat_or_stand_in(int32_t seat) { return seat == 0 ? Empty_seat_as : seat; }

// Seats participant p in the next free seat of row r.
void Seat_in_row(int32_t* row, int32_t p, int32_t& to_seat)
{
    row[Seat0 + 4 - row[Free_seats] - row[Three_seater]] = p;
    row[Free_seats] -= 1;
    to_seat -= 1;
}

// One attempt from empty groups.  Returns false only if the random source
// failed; *to_seat is what is left to seat when the attempt ends.
bool Attempt(const Run_seam& seam, const Run_setup& setup, int32_t* to_seat_out)
{
    const int32_t* marks = Draw_state.Roster;
    auto& groups = Draw_state.Group_table;

    Draw_state.Run_status = Status_searching;
    int32_t to_seat = setup.seat_total;
    Clear_groups();
    Set_up_groups(setup);

    // Pinning phase: no check of dame lists; a pin that has no free place to
    // go (a mark of 2..9 or 510 and above, a row that was not set up or is
    // already full) is left unseated, so the run cannot claim 77 for it.
    for (int p = 1; p <= Participant_max; ++p) {
        const int32_t mark = marks[p];
        if (mark <= 1)
            continue;
        const int32_t r = mark / 10 - 1;
        if (r < 0 || r >= Group_max || groups[r][Free_seats] <= 0)
            continue;
        Seat_in_row(groups[r], p, to_seat);
        if (to_seat == 0) {
            Draw_state.Run_status = Status_all_seated;
            break;
        }
    }

    // Lot phase.
    int p = 1;
    for (;;) {
        if (p > Participant_max || to_seat <= 0 || Draw_state.Run_status == Status_no_group)
            break;
        while (p <= Participant_max && marks[p] != 1)
            ++p;
        if (p > Participant_max)
            break;
        if (setup.search_rows < 1) {  // no row to visit: this participant fits nowhere
            Draw_state.Run_status = Status_no_group;
            continue;
        }
        int32_t start;
        if (!Pick_start_group(seam, 0, setup.search_rows - 1, &start))
            return false;
        int32_t i = start;
        Draw_state.Run_status = Status_searching;
        while (Draw_state.Run_status < Status_search_limit && to_seat > 0) {
            int32_t* row = groups[i];
            if (row[Free_seats] > 0 &&
                !Dame_check(p, Seat_or_stand_in(row[Seat0]), Seat_or_stand_in(row[Seat0 + 1]),
                            Seat_or_stand_in(row[Seat0 + 2]))) {
                Seat_in_row(row, p, to_seat);
                Draw_state.Run_status = Status_seated;
                ++p;
            } else {
                i = (i + 1 == setup.search_rows) ? 0 : i + 1;
                if (i == start)
                    Draw_state.Run_status = Status_no_group;
            }
        }
    }
    *to_seat_out = to_seat;
    return true;
}

}  // namespace

bool Grouping_run_plain(const Run_seam& seam)
{
    const Run_setup setup = Read_run_setup();
    double failed = 0;
    const double allowance = static_cast<double>(setup.try_hundreds * 100);
    const uint32_t start_tick = seam.Tick(seam.ctx);
    for (;;) {
        int32_t to_seat;
        if (!Attempt(seam, setup, &to_seat))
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
