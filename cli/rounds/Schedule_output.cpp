#include "cli/rounds/Schedule_output.h"

std::string Format_participant_schedule(const Schedule&, const Draw_input&) { return {}; }

std::string Format_schedule_summary(const Schedule&, const Draw_input&) { return {}; }
