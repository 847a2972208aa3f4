// The groups of a draw: how many of four places and how many of three, as
// the library sets them up, and the layouts a user names or gets by default.
#pragma once

#include <string>

// The library's limits.
constexpr int Max_participants = 200;
constexpr int Max_groups = 50;
constexpr int Max_avoid = 18;

// Groups of four come first, then groups of three, as the library sets them up.
struct Group_layout {
    int fours = 0;
    int threes = 0;
    int count() const { return fours + threes; }
    int places(int group) const { return group <= fours ? 4 : 3; }  // group from 1
    int total_places() const { return 4 * fours + 3 * threes; }
};

// "1 group", "2 groups".
std::string Count_of(int n, const char* thing);

// Parses "10x4,2x3" (any order, sizes 4 and 3 only).  False with a reason.
bool Parse_groups(const std::string& text, Group_layout* layout, std::string* why);

// The fewest groups that seat n people: as many groups of four as possible,
// the rest of three, or groups of four alone where threes cannot make it up.
Group_layout Default_layout(int participants);
