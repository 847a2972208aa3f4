// A range's values as a spreadsheet hands them over (a two-dimensional
// VT_VARIANT safe array, passed by reference), read into rows of UTF-8 text
// that carry their sheet row numbers.  The only code that sees the cells'
// variants; everything after it works on text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Safe_array.h"

// How much of a range is read.  Each bound is far above what its table
// needs (a roster holds at most 200 people), so a range past one is
// something else, or a whole column selected: it is refused with a message
// naming the bound, before any cell is turned into text.
struct Sheet_limits {
    int32_t rows;         // rows up to the last one that holds anything
    int32_t columns;      // columns of the range
    uint32_t cell_units;  // UTF-16 units in one cell's text
    uint32_t all_units;   // UTF-16 units in all cells together
};

inline constexpr Sheet_limits Roster_sheet_limits{1000, 64, 2000, 1000000};
inline constexpr Sheet_limits History_sheet_limits{13000, 64, 2000, 4000000};

// A cell that holds one of the spreadsheet's errors (#N/A, #REF!, ...) or a
// value of a kind that is not read (an object, an array): its text is
// empty, and whoever knows what the column means decides whether it matters.
struct Sheet_bad_cell {
    int32_t row = 0;     // sheet row
    int32_t column = 0;  // from 0, within the range
    std::string text;    // "#N/A", or "a value of variant type 9"
};

struct Sheet_row {
    int32_t row = 0;  // sheet row: the range's first row plus the subscript's offset
    std::vector<std::string> cells;
};

struct Sheet_cells {
    std::vector<Sheet_row> rows;  // in sheet order, rows without any text left out
    std::vector<Sheet_bad_cell> bad;
};

// Reads the array at *ref, whose first row is sheet row `first_row`.
// Texts are as typed, not trimmed.  Numbers are written as the sheet shows
// them in General format (2.0 as "2"), TRUE/FALSE as such, dates as
// YYYY-MM-DD (with hh:mm when they hold a time), empty cells as "".
// False when the array was refused, with *why one line for the user that
// names it as `what` ("the roster").  Allocates only within `limits`.
bool Read_sheet_cells(SAFEARRAY* const* ref, const Sheet_limits& limits, int32_t first_row, const char* what,
                             Sheet_cells* out, std::string* why);

// UTF-16 units to UTF-8; a lone surrogate or a NUL becomes U+FFFD.
std::string Utf8_of(const uint16_t* units, size_t count);
// UTF-8 to UTF-16 units; malformed bytes become U+FFFD.
std::vector<uint16_t> Utf16_of(const std::string& text);
