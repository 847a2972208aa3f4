// The settings of a sheet's draw: a one-dimensional VT_VARIANT array, as
// VBA's Array(...) makes it, read by position from its lower bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Safe_array.h"

struct Sheet_settings {
    int32_t rounds = 0;       // [0] rounds to draw, 1..64 minus the history's
    int32_t budget_ms = 0;    // [1] milliseconds the search may take, 0..600000; empty: Sheet_budget_default_ms
    std::string groups;       // [2] "10x4,2x3"; empty: the fewest groups that seat everybody
    std::string seat_names;   // [3] "North,East,South,West"; empty: seats by number
    int32_t roster_row = 1;   // [4] the sheet row of the roster's first row (its header); empty: 1
    int32_t history_row = 1;  // [5] the sheet row of the history's first row; empty: 1
};

inline constexpr int32_t Sheet_settings_count = 6;
inline constexpr int32_t Sheet_budget_default_ms = 10000;
inline constexpr int32_t Sheet_budget_max_ms = 600000;
inline constexpr size_t Sheet_setting_max_units = 200;

// Reads the settings; an element past the array's end, or empty, takes its
// default.  False with one line per setting that is wrong.
bool Read_sheet_settings(SAFEARRAY* const* ref, Sheet_settings* s, std::vector<std::string>* errors);
