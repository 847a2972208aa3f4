/*
 * Splits the text at commas and checks each name as it comes, writing to `names` only when all of
 * them pass, so a failure leaves the caller's list as it was.
 */
#include "roster/Seat_names.h"

#include <set>

#include "roster/Roster_text.h"

bool Parse_seat_names(const std::string& text, const Group_layout& layout, std::vector<std::string>* names, std::string* why)
{
    // A layout with even one group of four needs four names; its groups of three use the first
    // three.
    const int places = layout.fours > 0 ? 4 : 3;
    std::vector<std::string> out;
    std::set<std::string> seen;
    size_t start = 0;
    for (;;) {
        const size_t cut = text.find(',', start);
        std::string name = Trim(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        // A trailing comma counts as one more, empty name: "East,South," fails at seat 3.
        if (name.empty()) {
            *why = "seat " + std::to_string(out.size() + 1) + " has no name";
            return false;
        }
        // Only ASCII case is folded, so "East" and "east" clash.
        if (!seen.insert(Lower(name)).second) {
            *why = "\"" + name + "\" names two seats";
            return false;
        }
        out.push_back(std::move(name));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (int(out.size()) != places) {
        *why = std::to_string(out.size()) + (out.size() == 1 ? " name" : " names") + " for " + std::to_string(places) +
               " seats: give one for each place of the largest group, separated by commas";
        return false;
    }
    *names = std::move(out);
    return true;
}
