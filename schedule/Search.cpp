// The search over swaps: a tabu search in the manner of the social golfer
// literature, on the tables of Pair_table.h.
//
// A move changes one drawn round only: two people by lot in different rows
// swap, or one moves into a free place of another row.  Places and pins hold
// in every state the search visits.  Two people kept apart may pass through
// one group at a cost (Clash_weight); Search.Clashes counts them, and only a
// state without any is kept as the best.  What the search lowers is its
// cost (Search_cost); what it keeps is the best schedule by the objective,
// in order (Score, Better): the most times a pair met, the repeats, the
// spread of rounds at a table of three where it is above 1 (first of all
// where repeats are forced), the most repeats of one person, the meetings
// in consecutive rounds; its last pass (Even_out) also evens out the
// shares within those (Evener).
#include "schedule/Pair_table.h"
#include "schedule/Progress.h"
#include "schedule/Search.h"

namespace {

// The constants below were set on `make bench-rounds` and on 56 runs each
// of 24x6 and 40x10: tenures of 0..5 steps take about a third of the time
// that 3..10 did, and both 1..4 and 0..7 are slower; weighing more or fewer
// conflicts per step, or perturbing sooner or later, made no hard instance
// faster.  (A tenure of 0 leaves that move free.)
constexpr uint32_t Tabu_min = 0;          // a person who left a row may not go back into it
constexpr uint32_t Tabu_span = 6;         //   for Tabu_min .. Tabu_min + Tabu_span - 1 steps
constexpr int Pick_max = 16;              // conflicts whose moves a step weighs, at most
constexpr uint32_t Stall_steps = 20000;   // steps without a better cost before a perturbation
constexpr int Kick_base = 2;              // a perturbation makes Kick_base + drawn/2 random moves
constexpr uint32_t Settle_forced_ms = 250;   // the least a search settles after, where repeats are
constexpr uint32_t Settle_free_ms = 10000;   //   forced / where none is (see Settled)
constexpr int Forced_descents = 24;          // searches from fresh starts where repeats are forced, at most,
constexpr int Descents_in_vain = 8;          //   and after this many in a row that found nothing better, no more;
constexpr uint32_t Fresh_start_ms = 10000;   //   nor any begun after this long;
// (On 22x9 under a load of 15 to 25, 5 in vain left 42 repeats in about
// one run of 20, most of those within 3 s; 8 in vain left none at 42 in 60
// runs, 7 s on average.  The 10 s keeps a run that keeps finding better
// from taking the whole budget: one took 27 s without it.)
constexpr int Kick_share = 4;                //   each starts from the best so far, a move for every this many (person, round)
// Two people kept apart may sit together while the search passes through,
// at the cost of this many repeats; only schedules without such a pair
// are kept as the best.  With clubs, swaps that keep every club apart at
// every step leave too few ways out of a repeat.
constexpr int64_t Clash_weight = 2 * Repeat_weight;

// ---- The objective, in order: each term one function over Pairs --------

// The most times any pair met, history included (Pairs.Most: the largest k
// with Count_of[k] > 0).
int32_t Most_met() { return Pairs.Most; }
// The sum over pairs of max(0, Meet - 1).
int32_t Repeats() { return Pairs.Repeat_total; }
// The most repeats any one person has: max over x of Person_repeats[x],
// each repeat counting for both of its pair.
int32_t Person_most() { return Pairs.Person_most; }
// Over the people by lot, most minus fewest rounds at a table of three
// people (pinned people sit where they are pinned and do not count).
int32_t Threes_spread() { return Three_spread(); }
// Pairs meeting in round r and again in round r + 1.
int32_t Consecutive() { return Pairs.Consecutive; }
// The squares of each one's repeats and rounds of three, weighed
// (Pairs.Fair_cost): lower when the same totals are shared more evenly.
int64_t Fair_squares() { return Pairs.Fair_cost; }

struct Score {
    int32_t most, repeats, three_spread, person_most, consecutive;
    int64_t squares;
};

// Whether the spread of rounds at a table of three comes first: where
// repeats are forced beyond the fixed ones (Search_schedule sets it).  There
// an even share is worth a repeat more; where none is forced, a schedule
// without repeats is never given up for it.
bool Threes_first;

// Rounds at a table of three one apart are as even as asked for: the
// spread counts only above 1.
bool Better(const Score& a, const Score& b)
{
    const int32_t a_threes = a.three_spread > 1 ? a.three_spread : 1;
    const int32_t b_threes = b.three_spread > 1 ? b.three_spread : 1;
    if (Threes_first && a_threes != b_threes)
        return a_threes < b_threes;
    if (a.most != b.most)
        return a.most < b.most;
    if (a.repeats != b.repeats)
        return a.repeats < b.repeats;
    if (a_threes != b_threes)
        return a_threes < b_threes;
    if (a.person_most != b.person_most)
        return a.person_most < b.person_most;
    return a.consecutive < b.consecutive;
}

// Better, or as good and with the shares more even (Fair_squares): single
// moves can even out shares whose most and fewest stay.  Only Even_out
// takes this; the search itself settles on Better alone.
bool Evener(const Score& a, const Score& b)
{
    return Better(a, b) || (!Better(b, a) && a.squares < b.squares);
}

Score Now() { return Score{Most_met(), Repeats(), Threes_spread(), Person_most(), Consecutive(), Fair_squares()}; }

struct Search_tables {
    uint32_t Tabu_until[Round_max][Participant_max];  // step before which x may not go back
    int8_t Tabu_row[Round_max][Participant_max];      //   into this row of round r
    int8_t Best_row[Round_max][Participant_max];      // the best schedule found, drawn rounds
    int8_t Kept_row[Round_max][Participant_max];      // the best of the descents so far (Search_schedule)
    int Clashes;  // pairs kept apart who sit together in a drawn round
    int16_t Picked_round[Pick_max];  // the conflicts a step weighs
    int16_t Picked[Pick_max];
};
Search_tables Search;

struct Move {
    int x, y, g;    // x to row g; y (or -1) from g to x's row
    int64_t delta;  // the change of the search's cost (Search_cost)
    int clash;      // the change of Search.Clashes
};

void Keep_best()
{
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (int x = 0; x < Participant_max; ++x)
            Search.Best_row[r][x] = Pairs.Row[r][x];
}

void Back_to_best()
{
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (int x = 0; x < Participant_max; ++x)
            Pairs.Row[r][x] = Search.Best_row[r][x];
    Recount_pairs();
}

void Make(int r, const Move& m)
{
    const int a = Pairs.Row[r][m.x];
    Unseat(r, m.x);
    if (m.y >= 0) {
        Unseat(r, m.y);
        Seat_in(r, m.y, a);
    }
    Seat_in(r, m.x, m.g);
    Search.Clashes += m.clash;
}

// Whether x, by lot, sits in round r with someone they meet more than once
// or are kept apart from; or, where `threes` holds the fewest and most
// rounds at a table of three and they are more than one apart, sits at a
// table of three with the most of them, or of four with the fewest.
bool Conflicted(int r, int x, const int threes[2])
{
    const int g = Pairs.Row[r][x];
    const uint8_t* in_g = Pairs.Member[r][g];
    const int size = Pairs.Size[r][g];
    for (int k = 0; k < size; ++k)
        if (in_g[k] != x && (Pairs.Meet[x][in_g[k]] >= 2 || Rules.Apart[x][in_g[k]]))
            return true;
    return threes[1] - threes[0] > 1 &&
           ((size == 3 && Pairs.Threes[x] == threes[1]) || (size == 4 && Pairs.Threes[x] == threes[0]));
}

/* Pick_conflicts
 *   Description: every (round, person by lot) of the drawn rounds that is
 *     Conflicted by a repeat or a pair kept apart, or where there is none,
 *     by the tables of three; when there are more than Pick_max, Pick_max
 *     of them, each equally likely.
 *   Post: their number in Search.Picked_round / Picked; 0 when there is
 *     none (every repeat left is between people pinned together, or none,
 *     and the rounds at a table of three are at most one apart).
 */
int Pick_conflicts(Lot* lot)
{
    int threes[2];
    Three_range(&threes[0], &threes[1]);
    const int none[2] = {0, 0};
    int n = 0;
    for (int pass = 0; pass < 2 && n == 0; ++pass)  // the tables of three only when nothing else
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (int i = 0; i < Rules.Mover_count; ++i) {
            const int x = Rules.Mover[i];
            if (!Conflicted(r, x, pass == 0 ? none : threes))
                continue;
            int at = n;
            if (n >= Pick_max) {
                at = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(n + 1)));
                if (at >= Pick_max) {
                    ++n;
                    continue;
                }
            }
            Search.Picked_round[at] = static_cast<int16_t>(r);
            Search.Picked[at] = static_cast<int16_t>(x);
            ++n;
        }
    return n < Pick_max ? n : Pick_max;
}

