// The rules of every drawn round, read once from the roster and the dame
// lists into Rules (Pair_table.h).
#include "schedule/Rules.h"

#include "schedule/Pair_table.h"

/* Read_rules
 *   Description: gives each row its places as the grouping run does (rows
 *     0 .. Four_groups-1 four, then up to Group_count three when
 *     Three_groups > 0; lots go only to rows below Group_count), each
 *     person their pin, and each pair kept apart by either one's row of the
 *     dame table.
 *   Pre:  Schedule_state's roster and dame table as the host gave them.
 *   Post: Rules is complete.  Returns false when no round can be seated:
 *     a mark that seats nobody (2..9, 510 and above), a pin to a row with
 *     no free place left, more people by lot than the lot rows have places,
 *     or two people pinned to one row who are kept apart.
 */
bool Read_rules()
{
    const int32_t* roster = Schedule_state.Roster;
    const int32_t four = roster[Four_groups] < 0 ? 0 : roster[Four_groups] > Group_max ? Group_max : roster[Four_groups];
    const int32_t count = roster[Group_count] < 0 ? 0 : roster[Group_count] > Group_max ? Group_max : roster[Group_count];
    for (int g = 0; g < Group_max; ++g)
        Rules.Places[g] = g < four ? 4 : (roster[Three_groups] > 0 && g < count) ? 3 : 0;
    Rules.Lot_rows = count;

    bool seatable = true;
    int pinned_in[Group_max] = {};
    Rules.Present_count = Rules.Mover_count = 0;
    for (int x = 0; x < Participant_max; ++x) {
        const int32_t mark = roster[x + 1];
        int pin = Absent_mark;
        if (mark == 1) {
            pin = By_lot;
        } else if (mark >= 10 && mark <= 509) {
            pin = mark / 10 - 1;
            if (++pinned_in[pin] > Rules.Places[pin])
                seatable = false;
        } else if (mark > 0) {
            seatable = false;  // a mark the grouping run seats nowhere
        }
        Rules.Pin[x] = pin;
        if (pin == Absent_mark)
            continue;
        Rules.Present[Rules.Present_count++] = x;
        if (pin == By_lot)
            Rules.Mover[Rules.Mover_count++] = x;
    }
    int lot_places = 0;
    for (int g = 0; g < Rules.Lot_rows; ++g)
        lot_places += Rules.Places[g] - (pinned_in[g] < Rules.Places[g] ? pinned_in[g] : Rules.Places[g]);
    if (Rules.Mover_count > lot_places)
        seatable = false;

    for (auto& row : Rules.Apart)
        for (auto& a : row)
            a = 0;
    Rules.Any_apart = false;
    for (int x = 0; x < Participant_max; ++x)
        for (int c = 0; c < Dame_width; ++c) {
            const int32_t e = Schedule_state.Dame_table[x][c];
            if (e >= 1 && e <= Participant_max && e - 1 != x)
                Rules.Apart[x][e - 1] = Rules.Apart[e - 1][x] = 1, Rules.Any_apart = true;
        }
    for (int i = 0; i < Rules.Present_count; ++i)
        for (int j = i + 1; j < Rules.Present_count; ++j) {
            const int x = Rules.Present[i], y = Rules.Present[j];
            if (Rules.Pin[x] >= 0 && Rules.Pin[x] == Rules.Pin[y] && Rules.Apart[x][y])
                seatable = false;
        }
    return seatable;
}
