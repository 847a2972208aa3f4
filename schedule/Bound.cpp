// The least repeats and the lowest most-times-met any schedule can reach.
#include "schedule/Pair_table.h"
#include "schedule/Rules.h"

namespace {

// Two rounds whose groups share n people meet those n in at most `cells`
// (group, group) intersections; the pairs who sit together in both rounds
// are at least those of the n spread as evenly as they can be.
int64_t Even_overlap(int64_t n, int64_t cells)
{
    if (cells <= 0)
        return 0;
    const int64_t q = n / cells, rem = n % cells;
    return rem * (q + 1) * q / 2 + (cells - rem) * q * (q - 1) / 2;
}

/* Overlap_bound
 *   Description: the pairs who meet in two rounds, summed over every two
 *     rounds of the schedule with at least one drawn, plus the repeats of
 *     the rounds played.  A pair meeting c times is counted c(c-1)/2 times,
 *     so every schedule has at least this sum of c(c-1)/2, and one where no
 *     pair meets more than twice at least this many repeats.  It bites
 *     where groups are few and large: any two rounds of 12 people in 3
 *     groups of four share 3 pairs, so 6 such rounds have 45 repeats, not
 *     the 42 that counting meetings gives.  The rounds next to each other
 *     alone give the least count of meetings in consecutive rounds
 *     (`consecutive`), which holds for every schedule.
 *   Pre:  Rules read; Pairs counts the rounds played only.
 */
int64_t Overlap_bound(int rounds, int64_t* consecutive)
{
    int rows = 0;  // the most rows a drawn round can use
    for (int g = 0; g < Group_max; ++g)
        rows += Rules.Places[g] > 0;
    if (rows > Rules.Present_count)
        rows = Rules.Present_count;
    const int64_t drawn_pair = Even_overlap(Rules.Present_count, int64_t(rows) * rows);
    int64_t sum = int64_t(rounds) * (rounds - 1) / 2 * drawn_pair;
    *consecutive = Pairs.Consecutive + int64_t(rounds - 1) * drawn_pair;
    for (int h = 0; h < Pairs.History; ++h) {
        bool used[Group_max] = {};
        int n = 0, groups = 0;
        for (int i = 0; i < Rules.Present_count; ++i) {
            const int g = Pairs.Row[h][Rules.Present[i]];
            if (g < 0)
                continue;
            n += 1;
            groups += !used[g];
            used[g] = true;
        }
        const int64_t shared = Even_overlap(n, int64_t(groups) * rows);
        sum += int64_t(rounds) * shared;
        if (h == Pairs.History - 1)
            *consecutive += shared;  // the last round played and the first drawn
    }
    for (int x = 0; x < Participant_max; ++x)
        for (int y = x + 1; y < Participant_max; ++y)
            sum += Pairs.Meet[x][y] * (Pairs.Meet[x][y] - 1) / 2;
    return sum;
}

/* Three_bound
 *   Description: the people by lot hold `slots` places at tables of three
 *     in each drawn round (the rows of three of an even fill, less their
 *     pinned); each of them takes at most one a round on top of the rounds
 *     of three they played.  Filled from the bottom up (water filling),
 *     no share can be more even: the spread left is a bound on every
 *     schedule with those sizes.
 *   Pre:  Pairs counts the rounds played only.
 */
int32_t Three_bound(int rounds, int64_t slots)
{
    int64_t left = slots * rounds;
    int level = 0;  // the least count every share is raised to, where it can be
    for (; level < Round_max * 2; ++level) {
        int64_t need = 0;
        for (int i = 0; i < Rules.Mover_count; ++i) {
            const int h = Pairs.Threes[Rules.Mover[i]];
            const int top = h + rounds < level + 1 ? h + rounds : level + 1;
            need += top > h ? top - h : 0;
        }
        if (need > left)
            break;
    }
    int most = 0, fewest = Round_max * 2;
    for (int i = 0; i < Rules.Mover_count; ++i) {
        const int h = Pairs.Threes[Rules.Mover[i]];
        const int top = h + rounds < level ? h + rounds : level;
        left -= top > h ? top - h : 0;
    }
    for (int i = 0; i < Rules.Mover_count; ++i) {
        const int h = Pairs.Threes[Rules.Mover[i]];
        int c = h + rounds < level ? h + rounds : level;
        c = c > h ? c : h;
        if (left > 0 && c == level && c < h + rounds)
            c += 1, left -= 1;
        most = c > most ? c : most;
        fewest = c < fewest ? c : fewest;
    }
    return Rules.Mover_count > 0 ? most - fewest : 0;
}

}  // namespace

/* Lower_bound
 *   Description: a drawn round makes at least the meetings of its groups
 *     filled as evenly as the places and pins allow (M_round).  Pairs
 *     pinned to one row meet in every round.  Every other meeting drawn
 *     (M) is a repeat unless it is the first of a pair that may meet and has
 *     not met yet (F such pairs), so at least M - F of them repeat; and
 *     spread as evenly as possible over the P pairs allowed to meet, some
 *     pair meets at least the least L for which they hold M.  With no
 *     history this is M - P repeats and L = ceil(M / P).
 *   Pre:  Rules read; Pairs counts the rounds played only.
 *     Where that leaves no pair meeting more than twice, Overlap_bound
 *     may say more.
 *   Post: no schedule has a lower most-times-met, and none with that most
 *     has fewer repeats: a bound on the search's order (most met first);
 *     and none has fewer meetings in consecutive rounds.  Fixed: the
 *     repeats of the rounds played and of people pinned together, which
 *     no search changes.  Person_most: the most repeats of one person, at
 *     least the mean share 2 Repeats / (people in the schedule) and each
 *     one's fixed repeats.  Three_spread: Three_bound, or 1 if
 *     lower (counts one apart are even enough: the search stops there).
 *     Equal to what a schedule reaches on the instances where one without
 *     repeats exists.  One repeat at least where Design_forces_repeat.
 */