// The cost the search lowers.  Where repeats are forced (Forced): Cost
// and Fair_cost, the whole objective weighed into one number, each move's
// change worked out by Swap_delta and Move_delta.  Where none is, the
// pairs' costs and the rounds at a table of three: a schedule without
// repeats has no meeting in consecutive rounds and no repeat to share, and
// the fast form below weighs a swap in a few lookups.  Both with the pairs
// kept apart who sit together.
template <bool Forced>
inline int64_t Search_cost()
{
    return (Forced ? Pairs.Cost + Pairs.Fair_cost
                   : Pairs.Cost - Consecutive_weight * Pairs.Consecutive + Three_weight_free * Pairs.Three_squares) +
           Clash_weight * Search.Clashes;
}
inline int64_t Join(int x, int y) { return Pair_step.v[Pairs.Meet[x][y]]; }
inline int64_t Part(int x, int y) { return Pair_step.v[Pairs.Meet[x][y] - 1]; }

/* Best_move
 *   Description: every move of a picked person in their round that keeps
 *     the rules; the one of least delta among those not tabu, or tabu but
 *     reaching a cost below `best_cost` (aspiration).  Ties by lot.
 *     Where not Forced, for x in row a, what x gains from each row g is
 *     summed once, so a swap with y in g costs a few lookups:
 *       delta = (join(x, g) - join(x, y)) - part(x, a)
 *             + join(y, a without x) - part(y, g)
 *             + the change of the rounds at a table of three
 *     (Swap_delta and Move_delta without the consecutive meetings and the
 *     shares of repeats, which the search does not weigh where no repeat
 *     is forced).
 *   Post: true, *round and *out; false when every such move is tabu or
 *     none exists.
 */
