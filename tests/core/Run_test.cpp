// The grouping run over a Draw_state filled directly, with scripted random
// values and a scripted clock.
#include <gtest/gtest.h>

#include <vector>

#include "tests/core/Run_test_param.h"
#include "tests/support/Core_fixture.h"
#include "tests/support/Scripted_seam.h"

namespace {

using Ints = std::vector<int>;

class Run : public Each_run {
protected:
    void SetUp() override { Draw_state = {}; }
    int32_t Draw(const Roster_spec& given)
    {
        Load_into_state(given);
        EXPECT_TRUE(Perform(seam.seam()));
        return Draw_state.Run_status;
    }
    Scripted_seam seam;
};

// ---- Setting up the groups -----------------------------------------------

struct Setup_case {
    const char* what;
    int four, three, count;
    int fours_end;              // rows [0, fours_end) have four places
    int threes_begin, threes_end;  // rows [begin, end) have three
};


TEST_P(Run, GroupSetUp)
{
    const Setup_case cases[] = {
        {"fours and threes", 2, 7, 5, 2, 2, 5},
        {"no threes when Three_groups is 0", 2, 0, 5, 2, 0, 0},
        {"four rows beyond the search", 3, 0, 2, 3, 0, 0},
        {"Three_groups is only tested above 0", 1, 1, 4, 1, 1, 4},
        {"no three-row when count is not above four", 4, 3, 4, 4, 0, 0},
        {"all fifty", 50, 0, 50, 50, 0, 0},
        {"Four_groups above 50 is held to 50", 70, 0, 50, 50, 0, 0},
        {"Four_groups below 0 gives no fours", -2, 1, 3, 0, 0, 3},
        {"Group_count above 50 is held to 50", 10, 1, 90, 10, 10, 50},
    };
    for (const Setup_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Draw(Roster_spec{}.groups(c.four, c.three, c.count)), Status_all_seated);
        for (int r = 0; r < Group_max; ++r) {
            const bool four = r < c.fours_end, three = r >= c.threes_begin && r < c.threes_end;
            EXPECT_EQ(Draw_state.Group_table[r][Free_seats], four ? 4 : three ? 3 : 0) << "row " << r;
            EXPECT_EQ(Draw_state.Group_table[r][Three_seater], three ? 1 : 0) << "row " << r;
            EXPECT_EQ(Seated(r), Ints{}) << "row " << r;
        }
    }
}

TEST_P(Run, NothingLoadedSeatsNobodyAndSucceedsAtOnce)
{
    EXPECT_EQ(Draw(Roster_spec{}), Status_all_seated);
    for (const auto& row : Draw_state.Group_table)
        for (int32_t field : row) EXPECT_EQ(field, 0);
    EXPECT_EQ(seam.randoms_taken, 0u);
    EXPECT_EQ(seam.ticks_read, 1u);
}

// ---- Pinning phase ----------------------------------------------------------

TEST_P(Run, PinsSeatInRosterOrderIgnoringTheUnitsDigit)
{
    Roster_spec s;
    s.groups(1, 0, 1).pin(4, 1, 0).pin(7, 1, 2).pin(9, 1, 9).lot({1, 2});
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Seated(0), (Ints{4, 7, 9}));
    EXPECT_EQ(Draw_state.Group_table[0][Free_seats], 1);
    EXPECT_EQ(Row_of(1), -1) << "Seat_total 0: nobody is placed by lot";
}

TEST_P(Run, SeatTotalStopsThePinningPhase)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(2).pin(5, 1).pin(9, 1).pin(12, 1).lot({1});
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Seated(0), (Ints{5, 9}));
    EXPECT_EQ(seam.randoms_taken, 0u) << "the lot phase does not run";
}

TEST_P(Run, PinsNameTheirRowByMarkDivTen)
{
    Roster_spec s;
    s.groups(3, 0, 2).pin(1, 2).pin(2, 1).pin(3, 1, 9).pin(4, 3, 0).pin(5, 3, 9);
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Seated(0), (Ints{2, 3}));
    EXPECT_EQ(Seated(1), (Ints{1}));
    EXPECT_EQ(Seated(2), (Ints{4, 5})) << "row 2 is set up though never searched";
}

TEST_P(Run, PinsAreSeatedWithoutADameCheck)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(2).pin(1, 1).pin(2, 1).avoid(1, 2).avoid(2, 1);
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Seated(0), (Ints{1, 2}));
}

// ---- Lot phase and the dame check -----------------------------------------

TEST_P(Run, LotParticipantTakesTheFirstAcceptableRowFromItsStart)
{
    // 1 starts at row 2; 2 starts at row 2 too but avoids 1, so goes on to
    // row 3; 3 starts at row 3, which holds 2, and 3 avoids 2: wraps to 0.
    Roster_spec s;
    s.groups(4, 0, 4).seat_total(3).lot({1, 2, 3}).avoid(2, 1).avoid(3, 2).avoid(3, 1);
    seam.randoms = Seeds_for_rows({2, 2, 3}, 4);
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Row_of(1), 2);
    EXPECT_EQ(Row_of(2), 3);
    EXPECT_EQ(Row_of(3), 0);
    EXPECT_EQ(seam.randoms_taken, 3u) << "one draw per lot participant";
}