Schedule_bound Lower_bound(int rounds)
{
    int size[Group_max] = {}, pinned_in[Group_max] = {};
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int pin = Rules.Pin[Rules.Present[i]];
        if (pin >= 0)
            size[pin] += 1, pinned_in[pin] += 1;
    }
    for (int i = 0; i < Rules.Mover_count; ++i) {
        int best = -1;
        for (int g = 0; g < Rules.Lot_rows; ++g)
            if (size[g] < Rules.Places[g] && (best < 0 || size[g] < size[best]))
                best = g;
        if (best >= 0)
            size[best] += 1;
    }
    int64_t per_round = 0;
    for (int g = 0; g < Group_max; ++g)
        per_round += size[g] * (size[g] - 1) / 2;

    int64_t repeats = 0, forced = 0, free_pairs = 0, forced_adjacent = 0;
    int32_t most = 0;
    static int32_t person_fixed[Participant_max];  // each one's repeats no drawing changes
    int seen = 0;                                  // people in any round of the schedule
    for (int x = 0; x < Participant_max; ++x) {
        person_fixed[x] = 0;
        bool in_history = false;
        for (int h = 0; h < Pairs.History; ++h)
            in_history = in_history || Pairs.Row[h][x] >= 0;
        seen += in_history || Rules.Pin[x] != Absent_mark;
    }
    static int32_t allowed_with[Round_max + 1];  // allowed pairs by meetings so far
    for (auto& a : allowed_with)
        a = 0;
    for (int x = 0; x < Participant_max; ++x)
        for (int y = x + 1; y < Participant_max; ++y) {
            const int h = Pairs.Meet[x][y];
            const int px = Rules.Pin[x], py = Rules.Pin[y];
            const bool present = px != Absent_mark && py != Absent_mark;
            const bool pinned_together = present && px >= 0 && px == py;
            const int met = pinned_together ? h + rounds : h;
            repeats += met > 1 ? met - 1 : 0;
            person_fixed[x] += met > 1 ? met - 1 : 0;
            person_fixed[y] += met > 1 ? met - 1 : 0;
            most = met > most ? met : most;
            if (pinned_together) {
                forced += 1;
                // Together in every drawn round, and in the last played if there.
                forced_adjacent += rounds - 1;
                if (Pairs.History > 0 && rounds > 0) {
                    const int g = Pairs.Row[Pairs.History - 1][x];
                    forced_adjacent += g >= 0 && g == Pairs.Row[Pairs.History - 1][y];
                }
                continue;
            }
            if (!present || Rules.Apart[x][y] || (px >= 0 && py >= 0))
                continue;
            allowed_with[h] += 1;
            free_pairs += h == 0;
        }
    const int64_t fixed = repeats;
    const int64_t drawn = rounds * (per_round - forced);
    if (drawn > free_pairs)
        repeats += drawn - free_pairs;
    // The least L >= most with sum over allowed pairs of max(0, L - h) >= drawn.
    int32_t level = most;
    for (;; ++level) {
        int64_t room = 0;
        for (int h = 0; h < level && h <= Round_max; ++h)
            room += int64_t(allowed_with[h]) * (level - h);
        if (room >= drawn || level > Round_max)
            break;
    }
    if (repeats == 0 && Design_forces_repeat(rounds))
        repeats = 1, level = level < 2 ? 2 : level;
    int64_t consecutive = 0;
    if (rounds > 0) {
        const int64_t overlap = Overlap_bound(rounds, &consecutive);
        if (overlap > 0 && level < 2)
            level = 2;  // some pair meets twice in every schedule
        if (level <= 2 && overlap > repeats)
            repeats = overlap;
        const int64_t pinned_adjacent = Pairs.Consecutive + forced_adjacent;
        consecutive = pinned_adjacent > consecutive ? pinned_adjacent : consecutive;
    }
    // Each repeat is two people's: someone has at least the mean share, and
    // everyone at least the repeats fixed for them.
    int64_t person_most = seen > 0 ? (2 * repeats + seen - 1) / seen : 0;
    for (int x = 0; x < Participant_max; ++x)
        person_most = person_fixed[x] > person_most ? person_fixed[x] : person_most;
    int64_t slots = 0;
    for (int g = 0; g < Group_max; ++g)
        if (size[g] == 3)
            slots += 3 - pinned_in[g];
    Schedule_bound b;
    b.Repeats = static_cast<int32_t>(repeats);
    b.Most = level;
    b.Consecutive = static_cast<int32_t>(consecutive);
    b.Fixed = static_cast<int32_t>(fixed);
    b.Person_most = static_cast<int32_t>(person_most);
    const int32_t threes = rounds > 0 ? Three_bound(rounds, slots) : 0;
    b.Three_spread = threes > 1 ? threes : 1;
    return b;
}
