// Seats: who sits where within the groups of the drawn rounds.
//
// The groups are final when this runs; only the seats inside each group are
// chosen.  Seen as a graph, every (round, group) of a drawn round is a vertex,
// every participant is a vertex, and each participant's place in a round is an
// edge between the two.  A seating is a colouring of these edges with the
// seats 1..4 such that no group vertex has a colour twice: it is proper at the
// groups.  We want it equitable at the participants, history included.
//
// The counts.  Count[n][k] is how often n held seat k in rounds 0 .. last-1:
// the history rounds where the seat is known (seat 0 there counts for
// nothing) and the drawn rounds as seated so far.  The measure being lowered
// is Phi = sum over n and k of Count[n][k]^2; for a fixed number of seats held
// it is smallest when the counts are as even as they can be.
//
// The steps:
//   1. Start: each drawn round in order, each group's members in an order by
//      lot, each member takes the free seat it has held least, ties by lot.
//      This already gives a proper colouring and a low Phi; and since every
//      choice between equals is by lot, nobody's seat follows from their
//      number (seat 1 does not go to whoever comes first).
//   2. Repair: while some participant p has seats a, b with
//      d(p) = Count[p][a] - Count[p][b] >= 2, look for an a/b path from p:
//          p -a- G1 -b- q1 -a- G2 -b- q2 ... -a- Gk -b- qk
//      where in group Gi (a group of some drawn round) q(i-1) holds a and qi
//      holds b.  Swapping a and b in every group of the path changes the
//      counts of p (a-1, b+1) and of the end qk (a+1, b-1) only: every inner
//      participant loses an a and gains a b in one group and the reverse in
//      the next.  Each group keeps one a and one b, so the seating stays
//      proper.  Phi changes by 2 (d(qk) - d(p) + 2), so the swap is taken only
//      when d(qk) <= d(p) - 3.  A path may also end in a group Gk where the
//      last participant holds a and seat b is empty but one of its places
//      (a group of four with three members): then only p changes, and Phi
//      falls by 2 d(p) - 2 >= 2.
//      The search is breadth first over participants, so a path never visits
//      a participant twice; a group is entered only through its one a-holder,
//      so it never visits a group twice either.
//   2b. Evening out: Phi weighs every seat alike, while the spread looks at
//      each participant's most and fewest; where step 2 cannot reach an even
//      seating (below) a swap that leaves Phi as it is can still lower a
//      spread.  The same search, now taking an end q when the spreads of p
//      and q after the swap, larger one first, then their part of Phi, come
//      before those of now (Evens_out).  Only p and q change, so the spreads
//      of all participants as a multiset, then Phi, fall at every swap: no
//      seating comes back.  Where step 2 left every d <= 1 there is nothing
//      for it to do.
//   2c. Handing an excess on sideways (at Seat_rounds).
//   2d. Where a spread of 2 or more is left, a depth-first search over the
//      seatings of all the drawn groups at once for one whose spreads are
//      lower by one, within an allowance of work (Exact_seating); again
//      while it finds one.  The repair's swaps move along one pair of seats
//      at a time and can stop where a seating of the lower spread exists
//      (44 people after two rounds each in one seat: about 7 in 11 of the
//      draws whose groups allow an even seating); the search finds it, or
//      proves there is none, in well under a second on such fields.
//   3. Seat_spread over the whole schedule (defined at Seat_spread below).
//
// Why every participant's counts differ by at most one when every group has
// four places and the history's counts are even for each participant (no
// history is the common case): suppose the repair has stopped and some p has
// d(p) >= 2 for seats a, b.  Let R be the participants that the search from p
// reaches (p included) and S the groups it enters.  Every a-seat of someone in
// R leads into S, and each group of S has exactly one a-holder, in R; so the
// a-seats held in R number |S|.  Each group of S that has someone in seat b
// leads to that person, in R, so the b-seats held in R number at least the
// groups of S with seat b taken.  The repair stopped, so no group of S has
// seat b empty (every group has four places, so b is always one of them):
// b-seats in R >= |S| = a-seats in R, i.e. the sum of d over R is <= 0 (the
// history adds nothing, being even).  With d(p) >= 2 some q in R has
// d(q) <= -1 <= d(p) - 3, which the search would have taken.  So at the stop
// d <= 1 for every participant and every two seats.  Dropouts, arrivals and
// groups of four with three members change nothing in this: they only lower
// a vertex's degree.  In groups of three seat 4 is not one of the places, so
// a path can end there without a swap; and uneven history can leave d(q) =
// d(p) - 2 at every end.  There step 2 stops at the lowest Phi its swaps
// reach, and step 2b evens out what it can.  bench/Seats_bench.cpp measures
// how far that stays above a lower bound no seating can beat.
//
// Time: a search visits each participant once and looks at each of its drawn
// rounds once.  In step 2, Phi is below 200 * 64^2 at the start and falls by
// at least 2 at each swap; step 2b takes at most one swap per participant and
// drawn round.  So the whole is polynomial, and in practice the start leaves
// little to repair: under a millisecond for 200 people over 64 rounds.
// Step 2d is not polynomial; it stops after Exact_allowance seat checks
// (Can_reach), each one a few dozen operations, and each search that
// succeeds lowers the spread, so at most one search runs in vain.
//
// The tables below are scratch for one call, rewritten on every call and read
// by nothing else.
#include <bit>
#include <cstring>

