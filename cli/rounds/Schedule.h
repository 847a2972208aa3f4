// A tournament of several rounds as tavrix-draw holds it: the rounds read
// from a history file and the rounds drawn now, each a seating of the
// current roster, and who met whom in them.  The rounds drawn by the
// schedule library (Rounds_arrays) and the outputs (Schedule_output,
// Schedule_html) meet here and nowhere else.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "roster/Roster_input.h"
#include "cli/draw/Draw_result.h"

// One round.  Members are participant numbers of the current roster (1..n);
// a person of the history who is not on the roster has dropped out and is
// not listed.  groups[g - 1] is group g as numbered in that round; a group
// number the history skips is an empty group.  Members are listed by seat;
// a history without seats leaves them in the file's order, seats 0.
struct Round_seating {
    int round = 0;              // as numbered in the tournament, from 1
    bool from_history = false;  // read from --history, not drawn by this run
    Draw_result result;         // status 77 for a history round
};

// What the schedule library says of the whole schedule, history included.
struct Schedule_figures {
    int most_met = 0;     // the most times any pair met
    int consecutive = 0;  // meetings of a pair in a round right after one where they met
    int seat_spread = 0;  // over participants and seats: most - fewest times in one seat
    int table_stays = 0;  // participant-rounds at the table of the round before
    int table_most = 0;   // the most rounds one participant sat at one table
    // -1 where the library did not say.
    int person_repeats_most = -1;  // the most repeats any one participant has
    int three_spread = -1;         // over those by lot: most - fewest rounds at a table of three people
};

struct Schedule {
    std::vector<Round_seating> rounds;  // in round order: history first, then the rounds drawn now
    Schedule_figures figures;           // of a schedule the library drew; zero otherwise
};

// A pair that shared a group more than once, and the rounds where they did.
struct Repeated_pair {
    int a = 0, b = 0;         // participant numbers, a < b
    std::vector<int> rounds;  // every round they shared a group, ascending
};

// Pairs that met at least twice over all rounds, ordered by a, then b.
std::vector<Repeated_pair> Repeated_pairs(const Schedule& s, int participants);

// The distinct people each participant met over all rounds:
// distinct[k - 1] for participant k.
std::vector<int> Distinct_met(const Schedule& s, int participants);

// The figures of Schedule_figures counted from the rounds themselves, as
// the schedule library counts them for the schedule it returns: for a
// schedule of which only some rounds are printed (--of).  The seats that
// count for a participant are those of the largest group they sat in with
// a known seat, and any seat they held.
Schedule_figures Count_figures(const Schedule& s, int participants);
