// Rosters and results for the fairness tests, written the way the tests talk
// about them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/support/Roster_spec.h"
#include "cli/fairness/Fairness.h"

// A 330-element result with the given participant numbers in rows 0, 1, ..
inline std::array<int16_t, 330> Result_of(const std::vector<std::vector<int>>& rows, int status = 77)
{
    std::array<int16_t, 330> r{};
    for (size_t g = 0; g < rows.size(); ++g)
        for (size_t s = 0; s < rows[g].size(); ++s) r[6 * g + s] = int16_t(rows[g][s]);
    r[301] = int16_t(status);
    return r;
}

inline fairness::Model Model_of(const Roster_spec& s) { return fairness::Read_model(s.roster, s.dame); }

// Worked by hand: three groups of three; participant 1 pinned to group 1,
// participant 2 placed by lot and keeping away from 1, participant 3 by lot.
// Participant 2 can go to group 2 or 3.  The draw takes group 2 from start
// rows 0 and 1 and group 3 only from start row 2: shares 2/3 and 1/3, where
// the six valid seatings, equally likely, give 1/2 and 1/2.  Participant 3
// is in each group a third of the time either way, so it shares a group
// with 1 and with 2 a third of the time.
inline Roster_spec Hand_roster()
{
    Roster_spec s;
    s.groups(0, 1, 3).seat_total(3).tries(1).pin(1, 1).lot({2, 3}).avoid(2, 1);
    return s;
}
