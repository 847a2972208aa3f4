// The arrays the sheet export hands back: the schedule, ready to write into
// a sheet, and the messages.  Both are new VT_VARIANT safe arrays that the
// caller owns; on any failure to build one, nothing is left allocated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Safe_array.h"

// One participant's place in one drawn round.
struct Sheet_place {
    int32_t round = 0;   // as the sheet numbers it: after the history's last round
    int32_t table = 0;   // 1..50
    int32_t seat = 0;    // 1..4
    int32_t person = 0;  // participant number, 1..200
};

// Rows 1 .. 1 + places, columns 1..5: the header "round", "table", "seat",
// "name", "club", then one row per place in the given order.  Numbers are
// VT_I4; a seat with a name in seat_names is that name; names and clubs are
// VT_BSTR, an empty club VT_EMPTY.  Null if the system could not build it.
SAFEARRAY* Build_sheet_schedule(const std::vector<Sheet_place>& places, const std::vector<std::string>& names,
                                const std::vector<std::string>& clubs, const std::vector<std::string>& seat_names);

// Subscripts 0 .. lines - 1, each a VT_BSTR (an empty array for no lines).
SAFEARRAY* Build_sheet_messages(const std::vector<std::string>& lines);

inline constexpr int32_t Sheet_schedule_columns = 5;
