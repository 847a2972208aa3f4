// The readable summary of a series, as --repeat prints it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/fairness/Fairness.h"

namespace fairness {

namespace {

// Rosters up to this size get the whole pair table in the text.
constexpr int Pair_table_max = 24;

std::string Format(const char* fmt, double a, double b = 0, double c = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

std::string Percent(double share) { return Format("%.1f%%", 100 * share); }

// Width in characters of UTF-8 text (every byte that does not continue one).
size_t Width(const std::string& s)
{
    size_t w = 0;
    for (unsigned char ch : s) w += (ch & 0xC0) != 0x80;
    return w;
}

std::string Padded(const std::string& s, size_t width)
{
    return Width(s) >= width ? s : s + std::string(width - Width(s), ' ');
}

std::string Pair_name(const Model& m, int i, int j) { return m.name[i] + " & " + m.name[j]; }

std::string Cell_line(const Model& m, const Cell_diff& d, const char* ref_word)
{
    return m.name[d.i] + " in group " + std::to_string(d.g + 1) + ": " + Percent(d.measured) + " against " +
           Percent(d.reference) + " " + ref_word + " (" + Format("%+.1f points", 100 * d.diff()) + ")";
}

std::string Pair_line(const Model& m, const Pair_diff& d, const char* ref_word)
{
    return Pair_name(m, d.i, d.j) + " together: " + Percent(d.measured) + " against " + Percent(d.reference) + " " +
           ref_word + " (" + Format("%+.1f points", 100 * d.diff()) + ")";
}

}  // namespace

std::string Text_report(const Model& m, const Tally& t, const Comparison* c)
{
    std::string out;
    const double draws = std::max(1, t.draws);
    out += "Draws: " + std::to_string(t.draws) + "\n";
    const struct { const char* word; int count; } statuses[] = {
        {"all seated", t.all_seated}, {"attempts spent", t.attempts_spent},
        {"time limit", t.time_limit}, {"no result", t.no_result}};
    for (const auto& s : statuses)
        out += "  " + Padded(s.word, 16) + Format("%7.0f  %5.1f%%\n", s.count, 100.0 * s.count / draws);
    if (t.other) out += "  " + Padded("other status", 16) + Format("%7.0f\n", t.other);
    out += Format("Time per draw: median %.3f ms, 95th percentile %.3f ms\n", Percentile_ms(t, 50),
                  Percentile_ms(t, 95));
    if (t.incomplete)
        out += std::to_string(t.incomplete) + " draws seated fewer than everybody taking part and are not counted below.\n";
    if (t.seated == 0) {
        out += "No draw seated everybody, so there are no shares to show.\n";
        return out;
    }

    size_t width = 4;
    for (const auto& name : m.name) width = std::max(width, std::min<size_t>(Width(name), 24));
    width += 2;
    out += "\nShare of the " + std::to_string(t.seated) +
           " draws that seated everybody, per participant (rows) and group (columns), in %:\n";
    out += Padded("", width);
    for (int g = 0; g < m.rows; ++g) out += Format("%6.0f", g + 1);
    out += "\n";
    for (int i = 0; i < m.n(); ++i) {
        out += Padded(m.name[i], width);
        for (int g = 0; g < m.rows; ++g) out += Format("%6.1f", 100 * Share(t, i, g));
        if (m.pin_row[i] >= 0) out += "  (pinned to " + std::to_string(m.pin_row[i] + 1) + ")";
        out += "\n";
    }

    if (m.n() <= Pair_table_max) {
        out += "\nShare of those draws in which two participants shared a group, in %:\n";
        out += Padded("", width);
        for (int j = 1; j < m.n(); ++j) out += Format("%6.0f", j + 1);
        out += "\n";
        for (int i = 0; i + 1 < m.n(); ++i) {
            out += Padded(std::to_string(i + 1) + " " + m.name[i], width);
            for (int j = 1; j < m.n(); ++j) out += j > i ? Format("%6.1f", 100 * Pair_rate(t, i, j)) : "      ";
            out += "\n";
        }
    }

    // The pair the series put together most often, among those the rules
    // leave free (both placed by lot, neither keeping the other away): under
    // a fair draw every such pair of a roster without wishes is alike.
    int most_i = -1, most_j = -1;
    for (int i = 0; i < m.n(); ++i)
        for (int j = i + 1; j < m.n(); ++j)
            if (m.pin_row[i] < 0 && m.pin_row[j] < 0 && !Kept_apart(m, i, j) &&
                (most_i < 0 || t.together[size_t(i) * m.n() + j] > t.together[size_t(most_i) * m.n() + most_j])) {
                most_i = i;
                most_j = j;
            }
    if (most_i >= 0)
        out += "\nPair placed by lot most often together: " + Pair_name(m, most_i, most_j) + ", " +
               Format("%.0f of %.0f draws (%.1f%%)\n", t.together[size_t(most_i) * m.n() + most_j], t.seated,
                      100 * Pair_rate(t, most_i, most_j));

    if (!c) return out;
    const char* ref_word = c->exact ? "uniform" : "unconstrained";
    out += "\nFairness, against " + c->reference + ":\n";
    out += "  largest gap per participant and group: " + Cell_line(m, c->worst_cell, ref_word) + "\n";
    out += "  largest gap per pair: " + Pair_line(m, c->worst_pair, ref_word) + "\n";
    if (c->exact) {
        out += Format("  chi-square, participant x group: %.1f on %.0f degrees of freedom\n", c->chi2_groups,
                      c->df_groups);
        out += Format("  chi-square, pairs: %.1f on %.0f degrees of freedom\n", c->chi2_pairs, c->df_pairs);
        out += "  (about the degrees of freedom if the draw were uniform over seatings)\n";
        if (c->impossible)
            out += "  " + std::to_string(c->impossible) + " outcomes no valid seating allows were drawn\n";
        if (c->law_shown) {
            out += "  the draw's own law, exact: " + Cell_line(m, c->law_worst_cell, ref_word) + "\n";
            out += "                             " + Pair_line(m, c->law_worst_pair, ref_word) + "\n";
        }
    }
    const auto pairs = [&](const char* title, const std::vector<Pair_diff>& list) {
        if (list.empty()) return;
        out += std::string(title);
        for (const auto& d : list)
            out += "  " + Padded(Pair_name(m, d.i, d.j), 2 * width) +
                   Format("%6.1f%%  %6.1f%%  %+6.1f", 100 * d.measured, 100 * d.reference, 100 * d.diff()) +
                   Format("  z %+.1f\n", d.z);
    };
    pairs("Most over-represented pairs (drawn, reference, points, z):\n", c->over);
    pairs("Most under-represented pairs (drawn, reference, points, z):\n", c->under);
    return out;
}

}  // namespace fairness