template <bool Forced>
bool Best_move(int picked, uint32_t step, int64_t best_cost, Lot* lot, int* round, Move* out)
{
    bool found = false;
    int ties = 0;
    const int64_t cost = Search_cost<Forced>();
    auto offer = [&](int r, int x, int y, int g, int64_t delta, int clash, bool is_tabu) {
        delta += Clash_weight * clash;
        if (is_tabu && cost + delta >= best_cost)
            return;
        if (!found || delta < out->delta) {
            *out = Move{x, y, g, delta, clash};
            *round = r;
            found = true;
            ties = 1;
        } else if (delta == out->delta && Lot_below(lot, static_cast<uint32_t>(++ties)) == 0) {
            *out = Move{x, y, g, delta, clash};
            *round = r;
        }
    };
    const bool any_apart = Rules.Any_apart;
    for (int i = 0; i < picked; ++i) {
        const int r = Search.Picked_round[i];
        const int x = Search.Picked[i];
        const uint32_t* tabu = Search.Tabu_until[r];
        const int8_t* back = Search.Tabu_row[r];
        const int a = Pairs.Row[r][x];
        const uint8_t* in_a = Pairs.Member[r][a];
        const int size_a = Pairs.Size[r][a];
        int64_t part_x = 0;
        int apart_x_a = 0;
        for (int k = 0; k < size_a; ++k)
            if (in_a[k] != x) {
                if constexpr (!Forced)
                    part_x += Part(x, in_a[k]);
                apart_x_a += any_apart && Rules.Apart[x][in_a[k]];
            }
        const bool x_back_tabu = tabu[x] > step;
        for (int g = 0; g < Rules.Lot_rows; ++g) {
            if (g == a)
                continue;
            const uint8_t* in_g = Pairs.Member[r][g];
            const int size = Pairs.Size[r][g];
            int64_t join_x = 0;
            int apart_x = 0;
            for (int k = 0; k < size; ++k) {
                if constexpr (!Forced)
                    join_x += Join(x, in_g[k]);
                apart_x += any_apart && Rules.Apart[x][in_g[k]];
            }
            const bool x_tabu = x_back_tabu && back[x] == g;
            if (size < Rules.Places[g])
                offer(r, x, -1, g, Forced ? Move_delta(r, x, g) : join_x - part_x + Three_weight_free * Three_move_delta(r, x, g),
                      apart_x - apart_x_a, x_tabu);
            for (int k = 0; k < size; ++k) {
                const int y = in_g[k];
                if (Rules.Pin[y] != By_lot)
                    continue;
                int64_t delta = 0;
                if constexpr (Forced)
                    delta = Swap_delta(r, x, y);
                else
                    delta = join_x - Join(x, y) - part_x + Three_weight_free * Three_swap_delta(r, x, y);
                int clash = apart_x - apart_x_a;
                if (any_apart)
                    clash -= Rules.Apart[x][y];
                for (int j = 0; j < size_a; ++j) {
                    const int m = in_a[j];
                    if (m == x)
                        continue;
                    if constexpr (!Forced)
                        delta += Join(y, m);
                    clash += any_apart && Rules.Apart[y][m];
                }
                for (int j = 0; j < size; ++j) {
                    const int m = in_g[j];
                    if (m == y)
                        continue;
                    if constexpr (!Forced)
                        delta -= Part(y, m);
                    clash -= any_apart && Rules.Apart[y][m];
                }
                offer(r, x, y, g, delta, clash, x_tabu || (back[y] == a && tabu[y] > step));
            }
        }
    }
    return found;
}

