// Loads the library and performs each step of a draw, with a marker message
// before each, while debugger_trace_tests listens as a real debugger.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/host/Trace_arrays.h"
#include "tests/support/Library.h"

int main()
{
    Tavrix_library lib;
    std::string why;
    if (!Load_library(&lib, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    const auto roster = Trace_roster();
    const auto dame = Trace_dame();
    SAFEARRAY* r = Make_host_array(roster);
    SAFEARRAY* d = Make_host_array(dame);

    OutputDebugStringA(Trace_markers[0]);
    lib.Sanka(&r);
    OutputDebugStringA(Trace_markers[1]);
    lib.Dame_hyo(&d);
    OutputDebugStringA(Trace_markers[2]);
    SafeArrayDestroy(lib.Anser());
    OutputDebugStringA(Trace_markers[3]);
    // A descriptor made by hand that claims the largest element count.
    SAFEARRAY hand = *r;
    hand.rgsabound[0].cElements = 0xffffffffu;
    SAFEARRAY* h = &hand;
    lib.Sanka(&h);
    OutputDebugStringA(Trace_markers[4]);

    SafeArrayDestroy(r);
    SafeArrayDestroy(d);
    Unload_library(&lib);
    return 0;
}
