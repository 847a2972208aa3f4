#include "roster/Group_layout.h"

#include <algorithm>

#include "roster/Roster_text.h"

std::string Count_of(int n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

bool Parse_groups(const std::string& text, Group_layout* layout, std::string* why)
{
    Group_layout l;
    size_t start = 0;
    const std::string t = Lower(text);
    for (;;) {
        const size_t cut = t.find(',', start);
        const std::string part = Trim(t.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        const size_t x = part.find('x');
        const int count = x == std::string::npos ? 0 : Small_number(Trim(part.substr(0, x)), 999);
        const std::string size = x == std::string::npos ? "" : Trim(part.substr(x + 1));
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
    const int groups = std::max(1, (n + 3) / 4);
    const int threes = 4 * groups - n;
    if (threes >= 0 && threes <= groups) return {groups - threes, threes};
    return {groups, 0};
}
