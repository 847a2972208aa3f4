/*
 * Passes a sheet's cells through the roster library in stages: error cells and groups,
 * participants, seat names, then the checks before a draw. A stage that finds errors ends the
 * call, since the later ones build on its result. `r` is filled only after the last stage, except
 * for cannot_seat, which tells the caller that the roster was readable but impossible to seat.
 */
#include "schedule/sheet/Sheet_roster.h"

#include "roster/Pre_draw_checks.h"
#include "roster/Roster_arrays.h"
#include "roster/Roster_input.h"
#include "roster/Roster_text.h"
#include "roster/Seat_names.h"

namespace {

constexpr const char* Row_word = "row";

}  // namespace

std::string Sheet_name_key(const std::string& cell) { return Trim(cell); }

bool Read_sheet_roster(const Sheet_cells& cells, const Sheet_settings& s, Sheet_roster* r, std::vector<std::string>* lines)
{
    *r = Sheet_roster{};
    const size_t before = lines->size();
    Roster_table table;
    table.row_word = Row_word;
    table.whole_word = "sheet";
    for (const Sheet_row& row : cells.rows) table.rows.push_back({row.row, row.cells});

    // An error value in a column the rules read is an error of its row; in
    // any other column it is nobody's business.
    if (!table.rows.empty())
        for (const Sheet_bad_cell& b : cells.bad) {
            // The first row gives the titles; a bad cell to the right of its last title belongs to
            // no known column and is passed over.
            const std::vector<std::string>& header = table.rows.front().fields;
            const std::string title = size_t(b.column) < header.size() ? Lower(Trim(header[size_t(b.column)])) : "";
            for (const std::string& known : Roster_columns)
                if (title == known)
                    lines->push_back(Located({b.row, "the " + title + " cell holds " + b.text + ": give a value or clear it"}, Row_word));
        }
    Group_layout layout;
    std::string why;
    if (!s.groups.empty() && !Parse_groups(s.groups, &layout, &why)) lines->push_back("groups: " + why);
    // Bad cells reach the table as empty text, so stopping here keeps them from being read as
    // cells left blank.
    if (lines->size() != before) return false;

    Draw_input in = Read_participants(table, s.groups.empty() ? nullptr : &layout);
    for (const Problem& p : in.errors) lines->push_back(Located(p, Row_word));
    if (!in.errors.empty()) return false;
    // Needs the layout that Read_participants settled, so it cannot move up beside the groups.
    if (!s.seat_names.empty() && !Parse_seat_names(s.seat_names, in.layout, &in.seat_names, &why)) {
        lines->push_back("seat names: " + why);
        return false;
    }

    const Check_findings f = Check_before_draw(in);
    // Warnings go out even when the draw proceeds, which is why success cannot be told from
    // `lines` being empty.
    for (const Problem& p : f.warnings) lines->push_back("warning: " + Located(p, Row_word));
    for (const Problem& p : f.impossible) lines->push_back(Located(p, Row_word));
    if (!f.impossible.empty()) {
        lines->push_back("no draw can seat everybody as asked; nothing was drawn");
        r->cannot_seat = true;
        return false;
    }

    // Each participant's own list: the schedule library binds both people of
    // every entry itself.
    const Roster_arrays a = Build_arrays(in, 100);
    // names and clubs grow together, so one index serves both: participant 5 is element 4 in each.
    for (const Participant& p : in.people) {
        r->names.push_back(p.name);
        r->clubs.push_back(p.club);
    }
    r->seat_names = in.seat_names;
    r->roster_array = a.roster;
    r->dame_array = a.dame;
    r->groups = in.layout.count();
    return true;
}
