// The search over swaps: a tabu search in the manner of the social golfer
// literature, on the tables of Pair_table.h.
//
// A move changes one drawn round only: two people by lot in different rows
// swap, or one moves into a free place of another row.  Only moves that keep
// the rules are made, so every state the search visits is a schedule that
// could be handed back; what it lowers is Pairs.Cost, and what it keeps is
// the best schedule by (Most, Repeat_total, Consecutive).
#include "schedule/Pair_table.h"
#include "schedule/Search.h"

namespace {

constexpr uint32_t Tabu_min = 4;        // a moved person stays put in that round for
constexpr uint32_t Tabu_span = 8;       //   Tabu_min .. Tabu_min + Tabu_span - 1 steps
constexpr int Pick_max = 4;             // conflicting people whose moves a step weighs
constexpr uint32_t Stall_steps = 2000;  // steps without a better cost before a perturbation

struct Score {
    int32_t most, repeats, consecutive;
};

bool Better(const Score& a, const Score& b)
{
    if (a.most != b.most)
        return a.most < b.most;
    if (a.repeats != b.repeats)
        return a.repeats < b.repeats;
    return a.consecutive < b.consecutive;
}

Score Now() { return Score{Pairs.Most, Pairs.Repeat_total, Pairs.Consecutive}; }

struct Search_tables {
    uint32_t Tabu_until[Round_max][Participant_max];  // step before which x stays put in round r
    int8_t Best_row[Round_max][Participant_max];      // the best schedule found, drawn rounds
    int Picked[Participant_max];
};
Search_tables Search;

struct Move {
    int x, y, g;  // x to row g; y (or -1) from g to x's row
    int64_t delta;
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
}

bool Conflicted(int r, int x)
{
    const int g = Pairs.Row[r][x];
    const uint8_t* in_g = Pairs.Member[r][g];
    for (int k = 0, n = Pairs.Size[r][g]; k < n; ++k)
        if (in_g[k] != x && Pairs.Meet[x][in_g[k]] >= 2)
            return true;
    return false;
}

/* Pick_round
 *   Description: from a random drawn round on, the first round in which
 *     someone by lot sits with a person they meet more than once; in it, up
 *     to Pick_max such people, in random order, into Search.Picked.
 *   Post: the round and the number picked; 0 picked when no drawn round has
 *     one (every repeat left is between people pinned together, or none).
 */
int Pick_round(Lot* lot, int* picked)
{
    const int drawn = Pairs.Total - Pairs.History;
    const int first = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(drawn)));
    for (int k = 0; k < drawn; ++k) {
        const int r = Pairs.History + (first + k) % drawn;
        int n = 0;
        for (int i = 0; i < Rules.Mover_count; ++i) {
            const int x = Rules.Mover[i];
            if (!Conflicted(r, x))
                continue;
            // Reservoir: each conflicting person equally likely among the picked.
            if (n < Pick_max) {
                Search.Picked[n++] = x;
            } else {
                const uint32_t j = Lot_below(lot, static_cast<uint32_t>(++n));
                if (j < Pick_max)
                    Search.Picked[j] = x;
            }
        }
        if (n) {
            *picked = n < Pick_max ? n : Pick_max;
            return r;
        }
    }
    *picked = 0;
    return Pairs.History;
}

/* Best_move
 *   Description: every move of a picked person in round r that keeps the
 *     rules; the one of least delta among those not tabu, or tabu but
 *     reaching a cost below `best_cost` (aspiration).  Ties by lot.
 *   Post: true and *out; false when every such move is tabu or none exists.
 */
