// Reading the host's input arrays and building the result array.  The only
// code that sees SAFEARRAY.
#pragma once

#include <cstdint>

#include "platform/Safe_array.h"

// What makes an input array unsafe to read `needed` elements from, as a
// short plain phrase, or null when it is safe.  Reads only the reference,
// the descriptor and its bounds, never the data.
const char* Input_array_fault(SAFEARRAY* const* ref, uint32_t needed);

// Element at position `position` of a checked input array, sign-extended.
inline int32_t Input_element(const SAFEARRAY* sa, uint32_t position)
{
    // The host's data block need not be 2-byte aligned; copy bytewise.
    const unsigned char* p = static_cast<const unsigned char*>(sa->pvData) + 2 * size_t(position);
    int16_t v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// Sends the one line that says why a load was refused.
void Note_refused_load(const char* export_name, const char* table, const char* fault);

// A new 330-element result array filled from the Group_table and Run_status,
// or null if it could not be created, locked or unlocked.
SAFEARRAY* Build_result_array();
