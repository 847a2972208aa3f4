#include "cli/main/Tavrix_main.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include "cli/draw/Output_file.h"
#include "cli/draw/Repeat.h"
#include "cli/draw/Tavrix_draw.h"
#include "cli/rounds/Rounds_run.h"

namespace {

// A schedule of rounds: one call of the companion library, which seats all
// the rounds together.
int Rounds(const Draw_options& o, const Rounds_options& rounds, std::ostream& out, std::ostream& err)
{
    Prepared_draw d;
    if (int rc = Prepare_draw(o, &d, err, Dame_lists::own)) return rc;
    History history;
    if (int rc = Prepare_rounds(rounds, o, d, &history, err)) return rc;
    Rounds_library lib;
    std::string why;
    if (!Open_rounds_library(Rounds_library_path(o.library.empty() ? Default_library_path() : o.library), &lib, &why)) {
        err << "tavrix-draw: error: " << why << "\n";
        return Exit_library;
    }
    std::ostream* progress = &err == &std::cerr && Stderr_is_terminal() ? &err : nullptr;
    const int rc = Run_rounds(rounds, o, lib, d, history, out, err, progress);
    Close_rounds_library(&lib);
    return rc;
}

// One draw of Tavrix1, or a series of them with its fairness report.
int Draw_and_print(const Draw_options& o, const Repeat_options& repeat, std::ostream& out, std::ostream& err)
{
    Prepared_draw d;
    if (int rc = Prepare_draw(o, &d, err, Dame_lists::placed_later)) return rc;
    Draw_library lib;
    std::string why;
    if (!Open_draw_library(o.library.empty() ? Default_library_path() : o.library, &lib, &why)) {
        err << "tavrix-draw: error: " << why << "\n";
        return Exit_library;
    }
    if (repeat.wanted()) {
        std::ostream* progress = &err == &std::cerr && Stderr_is_terminal() ? &err : nullptr;
        const int rc = Run_repeat(repeat, lib, d, out, err, progress);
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
    // The library fills groups as it draws them: a group left small is said.
    if (drawn.result.status == TAVRIX1_ALL_SEATED)
        for (size_t g = 0; g < drawn.result.groups.size(); ++g)
            if (const int people = int(drawn.result.groups[g].members.size()); people < 3)
                err << o.file << ": warning: "
                    << Small_group_text(int(g) + 1, people, int(d.input.people.size()), d.input.layout, d.input.groups_word) << "\n";
    const bool to_file = !o.output.empty();
    if (to_file && o.format() == Output_format::csv) out << "\xEF\xBB\xBF";
    out << Format_draw(o.format(), drawn.result, d.input, to_file ? d.delimiter : ',');
    return Exit_code_of(drawn.result);
}

// Everything after the options: read, check, draw, print.
int Dispatch(const Draw_options& o, const Repeat_options& repeat, const Rounds_options& rounds, std::ostream& out,
             std::ostream& err)
{
    return rounds.wanted() ? Rounds(o, rounds, out, err) : Draw_and_print(o, repeat, out, err);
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
    app.footer(
        "Exit codes:\n"
        "  0  everybody seated, in every round drawn\n"
        "  1  bad options or a bad file; nothing drawn, nothing saved\n"
        "  2  the attempt allowance or time limit ran out (what was drawn is printed), or a round of a schedule could "
        "not be seated (nothing printed, no history saved)\n"
        "  3  no draw can seat this roster, or --strict was given and a repeat could not be avoided; nothing printed\n"
        "  4  a library (Tavrix1, or Tavrix1_rounds for a schedule) could not be loaded or returned no result\n"
        "\n"
        "The manual: Tavrix1-manual.html beside the win64 and win32 folders (doc/ in the source); USAGE.txt is "
        "the short version.");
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
    if (o.output.empty()) return Dispatch(o, repeat, rounds, out, err);
    // What would be printed goes to the file, whole or not at all.
    Replacing_file file(o.output);
    if (!file.ok()) {
        err << "tavrix-draw: error: --output: " << file.why() << "\n";
        return Exit_bad_input;
    }
    std::ostringstream text;
    const int rc = Dispatch(o, repeat, rounds, text, err);
    if (rc != Exit_all_seated && rc != Exit_not_all_seated) return rc;
    if (!file.commit(text.str())) {
        err << "tavrix-draw: error: --output: " << file.why() << "\n";
        return Exit_bad_input;
    }
    out << "Draw written to " << o.output << "\n";
    return rc;
}
