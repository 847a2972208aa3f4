// The outcome of one draw, read from the library's 330-element result:
// who sits in which group, and how the draw ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/draw/Draw_input.h"

struct Group_outcome {
    int places = 0;
    std::vector<int> members;  // participant numbers in seating order
};

struct Draw_result {
    int status = 0;                     // 77, 99 or 6000
    std::vector<Group_outcome> groups;  // groups[g - 1] is group g of the layout
    std::vector<int> not_seated;        // in file order
};

// "all seated", "attempts spent", "time limit", or "status N".
std::string Status_words(int status);

// Reads the groups of the layout from the result elements; a seat holding a
// number that is not a participant of the input is left out.
Draw_result Decode_result(const int16_t* elements, const Draw_input& in);

// 0 when everybody is seated, 2 when the draw ended on its allowance or time.
int Exit_code_of(const Draw_result& r);
