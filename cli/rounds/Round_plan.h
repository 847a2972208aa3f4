// --of N: a tournament seated round by round to a planned length.  A call
// plans every round from the history to round N in one call of the
// schedule library, prints the rounds asked for, and with --save keeps the
// whole plan in a file beside the history, "HISTORY.plan".  The next call
// prints the plan's next rounds as they were planned, as long as the plan
// still fits: the same roster (nobody dropped out or arrived, no pin, club,
// wish or group changed), the same N, and a history whose rounds since the
// plan was made are the plan's.  Otherwise it plans again from the history.
//
// The plan is a file of its own rather than rows in the history: the
// history stays what was played, which a spreadsheet and earlier versions
// of the program read as they always did, and a plan that no longer fits
// is simply replaced.
#pragma once

#include <string>
#include <vector>

#include "cli/rounds/History_file.h"
#include "cli/rounds/Schedule.h"

struct Round_plan {
    int of = 0;                 // the rounds of the tournament in all
    int first = 0;              // the first round planned; the plan holds first .. of
    std::string roster_key;     // Roster_key of the roster it was made for
    std::string history_key;    // Rounds_key of the history's rounds before `first`
    std::vector<Round_seating> rounds;  // rounds first .. of, in order
};

std::string Plan_path(const std::string& history);

// What a plan depends on, as 16 hex digits: the names with their pins,
// clubs and avoid lists (in any row order), and the groups.
std::string Roster_key(const Draw_input& in);

// The seating of the rounds numbered lo .. hi, as 16 hex digits: who sat in
// which group and seat, by name.
std::string Rounds_key(const std::vector<Round_seating>& rounds, const Draw_input& in, int lo, int hi);

// The plan file's text: one line naming what it was made for, then the
// rounds as --csv writes them (seats by number).
std::string Format_plan(const Round_plan& p, const Draw_input& in);

// Reads a plan file's text against the roster.  False with *why when it is
// not a plan, or not a whole one.
bool Read_plan(const std::string& text, const Draw_input& in, Round_plan* p, std::string* why);

// Empty when `p` continues history `h` to round `of` for this roster;
// otherwise why it does not, in words for a note.
std::string Why_plan_ends(const Round_plan& p, const History& h, const Draw_input& in, int of);
