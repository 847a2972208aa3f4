// The options of a tournament of several rounds: --rounds, --history,
// --save, --budget, --strict, --html and --tables.
#pragma once

#include <string>

namespace CLI {
class App;
}

struct Rounds_options {
    int rounds = 0;       // rounds to draw; 0: one, or a single plain draw without --history
    std::string history;  // the rounds already played; empty: none
    bool save = false;    // append the new rounds to the history file
    double budget = 30;   // seconds the whole schedule's search may take at most
    bool strict = false;  // a schedule with a repeat is an error
    std::string html;     // a printable schedule to write; empty: none
    std::string tables = "rotate";  // "rotate": tables renumbered round by round; "fixed": as drawn

    bool wanted() const { return rounds > 0 || !history.empty(); }
    int rounds_to_draw() const { return rounds > 0 ? rounds : 1; }
};

// Rounds in one schedule, the history's included, and the longest search
// (the schedule library's limits).
constexpr int Max_rounds = 64;
constexpr double Max_budget_seconds = 600;

void Add_rounds_options(CLI::App& app, Rounds_options* r);
