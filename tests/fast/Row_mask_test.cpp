// The fast run's cyclic search over a row mask against visiting the rows
// one by one, as the reference does.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Row_mask.h"

namespace {

// The reference's search: visit start, start + 1, ..., wrapping from the
// last row to row 0, until a row accepts.
int Visit_rows(Row_mask accept, int rows, int start)
{
    for (int k = 0; k < rows; ++k) {
        const int row = (start + k) % rows;
        if (accept >> row & 1u) return row;
    }
    return -1;
}

TEST(Row_mask, FirstRowFromMatchesAVisitOfTheRows)
{
    std::mt19937_64 pick(4242);
    for (int rows = 1; rows <= 50; ++rows) {
        const Row_mask all = (Row_mask(1) << rows) - 1;
        // Masks that wrap or not from every start: single rows (each edge,
        // both halves of the i386 split), the two ends, and random sets
        // from sparse to full.
        std::vector<Row_mask> masks = {all, Row_mask(1), Row_mask(1) << (rows - 1),
                                       Row_mask(1) | Row_mask(1) << (rows - 1)};
        for (int r = 0; r < rows; ++r) masks.push_back(Row_mask(1) << r);
        for (int k = 0; k < 60; ++k) {
            Row_mask m = pick() & all;
            if (k % 3 == 0) m &= pick() & pick();  // sparse
            if (m != 0) masks.push_back(m);
        }
        for (Row_mask accept : masks) {
            for (int start = 0; start < rows; ++start) {
                const Row_mask got = First_row_from(accept, start);
                const int want = Visit_rows(accept, rows, start);
                ASSERT_EQ(got, Row_bit(want)) << "rows " << rows << " start " << start << " mask " << accept;
                ASSERT_EQ(Lowest_row(got), want);
            }
        }
    }
}

}  // namespace
