// Measured shares against a reference: the exact uniform distribution of a
// small roster, or a draw of the same roster without avoid lists and pins.
#include <algorithm>
#include <cmath>

#include "cli/fairness/Fairness.h"

namespace fairness {

namespace {

// z of a measured share against an exact one over n draws.
double Z_exact(double measured, double reference, int n)
{
    const double var = reference * (1 - reference) / n;
    return var > 0 ? (measured - reference) / std::sqrt(var) : 0.0;
}

// z of the difference between two measured shares.
double Z_two(double a, int na, double b, int nb)
{
    const double var = a * (1 - a) / na + b * (1 - b) / nb;
    return var > 0 ? (a - b) / std::sqrt(var) : 0.0;
}

// True when someone pinned to row g keeps person i out of it.
bool Kept_from_row(const Model& m, int i, int g)
{
    for (int q = 0; q < m.n(); ++q)
        if (m.pin_row[q] == g && Kept_apart(m, i, q)) return true;
    return false;
}

template <typename D>
void Rank(std::vector<D> all, int top, std::vector<D>* over, std::vector<D>* under)
{
    std::sort(all.begin(), all.end(), [](const D& a, const D& b) { return a.diff() > b.diff(); });
    for (const D& d : all) {
        if (int(over->size()) >= top || d.diff() <= 0) break;
        over->push_back(d);
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (int(under->size()) >= top || it->diff() >= 0) break;
        under->push_back(*it);
    }
}

template <typename D>
void Keep_worst(D* worst, const D& d)
{
    if (std::fabs(d.diff()) > std::fabs(worst->diff())) *worst = d;
}

}  // namespace

Comparison Compare_exact(const Model& m, const Tally& t, const Exact& e, int top)
{
    Comparison c;
    c.exact = true;
    c.reference = "every valid seating equally likely (exact, by enumeration of " +
                  std::to_string(uint64_t(e.valid_seatings)) + " seatings)";
    c.draws = t.seated;
    c.ref_share = e.uniform_share;
    c.ref_pair = e.uniform_pair;
    const int n = m.n(), N = t.seated;
    if (N == 0) return c;
    std::vector<Cell_diff> cells;
    std::vector<Pair_diff> pairs;

    for (int i = 0; i < n; ++i) {
        int cells_possible = 0;
        for (int g = 0; g < m.rows; ++g) {
            const size_t at = size_t(i) * m.rows + g;
            const double u = e.uniform_share[at];
            const Cell_diff d{i, g, Share(t, i, g), u, Z_exact(Share(t, i, g), u, N)};
            Keep_worst(&c.worst_cell, d);
            Keep_worst(&c.law_worst_cell, Cell_diff{i, g, e.draw_share[at], u, 0});
            if (m.pin_row[i] >= 0) continue;
            cells.push_back(d);
            const double observed = t.in_group[at];
            if (u > 0) {
                const double expected = N * u;
                c.chi2_groups += (observed - expected) * (observed - expected) / expected;
                cells_possible += 1;
            } else if (observed > 0) {
                c.impossible += 1;
            }
        }
        if (cells_possible > 1) c.df_groups += cells_possible - 1;
    }

    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const size_t at = size_t(i) * n + j;
            const double u = e.uniform_pair[at];
            const double measured = Pair_rate(t, i, j);
            const Pair_diff d{i, j, measured, u, Z_exact(measured, u, N)};
            pairs.push_back(d);
            Keep_worst(&c.worst_pair, d);
            Keep_worst(&c.law_worst_pair, Pair_diff{i, j, e.draw_pair[at], u, 0});
            const double observed = t.together[at];
            const double expected = N * u;
            if (u > 0 && u < 1) {
                // Two cells, together and apart.
                c.chi2_pairs += (observed - expected) * (observed - expected) * N / (expected * (N - expected));
                c.df_pairs += 1;
            } else if ((u == 0 && observed > 0) || (u == 1 && observed < N)) {
                c.impossible += 1;
            }
        }
    Rank(pairs, top, &c.over, &c.under);
    Rank(cells, top, &c.cells_over, &c.cells_under);
    return c;
}

Comparison Compare_reference(const Model& m, const Tally& t, const Tally& ref, int top)
{
    Comparison c;
    c.reference = "the same roster drawn with no avoid lists and no pins (" + std::to_string(ref.seated) +
                  " draws)";
    c.draws = t.seated;
    c.reference_draws = ref.seated;
    const int n = m.n();
    if (t.seated == 0 || ref.seated == 0) return c;
    c.ref_share.assign(size_t(n) * m.rows, 0.0);
    c.ref_pair.assign(size_t(n) * n, 0.0);
    std::vector<Cell_diff> cells;
    std::vector<Pair_diff> pairs;
    for (int i = 0; i < n; ++i)
        for (int g = 0; g < m.rows; ++g) {
            const double a = Share(t, i, g), b = Share(ref, i, g);
            c.ref_share[size_t(i) * m.rows + g] = b;
            if (m.pin_row[i] >= 0 || Kept_from_row(m, i, g)) continue;  // the rule itself
            const Cell_diff d{i, g, a, b, Z_two(a, t.seated, b, ref.seated)};
            cells.push_back(d);
            Keep_worst(&c.worst_cell, d);
        }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double a = Pair_rate(t, i, j), b = Pair_rate(ref, i, j);
            c.ref_pair[size_t(i) * n + j] = b;
            // Pairs the rules act on directly differ by design.
            if (Kept_apart(m, i, j) || (m.pin_row[i] >= 0 && m.pin_row[j] >= 0)) continue;
            const Pair_diff d{i, j, a, b, Z_two(a, t.seated, b, ref.seated)};
            pairs.push_back(d);
            Keep_worst(&c.worst_pair, d);
        }
    Rank(pairs, top, &c.over, &c.under);
    Rank(cells, top, &c.cells_over, &c.cells_under);
    return c;
}

}  // namespace fairness
