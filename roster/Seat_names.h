// Names for the seats of a group, in place of their numbers, as a user
// gives them (--seat-names, or a sheet's setting).
#pragma once

#include <string>
#include <vector>

#include "roster/Group_layout.h"

// Parses "East,South,West,North": one name for each place of the largest
// group of the layout, none empty, no two alike (in any case).  False with
// a reason.
bool Parse_seat_names(const std::string& text, const Group_layout& layout, std::vector<std::string>* names, std::string* why);
