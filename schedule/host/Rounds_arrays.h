// Taisen_hyo's side of the safe arrays: the three inputs read into
// Schedule_state, and the result built from its outcome.  The reading of a
// checked array and the checks themselves are Tavrix1.dll's (host/Host_array.h).
#pragma once

#include <cstdint>

#include "platform/Safe_array.h"

// Why the three inputs cannot be read, or null when they can.  On a fault,
// *what names the array ("roster", "dame table", "history") or "rounds".
// Reads only references, descriptors and bounds, and history's position 0.
const char* Rounds_input_fault(SAFEARRAY* const* roster, SAFEARRAY* const* dame, SAFEARRAY* const* history,
                               int32_t rounds, const char** what);

// Sends the one line that says why a call was refused.
void Note_refused_call(const char* what, const char* fault);

// Clears Schedule_state and fills its input and its history rows from three
// arrays that Rounds_input_fault passed.
void Read_rounds_input(const SAFEARRAY* roster, const SAFEARRAY* dame, const SAFEARRAY* history, int32_t rounds,
                       int32_t budget_ms);

// A new result array of 8 + 400 * Rounds elements from Schedule_state's
// outcome and drawn rows, or null if it could not be created, locked or
// unlocked.
SAFEARRAY* Build_rounds_result();