#include "schedule/Schedule_state.h"

namespace {

constexpr int No_round = -1;
constexpr long Visit_allowance = 5000000;  // step 2c: participants its searches may visit

int16_t Holder[Round_max][Group_max + 1][Seat_max + 1];  // participant n (1..200) in seat k, 0 empty
uint8_t Places[Round_max][Group_max + 1];                // seats 1..Places a group of a drawn round uses
int32_t Count[Participant_max][Seat_max + 1];            // see the head comment
uint8_t Offered[Participant_max];                        // bit k: seat k was one of n's places in some round
uint64_t Held[Participant_max][Seat_max + 1];            // bit r: n holds seat k in drawn round r
int16_t Members[Group_max + 1][Participant_max];         // one round's groups, while it is seated

// The breadth-first search of one repair step.
int16_t Queue[Participant_max];
int16_t Came_from[Participant_max];  // the participant before n on the path
int8_t Came_round[Participant_max];  // the round whose group links them, No_round at p
uint32_t Visit[Participant_max];     // == Epoch: reached in this search
uint32_t Epoch;

// What step 2 knows is in vain: while Swaps is still Dead_at[n][a][b], a
// search from n for a, b finds nothing as long as d(n) <= Dead_level[n][a][b].
// A search from p that found nothing reached every participant R of its
// component, and from any q in R a search reaches only participants of R:
// none of them has d <= d(p) - 3, no group there has seat b free, so one
// from q with d(q) <= d(p) would find nothing either.
uint32_t Swaps;
long Visits;  // participants taken from a search's queue, for step 2c's allowance
int16_t Kept[Round_max][Participant_max];  // step 2c: the best seating so far, drawn rounds
uint32_t Dead_at[Participant_max][Seat_max + 1][Seat_max + 1];
int32_t Dead_level[Participant_max][Seat_max + 1][Seat_max + 1];

// Random values come from the seam in batches.
constexpr int Pool_size = 64;
uint32_t Pool[Pool_size];
int Pool_left;

int Clamp_groups(int32_t v) { return v < 0 ? 0 : v > Group_max ? Group_max : int(v); }

// The places of group g as the roster sets them up: three for the groups after
// the fours up to the group count when there are groups of three, else four
// (also for a group the roster does not set up, which a history may name).
int Group_places(int g)
{
    const int32_t* r = Schedule_state.Roster;
    return r[Three_groups] > 0 && g > Clamp_groups(r[Four_groups]) && g <= Clamp_groups(r[Group_count]) ? 3 : 4;
}

bool Next_random(const Run_seam& seam, uint32_t* out)
{
    if (Pool_left == 0) {
        if (!seam.Random(seam.ctx, Pool, Pool_size))
            return false;
        Pool_left = Pool_size;
    }
    *out = Pool[--Pool_left];
    return true;
}

// A value in 0..n-1, each equally likely (n >= 1): values below 2^32 mod n
// would favour the low results and are drawn again.
bool Below(const Run_seam& seam, uint32_t n, uint32_t* out)
{
    if (n == 1) {
        *out = 0;
        return true;
    }
    const uint32_t unfair = (0u - n) % n;
    uint32_t y;
    do {
        if (!Next_random(seam, &y))
            return false;
    } while (y < unfair);
    *out = y % n;
    return true;
}

void Take_seat(int r, int n, int k)
{
    Schedule_state.Seat[r][n] = int16_t(k);
    Holder[r][Schedule_state.Group[r][n]][k] = int16_t(n + 1);
    Held[n][k] |= uint64_t(1) << r;
    ++Count[n][k];
}

// n leaves seat `from` for seat `to` in round r (its group's holders are the
// caller's).
void Move_seat(int r, int n, int from, int to)
{
    Schedule_state.Seat[r][n] = int16_t(to);
    Held[n][from] &= ~(uint64_t(1) << r);
    Held[n][to] |= uint64_t(1) << r;
    --Count[n][from];
    ++Count[n][to];
}

// Step 1 for round r.
// Pre: Count holds the history and rounds first .. r-1; round r has no seat.
// Post: every member of a group of round r holds a distinct seat 1..Places,
// except members beyond the fourth of an over-full group, who get seat 0.
bool Start_round(int r, const Run_seam& seam)
{
    int size[Group_max + 1] = {};
    for (int n = 0; n < Participant_max; ++n) {
        const int g = Schedule_state.Group[r][n];
        if (g >= 1 && g <= Group_max)
            Members[g][size[g]++] = int16_t(n);
    }
    for (int g = 1; g <= Group_max; ++g) {
        if (size[g] == 0)
            continue;
        // A group holding more people than its places (which a drawn round
        // never has) uses as many seats as it can.
        int places = Group_places(g);
        if (size[g] > places)
            places = size[g] < Seat_max ? size[g] : Seat_max;
        Places[r][g] = uint8_t(places);
        for (int i = 0; i < size[g]; ++i) {
            uint32_t j;
            if (!Below(seam, uint32_t(size[g] - i), &j))
                return false;
            const int n = Members[g][i + int(j)];
            Members[g][i + int(j)] = Members[g][i];
            Members[g][i] = int16_t(n);
            if (i >= places)
                continue;  // no seat left for it
            int best = 0;
            uint32_t ties = 0;
            for (int k = 1; k <= places; ++k) {
                if (Holder[r][g][k] != 0)
                    continue;
                if (best == 0 || Count[n][k] < Count[n][best]) {
                    best = k;
                    ties = 1;
                } else if (Count[n][k] == Count[n][best]) {
                    // The tie-th equal seat replaces the kept one with chance
                    // 1/tie, so each of the equal seats ends up kept alike.
                    uint32_t pick;
                    if (!Below(seam, ++ties, &pick))
                        return false;
                    if (pick == 0)
                        best = k;
                }
            }
            Take_seat(r, n, best);
        }
    }
    return true;
}

// Swaps seats a and b of n and m in the group they share in round r, where n
// holds a and m holds b (m < 0: seat b is empty and n moves into it).
void Swap_in_group(int r, int n, int m, int a, int b)
{
    const int g = Schedule_state.Group[r][n];
    Move_seat(r, n, a, b);
    Holder[r][g][b] = int16_t(n + 1);
    if (m >= 0) {
        Move_seat(r, m, b, a);
        Holder[r][g][a] = int16_t(m + 1);
    } else {
        Holder[r][g][a] = 0;
    }
}

// Swaps a and b along the path the search found back from its end `n`.
void Swap_path(int n, int a, int b)
{
    while (Came_round[n] != No_round) {
        const int before = Came_from[n];
        Swap_in_group(Came_round[n], before, n, a, b);
        n = before;
    }
}

// n's most times in one of the seats that count for them minus their fewest.
int32_t Spread_of(int n)
{
    int32_t most = 0, fewest = 0;
    bool any = false;
    for (int k = 1; k <= Seat_max; ++k) {
        if (!(Offered[n] & (1u << k)))
            continue;
        if (!any || Count[n][k] > most)
            most = Count[n][k];
        if (!any || Count[n][k] < fewest)
            fewest = Count[n][k];
        any = true;
    }
    return most - fewest;
}

// Whether moving one of p's a seats to b and one of q's b seats to a lowers
// the key of step 2b: the spreads of p and q, larger one first, then their
// share of Phi.
bool Evens_out(int p, int q, int a, int b)
{
    const int32_t p_before = Spread_of(p), q_before = Spread_of(q);
    const int32_t phi_before = Count[p][a] * Count[p][a] + Count[p][b] * Count[p][b] +
                               Count[q][a] * Count[q][a] + Count[q][b] * Count[q][b];
    --Count[p][a], ++Count[p][b], ++Count[q][a], --Count[q][b];
    const int32_t p_after = Spread_of(p), q_after = Spread_of(q);
    const int32_t phi_after = Count[p][a] * Count[p][a] + Count[p][b] * Count[p][b] +
                              Count[q][a] * Count[q][a] + Count[q][b] * Count[q][b];
    ++Count[p][a], --Count[p][b], --Count[q][a], ++Count[q][b];
    const int32_t high_before = p_before > q_before ? p_before : q_before;
    const int32_t high_after = p_after > q_after ? p_after : q_after;
    if (high_after != high_before)
        return high_after < high_before;
    const int32_t low_before = p_before + q_before - high_before, low_after = p_after + q_after - high_after;
    if (low_after != low_before)
        return low_after < low_before;
    return phi_after < phi_before;
}

// What a repair step takes: a lower Phi (step 2), a lower key of Evens_out
// (2b), or the same Phi with the excess handed on (2c).
enum class Take { lower_phi, even_spreads, sideways };

// One repair step for p and seats a, b.
// Pre: the seating is proper; d(p) >= 2 (2c: d(p) >= 1).
// Post: true when a path was swapped: Phi fell by 2 or more (2b: the key of
// Evens_out fell; 2c: Phi stayed, the end q now has d(p) - 2 ... d(p)) and
// the seating is still proper; false when the search found no such path,
// and nothing changed.
bool Repair(int p, int a, int b, Take take)
{
    const int32_t dp = Count[p][a] - Count[p][b];
    if (take == Take::lower_phi && Dead_at[p][a][b] == Swaps && dp <= Dead_level[p][a][b])
        return false;
    ++Epoch;
    Visit[p] = Epoch;
    Came_round[p] = No_round;
    int head = 0, tail = 0;
    Queue[tail++] = int16_t(p);
    while (head < tail) {
        const int q = Queue[head++];
        ++Visits;
        for (uint64_t rounds = Held[q][a]; rounds != 0; rounds &= rounds - 1) {
            const int r = std::countr_zero(rounds);
            const int g = Schedule_state.Group[r][q];
            const int h = Holder[r][g][b] - 1;
            if (h < 0) {
                if (b > Places[r][g])
                    continue;  // b is not a seat of this group
                Swap_in_group(r, q, -1, a, b);
                Swap_path(q, a, b);
                ++Swaps;
                return true;
            }
            if (Visit[h] == Epoch)
                continue;
            Visit[h] = Epoch;
            Came_from[h] = int16_t(q);
            Came_round[h] = int8_t(r);
            const int32_t dh = Count[h][a] - Count[h][b];
            const bool takes = take == Take::lower_phi      ? dh <= dp - 3
                               : take == Take::even_spreads ? Evens_out(p, h, a, b)
                                                            : dh == dp - 2;
            if (takes) {
                Swap_path(h, a, b);
                ++Swaps;
                return true;
            }
            Queue[tail++] = int16_t(h);
        }
    }
    for (int i = 0; i < tail && take != Take::sideways; ++i) {
        const int q = Queue[i];
        Dead_at[q][a][b] = Swaps;
        Dead_level[q][a][b] = dp;
    }
    return false;
}

// Steps 2 and 2b over the participants in `order`: step 2 until no path
// lowers Phi; step 2b until none lowers its key, or at most a swap per
// participant and drawn round.
void Repair_all(const int16_t* order, int present, int drawn)
{
    long swaps_left = long(present) * drawn;
    for (int step = 0; step < 2; ++step) {
        const Take take = step == 0 ? Take::lower_phi : Take::even_spreads;
        bool swapped = true;
        while (swapped && swaps_left > 0) {
            swapped = false;
            for (int i = 0; i < present; ++i) {
                const int p = order[i];
                for (int a = 1; a <= Seat_max; ++a)
                    for (int b = 1; b <= Seat_max; ++b)
                        while (a != b && Count[p][a] - Count[p][b] >= 2 && (step == 0 || swaps_left > 0) &&
                               Repair(p, a, b, take)) {
                            swapped = true;
                            swaps_left -= step;
                        }
            }
        }
    }
}

int64_t Phi()
{
    int64_t phi = 0;
    for (int n = 0; n < Participant_max; ++n)
        for (int k = 1; k <= Seat_max; ++k)
            phi += int64_t(Count[n][k]) * Count[n][k];
    return phi;
}

// The drawn rounds' seats into Kept, and back: the counts, holders and
// held rounds follow the seats.
void Keep_seats(int first, int last)
{
    for (int r = first; r < last; ++r)
        std::memcpy(Kept[r], Schedule_state.Seat[r], sizeof Kept[r]);
}

void Back_to_kept(int first, int last)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int r = first; r < last; ++r)
            for (int n = 0; n < Participant_max; ++n) {
                const int k = pass == 0 ? Schedule_state.Seat[r][n] : Kept[r][n];
                if (k == 0)
                    continue;
                const int g = Schedule_state.Group[r][n];
                if (pass == 0) {
                    Holder[r][g][k] = 0;
                    Held[n][k] &= ~(uint64_t(1) << r);
                    --Count[n][k];
                } else {
                    Take_seat(r, n, k);
                }
            }
    ++Swaps;
}

