// What the tests of the companion's exports over Schedule_instances share:
// an instance's arrays as the fixture's roster, and the checker's lines as
// one readable block.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/schedule/Schedule_instances.h"
#include "tests/support/Roster_spec.h"

inline Roster_spec As_spec(const Arrays& a)
{
    Roster_spec s;
    std::copy(a.roster.begin(), a.roster.end(), s.roster);
    std::copy(a.dame.begin(), a.dame.end(), s.dame);
    return s;
}

// The first 20 lines, each ended.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i) all += lines[i] + "\n";
    return all;
}
