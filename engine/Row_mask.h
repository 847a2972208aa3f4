// Sets of rows as bit masks, and the cyclic search over one: the fast run's
// stand-in for visiting rows one by one.  Header-only so that the run
// inlines it; the tests hold it against a plain visit of the rows.
#pragma once

#include <bit>
#include <cstdint>

typedef uint64_t Row_mask;  // bit r stands for row r; rows 0..49, so the top 14 bits stay 0

inline Row_mask Row_bit(int32_t row) { return Row_mask(1) << row; }

// The lowest set bit of a mask that is not 0.
inline int Lowest_row(Row_mask m)
{
#if defined(__i386__)
    // No 64-bit bit scan here: GCC would call libgcc's, with its branches.
    // The halves, picked by a conditional move.
    const uint32_t low = uint32_t(m), high = uint32_t(m >> 32);
    const int low_empty = low == 0;
    return __builtin_ctz(low_empty ? high : low) + 32 * low_empty;
#else
    return __builtin_ctzll(m);
#endif
}

// Where a search that visits start, start + 1, ... and wraps to row 0 stops
// first on a row of accept (not 0, and no row above 63), as a mask of that
// row alone.  No branch: whether the search wraps is as random as the draw.
inline Row_mask First_row_from(Row_mask accept, int start)
{
#if defined(__i386__)
    // In 32-bit halves: a 64-bit shift or rotate by a variable count costs
    // several instructions and a test of the count here.  Each choice is
    // made with a mask of all ones or none, as GCC would otherwise branch.
    const uint32_t low = uint32_t(accept), high = uint32_t(accept >> 32);
    const uint32_t in_high = 0u - uint32_t(start >= 32);  // start lies in the high half
    const uint32_t from = ~0u << (start & 31);            // within its half
    const uint32_t from_low = low & from & ~in_high;
    const uint32_t from_high = high & (from | ~in_high);
    const uint32_t wrap = 0u - uint32_t((from_low | from_high) == 0);
    const uint32_t pick_low = from_low | (low & wrap), pick_high = from_high | (high & wrap);
    const uint32_t bit_low = pick_low & (0u - pick_low);
    const uint32_t bit_high = pick_high & (0u - pick_high) & (0u - uint32_t(pick_low == 0));
    return Row_mask(bit_high) << 32 | bit_low;
#else
    // The mask as a ring of 64 rows, turned so that row start comes first:
    // the rows from start upward, then rows 0 to start - 1, with only the
    // rows above the last, which are never set, between them.  Its lowest
    // set bit, turned back, is the row.
    const Row_mask ring = std::rotr(accept, start);
    return std::rotl(ring & (Row_mask(0) - ring), start);
#endif
}
