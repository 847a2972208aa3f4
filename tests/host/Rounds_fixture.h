// The companion library freshly loaded for each test, and the arrays a host
// passes to Taisen_hyo and Taisen_hyo_ex.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/support/Library.h"
#include "tests/support/Roster_spec.h"

class Rounds_host : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(Load_rounds_library(&lib, &why)) << why;
    }
    void TearDown() override { Unload_rounds_library(&lib); }

    // A history of `played` rounds in which nobody took part.
    static std::vector<int16_t> History(int played)
    {
        std::vector<int16_t> h(1 + TAVRIX1_HISTORY_ROUND_ELEMENTS * size_t(played), 0);
        h[0] = int16_t(played);
        return h;
    }
    // Participant n sat in `group`, seat `seat`, in played round `round` (from 1).
    static void Sat(std::vector<int16_t>& history, int round, int n, int group, int seat = 0)
    {
        const size_t at = 1 + TAVRIX1_HISTORY_ROUND_ELEMENTS * size_t(round - 1) + 2 * size_t(n - 1);
        history[at] = int16_t(group);
        history[at + 1] = int16_t(seat);
    }

    // One Taisen_hyo over arrays made by the platform with lower bound
    // `lbound`; the result's elements, read before destroying it, or
    // nothing when it returned NULL.
    std::optional<std::vector<int16_t>> Draw(const Roster_spec& s, const std::vector<int16_t>& history, int rounds,
                                             int budget_ms = 200, int32_t lbound = 0)
    {
        SAFEARRAY* roster = Make_host_array(s.roster, 207, lbound);
        SAFEARRAY* dame = Make_host_array(s.dame, 3601, lbound);
        SAFEARRAY* past = Make_host_array(history, lbound);
        SAFEARRAY* result = lib.Taisen_hyo(&roster, &dame, &past, rounds, budget_ms);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
        SafeArrayDestroy(past);
        if (!result) return std::nullopt;
        std::vector<int16_t> out(result->rgsabound[0].cElements);
        std::copy_n(static_cast<const int16_t*>(result->pvData), out.size(), out.begin());
        EXPECT_EQ(SafeArrayDestroy(result), S_OK);
        return out;
    }

    // One Taisen_hyo_ex, as Draw, with `settings` as a VT_I4 array.
    std::optional<std::vector<int16_t>> Draw_ex(const Roster_spec& s, const std::vector<int16_t>& history,
                                                const std::vector<int32_t>& settings, int32_t lbound = 0)
    {
        SAFEARRAY* roster = Make_host_array(s.roster, 207, lbound);
        SAFEARRAY* dame = Make_host_array(s.dame, 3601, lbound);
        SAFEARRAY* past = Make_host_array(history, lbound);
        SAFEARRAY* numbers = Make_host_array_i4(settings, lbound);
        SAFEARRAY* result = lib.Taisen_hyo_ex(&roster, &dame, &past, &numbers);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
        SafeArrayDestroy(past);
        SafeArrayDestroy(numbers);
        if (!result) return std::nullopt;
        std::vector<int16_t> out(result->rgsabound[0].cElements);
        std::copy_n(static_cast<const int16_t*>(result->pvData), out.size(), out.begin());
        EXPECT_EQ(SafeArrayDestroy(result), S_OK);
        return out;
    }

public:
    // Participant n's group and seat in drawn round r (from 1) of a result
    // whose header has `header` elements (Taisen_hyo's by default).
    static int Group_of(const std::vector<int16_t>& r, int round, int n, int header = TAVRIX1_ROUNDS_HEADER)
    {
        return r.at(size_t(header) + TAVRIX1_HISTORY_ROUND_ELEMENTS * size_t(round - 1) + 2 * size_t(n - 1));
    }
    static int Seat_of(const std::vector<int16_t>& r, int round, int n, int header = TAVRIX1_ROUNDS_HEADER)
    {
        return r.at(size_t(header) + TAVRIX1_HISTORY_ROUND_ELEMENTS * size_t(round - 1) + 2 * size_t(n - 1) + 1);
    }

protected:
    Rounds_library lib;
};
