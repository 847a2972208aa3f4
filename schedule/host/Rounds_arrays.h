// The companion's side of the safe arrays: the inputs of Taisen_hyo and
// Taisen_hyo_ex read into Schedule_state, and the result built from its
// outcome.  The reading of a checked VT_I2 array and its checks are
// Tavrix1.dll's (host/Host_array.h); the settings array is read here.
#pragma once

#include <cstdint>

#include "platform/Safe_array.h"

// Why the three arrays cannot be read, or null when they can.  On a fault,
// *what names the array ("roster", "dame table", "history").  Reads only
// references, descriptors and bounds, and history's position 0.
const char* Rounds_arrays_fault(SAFEARRAY* const* roster, SAFEARRAY* const* dame, SAFEARRAY* const* history,
                                const char** what);

// As Rounds_arrays_fault, then the round count against the history's:
// *what is "round count" when only that is wrong.
const char* Rounds_input_fault(SAFEARRAY* const* roster, SAFEARRAY* const* dame, SAFEARRAY* const* history,
                               int32_t rounds, const char** what);

// Why the settings array of Taisen_hyo_ex cannot be read or holds a value
// out of range, or null; *what names it ("settings", "round count",
// "budget", "table numbering").  `played` is the history's round count,
// already checked.  Reads the descriptor and the elements it vouches for.
const char* Rounds_settings_fault(SAFEARRAY* const* settings, int32_t played, const char** what);

// Element `position` of a settings array that Rounds_settings_fault passed;
// past its end, 0.
int32_t Setting(const SAFEARRAY* settings, uint32_t position);

// Sends the one line that says why a call of `export_name` was refused.
void Note_refused_call(const char* export_name, const char* what, const char* fault);

// Clears Schedule_state and fills its input and its history rows from three
// arrays that Rounds_arrays_fault passed; the budget is clamped to its range.
void Read_rounds_input(const SAFEARRAY* roster, const SAFEARRAY* dame, const SAFEARRAY* history, int32_t rounds,
                       int32_t budget_ms);

// The settings after the round count and the budget, into Schedule_state's
// input (after Read_rounds_input, which clears it).
void Read_rounds_settings(const SAFEARRAY* settings);

// A new result array of `header` + 400 * Rounds elements from
// Schedule_state's outcome and drawn rows, or null if it could not be
// created, locked or unlocked.  `header` is TAVRIX1_ROUNDS_HEADER (Taisen_hyo)
// or TAVRIX1_ROUNDS_EX_HEADER (Taisen_hyo_ex, with the figures after the
// first eight).
SAFEARRAY* Build_rounds_result(int header);
