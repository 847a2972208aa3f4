// A sheet's roster under tavrix-draw's rules: the cells handed to the
// roster library (roster/), whose messages name the sheet's rows, and the
// arrays of Taisen_hyo built from what it accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/sheet/Sheet_cells.h"
#include "schedule/sheet/Sheet_settings.h"

struct Sheet_roster {
    std::vector<std::string> names;       // participant k is names[k - 1], as the rules keep them
    std::vector<std::string> clubs;       // "" for none
    std::vector<std::string> seat_names;  // empty: seats by number
    std::vector<int16_t> roster_array;    // Taisen_hyo's roster, 207 elements
    std::vector<int16_t> dame_array;      // each participant's own list, 3601 elements
    int groups = 0;
    bool cannot_seat = false;  // refused because no draw can seat it, not for an error in it
};

// Reads the roster (its first row the header), the groups and the seat
// names.  Appends every error and warning to `lines`, "row N: " first where
// it has a row; false when the roster is refused.
bool Read_sheet_roster(const Sheet_cells& cells, const Sheet_settings& s, Sheet_roster* r, std::vector<std::string>* lines);

// A name as the rules match it (for the history's names).
std::string Sheet_name_key(const std::string& cell);
