#include "tests/support/Invariants.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

constexpr int Rows = 50;
constexpr int Fields = 6;
constexpr int Status_at = 301;

// The rows a run sets up and searches.  The library holds the group counts
// to the table (see "Rosters the draw does not expect" in doc/library.md).
struct Setup {
    int four_rows, three_begin, three_end, search_rows;
};

Setup Setup_of(const Draw_inputs& in)
{
    const int32_t* r = in.roster;
    Setup s{};
    s.four_rows = std::clamp(r[203], 0, Rows);
    if (r[204] > 0) {
        s.three_begin = s.four_rows;
        s.three_end = std::max(s.three_begin, std::min(r[205], Rows));
    }
    s.search_rows = std::clamp(r[205], 0, Rows);
    return s;
}

int Places(const Setup& s, int r)
{
    if (r < s.four_rows) return 4;
    if (r >= s.three_begin && r < s.three_end) return 3;
    return 0;
}

bool Is_lot(int32_t mark) { return mark == 1; }
// A pin that names one of the 50 groups; marks 2..9 and 510 and above name none.
bool Is_pin(int32_t mark) { return mark >= 10 && mark <= 509; }

bool On_list(const Draw_inputs& in, int p, int32_t v)
{
    const int32_t* list = in.dame[p - 1];
    return std::find(list, list + 18, v) != list + 18;
}

class Faults {
public:
    template <typename... Parts>
    void Add(const Parts&... parts)
    {
        if (++count_ > 25) return;  // the first ones tell the story
        ((text_ << parts), ...);
        text_ << '\n';
    }
    std::string Text() const
    {
        std::string t = text_.str();
        if (count_ > 25) t += "... and " + std::to_string(count_ - 25) + " more\n";
        return t;
    }

private:
    std::ostringstream text_;
    int count_ = 0;
};

}  // namespace

int Places_of_row(const Draw_inputs& in, int r) { return Places(Setup_of(in), r); }

Draw_inputs Inputs_from_host(const int16_t* roster207, const int16_t* dame3601)
{
    Draw_inputs in;
    for (int j = 0; j < 207; ++j) in.roster[j] = roster207[j];
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 18; ++c) in.dame[r][c] = dame3601[18 * r + c + 1];
    return in;
}

Draw_result Result_from_host(const int16_t* result330)
{
    Draw_result out;
    for (int i = 0; i < 330; ++i) out.elements[i] = result330[i];
    return out;
}

Draw_inputs Inputs_from_tables(const int32_t roster[207], const int32_t dame[200][18])
{
    Draw_inputs in;
    std::copy(roster, roster + 207, in.roster);
    for (int r = 0; r < 200; ++r) std::copy(dame[r], dame[r] + 18, in.dame[r]);
    return in;
}

Draw_result Result_from_tables(const int32_t groups[50][6], int32_t status)
{
    Draw_result out;
    for (int r = 0; r < Rows; ++r)
        for (int f = 0; f < Fields; ++f) out.elements[Fields * r + f] = groups[r][f];
    out.elements[Status_at] = status;
    return out;
}

