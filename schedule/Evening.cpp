// The evening's search: a local search over one round, on the tables of
// Pair_table.h, against the pairs' past in Schedule_state.Past.
//
// A move changes round r only: two people by lot in different rows swap,
// or one moves into a free place of another row.  Every state the search
// visits keeps the rules: places, pins, and nobody beside someone they are
// kept apart from.  What it lowers is the evening's score (Evening_score),
// compared in order: pairs from the last evening both attended, the most
// past meetings of a pair seated together, the weighed past meetings.
//
// By standings (Objective_standings) the same search seats one round with
// another score: pairs seated together who met before, then the standings'
// spread at the tables (each table's highest minus lowest rank, summed),
// then how far the tables lie from a final table's order (table 1 the
// leaders), then the weighed past meetings; and the tables are then
// numbered so that, among tables of one size, table 1 holds the leaders.
//
// The search climbs by first improvement until no move betters the score,
// then kicks the best seating found (or one as good) by a few random moves
// and climbs again; it stops when the score cannot be lower (nobody sits
// with anyone they met), when Settle_kicks kicks in a row found nothing
// better, or when the budget is spent.
#include "schedule/Evening.h"

#include "schedule/Pair_table.h"

namespace {

// On `make bench-rounds` (Seasons, 20 seasons of a club of 24), settling
// after 50, 300 or 3000 kicks in a row without a better evening gave the
// same figures to within 0.1%, at 2, 7 and 61 ms an evening; 300 leaves
// room for larger clubs.  The kick's size (2 .. 4 moves) is not tuned.
constexpr int Settle_kicks = 300;
// By standings (Standings section of the bench, 5 runs of 32, 40 and 64
// players), 100 kicks gave spreads within 0.3 of a rank per table of 300's
// and never a repeat more, at 0.2 s on 64 players where 300 took 1.2 s.
constexpr int Settle_kicks_standings = 100;
constexpr int Kick_base = 2;
constexpr uint32_t Kick_span = 3;

struct Evening_score {
    int32_t last;    // pairs seated together who sat together on the last evening both attended
                     // (by standings: pairs seated together who met before)
    int32_t most;    // the most past meetings of a pair seated together (by standings: 0)
    int64_t weight;  // the sum of Past_weight over the pairs seated together
                     // (by standings: plus Spread_weight times the spread of ranks)
};

// By standings the weight is spread * Spread_weight + displacement *
// Place_weight + the pairs' Past_weight / 1024.  The displacement of a row
// is how far its people's ranks lie outside the ranks the row would hold in
// a final table (rows in order, each filled to its places); over a round at
// most 200 * 200, below Spread_weight / Place_weight; the past, 300 pairs
// of at most 65535 + 2^14 meetings' worth, below Place_weight; the spread,
// at most 50 * 200, keeps the whole below 2^63.
constexpr int64_t Spread_weight = int64_t(1) << 42;
constexpr int64_t Place_weight = int64_t(1) << 26;

int Rank_of(int x)
{
    const int rank = Schedule_state.Rank[x];
    return rank >= 1 && rank <= Participant_max ? rank : Participant_max + 1;
}

bool Better(const Evening_score& a, const Evening_score& b)
{
    if (a.last != b.last)
        return a.last < b.last;
    if (a.most != b.most)
        return a.most < b.most;
    return a.weight < b.weight;
}

// What the search holds besides Pairs, for round Round only:
//   Of[g]     the score of row g's pairs alone, for every row g;
//   Now       the score of the round: last and weight the sums of Of[g],
//             most their largest;
//   Best_row  the seating of the best score found so far, Best its score.
struct Evening_tables {
    int Round;
    bool By_standings;          // Objective_standings
    int First_rank[Group_max];  // by standings: the first rank row g would hold in a final table
    Evening_score Of[Group_max];
    Evening_score Now;
    Evening_score Best;
    int8_t Best_row[Participant_max];
};
Evening_tables Eve;

// An evening's score of one row holding members[0 .. n-1]:
//   last    its pairs who sat together on the last evening both attended;
//   most    the most past meetings of one of its pairs;
//   weight  the sum of Past_weight over its pairs.
Evening_score Evening_row(const int* members, int n)
{
    Evening_score s{0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const Past_pair& p = Schedule_state.Past[members[i]][members[j]];
            s.last += p.last;
            s.most = p.met > s.most ? p.met : s.most;
            s.weight += Past_weight(p);
        }
    return s;
}

// A round by standings' score of row g holding members[0 .. n-1]:
//   last    its pairs who met before;
//   most    0;
//   weight  Spread_weight * (its highest rank - its lowest, 0 for one
//           member) + Place_weight * (how far its ranks lie outside
//           First_rank[g] .. First_rank[g] + Places[g] - 1) + the sum of
//           Past_weight over its pairs / Recent_unit; each term below the
//           unit of the one before, so that they compare in that order.
Evening_score Standings_row(int g, const int* members, int n)
{
    Evening_score s{0, 0, 0};
    int high = Participant_max + 1, low = 0, displaced = 0;
    const int first = Eve.First_rank[g], last = first + Rules.Places[g] - 1;
    int64_t past = 0;
    for (int i = 0; i < n; ++i) {
        const int rank = Rank_of(members[i]);
        high = rank < high ? rank : high;
        low = rank > low ? rank : low;
        displaced += rank < first ? first - rank : rank > last ? rank - last : 0;
        for (int j = i + 1; j < n; ++j) {
            const Past_pair& p = Schedule_state.Past[members[i]][members[j]];
            s.last += p.met > 0;
            past += Past_weight(p);
        }
    }
    s.weight = (n > 1 ? Spread_weight * (low - high) : 0) + Place_weight * displaced + past / Recent_unit;
    return s;
}

// The score of row g of round Eve.Round with `out` (or -1) taken out and
// `in` (or -1) put in, by the objective of the run.
Evening_score Row_score(int g, int out, int in)
{
    int members[Seat_max + 1];
    int n = 0;
    const uint8_t* m = Pairs.Member[Eve.Round][g];
    for (int k = 0, size = Pairs.Size[Eve.Round][g]; k < size; ++k)
        if (m[k] != out)
            members[n++] = m[k];
    if (in >= 0)
        members[n++] = in;
    return Eve.By_standings ? Standings_row(g, members, n) : Evening_row(members, n);
}

// The round's score with rows a and b scored anew as sa and sb (b may be -1).
Evening_score Round_with(int a, const Evening_score& sa, int b, const Evening_score& sb)
{
    Evening_score s = Eve.Now;
    s.last += sa.last - Eve.Of[a].last;
    s.weight += sa.weight - Eve.Of[a].weight;
    s.most = sa.most;
    if (b >= 0) {
        s.last += sb.last - Eve.Of[b].last;
        s.weight += sb.weight - Eve.Of[b].weight;
        s.most = sb.most > s.most ? sb.most : s.most;
    }
    // Now.most bounds every row's: when it is not above, no other row is.
    if (Eve.Now.most > s.most)
        for (int g = 0; g < Rules.Lot_rows; ++g)
            if (g != a && g != b && Eve.Of[g].most > s.most)
                s.most = Eve.Of[g].most;
    return s;
}

void Score_round()
{
    Eve.Now = Evening_score{0, 0, 0};
    for (int g = 0; g < Group_max; ++g) {
        Eve.Of[g] = Row_score(g, -1, -1);
        Eve.Now.last += Eve.Of[g].last;
        Eve.Now.weight += Eve.Of[g].weight;
        Eve.Now.most = Eve.Of[g].most > Eve.Now.most ? Eve.Of[g].most : Eve.Now.most;
    }
}

// x to row g; y (or -1) from g to x's row.  Keeps Of and Now as stated.
void Make(int x, int y, int g, const Evening_score& sa, const Evening_score& sg, const Evening_score& now)
{
    const int r = Eve.Round, a = Pairs.Row[r][x];
    Unseat(r, x);
    if (y >= 0) {
        Unseat(r, y);
        Seat_in(r, y, a);
    }
    Seat_in(r, x, g);
    Eve.Of[a] = sa;
    Eve.Of[g] = sg;
    Eve.Now = now;
}

void Keep_best()
{
    Eve.Best = Eve.Now;
    for (int x = 0; x < Participant_max; ++x)
        Eve.Best_row[x] = Pairs.Row[Eve.Round][x];
}

void Back_to_best()
{
    const int r = Eve.Round;
    for (int i = 0; i < Rules.Mover_count; ++i)
        Unseat(r, Rules.Mover[i]);
    for (int i = 0; i < Rules.Mover_count; ++i)
        Seat_in(r, Rules.Mover[i], Eve.Best_row[Rules.Mover[i]]);
    Score_round();
}

/* Climb
 *   Description: passes over the people by lot, from a random one on; for
 *     each, every move into a free place of another row and every swap
 *     with someone by lot there that keeps everybody away from those they
 *     are kept apart from; the first that betters Eve.Now is made.
 *   Pre:  round Eve.Round within the rules; Of and Now as stated.
 *   Post: the same, and no move betters Now (or the budget is spent).
 */
void Climb(Lot* lot, const Run_clock& clock)
{
    const int r = Eve.Round;
    bool improved = true;
    while (improved && Elapsed_ms(clock) < clock.budget_ms && !lot->failed) {
        improved = false;
        const int from = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(Rules.Mover_count)));
        for (int i = 0; i < Rules.Mover_count; ++i) {
            const int x = Rules.Mover[(from + i) % Rules.Mover_count];
            for (int g = 0; g < Rules.Lot_rows; ++g) {
                const int a = Pairs.Row[r][x];
                if (g == a)
                    continue;
                if (Pairs.Size[r][g] < Rules.Places[g] && Fits(r, x, g, -1)) {
                    const Evening_score sa = Row_score(a, x, -1), sg = Row_score(g, -1, x);
                    const Evening_score now = Round_with(a, sa, g, sg);
                    if (Better(now, Eve.Now)) {
                        Make(x, -1, g, sa, sg, now);
                        improved = true;
                        continue;
                    }
                }
                for (int k = 0; k < Pairs.Size[r][g]; ++k) {
                    const int y = Pairs.Member[r][g][k];
                    if (Rules.Pin[y] != By_lot || !Fits(r, x, g, y) || !Fits(r, y, a, x))
                        continue;
                    const Evening_score sa = Row_score(a, x, y), sg = Row_score(g, y, x);
                    const Evening_score now = Round_with(a, sa, g, sg);
                    if (Better(now, Eve.Now)) {
                        Make(x, y, g, sa, sg, now);
                        improved = true;
                        break;
                    }
                }
            }
        }
    }
}

