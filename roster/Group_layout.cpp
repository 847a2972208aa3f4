/*
 * Converts group layouts between typed text, counts of fours and threes, and message wording.
 * Default_layout derives the counts from the number of people, while Spread_places reworks a copy
 * of a given layout. The message functions call these two and Layout_text, so a layout they
 * suggest is computed by the same rules. Nothing is kept between calls.
 */
#include "roster/Group_layout.h"

#include <algorithm>

#include "roster/Roster_text.h"

std::string Count_of(int n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

bool Parse_groups(const std::string& text, Group_layout* layout, std::string* why)
{
    // Counts gather in a local layout and *layout is written only on success, so a refused text
    // leaves the caller's layout as it was.
    Group_layout l;
    size_t start = 0;
    const std::string t = Lower(text);
    for (;;) {
        const size_t cut = t.find(',', start);
        const std::string part = Trim(t.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        const size_t x = part.find('x');
        const int count = x == std::string::npos ? 0 : Small_number(Trim(part.substr(0, x)), 999);
        const std::string size = x == std::string::npos ? "" : Trim(part.substr(x + 1));
        // An empty part, as after a trailing comma, has no 'x', so its count is 0 and it is
        // refused here. Sizes may repeat: 2x4,1x3,3x4 adds up to five fours and one three.
        if (count == 0 || (size != "4" && size != "3")) {
            *why = "\"" + part + "\" is not COUNTxSIZE with SIZE 4 or 3 (for example 10x4,2x3)";
            return false;
        }
        (size == "4" ? l.fours : l.threes) += count;
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (l.count() > Max_groups) {
        *why = "more than " + std::to_string(Max_groups) + " groups (" + std::to_string(l.count()) + ")";
        return false;
    }
    *layout = l;
    return true;
}

Group_layout Default_layout(int n)
{
    // Rounds n / 4 up, then lets one group of three absorb each empty place. For 10 people that is
    // 3 groups and 2 threes, giving 1x4,2x3; for 5 it is 2 groups but 3 threes, which cannot be,
    // so two fours are returned.
    const int groups = std::max(1, (n + 3) / 4);
    const int threes = 4 * groups - n;
    if (threes >= 0 && threes <= groups) return {groups - threes, threes};
    return {groups, 0};
}

std::string Layout_text(const Group_layout& l)
{
    std::string s;
    if (l.fours) s = std::to_string(l.fours) + "x4";
    if (l.threes) s += (s.empty() ? "" : ",") + std::to_string(l.threes) + "x3";
    return s;
}

bool Splits_into_fours_and_threes(int n) { return n >= 3 && n != 5; }

Group_layout Spread_places(const Group_layout& given, int n, const std::vector<int>& pins)
{
    Group_layout l = given;
    // Invariant: groups 1..l.fours have four places, the rest three; each
    // step takes one place away and keeps the places at n or more.
    while (l.fours > 0 && l.total_places() > n) {
        // Only the last four may shrink, because places() takes the fours to be the lowest group
        // numbers; if its pins need all four places, the spreading stops there.
        const size_t last_four = size_t(l.fours);
        if (last_four < pins.size() && pins[last_four] > 3) break;
        --l.fours;
        ++l.threes;
    }
    return l;
}

std::string No_split_text(int n, const std::string& groups_word)
{
    const char* such = n == 5 ? "2x3 (a group of three and one of two)" : "1x3 (one group)";
    return Count_of(n, "participant") + " cannot be split into groups of four and three; to draw " + (n == 1 ? "it" : "them") +
           " anyway, give the groups with " + groups_word + ", such as " + such;
}

namespace {

// "10 groups of four", "8 groups of four and 2 of three"
std::string Layout_words(const Group_layout& l)
{
    if (!l.threes) return Count_of(l.fours, "group") + " of four";
    if (!l.fours) return Count_of(l.threes, "group") + " of three";
    return Count_of(l.fours, "group") + " of four and " + std::to_string(l.threes) + " of three";
}

}  // namespace

std::string Small_group_text(int group, int people, int n, const Group_layout& given, const std::string& groups_word)
{
    const std::string s = "group " + std::to_string(group) +
                          (people == 0 ? std::string(" is empty") : " holds only " + std::to_string(people) + (people == 1 ? " person" : " people"));
    if (!Splits_into_fours_and_threes(n)) return s;
    // Keeps the given number of groups if it can. With 10x4 and 25 people, spreading ends at 10x3,
    // still 30 places, so the default 4x4,3x3 is suggested instead.
    Group_layout fit = Spread_places(given, n, {});
    if (fit.total_places() != n) fit = Default_layout(n);
    return s + "; " + groups_word + " " + Layout_text(fit) + " seats all " + std::to_string(n) + " in groups of four and three";
}

std::string Spread_text(int n, const Group_layout& given, const Group_layout& spread)
{
    return Count_of(n, "participant") + " in " + Layout_words(given) + ": drawn as " + Layout_words(spread) +
           (spread.total_places() == n ? ", so that no group holds fewer than three" : ", to spread the places left over");
}
