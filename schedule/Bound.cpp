// The least repeats and the lowest most-times-met any schedule can reach.
#include "schedule/Pair_table.h"
#include "schedule/Rules.h"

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
 *   Post: a bound no schedule beats; equal to what a schedule reaches on
 *     the instances where one without repeats exists.
 */
Schedule_bound Lower_bound(int rounds)
{
    int size[Group_max] = {};
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int pin = Rules.Pin[Rules.Present[i]];
        if (pin >= 0)
            size[pin] += 1;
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

    int64_t repeats = 0, forced = 0, free_pairs = 0;
    int32_t most = 0;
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
            most = met > most ? met : most;
            if (pinned_together) {
                forced += 1;
                continue;
            }
            if (!present || Rules.Apart[x][y] || (px >= 0 && py >= 0))
                continue;
            allowed_with[h] += 1;
            free_pairs += h == 0;
        }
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
    return Schedule_bound{static_cast<int32_t>(repeats), level};
}