// Step 3.  Seat_spread: for each participant, over the seats that count for
// them, their most times in one seat minus their fewest; the largest of these
// over all participants (0 when nobody has a known seat).  The seats that
// count for a participant are the places of every group they sat in with a
// known seat, in any round of the schedule (1..3 in a group of three, 1..4 in
// a group of four), and any seat they held.  So for someone always in groups
// of three seat 4 does not count; for someone in a group of four even once it
// counts, and never holding it is then an imbalance.
int32_t Spread()
{
    int32_t spread = 0;
    for (int n = 0; n < Participant_max; ++n) {
        const int32_t s = Spread_of(n);
        if (s > spread)
            spread = s;
    }
    return spread;
}


// Step 2d, where the spread is still 2 or more: a depth-first search for a
// seating of every group of the drawn rounds at once with each participant's
// spread at most a target.  Only the groups matter, so each participant's
// counts need not pass through the seatings steps 2 .. 2c walk along.
// Exact for the target, within an allowance of work.
//   State: Exact_count[n][k] = history + the groups seated so far; Exact_left[n]
//     (and Exact_fours[n]) the groups of n (of four places) not yet seated.
//   Invariant: every participant can still reach the target on its own (Can_reach):
//     some level m with each seat that counts for n at m .. m + target once
//     the rest is seated.  So an empty choice at any group proves the branch dead.
//   Each step seats the group with the fewest ways left (its members to
//   distinct seats each may still take), and undoes it on the way back.
constexpr long Exact_allowance = 20000000;  // seat checks the search may make
constexpr int Exact_groups_max = Round_max * Group_max;
constexpr int Perm_count = 24;  // orders of 4 seats; a group's k-th member takes Perm[p][k]

