#include "cli/rounds/Schedule_html.h"

std::string Schedule_html(const Schedule&, const Draw_input&, const std::string&) { return {}; }
