// A printable schedule: a page per round with a card per group, then the
// per-participant table.  One self-contained HTML file with print CSS.
#pragma once

#include <string>

#include "cli/rounds/Schedule.h"

std::string Schedule_html(const Schedule& s, const Draw_input& in, const std::string& title);
