// The parts of a tournament's printed schedule beyond the groups of each
// round: where each participant sits in every round, and who met whom.
#pragma once

#include <string>

#include "cli/rounds/Schedule.h"

// A table with a row per participant and a column per round: their group
// number in that round ("-" where they did not play it).
std::string Format_participant_schedule(const Schedule& s, const Draw_input& in);

// The distinct people each participant met (minimum, mean, maximum) and the
// pairs that met twice or more, with their rounds.
std::string Format_schedule_summary(const Schedule& s, const Draw_input& in);