/* Kick
 *   Description: Kick_base .. Kick_base + Kick_span - 1 random moves or
 *     swaps of people by lot that keep the rules; a drawn one that would
 *     not is skipped.
 *   Pre/Post: round Eve.Round within the rules; Of and Now as stated.
 */
void Kick(Lot* lot)
{
    const int r = Eve.Round;
    const int moves = Kick_base + static_cast<int>(Lot_below(lot, Kick_span));
    for (int t = 0; t < moves; ++t) {
        const int x = Rules.Mover[Lot_below(lot, static_cast<uint32_t>(Rules.Mover_count))];
        const int g = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(Rules.Lot_rows)));
        const int a = Pairs.Row[r][x];
        if (g == a || Rules.Places[g] == 0)
            continue;
        const int k = static_cast<int>(Lot_below(lot, static_cast<uint32_t>(Rules.Places[g])));
        const int y = k < Pairs.Size[r][g] ? Pairs.Member[r][g][k] : -1;
        if (y >= 0 ? Rules.Pin[y] != By_lot || !Fits(r, x, g, y) || !Fits(r, y, a, x) : !Fits(r, x, g, -1))
            continue;
        const Evening_score sa = Row_score(a, x, y), sg = Row_score(g, y, x);
        Make(x, y, g, sa, sg, Round_with(a, sa, g, sg));
    }
}

