// tavrix-draw with --rounds or --history: the schedule from the options to
// the printed rounds, the saved history and the exit code.
#pragma once

#include <ostream>

#include "cli/draw/Tavrix_draw.h"
#include "cli/rounds/History_file.h"
#include "cli/rounds/Rounds_options.h"

// Reads the history file, if any, against the roster, in the encoding of
// --encoding or the one the file says; writes its errors to `err`.  Returns 0 when the schedule can go ahead, otherwise the exit code.
int Prepare_rounds(const Rounds_options& r, const Draw_options& o, const Prepared_draw& d, History* h, std::ostream& err);

// Draws the rounds, prints them in the chosen format, writes the HTML
// schedule and saves the history as asked.  `progress` is where a progress
// line goes (stderr when it is a terminal), or null.
//   0  every round seated everybody (repeats are warned about on err)
//   2  a round could not seat everybody; the rounds drawn so far are printed
//   3  --strict and a repeat could not be avoided, or no seating can exist
//   4  the library failed
int Run_rounds(const Rounds_options& r, const Draw_options& o, const Draw_library& lib, const Prepared_draw& d,
               const History& h, std::ostream& out, std::ostream& err, std::ostream* progress);
