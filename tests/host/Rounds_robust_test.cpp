// Taisen_hyo over inputs outside the model: marks, group counts, dame
// entries and history values anywhere in 16 bits, and every round count the
// history allows; and rosters it can seat, with such a history.  Whatever
// the arrays hold, a call must return a sound array: the right size, a known
// status, groups 0..50 and seats 0..4.  The inputs come from a fixed seed,
// so a failure names a case that repeats.
#include <gtest/gtest.h>

#include <random>

#include "tests/host/Rounds_fixture.h"

namespace {

class Rounds_robust : public Rounds_host {};

TEST_F(Rounds_robust, AnyValuesGiveASoundResult)
{
    std::mt19937 rng(20261219);
    auto pick = [&](std::initializer_list<int> values) {
        return int16_t(*(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng)));
    };
    auto any = [&] { return int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng)); };
    auto coin = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Every value at random; values around the model's edges; or a
        // roster it can seat, with dame entries that name nobody.
        const int kind = trial % 3;
        const bool raw = kind == 0;
        Roster_spec s;
        if (kind == 2) {
            const int fours = std::uniform_int_distribution<int>(1, 12)(rng), threes = pick({0, 0, 1, 3});
            s.groups(fours, threes, fours + threes).seat_total(4 * fours + 3 * threes);
            s.lot_range(1, 4 * fours + 3 * threes);
            for (int n = 4 * fours + 3 * threes + 1; n <= 200; ++n) s.roster[n] = pick({0, -1, -32768});
            s.pin(1, 1).pin(2, fours);
            for (int j = 1; j < 3601; ++j) s.dame[j] = coin(5) ? pick({-5, 0, 201, 300, 32767}) : 0;
            if (fours + threes >= 2) s.avoid(3, 4).avoid(1, 5);
        } else {
            for (int j = 0; j < 207; ++j)
                s.roster[j] = raw ? any() : pick({-1, 0, 0, 1, 1, 1, 2, 10, 20, 35, 120, 509, 510, 32767});
            if (!raw) {
                s.roster[203] = pick({-1, 0, 1, 5, 12, 50, 51, 300});
                s.roster[204] = pick({-1, 0, 0, 1, 7});
                s.roster[205] = pick({-1, 0, 1, 6, 13, 50, 51, 300});
            }
            for (int j = 1; j < 3601; ++j)
                s.dame[j] = raw ? any() : coin(10) ? pick({-5, 1, 2, 3, 50, 199, 200, 201, 300, 32767}) : 0;
        }
        const int played = std::uniform_int_distribution<int>(0, 63)(rng);
        std::vector<int16_t> history = History(played);
        for (size_t j = 1; j < history.size(); ++j)
            history[j] = raw ? any() : j % 2 ? pick({-1, 0, 1, 2, 3, 13, 50, 51}) : pick({-1, 0, 1, 2, 3, 4, 5});
        const int rounds = std::uniform_int_distribution<int>(1, 64 - played)(rng);
        const auto r = Draw(s, history, rounds, pick({0, 0, 1, 5}));
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->size(), 8u + 400u * uint32_t(rounds));
        const int status = (*r)[TAVRIX1_ROUNDS_STATUS];
        if (kind == 2) EXPECT_NE(status, TAVRIX1_ROUNDS_UNSEATED);
        EXPECT_TRUE(status == TAVRIX1_ROUNDS_NO_REPEAT || status == TAVRIX1_ROUNDS_REPEATS ||
                    status == TAVRIX1_ROUNDS_UNSEATED) << status;
        for (size_t j = 8; j < r->size(); j += 2) {
            EXPECT_GE((*r)[j], 0);
            EXPECT_LE((*r)[j], 50);
            EXPECT_GE((*r)[j + 1], 0);
            EXPECT_LE((*r)[j + 1], 4);
        }
    }
}

}  // namespace
