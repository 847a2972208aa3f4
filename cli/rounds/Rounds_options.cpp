#include "cli/rounds/Rounds_options.h"

#include <CLI/CLI.hpp>

void Add_rounds_options(CLI::App& app, Rounds_options* r)
{
    app.add_option("--rounds", r->rounds, "draw N rounds in which nobody meets the same people twice (1 to 20)")
        ->check(CLI::Range(1, Max_rounds));
    auto* history = app.add_option("--history", r->history,
                                   "continue a tournament: the rounds played so far, a CSV with the columns round, group, name "
                                   "(what --csv writes)");
    app.add_flag("--save", r->save, "append the new rounds to the --history file (written whole, then renamed over it)")
        ->needs(history);
    app.add_option("--budget", r->budget, "seconds the search for a schedule without repeats may take")
        ->check(CLI::Range(0.0, 86400.0))
        ->capture_default_str();
    app.add_flag("--strict", r->strict, "never forgive a meeting: a schedule with a repeat is an error (exit 3)");
    app.add_option("--html", r->html, "write a printable schedule to FILE.html");
    // A series of single draws and a schedule of rounds do not combine.
    for (const char* mine : {"--rounds", "--history", "--html"})
        for (const char* theirs : {"--repeat", "--report"})
            if (app.get_option_no_throw(theirs)) app.get_option(mine)->excludes(app.get_option(theirs));
}
