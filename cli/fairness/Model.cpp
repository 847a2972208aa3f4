// The roster as the draw reads it: who takes part, which rows have how many
// places, who is pinned where and whose list keeps whom out.
#include <algorithm>

#include "cli/fairness/Fairness.h"

namespace fairness {

namespace {

constexpr int Participant_max = 200;
constexpr int Row_max = 50;
constexpr int Dame_width = 18;

}  // namespace

Model Read_model(const int16_t* roster, const int16_t* dame, const std::vector<std::string>& names)
{
    Model m;
    // Places exactly as the run sets the rows up (held to the 50 rows).
    const int four_rows = std::clamp<int>(roster[203], 0, Row_max);
    int three_begin = 0, three_end = 0;
    if (roster[204] > 0) {
        three_begin = four_rows;
        three_end = std::max(three_begin, std::min<int>(roster[205], Row_max));
    }
    m.search_rows = std::clamp<int>(roster[205], 0, Row_max);
    m.seat_total = roster[202];
    m.places.assign(Row_max, 0);
    for (int r = 0; r < four_rows; ++r) m.places[r] = 4;
    for (int r = three_begin; r < three_end; ++r) m.places[r] = 3;

    // Pins go first, in roster order, and a pin with no free place left is
    // not seated; so is a mark that names no group.
    std::vector<int> pinned_in(Row_max, 0);
    m.index_of.assign(Participant_max + 1, -1);
    int rows = std::max({four_rows, three_end, m.search_rows});
    for (int p = 1; p <= Participant_max; ++p) {
        const int mark = roster[p];
        int row = -1;
        if (mark == 1) {
            row = -1;
        } else if (mark >= 10 && mark / 10 <= Row_max) {
            row = mark / 10 - 1;
            if (pinned_in[row] >= m.places[row]) continue;
            pinned_in[row] += 1;
            rows = std::max(rows, row + 1);
        } else {
            continue;
        }
        m.index_of[p] = m.n();
        m.number.push_back(p);
        m.pin_row.push_back(row);
        const bool named = p - 1 < int(names.size()) && !names[p - 1].empty();
        m.name.push_back(named ? names[p - 1] : "#" + std::to_string(p));
    }
    m.rows = rows;
    m.places.resize(rows);

    m.avoid.assign(m.n(), {});
    for (int i = 0; i < m.n(); ++i) {
        const int16_t* list = dame + Dame_width * (m.number[i] - 1) + 1;
        for (int c = 0; c < Dame_width; ++c) {
            const int q = list[c];
            if (q < 1 || q > Participant_max || m.index_of[q] < 0 || m.index_of[q] == i) continue;
            auto& a = m.avoid[i];
            if (std::find(a.begin(), a.end(), m.index_of[q]) == a.end()) a.push_back(m.index_of[q]);
        }
    }
    return m;
}

namespace {

// The dame check as the lot phase applies it, for b being placed.
bool Keeps_out(const Model& m, int a, int b)
{
    if (m.pin_row[b] >= 0) return false;          // pins are seated unchecked
    if (m.pin_row[a] < 0 && a > b) return false;  // a comes later by lot
    const auto& list = m.avoid[b];
    return std::find(list.begin(), list.end(), a) != list.end();
}

}  // namespace

bool Kept_apart(const Model& m, int a, int b) { return Keeps_out(m, a, b) || Keeps_out(m, b, a); }

void Strip_constraints(const int16_t* roster, int16_t* roster_out, int16_t* dame_out)
{
    for (int k = 0; k < Roster_elements; ++k) roster_out[k] = roster[k];
    for (int p = 1; p <= Participant_max; ++p)
        if (roster[p] >= 10 && roster[p] / 10 <= Row_max) roster_out[p] = 1;
    for (int k = 0; k < Dame_elements; ++k) dame_out[k] = 0;
}

}  // namespace fairness
