// The exact distribution of a small roster, by walking every valid seating.
//
// The walk follows the draw itself: the pinned participants sit where their
// marks say, then the participants placed by lot are seated one at a time in
// roster order, each into any row the lot phase searches that still has a
// place and holds nobody on its own list.  Every branch that seats everybody
// is one valid seating (see Fairness.h), and every valid seating is reached by
// exactly one branch, so counting leaves gives the uniform distribution.
//
// The same walk gives the draw's own law: from start row s the lot phase
// takes the first acceptable row at or after s, cyclically, so acceptable row
// g is reached from the start rows after the previous acceptable row up to g
// itself.  A branch's chance is the product of those counts over the search
// rows; the draw repeats failed attempts, so its law is one attempt's law
// given that the attempt seated everybody.
#include "tools/fairness/Fairness.h"

namespace fairness {

namespace {

struct Walk {
    const Model* m;
    int n, rows, search;
    std::vector<int> lot;              // persons placed by lot, in roster order
    std::vector<uint32_t> avoid_mask;  // persons on each person's list
    std::vector<uint32_t> members;     // persons in each row
    std::vector<int> free_places;
    uint64_t nodes = 0, budget = 0;
    bool over_budget = false;
    Exact* out;
};

struct Sums {
    double count = 0;  // valid completions
    double mass = 0;   // the draw's chance of them, including the path so far
};

Sums Place(Walk& w, size_t k, double chance)
{
    if (++w.nodes > w.budget) {
        w.over_budget = true;
        return {};
    }
    if (k == w.lot.size()) return {1.0, chance};

    const int b = w.lot[k];
    int acceptable[64];
    int count = 0;
    for (int g = 0; g < w.search; ++g)
        if (w.free_places[g] > 0 && (w.members[g] & w.avoid_mask[b]) == 0) acceptable[count++] = g;
    if (count == 0) return {};

    Sums total;
    for (int a = 0; a < count && !w.over_budget; ++a) {
        const int g = acceptable[a];
        const int previous = acceptable[(a + count - 1) % count];
        const int starts = count == 1 ? w.search : (g - previous + w.search) % w.search;
        const uint32_t before = w.members[g];
        w.members[g] |= 1u << b;
        w.free_places[g] -= 1;
        const Sums s = Place(w, k + 1, chance * starts / w.search);
        w.members[g] = before;
        w.free_places[g] += 1;

        Exact& e = *w.out;
        e.uniform_share[size_t(b) * w.rows + g] += s.count;
        e.draw_share[size_t(b) * w.rows + g] += s.mass;
        for (uint32_t rest = before; rest; rest &= rest - 1) {
            const int q = __builtin_ctz(rest);
            const size_t at = size_t(q < b ? q : b) * w.n + (q < b ? b : q);
            e.uniform_pair[at] += s.count;
            e.draw_pair[at] += s.mass;
        }
        total.count += s.count;
        total.mass += s.mass;
    }
    return total;
}

}  // namespace

Exact Enumerate(const Model& m, uint64_t node_budget)
{
    Exact e;
    const int n = m.n();
    if (n > Exact_participant_max) {
        e.why_not = "more than " + std::to_string(Exact_participant_max) + " participants";
        return e;
    }
    if (m.seat_total != n) {
        e.why_not = "the number to seat (" + std::to_string(m.seat_total) + ") is not the number taking part (" +
                    std::to_string(n) + ")";
        return e;
    }
    Walk w;
    w.m = &m;
    w.n = n;
    w.rows = m.rows;
    w.search = m.search_rows;
    w.budget = node_budget;
    w.out = &e;
    w.avoid_mask.assign(n, 0);
    w.members.assign(m.rows, 0);
    w.free_places = m.places;
    for (int i = 0; i < n; ++i) {
        for (int q : m.avoid[i]) w.avoid_mask[i] |= 1u << q;
        if (m.pin_row[i] < 0) {
            w.lot.push_back(i);
        } else {
            w.members[m.pin_row[i]] |= 1u << i;
            w.free_places[m.pin_row[i]] -= 1;
        }
    }
    e.uniform_share.assign(size_t(n) * m.rows, 0.0);
    e.draw_share = e.uniform_share;
    e.uniform_pair.assign(size_t(n) * n, 0.0);
    e.draw_pair = e.uniform_pair;

    const Sums all = Place(w, 0, 1.0);
    if (w.over_budget) {
        e.why_not = "more than " + std::to_string(node_budget) + " steps to walk every seating";
        return e;
    }
    if (all.count == 0) {
        e.why_not = "no valid seating exists";
        return e;
    }

    // Pinned persons sit in their row in every seating, and pinned pairs in
    // one row share it in every seating.
    for (int i = 0; i < n; ++i) {
        if (m.pin_row[i] < 0) continue;
        e.uniform_share[size_t(i) * m.rows + m.pin_row[i]] = all.count;
        e.draw_share[size_t(i) * m.rows + m.pin_row[i]] = all.mass;
        for (int j = i + 1; j < n; ++j)
            if (m.pin_row[j] == m.pin_row[i]) {
                e.uniform_pair[size_t(i) * n + j] = all.count;
                e.draw_pair[size_t(i) * n + j] = all.mass;
            }
    }
    for (double& v : e.uniform_share) v /= all.count;
    for (double& v : e.uniform_pair) v /= all.count;
    for (double& v : e.draw_share) v /= all.mass;
    for (double& v : e.draw_pair) v /= all.mass;
    e.valid_seatings = all.count;
    e.attempt_success = all.mass;
    e.done = true;
    return e;
}

}  // namespace fairness
