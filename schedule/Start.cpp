// Start seatings: every drawn round begins within the rules, so that the
// search only ever swaps between seatings that keep them.
#include "schedule/Pair_table.h"
#include "schedule/Search.h"

namespace {

constexpr int Greedy_tries = 32;
constexpr int Repair_step_max = 100000;  // then the round is taken as unseatable

int Clash(int r, int x, int g, int leaving)
{
    int n = 0;
    const uint8_t* in_g = Pairs.Member[r][g];
    for (int k = 0, size = Pairs.Size[r][g]; k < size; ++k)
        n += in_g[k] != leaving && in_g[k] != x && Rules.Apart[x][in_g[k]];
    return n;
}

void Empty_round(int r)
{
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int x = Rules.Present[i];
        if (Pairs.Row[r][x] != Absent)
            Unseat(r, x);
    }
}

/* Greedy_round
 *   Description: pins first, then everyone by lot in a random order, each
 *     into the row with a free place, nobody kept apart from them, and the
 *     least cost; ties by lot.  With `force`, someone who fits nowhere goes
 *     into the row with a free place and the fewest kept apart from them.
 *   Pre:  round r empty; the rows have places for everybody (Read_rules).
 *   Post: Clean and round r seated within the rules; Clashes and round r
 *     seated with someone beside a person kept apart (only with force); or
 *     Failed and round r empty.
 */
enum class Greedy { Clean, Clashes, Failed };

Greedy Greedy_round(int r, Lot* lot, bool force)
{
    static int order[Participant_max];
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int x = Rules.Present[i];
        if (Rules.Pin[x] >= 0)
            Seat_in(r, x, Rules.Pin[x]);
    }
    for (int i = 0; i < Rules.Mover_count; ++i) {
        const int j = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(i + 1)));
        order[i] = order[j];
        order[j] = Rules.Mover[i];
    }
    bool clean = true;
    for (int i = 0; i < Rules.Mover_count; ++i) {
        const int x = order[i];
        int best = -1, ties = 0;
        int64_t best_cost = 0;
        int best_clash = 0;
        for (int g = 0; g < Rules.Lot_rows; ++g) {
            if (Pairs.Size[r][g] >= Rules.Places[g])
                continue;
            const int clash = Clash(r, x, g, -1);
            if (clash && !force)
                continue;
            int64_t cost = 0;
            for (int k = 0; k < Pairs.Size[r][g]; ++k)
                cost += Join_cost(r, x, Pairs.Member[r][g][k]);
            const bool better = best < 0 || clash < best_clash || (clash == best_clash && cost < best_cost);
            if (better) {
                best = g, best_cost = cost, best_clash = clash, ties = 1;
            } else if (clash == best_clash && cost == best_cost && Lot_below(lot, static_cast<uint32_t>(++ties)) == 0) {
                best = g;
            }
        }
        if (best < 0) {
            Empty_round(r);
            return Greedy::Failed;
        }
        clean = clean && best_clash == 0;
        Seat_in(r, x, best);
    }
    return clean ? Greedy::Clean : Greedy::Clashes;
}

/* Repair_round
 *   Description: min-conflicts over the people by lot: take one who sits
 *     with someone kept apart from them, and make the swap or the move into a
 *     free place that leaves the fewest such pairs (ties, and one step in
 *     eight, by lot).
 *   Pre:  round r seated within places and pins.
 *   Post: true and round r within the rules; false when the budget or
 *     Repair_step_max ran out first (round r still seated, with clashes).
 */
bool Repair_round(int r, Lot* lot, const Run_clock& clock)
{
    static int clashing[Participant_max];
    for (int step = 0; step < Repair_step_max; ++step) {
        if ((step & 63) == 63 && Elapsed_ms(clock) >= clock.budget_ms)
            return false;
        if (lot->failed)
            return false;
        int n = 0;
        for (int i = 0; i < Rules.Mover_count; ++i) {
            const int x = Rules.Mover[i];
            if (Clash(r, x, Pairs.Row[r][x], -1))
                clashing[n++] = x;
        }
        if (n == 0)
            return true;
        const int x = clashing[Lot_below(lot, static_cast<uint32_t>(n))];
        const int a = Pairs.Row[r][x];
        const int before_x = Clash(r, x, a, -1);
        const bool noise = Lot_below(lot, 8) == 0;
        int best_y = -1, best_g = -1, best = 0, ties = 0;
        auto offer = [&](int delta, int y, int g) {
            if (noise)
                delta = 0;
            if (best_g < 0 || delta < best) {
                best = delta, best_y = y, best_g = g, ties = 1;
            } else if (delta == best && Lot_below(lot, static_cast<uint32_t>(++ties)) == 0) {
                best_y = y, best_g = g;
            }
        };
        for (int g = 0; g < Rules.Lot_rows; ++g) {
            if (g == a || Rules.Places[g] == 0)
                continue;
            if (Pairs.Size[r][g] < Rules.Places[g])
                offer(Clash(r, x, g, -1) - before_x, -1, g);
            for (int k = 0; k < Pairs.Size[r][g]; ++k) {
                const int y = Pairs.Member[r][g][k];
                if (Rules.Pin[y] != By_lot)
                    continue;
                offer(Clash(r, x, g, y) + Clash(r, y, a, x) - before_x - Clash(r, y, g, -1), y, g);
            }
        }
        if (best_g < 0)
            return false;  // nowhere to go at all
        Unseat(r, x);
        if (best_y >= 0) {
            Unseat(r, best_y);
            Seat_in(r, best_y, a);
        }
        Seat_in(r, x, best_g);
    }
    return false;
}

}  // namespace

/* Seat_start
 *   Description: a few greedy seatings; failing those, a copy of an earlier
 *     drawn round (which keeps the rules, as they are the same in every
 *     round); failing that (the first drawn round), a forced greedy seating
 *     repaired by min-conflicts.
 *   Pre:  round r is drawn and empty; rounds History .. r-1 are seated
 *     within the rules.
 *   Post: true and round r within the rules; or false, round r empty, and
 *     no seating found: the roster cannot be seated in any round.
 */
bool Seat_start(int r, Lot* lot, const Run_clock& clock)
{
    for (int t = 0; t < Greedy_tries; ++t)
        if (Greedy_round(r, lot, false) == Greedy::Clean)
            return true;
    if (r > Pairs.History) {
        for (int x = 0; x < Participant_max; ++x)
            if (Pairs.Row[r - 1][x] != Absent)
                Seat_in(r, x, Pairs.Row[r - 1][x]);
        return true;
    }
    const Greedy forced = Greedy_round(r, lot, true);
    if (forced == Greedy::Clean || (forced == Greedy::Clashes && Repair_round(r, lot, clock)))
        return true;
    Empty_round(r);
    return false;
}
