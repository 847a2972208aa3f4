// The groups of a draw: how many of four places and how many of three, as
// the library sets them up, and the layouts a user names or gets by default.
#pragma once

#include <string>
#include <vector>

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

// "8x4,2x3", "3x3": the layout as --groups takes it.
std::string Layout_text(const Group_layout& l);

// Whether n people can sit in groups of four and three with every place
// taken: all but 1, 2 and 5.
bool Splits_into_fours_and_threes(int n);

// The groups of `given` for n people with the places left over spread, so
// that no group holds fewer than three where that is possible: groups of
// four become groups of three, from the last one back, one place each,
// until the places are no more than the people, or no group of four is
// left, or the next one holds four pins.  pins[g] counts the pins to group
// g (index 0 unused; may be empty).  The group count stays, so pins stay.
Group_layout Spread_places(const Group_layout& given, int n, const std::vector<int>& pins);

// Why n people (1, 2 or 5) get no groups by default, and the groups that
// come nearest: "5 participants cannot be split into groups of four and
// three; to draw them anyway, give the groups with --groups, such as 2x3
// (a group of three and one of two)".
std::string No_split_text(int n, const std::string& groups_word);

// A group that a draw left with fewer than three of n people, and the
// groups that seat them all in fours and threes (or, for 1, 2 and 5, why
// none do).
std::string Small_group_text(int group, int people, int n, const Group_layout& given, const std::string& groups_word);

// The spread of Spread_places, said: "38 participants in 10 groups of
// four: drawn as 8 groups of four and 2 of three, so that no group holds
// fewer than three" (or, where too few are left for that, "..., to spread
// the places left over").
std::string Spread_text(int n, const Group_layout& given, const Group_layout& spread);
