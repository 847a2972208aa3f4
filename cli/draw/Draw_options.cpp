#include "cli/draw/Draw_options.h"

#include <CLI/CLI.hpp>

void Add_draw_options(CLI::App& app, Draw_options* o)
{
    app.add_option("file", o->file, "CSV file: one row per participant, columns name, group, club, avoid")
        ->required();
    app.add_option("-g,--groups", o->groups,
                   "groups as COUNTxSIZE, SIZE 4 or 3, for example 10x4,2x3 (default: the fewest groups that seat everybody)");
    app.add_option("-t,--tries", o->tries, "attempt allowance, in hundreds of failed attempts")
        ->check(CLI::Range(0, 32767))
        ->capture_default_str();
    auto* csv = app.add_flag("--csv", o->csv, "print one CSV row per participant");
    auto* json = app.add_flag("--json", o->json, "print JSON");
    csv->excludes(json);
    json->excludes(csv);
    app.add_option("--library", o->library, "the library to load (default: Tavrix1.dll or Tavrix1.so beside this program)");
}