bool Best_move(int r, int picked, uint32_t step, int64_t best_cost, Lot* lot, Move* out)
{
    bool found = false;
    int ties = 0;
    const uint32_t* tabu = Search.Tabu_until[r];
    auto offer = [&](int x, int y, int g, int64_t delta, bool is_tabu) {
        if (is_tabu && Pairs.Cost + delta >= best_cost)
            return;
        if (!found || delta < out->delta) {
            *out = Move{x, y, g, delta};
            found = true;
            ties = 1;
        } else if (delta == out->delta && Lot_below(lot, static_cast<uint32_t>(++ties)) == 0) {
            *out = Move{x, y, g, delta};
        }
    };
    for (int i = 0; i < picked; ++i) {
        const int x = Search.Picked[i];
        const int a = Pairs.Row[r][x];
        const bool x_tabu = tabu[x] > step;
        for (int g = 0; g < Rules.Lot_rows; ++g) {
            if (g == a)
                continue;
            const int size = Pairs.Size[r][g];
            if (size < Rules.Places[g] && Fits(r, x, g, -1))
                offer(x, -1, g, Move_delta(r, x, g), x_tabu);
            for (int k = 0; k < size; ++k) {
                const int y = Pairs.Member[r][g][k];
                if (Rules.Pin[y] != By_lot || !Fits(r, x, g, y) || !Fits(r, y, a, x))
                    continue;
                offer(x, y, g, Swap_delta(r, x, y), x_tabu || tabu[y] > step);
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
                Make(r, Move{x, -1, g, 0});
            continue;
        }
        const int y = Pairs.Member[r][g][k];
        if (Rules.Pin[y] == By_lot && Fits(r, x, g, y) && Fits(r, y, a, x))
            Make(r, Move{x, y, g, 0});
    }
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (auto& t : Search.Tabu_until[r])
            t = 0;
}

bool At_bound(const Score& s, const Schedule_bound& bound)
{
    return s.repeats <= bound.Repeats && s.most <= bound.Most && (s.consecutive == 0 || s.repeats == 0);
}

}  // namespace

/* Search_schedule
 *   Description: tabu search over moves of people in conflict.  Each step
 *     picks a round with a conflict and weighs the moves of up to Pick_max
 *     people in conflict there; makes the best allowed one; makes the moved
 *     people tabu in that round.  After Stall_steps steps without a cost
 *     below the best of the current descent, perturbs.
 *   Pre:  every drawn round seated within the rules; Pairs consistent.
 *   Post: Pairs holds the best schedule found (recounted), within the rules.
 *     Stops when the best reaches the bound, the budget is spent, or no
 *     round has a conflict a move could touch.
 */
void Search_schedule(const Schedule_bound& bound, Lot* lot, const Run_clock& clock)
{
    for (int r = Pairs.History; r < Pairs.Total; ++r)
        for (auto& t : Search.Tabu_until[r])
            t = 0;
    Score best = Now();
    Keep_best();
    bool best_unkept = false;  // the current state is the best and not yet kept
    int64_t descent_best = Pairs.Cost;
    uint32_t descent_step = 0;

    for (uint32_t step = 1;; ++step) {
        if (At_bound(best, bound) || lot->failed)
            break;
        if ((step & 15) == 0 && Elapsed_ms(clock) >= clock.budget_ms)
            break;

        int picked;
        const int r = Pick_round(lot, &picked);
        if (picked == 0)
            break;
        Move move;
        if (!Best_move(r, picked, step, descent_best, lot, &move)) {
            Perturb(1, lot);
            continue;
        }
        if (best_unkept) {
            Keep_best();
            best_unkept = false;
        }
        Make(r, move);
        Search.Tabu_until[r][move.x] = step + Tabu_min + Lot_below(lot, Tabu_span);
        if (move.y >= 0)
            Search.Tabu_until[r][move.y] = step + Tabu_min + Lot_below(lot, Tabu_span);

        const Score now = Now();
        if (Better(now, best)) {
            best = now;
            best_unkept = true;
        }
        if (Pairs.Cost < descent_best) {
            descent_best = Pairs.Cost;
            descent_step = step;
        } else if (step - descent_step > Stall_steps) {
            if (best_unkept) {
                Keep_best();
                best_unkept = false;
            }
            Perturb(2 + (Pairs.Total - Pairs.History) / 2, lot);
            descent_best = Pairs.Cost;
            descent_step = step;
        }
    }
    if (best_unkept)
        Keep_best();
    Back_to_best();
}
