#include "host/Host_array.h"

#include <cstdio>

#include "state/Draw_state.h"
#include "trace/Debug_trace.h"

const char* Input_array_fault(SAFEARRAY* const* ref, uint32_t needed)
{
    if (ref == nullptr)
        return "the array reference is null";
    const SAFEARRAY* sa = *ref;
    if (sa == nullptr)
        return "the array descriptor is null";
    if (sa->cDims == 0)
        return "the array has no dimension";
    if (sa->cbElements != 2)
        return "its elements are not 16-bit integers";
    if (sa->pvData == nullptr)
        return "the array has no data";
    // The data block holds the product of all dimensions' element counts.
    uint64_t elements = 1;
    for (unsigned d = 0; d < sa->cDims; ++d) {
        elements *= sa->rgsabound[d].cElements;
        if (elements > needed)
            elements = needed;  // saturate; a later 0 still brings it to 0
    }
    if (elements < needed)
        return "the array has fewer elements than needed";
    return nullptr;
}

void Note_refused_load(const char* export_name, const char* table, const char* fault)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  "Tavrix1: %s refused: %s. The %s is unchanged, and Anser returns "
                  "NULL until a good %s is loaded.\n",
                  export_name, fault, table, table);
    Trace_note(line);
}

SAFEARRAY* Build_result_array()
{
    constexpr ULONG result_elements = 330;
    constexpr int status_position = 301;

    SAFEARRAY* sa = SafeArrayCreateVector(VT_I2, 0, result_elements);
    if (sa == nullptr)
        return nullptr;
    if (FAILED(SafeArrayLock(sa))) {
        SafeArrayDestroy(sa);
        return nullptr;
    }
    auto* out = static_cast<int16_t*>(sa->pvData);
    for (int r = 0; r < Group_max; ++r)
        for (int f = 0; f < Group_fields; ++f)
            out[Group_fields * r + f] = static_cast<int16_t>(Draw_state.Group_table[r][f]);
    out[status_position] = static_cast<int16_t>(Draw_state.Run_status);
    if (FAILED(SafeArrayUnlock(sa))) {
        // A failed unlock may leave the lock in place, and a locked array
        // refuses to be destroyed: try the unlock once more rather than leak.
        if (SafeArrayDestroy(sa) == DISP_E_ARRAYISLOCKED && SUCCEEDED(SafeArrayUnlock(sa)))
            SafeArrayDestroy(sa);
        return nullptr;
    }
    return sa;
}
