// The array Anser hands back, through the real exports.
#include <gtest/gtest.h>

#include "tests/host/Host_fixture.h"

namespace {

TEST_F(Host, ResultIsANewUnlockedVectorOf330Int16)
{
    SAFEARRAY* result = lib.Anser();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->cDims, 1);
    EXPECT_EQ(result->cbElements, 2u);
    EXPECT_EQ(result->cLocks, 0u);
    EXPECT_EQ(result->rgsabound[0].lLbound, 0);
    EXPECT_EQ(result->rgsabound[0].cElements, 330u);
#if defined(_WIN32)
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(result, &vt), S_OK);
    EXPECT_EQ(vt, VT_I2);
    LONG lower = -1, upper = -1;
    EXPECT_EQ(SafeArrayGetLBound(result, 1, &lower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(result, 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 329);
#endif
    EXPECT_EQ(SafeArrayDestroy(result), S_OK);
}

TEST_F(Host, FreshLibraryAnswersZerosAnd77AgainAfterReload)
{
    for (int load = 0; load < 2; ++load) {
        const auto r = Draw();
        for (int i = 0; i < 330; ++i) EXPECT_EQ(r[i], i == 301 ? 77 : 0) << "element " << i << ", load " << load;
        // Leave something behind, then unload: the next load starts from zeros.
        Roster_spec s;
        s.groups(2, 0, 2).seat_total(3).pin(1, 1).lot({2, 3});
        Load(s);
        EXPECT_EQ(Draw()[301], 77);
        Unload_library(&lib);
        std::string why;
        ASSERT_TRUE(Load_library(&lib, &why)) << why;
    }
}

TEST_F(Host, GroupsLieAtSixTimesRowPlusField)
{
    // Every seat is forced: 1..4 pinned to group 1 and 5..7 to group 3, a
    // group of three, fill them; 9..11 by lot can only go to group 2.
    Roster_spec s;
    s.groups(2, 1, 3).seat_total(10).tries(0).lot({9, 10, 11});
    for (int p = 1; p <= 4; ++p) s.pin(p, 1);
    for (int p = 5; p <= 7; ++p) s.pin(p, 3);
    Load(s);
    const auto r = Draw();
    const int16_t expected[3][6] = {{1, 2, 3, 4, 0, 0}, {9, 10, 11, 0, 1, 0}, {5, 6, 7, 0, 0, 1}};
    for (int row = 0; row < 3; ++row)
        for (int f = 0; f < 6; ++f) EXPECT_EQ(r[6 * row + f], expected[row][f]) << "row " << row << " field " << f;
    for (int i = 18; i < 330; ++i) EXPECT_EQ(r[i], i == 301 ? 77 : 0) << "element " << i;
}

TEST_F(Host, TwoCallsGiveTwoArraysDestroyedIndependently)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(2).pin(7, 1).pin(8, 1);
    Load(s);
    SAFEARRAY* first = lib.Anser();
    SAFEARRAY* second = lib.Anser();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->pvData, second->pvData);
    EXPECT_EQ(SafeArrayDestroy(first), S_OK);
    const auto r = Result_elements(second);
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r[1], 8);
    EXPECT_EQ(r[301], 77);
    EXPECT_EQ(SafeArrayDestroy(second), S_OK);
}

TEST_F(Host, ResultOutlivesTheLibrary)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(1).pin(3, 1);
    Load(s);
    SAFEARRAY* result = lib.Anser();
    ASSERT_NE(result, nullptr);
    Unload_library(&lib);
    EXPECT_EQ(Result_elements(result)[0], 3);
    EXPECT_EQ(SafeArrayDestroy(result), S_OK);
    std::string why;
    ASSERT_TRUE(Load_library(&lib, &why)) << why;
}

#if !defined(_WIN32)
// The stand-in lets a test make the safe-array functions fail.
TEST_F(Host, SafeArrayFailuresGiveNullAndLeakNothing)
{
    const struct { const char* what; int faults; } cases[] = {
        {"creation fails", Standin_fail_create},
        {"locking fails", Standin_fail_lock},
        {"unlocking fails", Standin_fail_unlock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long live = Standin_live_arrays();
        Standin_fail_next(c.faults);
        EXPECT_EQ(lib.Anser(), nullptr);
        EXPECT_EQ(Standin_live_arrays(), live);
        // The failure does not stick: the next call answers.
        SAFEARRAY* next = lib.Anser();
        ASSERT_NE(next, nullptr);
        SafeArrayDestroy(next);
        EXPECT_EQ(Standin_live_arrays(), live);
    }
}
#endif

}  // namespace
