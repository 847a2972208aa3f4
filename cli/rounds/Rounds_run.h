// tavrix-draw with --rounds or --history: the schedule from the options to
// the printed rounds, the saved history and the exit code.
#pragma once

#include <ostream>

#include "cli/draw/Tavrix_draw.h"
#include "cli/rounds/History_file.h"
#include "cli/rounds/Rounds_options.h"

// Reads the history file, if any, against the roster, in the encoding of
// --encoding or the one the file says, and checks that the rounds played
// and those to draw fit one schedule; writes its errors to `err`.  With
// --save it first takes the history's lock (History_save.h), which h->lock
// then holds until the history is destroyed, after the save.  Returns 0
// when the schedule can go ahead, otherwise the exit code.
int Prepare_rounds(const Rounds_options& r, const Draw_options& o, const Prepared_draw& d, History* h, std::ostream& err);

// Draws the rounds in one call of the schedule library, prints them in the
// chosen format, writes the HTML schedule and saves the history as asked.
// `progress` is where a line saying what is going on goes (stderr when it
// is a terminal), or null.
//   0  every round seated everybody (repeats are warned about on err)
//   2  a round could not be seated within the rules; nothing is printed
//   3  --strict and a repeat could not be avoided
//   4  the library failed or returned a schedule that does not hold
int Run_rounds(const Rounds_options& r, const Draw_options& o, const Rounds_library& lib, const Prepared_draw& d,
               const History& h, std::ostream& out, std::ostream& err, std::ostream* progress);