int8_t Perm[Perm_count][Seat_max];
uint32_t Distinct[Seat_max + 1];  // for a group of j members, the orders whose first j seats differ
struct Exact_group { int8_t round, size, places; int16_t member[Seat_max]; };
Exact_group Exact_list[Exact_groups_max];
int16_t Exact_order[Exact_groups_max];  // depth d seats group Exact_order[d] ...
uint32_t Exact_ways[Exact_groups_max];  //   by one of the orders in this mask, tried lowest first
int32_t Exact_count[Participant_max][Seat_max + 1];
int16_t Exact_left[Participant_max], Exact_fours[Participant_max];
bool Exact_done[Exact_groups_max];
long Exact_work;

// Whether n, with `left` groups to come (`fours` of four places), can end
// with every seat that counts for them within `target` of each other.
bool Can_reach(int n, int target)
{
    const int32_t* c = Exact_count[n];
    int32_t high = 0;
    for (int k = 1; k <= Seat_max; ++k)
        if ((Offered[n] & (1u << k)) && c[k] > high)
            high = c[k];
    // need grows with m: once it is above what is left, so is every higher m's.
    for (int32_t m = high - target < 0 ? 0 : high - target; m <= high + Exact_left[n]; ++m) {
        int32_t need = 0, room = 0;
        bool ok = true;
        for (int k = 1; k <= Seat_max && ok; ++k) {
            if (!(Offered[n] & (1u << k)))
                continue;
            const int32_t lo = m - c[k] > 0 ? m - c[k] : 0;
            int32_t hi = m + target - c[k];
            if (k == Seat_max && hi > Exact_fours[n])
                hi = Exact_fours[n];
            ok = lo <= hi;
            need += lo;
            room += hi;
        }
        if (need > Exact_left[n])
            return false;
        if (ok && room >= Exact_left[n])
            return true;
    }
    return false;
}