TEST_P(Run, OnlyTheListOfTheOneBeingPlacedCounts)
{
    struct Case { const char* what; int lister, listed; bool may_share; } cases[] = {
        {"2 avoids 1: 2 never joins 1", 2, 1, false},
        {"1 avoids 2: 2 may still join 1", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        s.groups(2, 0, 2).seat_total(8).lot_range(1, 8).avoid(c.lister, c.listed);
        seam = {};
        seam.randoms = Seeds_for_rows({0, 0, 0, 0, 0, 0, 0, 0}, 2);
        EXPECT_EQ(Draw(s), Status_all_seated);
        EXPECT_EQ(Row_of(1) == Row_of(2), c.may_share);
        EXPECT_EQ(seam.randoms_taken, 8u) << "ends with its first attempt";
    }
}

TEST_P(Run, LotParticipantIsCheckedAgainstPins)
{
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(2).pin(9, 1).lot({3}).avoid(3, 9);
    for (int start : {0, 1}) {
        seam = {};
        seam.randoms = {Seed_for_row(start, 2)};
        EXPECT_EQ(Draw(s), Status_all_seated);
        EXPECT_EQ(Row_of(3), 1) << "start " << start;
    }
}

TEST_P(Run, EmptySeatsAreComparedAs300)
{
    struct Case { const char* what; int entry; bool seated_in_empty_row; } cases[] = {
        {"an empty dame entry never matches an empty seat", 0, true},
        {"an entry of 300 matches every empty seat", 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        s.groups(1, 0, 1).seat_total(1).lot({1});
        for (int e = 0; e < 18; ++e) s.dame_entry(1, e, c.entry);
        seam = {};
        EXPECT_EQ(Draw(s) == Status_all_seated, c.seated_in_empty_row);
    }
}

TEST_P(Run, An300EntryOnlyLetsItsOwnerFillTheFourthSeat)
{
    // With three seated, no seat among 0..2 is empty any more, so 300 has
    // nothing to match: the owner can take seat 3.
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(4).pin(1, 1).pin(2, 1).pin(3, 1).lot({4}).dame_entry(4, 5, 300);
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Seated(0), (Ints{1, 2, 3, 4}));
}

TEST_P(Run, PositionTwoHundredIsSeatedAndParametersNeverAre)
{
    Roster_spec s;
    s.groups(1, 1, 1).seat_total(1).mark(200, 1).tries(1);  // Three_groups at 204 is 1 too
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(Seated(0), (Ints{200}));
    EXPECT_EQ(seam.randoms_taken, 1u);
}

TEST_P(Run, AFailedAttemptStartsAgainFromPositionOneWithNewDraws)
{
    // 5..7 avoid 1.  Attempt 1 splits 1..4 over both rows, so 7 finds no row;
    // attempt 2 puts 1..4 together and leaves row 1 to 5..8.
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(8).tries(1).lot_range(1, 8).avoid(5, 1).avoid(6, 1).avoid(7, 1);
    seam.randoms = Seeds_for_rows({0, 0, 1, 1, 0, 0, 0, /**/ 0, 0, 0, 0, 1, 1, 1, 1}, 2);
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(seam.randoms_taken, 15u);
    EXPECT_EQ(Seated(0), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(Seated(1), (Ints{5, 6, 7, 8}));
}

// ---- Attempts, allowance and time ---------------------------------------------

// Five lot participants for one group of four: every attempt fails at the
// fifth, after five draws.
Roster_spec Never_fits(int try_hundreds)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(5).lot_range(1, 5).tries(try_hundreds);
    return s;
}

TEST_P(Run, AllowanceIsHundredsTimesOneHundredPlusOneAttempts)
{
    struct Case { int try_hundreds; size_t attempts; } cases[] = {{1, 101}, {3, 301}, {0, 1}, {-4, 1}};
    for (const Case& c : cases) {
        seam = {};
        EXPECT_EQ(Draw(Never_fits(c.try_hundreds)), Status_attempts_spent) << c.try_hundreds;
        EXPECT_EQ(seam.randoms_taken, 5 * c.attempts) << c.try_hundreds;
        EXPECT_EQ(Seated(0), (Ints{1, 2, 3, 4})) << "the last attempt's partial seating stays";
    }
}

TEST_P(Run, TimeLimit)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> ticks;
        int try_hundreds;
        int32_t status;
        size_t attempts;
    } cases[] = {
        {"exactly 6000 ms still allows an attempt", {1000, 7000, 7001}, 5, Status_time_limit, 2},
        {"more than 6000 ms ends after the attempt", {1000, 7001}, 5, Status_time_limit, 1},
        {"a wrap of the tick counter is measured modulo 2^32", {0xfffff000u, 0x770u, 0x771u}, 5,
         Status_time_limit, 2},
        {"both limits after the same attempt give 99", {1000, 9000}, 0, Status_attempts_spent, 1},
        {"a clock that goes back counts as long elapsed", {5000, 4999}, 5, Status_time_limit, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seam = {};
        seam.ticks = c.ticks;
        EXPECT_EQ(Draw(Never_fits(c.try_hundreds)), c.status);
        EXPECT_EQ(seam.randoms_taken, 5 * c.attempts);
    }
}

