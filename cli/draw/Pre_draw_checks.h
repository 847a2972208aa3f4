// What can be told before drawing: rosters that no draw can seat (so the
// tool says so instead of spending the time limit), and wishes that the
// library will not keep (only the list of the person being placed by lot is
// consulted, and pins are seated regardless).
#pragma once

#include <vector>

#include "cli/draw/Draw_input.h"

struct Check_findings {
    std::vector<Problem> impossible;  // any of these: no draw can succeed
    std::vector<Problem> warnings;
};

// Expects an input without errors.
Check_findings Check_before_draw(const Draw_input& in);
