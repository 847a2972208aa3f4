// The draw: pinned placements, placement by lot with dame checks, attempts,
// the attempt allowance and the time limit.  Reads the roster and dame lists
// of Draw_state, rebuilds its Group_table and sets its Run_status.
#pragma once

#include <cstdint>

#include "engine/Run_seam.h"

// The time limit of one run, in milliseconds of the tick counter.
inline constexpr uint32_t Run_time_limit_ms = 6000;

// Sets all six fields of all 50 Group_table rows to 0.
void Clear_groups();

// True if any of the 18 entries of the participant's dame list equals first,
// second or third.  The lot phase passes an empty seat as 300, so an empty
// dame entry (0) never matches it while a dame entry of 300 matches it.
bool Dame_check(int32_t participant, int32_t first, int32_t second, int32_t third);

// What a freshly seeded MT19937 draws uniformly from lo..hi: the remainder of
// the generator's 32-bit range that would bias "y mod n" is rejected and the
// same generator draws again.  Pure; the random part is the seed.
int32_t Start_group_from_seed(uint32_t seed, int32_t lo, int32_t hi);

// One start-group draw: one 32-bit value from the seam's random source seeds
// Start_group_from_seed.  False when the source failed.
bool Pick_start_group(const Run_seam& seam, int32_t lo, int32_t hi, int32_t* group);

// One whole run over Draw_state, written step by step as the algorithm reads.
// Leaves 77, 99 or 6000 in Run_status and returns true; returns false only
// when the random source failed, leaving the tables of the unfinished attempt.
bool Grouping_run_plain(const Run_seam& seam);

// The run that Anser performs: the same draw as Grouping_run_plain, for the
// same random values, computed the fast way.
bool Grouping_run(const Run_seam& seam);
