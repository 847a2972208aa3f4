// How tavrix-draw prints a schedule of rounds: the readable table, CSV with
// a first column "round", and JSON with a "rounds" array.  Every format
// names the repeats: each pair that met more than once, how often and in
// which rounds, per round and in total.  Only the rounds drawn by this run
// are printed as groups (the history is known to the caller); repeats and
// the per-participant parts count the history too.
#pragma once

#include <string>
#include <vector>

#include "cli/draw/Draw_output.h"
#include "cli/rounds/Schedule.h"

// "Anna & Ben: 2 times, rounds 1, 4", one line per pair that meets again
// in a round drawn now; pairs that met again only in the history are not
// listed.
std::vector<std::string> Repeat_lines(const Schedule& s, const Draw_input& in);

// "the history's own rounds hold 12 repeat meetings of 9 pairs; ...", or
// empty when the history holds none.
std::string History_repeats_line(const Schedule& s, int participants);

// Repeat meetings in all: a pair that met three times counts 2.
int Repeat_count(const Schedule& s, int participants);

// Each round's groups (Format_table, seats and all) with the pairs that
// meet again in it, then the per-participant schedule and the summary,
// which gives every repeated pair in total, and the seat spread.
std::string Format_rounds_table(const Schedule& s, const Draw_input& in);
// round,group,seat,name,club,pinned,draw: one header row, then the rows of
// each round drawn now, so that the output appends to a history file.
// A history file that a spreadsheet saved with semicolons or tabs is
// appended to in its own delimiter.
std::string Format_rounds_csv(const Schedule& s, const Draw_input& in, char delimiter = ',');
// Besides the rounds and the repeats: most_met, consecutive_repeats,
// seat_spread, table_stays (participant-rounds at the table of the round
// before), table_most (the most rounds one participant sat at one table),
// most_repeats_of_one_person and three_table_spread, as the schedule library
// counted them, history included (the last two only where the library
// reports them).
std::string Format_rounds_json(const Schedule& s, const Draw_input& in);

std::string Format_rounds(Output_format f, const Schedule& s, const Draw_input& in);