/* Leaders_first
 *   Description: renumbers the rows of round Eve.Round that take people by
 *     lot and hold no one pinned, among rows of the same places, in the
 *     order of the best rank each holds: table 1 the leaders.
 *   Pre:  round Eve.Round within the rules.
 *   Post: the same seating under other row numbers (places, pins and lists
 *     hold as before); Of and Now as stated.
 */
void Leaders_first()
{
    const int r = Eve.Round;
    int rows[Group_max], best[Group_max], count = 0;
    for (int g = 0; g < Rules.Lot_rows; ++g) {
        bool pinned = false;
        int top = Participant_max + 2;
        for (int k = 0; k < Pairs.Size[r][g]; ++k) {
            const int x = Pairs.Member[r][g][k];
            pinned = pinned || Rules.Pin[x] != By_lot;
            top = Rank_of(x) < top ? Rank_of(x) : top;
        }
        if (!pinned)
            rows[count] = g, best[count++] = top;
    }
    int8_t to[Group_max];
    for (int g = 0; g < Group_max; ++g)
        to[g] = static_cast<int8_t>(g);
    // A selection sort within each size: the few rows make it cheap.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (Rules.Places[rows[i]] == Rules.Places[rows[j]] && best[j] < best[i]) {
                const int b = best[i];
                best[i] = best[j], best[j] = b;
                const int8_t t = to[rows[i]];
                to[rows[i]] = to[rows[j]], to[rows[j]] = t;
            }
    // to[g]: the row whose people row g takes.  Move everyone by lot at once.
    int8_t from[Participant_max];
    for (int i = 0; i < Rules.Mover_count; ++i) {
        const int x = Rules.Mover[i];
        from[x] = Pairs.Row[r][x];
        Unseat(r, x);
    }
    for (int g = 0; g < Group_max; ++g)
        for (int i = 0; i < Rules.Mover_count; ++i)
            if (from[Rules.Mover[i]] == to[g])
                Seat_in(r, Rules.Mover[i], g);
    Score_round();
}

}  // namespace