std::string Invariant_faults(const Draw_inputs& in, const Draw_result& out, const Draw_timing& timing)
{
    Faults faults;
    const int32_t* e = out.elements;
    const int32_t* marks = in.roster;
    const Setup setup = Setup_of(in);
    const int32_t status = e[Status_at];

    if (status != 77 && status != 99 && status != 6000) faults.Add("status ", status, " is not 77, 99 or 6000");
    for (int i = 300; i < 330; ++i)
        if (i != Status_at && e[i] != 0) faults.Add("element ", i, " is ", e[i], ", not 0");

    // Rows: set-up, seats from Seat 0 without a gap, participants once each.
    int row_of[201], seat_of[201];
    std::fill(row_of, row_of + 201, -1);
    std::fill(seat_of, seat_of + 201, -1);
    int seated_in[Rows] = {};
    for (int r = 0; r < Rows; ++r) {
        const int32_t* row = e + Fields * r;
        const int places = Places(setup, r);
        if (places == 0) {
            for (int f = 0; f < Fields; ++f)
                if (row[f] != 0) {
                    faults.Add("row ", r, " is not set up but field ", f, " is ", row[f]);
                    break;
                }
            continue;
        }
        if (row[5] != (places == 3 ? 1 : 0))
            faults.Add("row ", r, " has ", places, " places but Three_seater ", row[5]);
        if (row[4] < 0 || row[4] > places) {
            faults.Add("row ", r, " has ", places, " places but Free_seats ", row[4]);
            continue;
        }
        const int seated = places - row[4];
        seated_in[r] = seated;
        for (int s = 0; s < 4; ++s) {
            const int32_t p = row[s];
            if (s >= seated) {
                if (p != 0) faults.Add("row ", r, " seats ", seated, " by Free_seats, but Seat ", s, " holds ", p);
                continue;
            }
            if (p < 1 || p > 200) {
                faults.Add("row ", r, " Seat ", s, " holds ", p, ", not a participant");
                continue;
            }
            if (row_of[p] >= 0) {
                faults.Add("participant ", p, " is seated twice: row ", row_of[p], " and row ", r);
                continue;
            }
            row_of[p] = r;
            seat_of[p] = s;
        }
    }

    // Who sits where.
    for (int p = 1; p <= 200; ++p) {
        if (row_of[p] < 0) continue;
        const int32_t mark = marks[p];
        if (Is_pin(mark) && row_of[p] != mark / 10 - 1)
            faults.Add("participant ", p, " pinned by mark ", mark, " sits in row ", row_of[p]);
        else if (Is_lot(mark) && row_of[p] >= setup.search_rows)
            faults.Add("participant ", p, " placed by lot sits in row ", row_of[p], ", which no search visits");
        else if (!Is_pin(mark) && !Is_lot(mark))
            faults.Add("participant ", p, " with mark ", mark, " takes no part but is seated");
    }

    // Seating order in a row: pins in roster order, then lot ones in roster
    // order; and each lot one passed the dame check against the seats filled
    // before it, with empty seats among Seat 0..2 compared as 300.
    for (int r = 0; r < Rows; ++r) {
        const int32_t* row = e + Fields * r;
        bool lot_seen = false;
        int last_pin = 0, last_lot = 0;
        for (int s = 0; s < seated_in[r]; ++s) {
            const int32_t p = row[s];
            if (p < 1 || p > 200 || row_of[p] != r || seat_of[p] != s) continue;
            if (Is_pin(marks[p])) {
                if (lot_seen || p < last_pin)
                    faults.Add("row ", r, ": pinned participant ", p, " at Seat ", s, " out of seating order");
                last_pin = p;
            } else if (Is_lot(marks[p])) {
                if (p < last_lot) faults.Add("row ", r, ": participant ", p, " at Seat ", s, " out of roster order");
                lot_seen = true;
                last_lot = p;
                for (int j = 0; j < 3; ++j) {
                    const int32_t v = j < s ? row[j] : 300;
                    if (On_list(in, p, v))
                        faults.Add("row ", r, ": participant ", p, " placed by lot at Seat ", s,
                                   " has ", v, " on its dame list", j < s ? "" : " (an empty seat)");
                }
            }
        }
    }

    // The pinning phase does not depend on the draw: seat the pins as it does.
    int free_seats[Rows];
    for (int r = 0; r < Rows; ++r) free_seats[r] = Places(setup, r);
    int32_t to_seat = marks[202];
    bool pins_ended_run = false;
    std::vector<bool> pin_expected(201, false);
    int pins_expected = 0;
    for (int p = 1; p <= 200; ++p) {
        if (marks[p] <= 1) continue;
        const int r = marks[p] / 10 - 1;
        if (r < 0 || r >= Rows || free_seats[r] <= 0) continue;
        pin_expected[p] = true;
        ++pins_expected;
        --free_seats[r];
        if (--to_seat == 0) {
            pins_ended_run = true;
            break;
        }
    }
    for (int p = 1; p <= 200; ++p) {
        if (!Is_pin(marks[p])) continue;
        const bool seated = row_of[p] >= 0;
        if (seated != pin_expected[p])
            faults.Add("pinned participant ", p, " (mark ", marks[p], ") is ", seated ? "" : "not ",
                       "seated; the pinning phase ", pin_expected[p] ? "seats" : "does not seat", " it");
    }

    // Lot participants are seated in roster order until one fits nowhere or
    // the count is reached: the seated ones are a prefix of them.
    std::vector<int> lots;
    for (int p = 1; p <= 200; ++p)
        if (Is_lot(marks[p])) lots.push_back(p);
    size_t lot_seated = 0;
    while (lot_seated < lots.size() && row_of[lots[lot_seated]] >= 0) ++lot_seated;
    for (size_t k = lot_seated; k < lots.size(); ++k)
        if (row_of[lots[k]] >= 0) {
            faults.Add("participant ", lots[k], " is seated by lot but participant ", lots[lot_seated],
                       " before it is not");
            break;
        }

    // 77 exactly when the count that Seat_total asks for was seated.
    const int64_t left_for_lot = pins_ended_run ? 0 : int64_t(to_seat);
    if (left_for_lot <= 0) {
        if (status != 77) faults.Add("the pins reach Seat_total ", marks[202], " but the status is ", status);
        if (lot_seated != 0) faults.Add(lot_seated, " seated by lot although the pins reach Seat_total");
    } else if (status == 77) {
        if (int64_t(lot_seated) != left_for_lot)
            faults.Add("status 77 with ", pins_expected, " pinned and ", lot_seated,
                       " by lot seated, but Seat_total is ", marks[202]);
    } else if (int64_t(lot_seated) >= left_for_lot) {
        faults.Add("status ", status, " although ", pins_expected, " pinned and ", lot_seated,
                   " by lot seated reach Seat_total ", marks[202]);
    }

    if (timing.elapsed_ms >= 0) {
        if (timing.elapsed_ms > 6000 + timing.attempt_ms)
            faults.Add("the run took ", timing.elapsed_ms, " ms, more than 6000 ms and one attempt (",
                       timing.attempt_ms, " ms)");
        // The tick counter can be one tick coarse; no run reports 6000 much sooner.
        if (status == 6000 && timing.elapsed_ms < 6000 - 50)
            faults.Add("status 6000 after only ", timing.elapsed_ms, " ms");
    }
    return faults.Text();
}
