/*
 * Turns the text rows of a played history into the flat int16 array that the schedule search
 * reads. It skips to the first header row, checks the rows below it against the roster, and
 * gathers places in maps keyed by round number, which also puts the rounds in order. Row errors
 * are collected instead of ending the loop, and the array is filled only once there are none, so
 * after a false return it holds no rounds. Names off the roster go to `dropped` and are no error
 * as long as some seated row matches.
 */
#include "schedule/sheet/Sheet_history.h"

#include <algorithm>
#include <map>
#include <set>

#include "roster/Roster_text.h"

namespace {

constexpr int Played_max = 63;    // a schedule holds 64 rounds, one at least drawn now
constexpr int Table_max = 50;
constexpr int Seats = 4;
constexpr int People_max = 200;
constexpr int Round_elements = 400;

// Positions from 0 within a row, -1 for a column not found. The seat column may stay -1: Cell then
// gives "", which reads as seat not known.
struct Columns {
    int round = -1, table = -1, name = -1, seat = -1;
    bool complete() const { return round >= 0 && table >= 0 && name >= 0; }
};

Columns Columns_of(const Sheet_row& row)
{
    Columns col;
    for (int c = 0; c < int(row.cells.size()); ++c) {
        const std::string h = Lower(Trim(row.cells[size_t(c)]));
        int* slot = h == "round" ? &col.round
                    : h == "table" || h == "group" ? &col.table
                    : h == "name"  ? &col.name
                    : h == "seat"  ? &col.seat
                                   : nullptr;
        // The first column with a title wins; a second "table", or a "group" after it, is ignored.
        if (slot && *slot < 0) *slot = c;
    }
    return col;
}

std::string Cell(const Sheet_row& row, int column)
{
    return column >= 0 && column < int(row.cells.size()) ? Trim(row.cells[size_t(column)]) : std::string();
}

std::string At(const Sheet_row& row) { return "history row " + std::to_string(row.row) + ": "; }

}  // namespace