/* Past_from_history
 *   Pre:  Rules read; Schedule_state's rounds 0 .. history-1 as given.
 *   Post: Past[x][y] for every pair of present people: their meetings in
 *     the rounds both attended, by Count_past_evening, oldest first, each
 *     round's age counted back from the last one (0).
 */
void Past_from_history(int history)
{
    for (int i = 0; i < Rules.Present_count; ++i)
        for (int j = 0; j < Rules.Present_count; ++j)
            Schedule_state.Past[Rules.Present[i]][Rules.Present[j]] = Past_pair{0, 0, 0};
    for (int h = 0; h < history; ++h) {
        const int16_t* group = Schedule_state.Group[h];
        for (int i = 0; i < Rules.Present_count; ++i) {
            const int x = Rules.Present[i];
            if (group[x] <= 0)
                continue;
            for (int j = i + 1; j < Rules.Present_count; ++j) {
                const int y = Rules.Present[j];
                if (group[y] <= 0)
                    continue;
                Count_past_evening(&Schedule_state.Past[x][y], group[x] == group[y], history - 1 - h);
                Schedule_state.Past[y][x] = Schedule_state.Past[x][y];
            }
        }
    }
}

/* Evening_round
 *   Pre:  Rules read and the roster seatable; Pairs holds the rounds
 *     played and round r (= Pairs.History, Pairs.Total = r + 1) empty;
 *     Schedule_state.Past complete for the present people.
 *   Post: round r seated within the rules, with the best score the search
 *     found; the Evening_* outcome fields its figures.  False, round r
 *     empty, when no seating was found (or lot->failed).
 */
bool Evening_round(int r, Lot* lot, const Run_clock& clock)
{
    if (!Seat_start(r, lot, clock) || lot->failed)
        return false;
    Eve.Round = r;
    Eve.By_standings = Schedule_state.Objective == Objective_standings;
    for (int g = 0, first = 1; g < Group_max; first += Rules.Places[g++])
        Eve.First_rank[g] = first;
    Score_round();
    Keep_best();
    int kicks = 0;
    while (Rules.Mover_count > 0 && !lot->failed) {
        Climb(lot, clock);
        if (Better(Eve.Now, Eve.Best)) {
            kicks = 0;
            Keep_best();
        } else if (!Better(Eve.Best, Eve.Now)) {
            Keep_best();  // as good: the next kick starts from here
        }
        if ((Eve.Best.last == 0 && Eve.Best.most == 0 && Eve.Best.weight == 0) || ++kicks > (Eve.By_standings ? Settle_kicks_standings : Settle_kicks) ||
            Elapsed_ms(clock) >= clock.budget_ms)
            break;
        if (Better(Eve.Best, Eve.Now))
            Back_to_best();
        Kick(lot);
    }
    if (lot->failed)
        return false;
    Back_to_best();
    if (Eve.By_standings)
        Leaders_first();
    int last = 0, most = 0, again = 0, spread = 0;
    for (int g = 0; g < Group_max; ++g) {
        const uint8_t* m = Pairs.Member[r][g];
        int high = Participant_max + 1, low = 0;
        for (int i = 0; i < Pairs.Size[r][g]; ++i) {
            high = Rank_of(m[i]) < high ? Rank_of(m[i]) : high;
            low = Rank_of(m[i]) > low ? Rank_of(m[i]) : low;
            for (int j = i + 1; j < Pairs.Size[r][g]; ++j) {
                const Past_pair& p = Schedule_state.Past[m[i]][m[j]];
                last += p.last;
                most = p.met > most ? p.met : most;
                again += p.met > 0;
            }
        }
        spread += Pairs.Size[r][g] > 1 ? low - high : 0;
    }
    Schedule_state.Evening_last = last;
    Schedule_state.Evening_most = most;
    Schedule_state.Evening_again = again;
    Schedule_state.Standings_spread = Eve.By_standings ? spread : 0;
    return true;
}
