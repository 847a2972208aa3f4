#include "cli/rounds/Rounds_options.h"

#include <CLI/CLI.hpp>

#include "cli/draw/Option_checks.h"

void Add_rounds_options(CLI::App& app, Rounds_options* r)
{
    app.add_option("--rounds", r->rounds,
                   "draw N rounds in which nobody meets the same person twice where the roster allows it, seats balanced "
                   "(1 to 64, the history's rounds included; with --of, how many of the planned rounds to print and save)")
        ->check(Whole_number_check(1, Max_rounds, "rounds"));
    auto* history = app.add_option("--history", r->history,
                                   "continue a tournament: the rounds played so far, a CSV with the columns round, group, name "
                                   "(what --csv writes)");
    app.add_flag("--save", r->save, "append the new rounds to the --history file (written whole, then renamed over it)")
        ->needs(history);
    app.add_flag("--same-event", r->same_event,
                 "the --history file is this event's although fewer than half of its names are on the roster "
                 "(without it, such a history is refused as another event's)")
        ->needs(history);
    app.add_option("--budget", r->budget,
                   "seconds the search for the schedule may take at most (up to 600); it stops sooner once it can do no better. "
                   "On a terminal, standard error shows how it is getting on after the first second, and at the end what "
                   "--html and --save wrote")
        ->check(Seconds_check(Max_budget_seconds))
        ->capture_default_str();
    app.add_option("--of", r->of,
                   "the tournament has N rounds in all: plan every round from the history to round N, print (and --save) "
                   "only the --rounds asked for (default 1), and keep the plan beside the history for the next call")
        ->check(Whole_number_check(1, Max_rounds, "rounds"));
    app.add_flag("--strict", r->strict,
                 "a schedule in which a pair meets twice is an error (exit 3), and nothing is printed; it says whether repeats "
                 "are forced or none was found in the budget (with --rounds, --history or --of only)");
    app.add_option("--html", r->html, "write a printable schedule to FILE (named as given: end it in .html)")
        ->type_name("FILE");
    app.add_option("--tables", r->tables,
                   "rotate: number each round's tables so that nobody sits at the table of the round before where that "
                   "can be avoided, and nobody often at one table; fixed: keep the numbers as drawn")
        ->check(CLI::IsMember({"rotate", "fixed"}))
        ->capture_default_str();
    auto* standings = app.add_flag("--standings", r->standings,
                                   "seat one round by the roster's points column: neighbours in the standings at each table, "
                                   "table 1 the leaders, repeats avoided first");
    auto* final_table = app.add_flag("--final", r->final_table,
                                     "seat one round by the points exactly: the top four at table 1, the next four at table 2, and so on")
                            ->excludes(standings);
    // A planned tournament's rounds are drawn at random; a round by the
    // standings is drawn on its own.
    app.get_option("--of")->excludes(standings)->excludes(final_table);
    // A series of single draws and a schedule of rounds do not combine.
    for (const char* mine : {"--rounds", "--history", "--html", "--tables", "--of", "--standings", "--final"})
        for (const char* theirs : {"--repeat", "--report"})
            if (app.get_option_no_throw(theirs)) app.get_option(mine)->excludes(app.get_option(theirs));
}