// A quick test that no seating reaches `target`, before the search:
// from the levels each participant can reach (as Can_reach), the fewest
// times they must take each seat; for some seat, more than the drawn
// groups offer.  (Seat 4 is where it mostly fails: with groups of three
// too, everybody's share of it cannot be as even as asked for.)
bool Seats_run_short(int groups, int target)
{
    int32_t offered[Seat_max + 1] = {}, fewest_sum[Seat_max + 1] = {};
    for (int i = 0; i < groups; ++i)
        for (int k = 1; k <= Exact_list[i].places; ++k)
            ++offered[k];
    for (int n = 0; n < Participant_max; ++n) {
        if (Exact_left[n] == 0)
            continue;
        const int32_t* c = Exact_count[n];
        int32_t high = 0;
        for (int k = 1; k <= Seat_max; ++k)
            if ((Offered[n] & (1u << k)) && c[k] > high)
                high = c[k];
        int32_t fewest[Seat_max + 1] = {};
        bool any = false;
        for (int32_t m = high - target < 0 ? 0 : high - target; m <= high + Exact_left[n]; ++m) {
            int32_t lo[Seat_max + 1] = {}, hi[Seat_max + 1] = {}, need = 0, room = 0;
            bool ok = true;
            for (int k = 1; k <= Seat_max; ++k) {
                if (!(Offered[n] & (1u << k)))
                    continue;
                lo[k] = m - c[k] > 0 ? m - c[k] : 0;
                hi[k] = m + target - c[k];
                if (k == Seat_max && hi[k] > Exact_fours[n])
                    hi[k] = Exact_fours[n];
                ok = ok && lo[k] <= hi[k];
                need += lo[k];
                room += hi[k];
            }
            if (need > Exact_left[n])
                break;
            if (!ok || room < Exact_left[n])
                continue;
            for (int k = 1; k <= Seat_max; ++k) {
                // At least lo, and at least what the other seats cannot take.
                int32_t least = Exact_left[n] - (room - hi[k]);
                least = least > lo[k] ? least : lo[k];
                fewest[k] = any && fewest[k] < least ? fewest[k] : least;
            }
            any = true;
        }
        for (int k = 1; k <= Seat_max; ++k)
            fewest_sum[k] += fewest[k];
    }
    for (int k = 1; k <= Seat_max; ++k)
        if (fewest_sum[k] > offered[k])
            return true;
    return false;
}

