// The steps of a draw through the library: read and check the roster, build
// the arrays, draw; and the exit codes every part of tavrix-draw returns.
// The program's entry (cli/main) puts them together with the other modes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "roster/Roster_input.h"
#include "cli/draw/Draw_library.h"
#include "cli/draw/Draw_options.h"
#include "cli/draw/Draw_result.h"
#include "roster/Pre_draw_checks.h"
#include "roster/Roster_arrays.h"

enum Exit_code {
    Exit_all_seated = 0,
    Exit_bad_input = 1,       // options, the file, or a row of it
    Exit_not_all_seated = 2,  // the draw ended on its allowance or time limit
    Exit_cannot_draw = 3,     // the input is sound but no draw can seat it
    Exit_library = 4,         // the library could not be loaded or gave no result
};

// Everything known before the library is called.
struct Prepared_draw {
    char delimiter = ',';  // for a CSV written back to the user: the roster's, but no tab (see Prepare_draw)
    Draw_input input;
    Check_findings findings;
    Roster_arrays arrays;
};

// The dame lists the arrays carry: for the draws of Tavrix1 (a single draw
// and --repeat), every pair on the list of whichever of the two is placed
// later (Lists_placed_later); for the schedule library, which binds both
// people of every entry itself, each participant's own.
enum class Dame_lists { placed_later, own };

// Reads the file and checks it; writes errors and warnings to `err`.
// Returns 0 when the draw can go ahead, otherwise the exit code.
int Prepare_draw(const Draw_options& o, Prepared_draw* d, std::ostream& err, Dame_lists lists = Dame_lists::placed_later);

// A draw through the library.  Draw_again repeats Anser on the inputs
// already loaded (Sanka and Dame_hyo cost thousands of trace messages).
struct Draw_outcome {
    bool ok = false;
    std::string why;  // when !ok
    Draw_result result;
};
Draw_outcome Perform_draw(const Draw_library& lib, const Prepared_draw& d);
Draw_outcome Draw_again(const Draw_library& lib, const Prepared_draw& d);

// A progress line is shown only to a person watching: on a terminal.
bool Stderr_is_terminal();
