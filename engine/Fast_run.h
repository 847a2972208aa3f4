// Switches of the fast run, for the tests and the benchmark.  Anser runs
// Grouping_run, which is Grouping_run_fast with Fast_run_default.
#pragma once

#include "engine/Mt_first.h"
#include "engine/Run_seam.h"

struct Fast_run_switches {
    // Leaves out the start-group draw of a participant whom at most one row
    // can take: where it goes does not depend on the draw.  The seating is
    // the same, but the run takes fewer random values than the reference
    // run, so the two no longer pair their draws value for value.
    bool skip_fixed_draws;
    // The first-output kernel; nullptr takes the one chosen for this CPU.
    Mt_first_fn first;
};

// What Anser runs: no draw left out, so the run takes the reference's random
// values one for one (see Grouping_run.cpp), which is what the tests of
// every behaviour on both runs count on.  Leaving out the fixed draws saves
// only the few draws near the end of an attempt where one row is left.
// Not `inline`: GCC gives an inline variable a unique global symbol, and a
// shared object with one can never be unloaded on Linux, so a reloaded
// library would keep its Draw_state.
constexpr Fast_run_switches Fast_run_default{false, nullptr};

bool Grouping_run_fast(const Run_seam& seam, const Fast_run_switches& switches);
