// The OS random source on Windows: RtlGenRandom, exported by advapi32 as
// SystemFunction036.  It is what the C runtime's rand_s calls underneath, has
// been present since Windows XP, and unlike BCryptGenRandom needs no provider
// to be loaded in the host process.  It reads at most ULONG bytes at once.
#include <windows.h>

#include "platform/Os.h"

extern "C" __declspec(dllimport) BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

bool Os_random(uint32_t* out, uint32_t count)
{
    constexpr uint32_t chunk = 1u << 20;  // values per call, far below ULONG bytes
    while (count > 0) {
        const uint32_t n = count < chunk ? count : chunk;
        if (!SystemFunction036(out, n * sizeof(uint32_t)))
            return false;
        out += n;
        count -= n;
    }
    return true;
}
