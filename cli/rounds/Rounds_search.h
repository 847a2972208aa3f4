// Drawing the rounds of a schedule so that nobody meets anyone twice.
//
// Every round is one Anser of the library, on the dame lists that the rules
// of that round give (Round_lists).  The search keeps or discards whole
// draws and never builds a seating itself:
//   1. For a round it loads the lists once and draws a few candidates from
//      them; a candidate is kept only when it seats everybody and breaks no
//      rule (the library cannot see what did not fit into a full list).
//   2. A candidate after which the next round has no seating at all (an
//      exact check on the host, Round_lookahead) is refused.  The next
//      round takes the first candidate left; when a round finds
//      none, it is drawn again once from new lists, and then the schedule
//      goes back to the round before and takes its next candidate: a
//      depth-first search over rounds, loading lists only when they change.
//   3. When the budget is spent, the longest schedule reached without a
//      repeat is continued forward, forgiving the meetings of the oldest
//      round not yet forgiven, one round at a time, whenever a round finds
//      no candidate (never with --strict).  Own avoid lists, clubs and pins
//      are never relaxed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/rounds/Schedule.h"

// The library as the search uses it: the roster is loaded already; only the
// dame lists change from round to round.
struct Round_drawer {
    std::function<bool(const std::vector<int16_t>& dame, std::string* why)> load_lists;
    std::function<bool(Draw_result* r, std::string* why)> draw;
};

struct Search_progress {
    int round = 0;        // the round being drawn
    int best_rounds = 0;  // the most rounds drawn so far without a repeat
    int rounds = 0;       // rounds wanted
    double seconds_left = 0;
};

struct Search_settings {
    int rounds = 1;
    double budget_seconds = 30;
    bool strict = false;
    std::function<void(const Search_progress&)> progress;  // called now and then; may be empty
};

enum class Search_end {
    complete,     // every round seated everybody
    not_seated,   // a round could not seat everybody even with every meeting forgiven
    strict,       // --strict, and the rounds could not be drawn without a repeat
    impossible,   // --strict, and the checks before drawing prove a round cannot be seated
    library,      // the library gave no result
};

struct Search_result {
    Search_end end = Search_end::complete;
    Schedule schedule;               // the history, then the rounds drawn (with the failed one for not_seated)
    std::vector<std::string> notes;  // what the search relaxed, in words, in order
    std::string why;                 // for library and impossible
    int loads = 0;                   // dame lists loaded
    int draws = 0;                   // Anser calls
    int refused = 0;                 // draws refused since the round after them could not be seated
    double seconds = 0;
    bool budget_spent = false;
};

Search_result Search_rounds(const Draw_input& in, const Schedule& history, const Search_settings& settings,
                            const Round_drawer& drawer);
