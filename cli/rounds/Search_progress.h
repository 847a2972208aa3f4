// A schedule search as a person at a terminal sees it: the library's call
// runs on a thread of its own while this one shows, once the search has
// taken a second, how long it has run and the best schedule so far
// (Taisen_hyo_progress), and at the end one line that says what was written.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "cli/draw/Draw_library.h"

struct Progress_pace {
    std::chrono::milliseconds quiet{1000};  // no figures before this
    std::chrono::milliseconds every{500};   // then a new line this often
};

// Draw_rounds (Draw_library.h), showing on `progress`, when given, first
// "drawing N rounds, for at most B s" and then, rewritten in place,
//   drawing 6 rounds: 3.5 s of at most 30.0 s; best so far: 4 repeat meetings, a pair meets at most 2 times
// and clearing the line when the call returns.  A library without
// Taisen_hyo_progress shows the time alone.  *seconds: how long the call took.
bool Draw_rounds_shown(const Rounds_library& lib, const Roster_arrays& a, const std::vector<int16_t>& history,
                       int rounds, int budget_ms, int tables, std::vector<int16_t>* elements, std::string* why,
                       std::ostream* progress, double* seconds, Progress_pace pace = {});

// The figures of the line above, from Taisen_hyo_progress's.
std::string Search_line(int rounds, double seconds, int budget_ms, const int32_t* figures, int count);

// The line that ends a schedule on a terminal, e.g.
//   done in 4.2 s: the schedule to print is in night.html; rounds 9 and 10 are added to evening.csv
// html and saved_to empty when nothing was written there; rounds first ..
// last are those drawn.
std::string Search_end_line(double seconds, const std::string& html, const std::string& saved_to, int first, int last);
