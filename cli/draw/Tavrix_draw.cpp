#include "cli/draw/Tavrix_draw.h"

#include <iostream>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <CLI/CLI.hpp>

#include <sstream>

#include "cli/draw/Os_text.h"
#include "cli/draw/Output_file.h"
#include "cli/draw/Repeat.h"
#include "cli/draw/Table_file.h"
#include "cli/rounds/Rounds_run.h"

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

int Prepare_draw(const Draw_options& o, Prepared_draw* d, std::ostream& err)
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
    if (!Read_table_file(o.file, o.code_page(), {Roster_columns, Roster_columns_hint}, &table, &problem)) {
        Report(err, o.file, "error", {problem.line, problem.text});
        return Exit_bad_input;
    }
    for (const Text_problem& w : table.warnings) Report(err, o.file, "warning", {w.line, w.text});
    // A tab-separated roster ("Unicode Text") is one a spreadsheet opens
    // through its import dialogue; a CSV with tabs would open on a
    // double-click as one column, so a CSV back takes the locale's separator.
    d->delimiter = table.delimiter == '\t' ? Os_list_separator() : table.delimiter;
    d->input = Read_participants(table.records, o.groups.empty() ? nullptr : &layout);
    for (const Problem& p : d->input.errors) Report(err, o.file, "error", p);
    if (!d->input.errors.empty()) return Exit_bad_input;

    d->findings = Check_before_draw(d->input);
    for (const Problem& p : d->findings.warnings) Report(err, o.file, "warning", p);
    for (const Problem& p : d->findings.impossible) Report(err, o.file, "error", p);
    if (!d->findings.impossible.empty()) {
        err << o.file << ": no draw can seat everybody as asked; nothing was drawn\n";
        return Exit_cannot_draw;
    }
    d->arrays = Build_arrays(d->input, o.tries);
    return 0;
}

Draw_outcome Draw_again(const Draw_library& lib, const Prepared_draw& d)
{
    Draw_outcome out;
    std::array<int16_t, TAVRIX1_RESULT_ELEMENTS> elements{};
    out.ok = Draw_elements(lib, &elements, &out.why);
    if (out.ok) out.result = Decode_result(elements.data(), d.input);
    return out;
}

Draw_outcome Perform_draw(const Draw_library& lib, const Prepared_draw& d)
{
    Draw_outcome out;
    if (!Load_draw_inputs(lib, d.arrays, &out.why)) return out;
    return Draw_again(lib, d);
}

namespace {

// Everything after the options: read, check, draw, print.
int Draw_and_print(const Draw_options& o, const Repeat_options& repeat, const Rounds_options& rounds, std::ostream& out,
                   std::ostream& err)
{
    Prepared_draw d;
    if (int rc = Prepare_draw(o, &d, err)) return rc;
    History history;
    if (rounds.wanted())
        if (int rc = Prepare_rounds(rounds, o, d, &history, err)) return rc;

    Draw_library lib;
    std::string why;
    if (!Open_draw_library(o.library.empty() ? Default_library_path() : o.library, &lib, &why)) {
        err << "tavrix-draw: error: " << why << "\n";
        return Exit_library;
    }
    if (repeat.wanted() || rounds.wanted()) {
        std::ostream* progress = &err == &std::cerr && Stderr_is_terminal() ? &err : nullptr;
        const int rc = rounds.wanted() ? Run_rounds(rounds, o, lib, d, history, out, err, progress)
                                       : Run_repeat(repeat, lib, d, out, err, progress);
        Close_draw_library(&lib);
        return rc;
    }
    const Draw_outcome drawn = Perform_draw(lib, d);
    Close_draw_library(&lib);
    if (!drawn.ok) {
        err << "tavrix-draw: error: " << drawn.why << "\n";
        return Exit_library;
    }
    // A CSV file is for a spreadsheet: a byte-order mark, so that it takes
    // the names for UTF-8, and the roster's delimiter, which is the one the
    // spreadsheet reads in the user's locale.
    const bool to_file = !o.output.empty();
    if (to_file && o.format() == Output_format::csv) out << "\xEF\xBB\xBF";
    out << Format_draw(o.format(), drawn.result, d.input, to_file ? d.delimiter : ',');
    return Exit_code_of(drawn.result);
}

}  // namespace

int Tavrix_draw_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Draws lots to divide the participants of a CSV file into groups of four or three, through the Tavrix1 library.",
                 "tavrix-draw"};
    // Options are spelled with dashes on every system, so that an absolute
    // path such as /home/me/club.csv (Wine passes such paths) stays a file
    // name instead of being taken for a Windows-style "/option".
    app.allow_windows_style_options(false);
    Draw_options o;
    Add_draw_options(app, &o);
    Repeat_options repeat;
    Add_repeat_options(app, &repeat);
    Rounds_options rounds;
    Add_rounds_options(app, &rounds);
    try {
        std::vector<std::string> rest(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
        app.parse(rest);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {  // --help
            out << app.help();
            return 0;
        }
        err << "tavrix-draw: error: " << e.what() << "\n" << "Run with --help for more information.\n";
        return Exit_bad_input;
    }

    if (!rounds.html.empty() && !rounds.wanted()) {
        err << "tavrix-draw: error: --html needs --rounds or --history\n";
        return Exit_bad_input;
    }
    if (o.output.empty()) return Draw_and_print(o, repeat, rounds, out, err);
    // What would be printed goes to the file, whole or not at all.
    Replacing_file file(o.output);
    if (!file.ok()) {
        err << "tavrix-draw: error: --output: " << file.why() << "\n";
        return Exit_bad_input;
    }
    std::ostringstream text;
    const int rc = Draw_and_print(o, repeat, rounds, text, err);
    if (rc != Exit_all_seated && rc != Exit_not_all_seated) return rc;
    if (!file.commit(text.str())) {
        err << "tavrix-draw: error: --output: " << file.why() << "\n";
        return Exit_bad_input;
    }
    out << "Draw written to " << o.output << "\n";
    return rc;
}