/* Perturb
 *   Description: `count` random moves that keep the rules, in random drawn
 *     rounds, whatever they cost; clears the tabu lists.
 */
void Perturb(int count, Lot* lot)
{
    const int drawn = Pairs.Total - Pairs.History;
    for (int t = 0; t < count && Rules.Mover_count > 0; ++t) {
        const int r = Pairs.History + static_cast<int>(Lot_below(lot, static_cast<uint32_t>(drawn)));
        const int x = Rules.Mover[Lot_below(lot, static_cast<uint32_t>(Rules.Mover_count))];
        const int g = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(Rules.Lot_rows)));
        const int a = Pairs.Row[r][x];
        if (g == a || Rules.Places[g] == 0)
            continue;
        const int size = Pairs.Size[r][g];
        const int k = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(Rules.Places[g])));
        if (k >= size) {
            if (Fits(r, x, g, -1))
                Make(r, Move{x, -1, g, 0, 0});
            continue;
        }
        const int y = Pairs.Member[r][g][k];
        if (Rules.Pin[y] == By_lot && Fits(r, x, g, y) && Fits(r, y, a, x))
            Make(r, Move{x, y, g, 0, 0});
    }
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (auto& t : Search.Tabu_until[r])
            t = 0;
}

bool At_bound(const Score& s, const Schedule_bound& bound)
{
    return s.repeats <= bound.Repeats && s.most <= bound.Most && s.person_most <= bound.Person_most &&
           s.three_spread <= bound.Three_spread && s.consecutive <= bound.Consecutive;
}

}  // namespace