TEST_P(Run, SuccessIsTestedBeforeTheLimits)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(4).lot_range(1, 4).tries(0);
    seam.ticks = {0, 100000};
    EXPECT_EQ(Draw(s), Status_all_seated);
    EXPECT_EQ(seam.ticks_read, 1u) << "the clock is read only after a failed attempt";
}

TEST_P(Run, SeatTotalAgainstTheMarkedParticipants)
{
    struct Case { const char* what; int extra; int32_t status; } cases[] = {
        {"one more than marked never succeeds", 1, Status_attempts_spent},
        {"as many as marked succeeds", 0, Status_all_seated},
        {"fewer than marked succeeds", -2, Status_all_seated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        s.groups(3, 0, 3).lot_range(1, 6).pin(7, 2).pin(8, 3);
        s.seat_total(s.marked() + c.extra);
        seam = {};
        EXPECT_EQ(Draw(s), c.status);
        int seated = 0;
        for (int p = 1; p <= 8; ++p) seated += Row_of(p) >= 0;
        EXPECT_EQ(seated, std::min(8, s.marked() + c.extra));
        EXPECT_EQ(Row_of(7), 1);
        EXPECT_EQ(Row_of(8), 2);
    }
}

TEST_P(Run, RandomSourceFailureStopsTheRun)
{
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(5).lot_range(1, 5);
    Load_into_state(s);
    seam.fail_at = 3;
    EXPECT_FALSE(Perform(seam.seam()));
    EXPECT_EQ(seam.randoms_taken, 3u);
}

// ---- Rosters outside the model ---------------------------------------------------

TEST_P(Run, RostersTheDrawDoesNotExpect)
{
    struct Case {
        const char* what;
        Roster_spec given;
        int32_t status;
        std::vector<Ints> rows;  // seating of rows 0.. as far as listed
    };
    auto base = [] { Roster_spec s; s.groups(2, 0, 2).tries(0); return s; };
    const Case cases[] = {
        {"marks 2..9 name no group and are not seated", base().seat_total(2).mark(1, 2).mark(2, 9),
         Status_attempts_spent, {{}, {}}},
        {"marks of 510 and above are not seated", base().seat_total(1).mark(1, 510).mark(2, 32767),
         Status_attempts_spent, {{}, {}}},
        {"a pin into a full group is not seated", base().seat_total(5).pin(1, 1).pin(2, 1).pin(3, 1).pin(4, 1).pin(5, 1),
         Status_attempts_spent, {{1, 2, 3, 4}, {}}},
        {"a pin into a row not set up is not seated", base().seat_total(1).pin(1, 3), Status_attempts_spent, {{}, {}}},
        {"a pin into a full group of three is not seated",
         Roster_spec{}.groups(0, 1, 1).seat_total(4).pin(1, 1).pin(2, 1).pin(3, 1).pin(4, 1),
         Status_attempts_spent, {{1, 2, 3}}},
        {"a search with no row fails the participant",
         Roster_spec{}.groups(2, 0, 0).seat_total(1).lot({1}), Status_attempts_spent, {{}, {}}},
        {"a negative group count searches no row",
         Roster_spec{}.groups(2, 0, -7).seat_total(1).lot({1}), Status_attempts_spent, {{}, {}}},
        {"negative marks take no part", base().seat_total(1).mark(1, -1).mark(2, -32768).lot({3}),
         Status_all_seated, {}},
        {"a negative Seat_total seats every pin and nobody by lot",
         base().seat_total(-3).pin(1, 1).pin(2, 2).lot({3}), Status_all_seated, {{1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seam = {};
        EXPECT_EQ(Draw(c.given), c.status);
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Seated(int(r)), c.rows[r]) << "row " << r;
    }
}

TEST_P(Run, GroupCountAboveFiftySearchesTheFiftyRows)
{
    Roster_spec s;
    s.groups(50, 0, 400).seat_total(200).lot_range(1, 200);
    EXPECT_EQ(Draw(s), Status_all_seated);
    for (int r = 0; r < 50; ++r) EXPECT_EQ(Draw_state.Group_table[r][Free_seats], 0);
}

TAVRIX_FOR_EACH_RUN(Run);

}  // namespace
