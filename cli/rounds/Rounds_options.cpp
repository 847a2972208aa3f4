#include "cli/rounds/Rounds_options.h"

#include <CLI/CLI.hpp>

void Add_rounds_options(CLI::App& app, Rounds_options* r)
{
    app.add_option("--rounds", r->rounds,
                   "draw N rounds in which nobody meets the same person twice where the roster allows it, seats balanced "
                   "(1 to 64, the history's rounds included)")
        ->check(CLI::Range(1, Max_rounds));
    auto* history = app.add_option("--history", r->history,
                                   "continue a tournament: the rounds played so far, a CSV with the columns round, group, name "
                                   "(what --csv writes)");
    app.add_flag("--save", r->save, "append the new rounds to the --history file (written whole, then renamed over it)")
        ->needs(history);
    app.add_option("--budget", r->budget,
                   "seconds the search for the schedule may take at most (up to 600); it stops sooner once it can do no better")
        ->check(CLI::Range(0.0, Max_budget_seconds))
        ->capture_default_str();
    app.add_flag("--strict", r->strict, "a schedule in which a pair meets twice is an error (exit 3), and nothing is printed");
    app.add_option("--html", r->html, "write a printable schedule to FILE.html");
    app.add_option("--tables", r->tables,
                   "rotate: number each round's tables so that nobody sits at the table of the round before where that "
                   "can be avoided, and nobody often at one table; fixed: keep the numbers as drawn")
        ->check(CLI::IsMember({"rotate", "fixed"}))
        ->capture_default_str();
    // A series of single draws and a schedule of rounds do not combine.
    for (const char* mine : {"--rounds", "--history", "--html", "--tables"})
        for (const char* theirs : {"--repeat", "--report"})
            if (app.get_option_no_throw(theirs)) app.get_option(mine)->excludes(app.get_option(theirs));
}