namespace {

// The search has settled: nothing better for as long as it took (from
// `start_ms`) to find the best so far, and for at least `floor_ms`.  Where
// repeats are forced the best is mostly reached within milliseconds and a
// fresh start does more than the rest of a long wait (Search_schedule);
// where none is, the last repeat can take seconds to go.
bool Settled(uint32_t now_ms, uint32_t start_ms, uint32_t best_ms, uint32_t floor_ms)
{
    const uint32_t wait = best_ms - start_ms > floor_ms ? best_ms - start_ms : floor_ms;
    return now_ms - best_ms >= wait;
}

void Make_tabu(int r, const Move& m, uint32_t step, Lot* lot)
{
    Search.Tabu_row[r][m.x] = Pairs.Row[r][m.x];
    Search.Tabu_until[r][m.x] = step + Tabu_min + Lot_below(lot, Tabu_span);
    if (m.y >= 0) {
        Search.Tabu_row[r][m.y] = static_cast<int8_t>(m.g);
        Search.Tabu_until[r][m.y] = step + Tabu_min + Lot_below(lot, Tabu_span);
    }
}

// Forced: whether some repeat is forced beyond those fixed (see
// Search_cost).  The loop: stop, pick, evaluate, move, perturb.
template <bool Forced>
void Search_loop(const Schedule_bound& bound, Lot* lot, const Run_clock& clock)
{
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (auto& t : Search.Tabu_until[r])
            t = 0;
    Search.Clashes = 0;
    Score best = Now();
    const uint32_t start_ms = Elapsed_ms(clock);
    uint32_t best_ms = start_ms;
    Keep_best();
    bool best_unkept = false;  // the current state is the best and not yet in Best_row
    int64_t descent_best = Search_cost<Forced>();
    uint32_t descent_step = 0;

    for (uint32_t step = 1; !At_bound(best, bound) && !lot->failed; ++step) {
        if ((step & 15) == 0) {  // stop on the budget, or settled
            const uint32_t now_ms = Elapsed_ms(clock);
            if (now_ms >= clock.budget_ms || Settled(now_ms, start_ms, best_ms, Forced ? Settle_forced_ms : Settle_free_ms))
                break;
        }
        // Pick and evaluate.
        const int picked = Pick_conflicts(lot);
        if (picked == 0)
            break;
        int r;
        Move move;
        if (!Best_move<Forced>(picked, step, descent_best, lot, &r, &move)) {
            Perturb(1, lot);
            continue;
        }
        // Move, keeping the best schedule before leaving it.
        if (best_unkept) {
            Keep_best();
            best_unkept = false;
        }
        Make_tabu(r, move, step, lot);
        Make(r, move);
        const Score now = Now();
        if (Search.Clashes == 0 && Better(now, best)) {
            best = now;
            best_ms = Elapsed_ms(clock);
            best_unkept = true;
            Progress_best(best.most, best.repeats);  // for a host watching (Taisen_hyo_progress)
        }
        // Perturb when this descent has stalled.
        const int64_t cost = Search_cost<Forced>();
        if (cost < descent_best) {
            descent_best = cost;
            descent_step = step;
        } else if (step - descent_step > Stall_steps) {
            if (best_unkept) {
                Keep_best();
                best_unkept = false;
            }
            Perturb(Kick_base + (Pairs.Total - Pairs.History) / 2, lot);
            descent_best = Search_cost<Forced>();
            descent_step = step;
        }
    }
    if (best_unkept)
        Keep_best();
    Back_to_best();
}

/* Even_out
 *   Description: first-improvement descent on the objective itself (Evener)
 *     over every swap and every move into a free place that keeps the rules,
 *     people in an order by lot, until a whole pass improves nothing, the
 *     bound is reached or the budget is spent.  For what the search's cost
 *     weighs too little or not at all: where no repeat is forced the search
 *     stops on the first schedule without one, whatever its tables of three.
 *   Pre:  Pairs holds a schedule within the rules, Search.Clashes == 0.
 *   Post: the same or one better by Evener, within the rules.
 */
void Even_out(const Schedule_bound& bound, Lot* lot, const Run_clock& clock)
{
    static int16_t order[Participant_max];
    const int movers = Rules.Mover_count;
    for (int i = 0; i < movers; ++i)
        order[i] = static_cast<int16_t>(Rules.Mover[i]);
    Score now = Now();
    for (bool improved = true; improved && !At_bound(now, bound) && !lot->failed;) {
        improved = false;
        for (int i = 0; i + 1 < movers; ++i) {
            const int j = i + static_cast<int>(Lot_below(lot, static_cast<uint32_t>(movers - i)));
            const int16_t t = order[i];
            order[i] = order[j];
            order[j] = t;
        }
        for (int r = Pairs.History; r < Pairs.Total; ++r) {
            if (Elapsed_ms(clock) >= clock.budget_ms)
                return;
            for (int i = 0; i < movers; ++i) {
                const int x = order[i];
                for (int g = 0; g < Rules.Lot_rows; ++g) {
                    const int a = Pairs.Row[r][x];
                    if (g == a)
                        continue;
                    // k == Size: the free place, if any; else swap with the k-th.
                    for (int k = 0; k <= Pairs.Size[r][g] && k < Rules.Places[g]; ++k) {
                        const int y = k < Pairs.Size[r][g] ? Pairs.Member[r][g][k] : -1;
                        if (y >= 0 && Rules.Pin[y] != By_lot)
                            continue;
                        if (!Fits(r, x, g, y) || (y >= 0 && !Fits(r, y, a, x)))
                            continue;
                        Make(r, Move{x, y, g, 0, 0});
                        const Score tried = Now();
                        if (Evener(tried, now)) {
                            now = tried;
                            improved = true;
                            break;
                        }
                        Make(r, Move{x, y, a, 0, 0});  // back
                    }
                }
            }
        }
    }
}

}  // namespace