// Seats group i by order p (sign +1), or undoes it (-1).
void Exact_seat(int i, int p, int sign)
{
    const Exact_group& e = Exact_list[i];
    for (int j = 0; j < e.size; ++j) {
        const int n = e.member[j];
        Exact_count[n][Perm[p][j]] += sign;
        Exact_left[n] = int16_t(Exact_left[n] - sign);
        Exact_fours[n] = int16_t(Exact_fours[n] - (e.places == 4 ? sign : 0));
    }
}

// The orders by which group i can be seated keeping the invariant.
uint32_t Exact_ways_of(int i, int target)
{
    const Exact_group& e = Exact_list[i];
    uint8_t may[Seat_max] = {};  // bit k: member j may take seat k
    for (int j = 0; j < e.size; ++j) {
        const int n = e.member[j];
        --Exact_left[n];
        if (e.places == 4)
            --Exact_fours[n];
        for (int k = 1; k <= e.places; ++k) {
            ++Exact_count[n][k];
            ++Exact_work;
            if (Can_reach(n, target))
                may[j] = uint8_t(may[j] | (1u << k));
            --Exact_count[n][k];
        }
        ++Exact_left[n];
        if (e.places == 4)
            ++Exact_fours[n];
    }
    uint32_t ways = 0;
    for (int p = 0; p < Perm_count; ++p) {
        if (!(Distinct[e.size] & (1u << p)))
            continue;
        bool ok = true;
        for (int j = 0; j < e.size && ok; ++j)
            ok = Perm[p][j] <= e.places && (may[j] & (1u << Perm[p][j]));
        if (ok)
            ways |= 1u << p;
    }
    return ways;
}

