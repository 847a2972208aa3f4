#include "schedule/sheet/Sheet_roster.h"

#include "cli/draw/Draw_input.h"
#include "cli/draw/Field_text.h"
#include "cli/draw/Pre_draw_checks.h"
#include "cli/draw/Roster_arrays.h"

namespace {

std::string Row_text(const Problem& p) { return p.line ? "row " + std::to_string(p.line) + ": " + p.text : p.text; }

}  // namespace

std::string Sheet_name_key(const std::string& cell) { return Trim(cell); }

bool Read_sheet_roster(const Sheet_cells& cells, const Sheet_settings& s, Sheet_roster* r, std::vector<std::string>* lines)
{
    *r = Sheet_roster{};
    const size_t before = lines->size();
    std::vector<Csv_record> records;
    for (const Sheet_row& row : cells.rows) records.push_back({row.row, row.cells});
    if (!records.empty())
        for (const Sheet_bad_cell& b : cells.bad) {
            const std::string title = size_t(b.column) < records.front().fields.size()
                                          ? Lower(Trim(records.front().fields[size_t(b.column)]))
                                          : std::string();
            for (const std::string& known : Roster_columns)
                if (title == known) lines->push_back("row " + std::to_string(b.row) + ": the " + title + " cell holds " + b.text);
        }
    Group_layout layout;
    std::string why;
    if (!s.groups.empty() && !Parse_groups(s.groups, &layout, &why)) lines->push_back("groups: " + why);
    if (lines->size() != before) return false;
    Draw_input in = Read_participants(records, s.groups.empty() ? nullptr : &layout);
    for (const Problem& p : in.errors) lines->push_back(Row_text(p));
    if (!in.errors.empty()) return false;
    (void)s.seat_names;
    const Check_findings f = Check_before_draw(in);
    for (const Problem& p : f.warnings) lines->push_back("warning: " + Row_text(p));
    for (const Problem& p : f.impossible) lines->push_back(Row_text(p));
    if (!f.impossible.empty()) {
        lines->push_back("no draw can seat everybody as asked; nothing was drawn");
        r->cannot_seat = true;
        return false;
    }
    const Roster_arrays a = Build_arrays(in, 100);
    for (const Participant& p : in.people) {
        r->names.push_back(p.name);
        r->clubs.push_back(p.club);
    }
    r->roster_array = a.roster;
    r->dame_array = a.dame;
    r->groups = in.layout.count();
    return true;
}
