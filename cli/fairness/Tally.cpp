// Tallies over repeated draws: statuses, times, and who sat where and with
// whom in the draws that seated everybody.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "cli/fairness/Fairness.h"

namespace fairness {

namespace {

constexpr int Group_fields = 6;
constexpr int Status_element = 301;

}  // namespace

Tally New_tally(const Model& m)
{
    Tally t;
    t.n = m.n();
    t.rows = m.rows;
    t.in_group.assign(size_t(t.n) * t.rows, 0);
    t.together.assign(size_t(t.n) * t.n, 0);
    return t;
}

void Tally_add(Tally& t, const Model& m, const int16_t* result, double ms)
{
    t.draws += 1;
    t.ms.push_back(ms);
    if (!result) {
        t.no_result += 1;
        return;
    }
    switch (result[Status_element]) {
    case Status_all_seated: t.all_seated += 1; break;
    case Status_attempts_spent: t.attempts_spent += 1; return;
    case Status_time_limit: t.time_limit += 1; return;
    default: t.other += 1; return;
    }

    // Who sits in which row; a draw that leaves out someone who takes part
    // (Seat_total below the number taking part) says nothing about the rest.
    std::vector<int> row_of(t.n, -1);
    int seen = 0;
    for (int g = 0; g < t.rows; ++g)
        for (int s = 0; s < 4; ++s) {
            const int p = result[Group_fields * g + s];
            const int i = p >= 1 && p < int(m.index_of.size()) ? m.index_of[p] : -1;
            if (i < 0 || row_of[i] >= 0) continue;
            row_of[i] = g;
            seen += 1;
        }
    if (seen < t.n) {
        t.incomplete += 1;
        return;
    }
    t.seated += 1;
    for (int i = 0; i < t.n; ++i) {
        t.in_group[size_t(i) * t.rows + row_of[i]] += 1;
        for (int j = i + 1; j < t.n; ++j)
            if (row_of[i] == row_of[j]) t.together[size_t(i) * t.n + j] += 1;
    }
}

Tally Run_series(const Model& m, int draws, const Draw_once& draw)
{
    Tally t = New_tally(m);
    int16_t result[Result_elements];
    for (int k = 0; k < draws; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool got = draw(result);
        const auto t1 = std::chrono::steady_clock::now();
        Tally_add(t, m, got ? result : nullptr, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return t;
}

double Share(const Tally& t, int i, int g)
{
    return t.seated ? double(t.in_group[size_t(i) * t.rows + g]) / t.seated : 0.0;
}

double Pair_rate(const Tally& t, int i, int j)
{
    if (i > j) std::swap(i, j);
    return t.seated && i != j ? double(t.together[size_t(i) * t.n + j]) / t.seated : 0.0;
}

double Percentile_ms(const Tally& t, double p)
{
    if (t.ms.empty()) return 0.0;
    std::vector<double> v = t.ms;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least p% of the draws at or below it.
    size_t rank = size_t(std::ceil(p / 100.0 * double(v.size())));
    rank = std::clamp<size_t>(rank, 1, v.size());
    return v[rank - 1];
}

}  // namespace fairness
