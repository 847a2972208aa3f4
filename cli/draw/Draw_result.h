// The outcome of one draw, read from the library's 330-element result:
// who sits in which group, and how the draw ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "roster/Roster_input.h"

struct Group_outcome {
    int places = 0;
    std::vector<int> members;  // participant numbers, by seat where seats are known
    std::vector<int> seats;    // seats[i]: members[i]'s seat, 1..places; empty or 0 where not known
    int Seat(size_t i) const { return i < seats.size() ? seats[i] : 0; }
};

struct Draw_result {
    int status = 0;                     // 77, 99 or 6000
    std::vector<Group_outcome> groups;  // groups[g - 1] is group g of the layout
    std::vector<int> not_seated;        // in file order
};

// "all seated", "attempts spent", "time limit", or "status N".
std::string Status_words(int status);

// Reads the groups of the layout from the result elements, members in the
// library's order and no seats yet; a place holding a number that is not a
// participant of the input is left out.
Draw_result Decode_result(const int16_t* elements, const Draw_input& in);

// Gives the members of every group a seat by lot, 1 .. group size, from the
// system's random source, and lists them in seat order.  The library's own
// order says only who was placed first.
void Seat_by_lot(Draw_result* r);

// 0 when everybody is seated, 2 when the draw ended on its allowance or time.
int Exit_code_of(const Draw_result& r);
