// Where counting says nothing: rosters whose every drawn group must hold
// one of each club, and whose rounds must then meet every pair of
// different clubs exactly once.
#include "schedule/Pair_table.h"
#include "schedule/Rules.h"

/* Design_forces_repeat
 *   Description: k clubs of m people each (k = 3 or 4), everybody drawn by
 *     lot, m groups of k places, no round played, m rounds to draw.  A
 *     group cannot hold two of one club, so each holds one of each, and the
 *     m rounds make exactly as many meetings as there are pairs of
 *     different clubs.  Without a repeat every such pair meets exactly once:
 *     the rounds would be a resolvable transversal design RTD(k, m), which
 *     exists only where k - 1 mutually orthogonal Latin squares of order m
 *     do.  None do for k = 3 with m = 2 or 6 (Euler's officers, proved by
 *     Tarry), nor for k = 4 with m = 2, 3 or 6.  24 players in four clubs
 *     of six over six rounds is such a roster: counting finds room for
 *     every meeting, yet every schedule repeats.
 *   Pre:  Rules read; Pairs counts the rounds played only.
 *   Post: true only where every schedule of `rounds` rounds has a repeat.
 */
bool Design_forces_repeat(int rounds)
{
    if (Pairs.History != 0 || Rules.Mover_count != Rules.Present_count || Rules.Present_count == 0)
        return false;
    const int k = Rules.Places[0], m = Rules.Lot_rows;
    if ((k != 3 && k != 4) || rounds != m || Rules.Present_count != k * m)
        return false;
    for (int g = 0; g < m; ++g)
        if (Rules.Places[g] != k)
            return false;
    const bool missing = k == 3 ? (m == 2 || m == 6) : (m == 2 || m == 3 || m == 6);
    if (!missing)
        return false;
    // Apart must be exactly "in one club": k classes of m, each all apart
    // within and free across.
    int club[Participant_max];
    int clubs = 0, size[Participant_max] = {};
    for (int i = 0; i < Rules.Present_count; ++i) {
        const int x = Rules.Present[i];
        club[x] = -1;
        for (int j = 0; j < i && club[x] < 0; ++j)
            if (Rules.Apart[x][Rules.Present[j]])
                club[x] = club[Rules.Present[j]];
        if (club[x] < 0)
            club[x] = clubs++;
        size[club[x]] += 1;
    }
    if (clubs != k)
        return false;
    for (int c = 0; c < k; ++c)
        if (size[c] != m)
            return false;
    for (int i = 0; i < Rules.Present_count; ++i)
        for (int j = i + 1; j < Rules.Present_count; ++j) {
            const int x = Rules.Present[i], y = Rules.Present[j];
            if (bool(Rules.Apart[x][y]) != (club[x] == club[y]))
                return false;
        }
    return true;
}