/* Search_schedule
 *   Description: tabu search over moves of people in conflict.  Each step
 *     picks up to Pick_max conflicts and weighs every move of their people;
 *     makes the best allowed one; bars each moved person from going back
 *     into the row they left, in that round, for a few steps.  After
 *     Stall_steps steps without a cost below the best of the current
 *     descent, perturbs.  Then evens out what the search left (Even_out).
 *     Where repeats are forced beyond the fixed ones and the best is above
 *     the bound on repeats, all this again from fresh starts (up to
 *     Forced_descents in all, until Descents_in_vain in a row found nothing
 *     better, none begun after Fresh_start_ms), keeping the best.
 *   Stops when the best reaches the bound on every term of the objective
 *     (where the bound is 0 repeats, on the first schedule without one),
 *     when the budget is spent, when no conflict is left that a move could
 *     touch (repeats only between people pinned together, or in the rounds
 *     played), or once Settled: nothing better for as long as the best
 *     took to find, and at least 250 ms where repeats are forced beyond the
 *     fixed ones (the rounds played, people pinned together), 10 s where
 *     none is.  Fixed repeats count against nothing: a field whose only
 *     repeats are between two people pinned to one row is searched as one
 *     without any.
 *   Pre:  every drawn round seated within the rules; Pairs consistent.
 *   Post: Pairs holds the best schedule found (recounted), within the rules.
 */
void Search_schedule(const Schedule_bound& bound, Lot* lot, const Run_clock& clock)
{
    Threes_first = bound.Repeats > bound.Fixed;
    if (!Threes_first) {
        Search_loop<false>(bound, lot, clock);
        Search.Clashes = 0;
        Even_out(bound, lot, clock);
        return;
    }
    // Where repeats are forced a search settles within a second, mostly
    // close to the bound but not always on the best it could reach: a few
    // searches from fresh starts (a perturbation of every drawn round), the
    // best kept, while the budget allows and the repeats are above their
    // bound.  (At the bound on repeats, the fair shares are what one
    // descent and Even_out made of them.)
    Score kept{};
    for (int descent = 0, since_better = 0; descent < Forced_descents; ++descent, ++since_better) {
        if (descent > 0) {
            const bool repeats_at_bound = kept.most <= bound.Most && kept.repeats <= bound.Repeats;
            const uint32_t now_ms = Elapsed_ms(clock);
            if (repeats_at_bound || since_better > Descents_in_vain || now_ms >= clock.budget_ms ||
                now_ms >= Fresh_start_ms || lot->failed)
                break;
            for (int r = Pairs.History; r < Pairs.Total; ++r)
                for (int x = 0; x < Participant_max; ++x)
                    Pairs.Row[r][x] = Search.Kept_row[r][x];
            Recount_pairs();
            Perturb(Rules.Mover_count * (Pairs.Total - Pairs.History) / Kick_share, lot);
        }
        Search_loop<true>(bound, lot, clock);
        Search.Clashes = 0;
        Even_out(bound, lot, clock);
        const Score now = Now();
        if (descent == 0 || Better(now, kept)) {
            kept = now;
            since_better = 0;
            for (int r = Pairs.History; r < Pairs.Total; ++r)
                for (int x = 0; x < Participant_max; ++x)
                    Search.Kept_row[r][x] = Pairs.Row[r][x];
        }
    }
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (int x = 0; x < Participant_max; ++x)
            Pairs.Row[r][x] = Search.Kept_row[r][x];
    Recount_pairs();
}