// Step 2d itself.  Pre: Count, Offered and the seats of rounds first ..
// last-1 as steps 1 .. 2c left them.  Post: true when a seating with every
// spread at most `target` was found: it is in Kept (the caller takes it);
// false when none exists or the allowance ran out, nothing changed.
bool Exact_seating(int first, int last, int target)
{
    if (Perm[1][0] == 0)  // the orders of 1..4, once
        for (int p = 0, a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b)
                for (int c = 1; c <= 4; ++c)
                    for (int d = 1; d <= 4; ++d)
                        if (a != b && a != c && a != d && b != c && b != d && c != d) {
                            Perm[p][0] = int8_t(a), Perm[p][1] = int8_t(b), Perm[p][2] = int8_t(c), Perm[p][3] = int8_t(d);
                            ++p;
                        }
    for (int j = 0; j <= Seat_max; ++j) {
        Distinct[j] = 0;
        for (int p = 0; p < Perm_count; ++p) {
            bool fresh = true;  // no earlier order has the same first j seats
            for (int q = 0; q < p && fresh; ++q)
                fresh = std::memcmp(Perm[q], Perm[p], std::size_t(j)) != 0;
            if (fresh)
                Distinct[j] |= 1u << p;
        }
    }
    // The groups, and the counts of the history alone.
    int groups = 0;
    std::memcpy(Exact_count, Count, sizeof Exact_count);
    std::memset(Exact_left, 0, sizeof Exact_left);
    std::memset(Exact_fours, 0, sizeof Exact_fours);
    for (int r = first; r < last; ++r)
        for (int g = 1; g <= Group_max; ++g) {
            if (Places[r][g] == 0)
                continue;
            Exact_group& e = Exact_list[groups];
            e.round = int8_t(r), e.size = 0, e.places = int8_t(Places[r][g]);
            for (int k = 1; k <= Seat_max; ++k) {
                const int n = Holder[r][g][k] - 1;
                if (n < 0)
                    continue;
                e.member[e.size++] = int16_t(n);
                --Exact_count[n][k];
                ++Exact_left[n];
                Exact_fours[n] = int16_t(Exact_fours[n] + (e.places == 4));
            }
            if (e.size > 0)
                Exact_done[groups++] = false;
        }
    for (int r = first; r < last; ++r)
        for (int n = 0; n < Participant_max; ++n)
            if (Schedule_state.Group[r][n] != 0 && Schedule_state.Seat[r][n] == 0)
                return false;  // an over-full group: someone without a seat
    for (int n = 0; n < Participant_max; ++n)
        if (Exact_left[n] > 0 ? !Can_reach(n, target) : Spread_of(n) > target)
            return false;  // (without a drawn round, the history's spread stays)
    if (Seats_run_short(groups, target))
        return false;
    Exact_work = 0;
    int depth = 0;
    bool descend = true;  // pick the next group at `depth`; else try its next order
    while (depth >= 0) {
        if (Exact_work > Exact_allowance)
            return false;
        if (descend) {
            if (depth == groups) {
                for (int d = 0; d < groups; ++d) {
                    const Exact_group& e = Exact_list[Exact_order[d]];
                    const int p = std::countr_zero(Exact_ways[d]);  // the order taken at depth d
                    for (int j = 0; j < e.size; ++j)
                        Kept[e.round][e.member[j]] = Perm[p][j];
                }
                return true;
            }
            int pick = -1, fewest = Perm_count + 1;
            uint32_t pick_ways = 0;
            for (int i = 0; i < groups && fewest > 1; ++i) {
                if (Exact_done[i])
                    continue;
                const uint32_t ways = Exact_ways_of(i, target);
                const int count = std::popcount(ways);
                if (count < fewest)
                    pick = i, fewest = count, pick_ways = ways;
            }
            if (fewest == 0) {
                descend = false;
                --depth;
                continue;
            }
            Exact_order[depth] = int16_t(pick);
            Exact_ways[depth] = pick_ways;
            Exact_done[pick] = true;
            Exact_seat(pick, std::countr_zero(pick_ways), +1);
            ++depth;
            continue;
        }
        // Back at `depth`: undo its order, take the next one, or go up.
        const int i = Exact_order[depth];
        Exact_seat(i, std::countr_zero(Exact_ways[depth]), -1);
        Exact_ways[depth] &= Exact_ways[depth] - 1;
        if (Exact_ways[depth] != 0) {
            Exact_seat(i, std::countr_zero(Exact_ways[depth]), +1);
            ++depth;
            descend = true;
            continue;
        }
        Exact_done[i] = false;
        --depth;
    }
    return false;
}

}  // namespace