bool Read_sheet_history(const Sheet_cells& cells, const std::vector<std::string>& names,
                        const std::vector<std::string>& seat_names, std::string (*key)(const std::string&),
                        Sheet_history* h, std::vector<std::string>* errors)
{
    *h = Sheet_history{};
    if (cells.rows.empty()) return true;  // nothing played yet
    // The caller's list may already hold lines, such as roster warnings, so failure is judged by
    // growth and not by emptiness.
    const size_t before = errors->size();
    // Rows above the first header are a title or notes, not played rounds.
    size_t first = 0;
    while (first < cells.rows.size() && !Columns_of(cells.rows[first]).complete()) ++first;
    if (first == cells.rows.size()) {
        errors->push_back(At(cells.rows.front()) +
                          "the history has no header row with the columns round, table and name (and seat): "
                          "give the rows a schedule sheet holds, header included");
        return false;
    }
    Columns col = Columns_of(cells.rows[first]);
    for (const Sheet_bad_cell& b : cells.bad)
        if (b.row > cells.rows[first].row && (b.column == col.round || b.column == col.table || b.column == col.name || b.column == col.seat))
            errors->push_back("history row " + std::to_string(b.row) + ": a cell holds " + b.text);

    std::map<std::string, int> number_of;
    for (size_t k = 0; k < names.size(); ++k) number_of.emplace(names[k], int(k) + 1);

    struct Place {
        int table, seat, row;
    };
    std::map<int, std::map<int, Place>> place_of;  // round -> participant -> where
    std::map<int, std::set<std::string>> seen;     // round -> names in it, dropped ones too
    std::map<int, std::map<int, int>> filled;      // round -> table -> people in it
    std::set<std::string> dropped_seen;
    int matched = 0;
    for (size_t r = first + 1; r < cells.rows.size(); ++r) {
        const Sheet_row& row = cells.rows[r];
        // Later calls may have put their columns in another order, so the rows below are read by
        // the new header.
        if (const Columns again = Columns_of(row); again.complete()) {
            col = again;  // a header again: the rows of another call, pasted below
            continue;
        }
        const std::string round_text = Cell(row, col.round), table_text = Cell(row, col.table);
        const std::string name = key(col.name < int(row.cells.size()) ? row.cells[size_t(col.name)] : std::string());
        const int round = Small_number(round_text, 9999);
        if (round == 0) {
            errors->push_back(At(row) + "the round \"" + round_text + "\" is not a round number (1, 2, ...)");
            continue;
        }
        if (name.empty()) {
            errors->push_back(At(row) + "the name is empty");
            continue;
        }
        // Recorded before the table is looked at: a round counts as played even through a row
        // without a table, and someone listed both seated and unseated in it is caught as a
        // duplicate.
        if (!seen[round].insert(name).second) {
            errors->push_back(At(row) + "\"" + name + "\" is in round " + std::to_string(round) + " twice");
            continue;
        }
        if (table_text.empty()) continue;  // not seated in that round
        const int table = Small_number(table_text, Table_max);
        if (table == 0) {
            errors->push_back(At(row) + "the table \"" + table_text + "\" of \"" + name + "\" is not a table number (1 to " +
                              std::to_string(Table_max) + ")");
            continue;
        }
        const std::string seat_text = Cell(row, col.seat);
        int seat = Small_number(seat_text, Seats);
        // Names are tried only when the text was no seat number. A match at index 2 gives seat 3;
        // an empty cell skips the loop and leaves seat 0, not known.
        for (size_t s = 0; s < seat_names.size() && !seat && !seat_text.empty(); ++s)
            if (Lower(seat_names[s]) == Lower(seat_text)) seat = int(s) + 1;
        if (!seat_text.empty() && seat == 0) {
            errors->push_back(At(row) + "the seat \"" + seat_text + "\" of \"" + name + "\" is not a seat (1 to 4" +
                              (seat_names.empty() ? std::string(", or a seat name when the seat names are given)")
                                                  : std::string(", or one of the seat names given)")));
            continue;
        }
        // Counted before the roster lookup, so people who have left the roster still take up
        // places: three roster names and two dropped ones at one table are refused.
        if (++filled[round][table] > Seats) {
            errors->push_back(At(row) + "table " + std::to_string(table) + " of round " + std::to_string(round) +
                              " has more than four people: \"" + name + "\" would be the fifth");
            continue;
        }
        const auto it = number_of.find(name);
        if (it == number_of.end()) {
            // The set keeps a name that recurs over several rounds to one entry, while the vector
            // keeps the order of first appearance.
            if (dropped_seen.insert(name).second) h->dropped.push_back(name);
            continue;
        }
        ++matched;
        // Compares with the people already placed in this round. Seat 0 clashes with nobody, so a
        // table may hold several people whose seats are not known.
        for (const auto& [other, place] : place_of[round])
            if (seat && place.table == table && place.seat == seat) {
                errors->push_back(At(row) + "\"" + name + "\" has the seat " + seat_text + " of \"" + names[size_t(other - 1)] +
                                  "\" at table " + std::to_string(table) + " of round " + std::to_string(round));
                seat = -1;
                break;
            }
        if (seat >= 0) place_of[round][it->second] = Place{table, seat, row.row};
    }
    // Checked only after the loop, so the user gets the errors of all rows in one go.
    if (errors->size() != before) return false;
    if (!seen.empty() && matched == 0) {
        errors->push_back("none of the " + std::to_string(dropped_seen.size()) +
                          " names of the history is on the roster: give the history of this roster's event");
        return false;
    }
    if (int(seen.size()) > Played_max) {
        errors->push_back("the history holds " + std::to_string(seen.size()) + " rounds; a schedule holds at most " +
                          std::to_string(Played_max + 1) + ", one of them drawn now");
        return false;
    }

    // Played rounds in the order of their numbers, as history rounds 1, 2, ...
    h->rounds = int32_t(seen.size());
    // Gaps in the numbering are kept apart from the count: rounds 2, 5 and 7 give rounds = 3 and
    // last_round = 7, and the caller numbers the next drawn round 8.
    h->last_round = seen.empty() ? 0 : seen.rbegin()->first;
    // Zero means no place, so people absent from a round need no entry of their own. Two rounds
    // take 801 elements.
    h->array.assign(1 + Round_elements * size_t(h->rounds), 0);
    h->array[0] = int16_t(h->rounds);
    int index = 0;
    for (const auto& [round, names_in] : seen) {
        (void)names_in;
        // A round in which no roster name had a table yields an empty map here; its block stays
        // zero but still takes its index.
        for (const auto& [person, place] : place_of[round]) {
            if (person < 1 || person > People_max) continue;
            // Each round is a block of 200 table and seat pairs after the leading count. Person 3
            // in the second round (index 1) is at 1 + 400 + 4 = 405, the seat at 406; person 201
            // would land in the next round's block, hence the check above.
            const size_t at = 1 + Round_elements * size_t(index) + 2 * size_t(person - 1);
            h->array[at] = int16_t(place.table);
            h->array[at + 1] = int16_t(place.seat);
        }
        ++index;
    }
    return true;
}
