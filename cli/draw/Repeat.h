// --repeat N and --report FILE.html: the same roster drawn many times through
// the library, and how fair the outcome is (cli/fairness).
#pragma once

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/draw/Draw_library.h"
#include "cli/draw/Tavrix_draw.h"

struct Repeat_options {
    int repeat = 0;      // draws; 0: a single ordinary draw
    std::string report;  // HTML file to write; empty: none
    bool wanted() const { return repeat > 0 || !report.empty(); }
};

// Draws a --report without --repeat makes.
constexpr int Report_default_draws = 1000;

void Add_repeat_options(CLI::App& app, Repeat_options* r);

// Draws the prepared roster r.repeat times (one Anser each, after one load),
// prints the summary to `out` and writes the report.  Returns the exit code:
// 0 when every draw seated everybody, 2 when some did not.  A series that
// runs longer than a second shows a progress line on `progress`, if given.
int Run_repeat(const Repeat_options& r, const Draw_library& lib, const Prepared_draw& d, std::ostream& out,
               std::ostream& err, std::ostream* progress = nullptr);