bool Seat_rounds(int first, int last, const Run_seam& seam)
{
    first = first < 0 ? 0 : first > Round_max ? Round_max : first;
    last = last < first ? first : last > Round_max ? Round_max : last;
    std::memset(Holder, 0, sizeof Holder);
    std::memset(Places, 0, sizeof Places);
    std::memset(Count, 0, sizeof Count);
    std::memset(Offered, 0, sizeof Offered);
    std::memset(Held, 0, sizeof Held);
    std::memset(Dead_at, 0, sizeof Dead_at);
    Swaps = 1;
    Pool_left = 0;

    for (int r = 0; r < first; ++r) {
        for (int n = 0; n < Participant_max; ++n) {
            const int g = Schedule_state.Group[r][n];
            const int k = Schedule_state.Seat[r][n];
            if (g < 1 || g > Group_max || k < 1 || k > Seat_max)
                continue;
            ++Count[n][k];
            Offered[n] = uint8_t(Offered[n] | (1u << k) | (Group_places(g) == 4 ? 0x1e : 0x0e));
        }
    }
    for (int r = first; r < last; ++r)
        for (int n = 0; n < Participant_max; ++n)
            Schedule_state.Seat[r][n] = 0;
    for (int r = first; r < last; ++r)
        if (!Start_round(r, seam))
            return false;
    for (int r = first; r < last; ++r) {
        for (int n = 0; n < Participant_max; ++n) {
            if (Schedule_state.Seat[r][n] == 0)
                continue;
            const int places = Places[r][Schedule_state.Group[r][n]];
            Offered[n] = uint8_t(Offered[n] | ((1u << (places + 1)) - 2u));
        }
    }

    // Step 2, in an order of participants by lot.
    int16_t order[Participant_max];
    int present = 0;
    for (int n = 0; n < Participant_max; ++n)
        for (int r = first; r < last; ++r)
            if (Schedule_state.Seat[r][n] != 0) {
                order[present++] = int16_t(n);
                break;
            }
    for (int i = 0; i + 1 < present; ++i) {
        uint32_t j;
        if (!Below(seam, uint32_t(present - i), &j))
            return false;
        const int16_t t = order[i + int(j)];
        order[i + int(j)] = order[i];
        order[i] = t;
    }
    Repair_all(order, present, last - first);

    // Step 2c, where someone's spread is still 2 or more: from such a
    // participant p and seats a, b by lot with d(p) >= 1, hand one a on to
    // someone a Phi-neutral path reaches (d(q) = d(p) - 2), and repair again
    // from there; keep the seating of the lowest spread, then Phi.  A swap
    // along a/b paths never leaves the a/b component it started in, so an
    // excess whose remedy lies in another component stays where it is under
    // steps 2 and 2b; handed on over a third seat it can reach it.  At most
    // 8 tries a participant, within an allowance of searching.
    int32_t best_spread = Spread();
    if (best_spread >= 2) {
        int64_t best_phi = Phi();
        Keep_seats(first, last);
        Visits = 0;
        for (long tries = 8L * present; tries > 0 && best_spread >= 2 && Visits < Visit_allowance; --tries) {
            uint32_t i, a0, b0;
            if (!Below(seam, uint32_t(present), &i) || !Below(seam, Seat_max, &a0) || !Below(seam, Seat_max, &b0))
                return false;
            const int p = order[i];
            if (Spread_of(p) < 2)
                continue;
            bool moved = false;
            for (int da = 0; da < Seat_max && !moved; ++da)
                for (int db = 0; db < Seat_max && !moved; ++db) {
                    const int a = int(a0 + da) % Seat_max + 1, b = int(b0 + db) % Seat_max + 1;
                    moved = a != b && (Offered[p] & (1u << b)) && Count[p][a] - Count[p][b] >= 1 &&
                            Repair(p, a, b, Take::sideways);
                }
            if (!moved)
                continue;
            Repair_all(order, present, last - first);
            const int32_t spread = Spread();
            const int64_t phi = Phi();
            if (spread < best_spread || (spread == best_spread && phi < best_phi)) {
                best_spread = spread;
                best_phi = phi;
                Keep_seats(first, last);
            }
        }
        Back_to_kept(first, last);
        // Step 2d, for a spread lower by one while one exists.
        for (int32_t spread = Spread(); spread >= 1 && Exact_seating(first, last, spread - 1);) {
            Back_to_kept(first, last);
            const int32_t now = Spread();
            if (now >= spread)
                break;  // cannot happen: every spread is within the target
            spread = now;
        }
    }

    Schedule_state.Seat_spread = Spread();
    return true;
}
