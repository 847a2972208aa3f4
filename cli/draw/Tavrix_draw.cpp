#include "cli/draw/Tavrix_draw.h"

#include <iostream>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif


#include "cli/draw/Os_text.h"
#include "cli/draw/Table_file.h"

namespace {

void Report(std::ostream& err, const std::string& file, const char* kind, const Problem& p)
{
    err << file;
    if (p.line) err << ":" << p.line;
    err << ": " << kind << ": " << p.text << "\n";
}

}  // namespace

bool Stderr_is_terminal()
{
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

int Prepare_draw(const Draw_options& o, Prepared_draw* d, std::ostream& err, Dame_lists lists)
{
    Group_layout layout;
    if (!o.groups.empty()) {
        std::string why;
        if (!Parse_groups(o.groups, &layout, &why)) {
            err << "tavrix-draw: error: --groups: " << why << "\n";
            return Exit_bad_input;
        }
    }
    Table_file table;
    Text_problem problem;
    const bool read = Read_table_file(o.file, o.code_page(), {Roster_columns, Roster_columns_hint}, &table, &problem);
    for (const Text_problem& w : table.warnings) Report(err, o.file, "warning", {w.line, w.text});
    if (!read) {
        Report(err, o.file, "error", {problem.line, problem.text});
        return Exit_bad_input;
    }
    // A tab-separated roster ("Unicode Text") is one a spreadsheet opens
    // through its import dialogue; a CSV with tabs would open on a
    // double-click as one column, so a CSV back takes the locale's separator.
    d->delimiter = table.delimiter == '\t' ? Os_list_separator() : table.delimiter;
    d->input = Read_participants({std::move(table.records), "line", "file"}, o.groups.empty() ? nullptr : &layout);
    if (d->input.history_given) d->input.errors.front().text += ": give the roster first, and this file after --history";
    for (const Problem& p : d->input.notes) Report(err, o.file, "note", p);
    for (const Problem& p : d->input.warnings) Report(err, o.file, "warning", p);
    for (const Problem& p : d->input.errors) Report(err, o.file, "error", p);
    if (!d->input.errors.empty()) return Exit_bad_input;
    if (!o.seat_names.empty()) {
        std::string why;
        if (!Parse_seat_names(o.seat_names, d->input.layout, &d->input.seat_names, &why)) {
            err << "tavrix-draw: error: --seat-names: " << why << "\n";
            return Exit_bad_input;
        }
    }

    // A schedule of groups given spreads the places left over, so that no
    // table is left with one or two people in some round; a single draw
    // keeps the groups as given (Small_group_warnings says what it left).
    if (lists == Dame_lists::own && !o.groups.empty()) {
        std::vector<int> pins(size_t(layout.count()) + 1, 0);
        for (const Participant& p : d->input.people) ++pins[size_t(p.pin)];
        const Group_layout spread = Spread_places(layout, int(d->input.people.size()), pins);
        if (spread.fours != layout.fours) {
            err << o.file << ": note: " << Spread_text(int(d->input.people.size()), layout, spread) << "\n";
            d->input.layout = spread;
        }
    }
    d->findings = Check_before_draw(d->input);
    for (const Problem& p : d->findings.warnings) Report(err, o.file, "warning", p);
    for (const Problem& p : d->findings.impossible) Report(err, o.file, "error", p);
    if (!d->findings.impossible.empty()) {
        err << o.file << ": no draw can seat everybody as asked; nothing was drawn\n";
        return Exit_cannot_draw;
    }
    d->arrays = Build_arrays(d->input, o.tries);
    if (lists == Dame_lists::placed_later) {
        const std::vector<Problem> over = Lists_placed_later(d->input, &d->arrays);
        for (const Problem& p : over) Report(err, o.file, "error", p);
        if (!over.empty()) return Exit_bad_input;
    }
    return 0;
}

Draw_outcome Draw_again(const Draw_library& lib, const Prepared_draw& d)
{
    Draw_outcome out;
    std::array<int16_t, TAVRIX1_RESULT_ELEMENTS> elements{};
    out.ok = Draw_elements(lib, &elements, &out.why);
    if (!out.ok) return out;
    out.result = Decode_result(elements.data(), d.input);
    Seat_by_lot(&out.result);
    return out;
}

Draw_outcome Perform_draw(const Draw_library& lib, const Prepared_draw& d)
{
    Draw_outcome out;
    if (!Load_draw_inputs(lib, d.arrays, &out.why)) return out;
    return Draw_again(lib, d);
}
