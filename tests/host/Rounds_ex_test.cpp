// Taisen_hyo_ex through the real export: its settings array (what it
// refuses, with which line, how far it reads it) and the longer header of
// the array it hands back.  The three other arrays are read as Taisen_hyo
// reads them (Rounds_array_test); here only that their refusals name the
// export that refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/host/Host_fixture.h"
#include "tests/host/Rounds_fixture.h"
#include "tests/support/Trace_capture.h"

namespace {

Roster_spec Eight()
{
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(8).lot_range(1, 8);
    return s;
}

class Rounds_ex : public Rounds_host {
protected:
    // Taisen_hyo_ex with good roster and dame arrays, the history made by
    // the platform, and `settings` as given; the messages sent.
    std::vector<std::string> Call(SAFEARRAY** settings, const std::vector<int16_t>& history, SAFEARRAY** result)
    {
        const Roster_spec s = Eight();
        SAFEARRAY* roster = Make_host_array(s.roster, 207);
        SAFEARRAY* dame = Make_host_array(s.dame, 3601);
        SAFEARRAY* past = Make_host_array(history);
        Trace_capture capture;
        *result = lib.Taisen_hyo_ex(&roster, &dame, &past, settings);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
        SafeArrayDestroy(past);
        return capture.messages;
    }
};

struct Settings_refusal {
    const char* what;
    std::vector<int32_t> values;              // the settings, in a VT_I4 array made by the platform
    std::function<void(Hand_array&)> spoil;   // or, when set, a hand-made descriptor over them, spoilt
    int reference;                            // 1: null reference, 2: null descriptor
    int played;                               // rounds of history
    const char* says;
};

const Settings_refusal Settings_refusals[] = {
    {"null reference", {2}, nullptr, 1, 0, "settings: the array reference is null"},
    {"null descriptor", {2}, nullptr, 2, 0, "settings: the array descriptor is null"},
    {"no dimension", {2}, [](Hand_array& a) { a.sa.cDims = 0; }, 0, 0, "settings: the array is not one-dimensional"},
    {"two dimensions", {2, 0}, [](Hand_array& a) { a.sa.cDims = 2; a.more_bounds[0].cElements = 1; a.sa.rgsabound[0].cElements = 2; }, 0, 0,
     "settings: the array is not one-dimensional"},
    {"16-bit elements", {2}, [](Hand_array& a) { a.sa.cbElements = 2; }, 0, 0, "settings: its elements are not 32-bit integers"},
    {"8-byte elements", {2}, [](Hand_array& a) { a.sa.cbElements = 8; }, 0, 0, "settings: its elements are not 32-bit integers"},
    {"null data under elements", {2}, [](Hand_array& a) { a.sa.pvData = nullptr; }, 0, 0, "settings: the array has no data"},
    {"no elements: no rounds", {}, nullptr, 0, 0, "round count: it is not in 1 .. 64 minus"},
    {"rounds 0", {0, 100}, nullptr, 0, 0, "round count: it is not in 1 .. 64 minus"},
    {"rounds -3", {-3}, nullptr, 0, 0, "round count: it is not in 1 .. 64 minus"},
    {"rounds 65", {65}, nullptr, 0, 0, "round count: it is not in 1 .. 64 minus"},
    {"rounds 62 after 3 played", {62}, nullptr, 0, 3, "round count: it is not in 1 .. 64 minus"},
    {"rounds 1 << 16 + 1", {65537}, nullptr, 0, 0, "round count: it is not in 1 .. 64 minus"},
    {"budget -1", {2, -1}, nullptr, 0, 0, "budget: it is not in 0 .. 600000 milliseconds"},
    {"budget 600001", {2, 600001}, nullptr, 0, 0, "budget: it is not in 0 .. 600000 milliseconds"},
    {"table numbering 2", {2, 0, 2}, nullptr, 0, 0, "table numbering: it is neither 0"},
    {"table numbering -1", {2, 0, -1}, nullptr, 0, 0, "table numbering: it is neither 0"},
};

TEST_F(Rounds_ex, EachSettingsRefusalIsNullWithOneLineSayingWhy)
{
    for (const Settings_refusal& c : Settings_refusals) {
        SCOPED_TRACE(c.what);
        // A hand-made descriptor lies over a block that ends where its data
        // does, so a read past the elements it vouches for crashes.
        Guarded_block block(4 * (c.values.empty() ? 1 : c.values.size()));
        std::copy(c.values.begin(), c.values.end(), static_cast<int32_t*>(block.data));
        Hand_array hand = Hand_vector(block.data, uint32_t(c.values.size()), 4);
        SAFEARRAY* made = c.spoil ? nullptr : Make_host_array_i4(c.values);
        if (c.spoil) c.spoil(hand);
        SAFEARRAY* p = c.reference == 2 ? nullptr : c.spoil ? &hand.sa : made;
        SAFEARRAY* result = reinterpret_cast<SAFEARRAY*>(1);
        const auto said = Call(c.reference == 1 ? nullptr : &p, History(c.played), &result);
        SafeArrayDestroy(made);
        EXPECT_EQ(result, nullptr);
        if (result) SafeArrayDestroy(result);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("Tavrix1_rounds: Taisen_hyo_ex refused the ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_EQ(said[0].back(), '\n');
    }
}

#if defined(_WIN32)
TEST_F(Rounds_ex, AFourByteArrayOfAnotherTypeIsRefused)
{
    // A VBA array of Single is 4 bytes wide too; its descriptor says what it is.
    for (const VARTYPE vt : {VARTYPE(VT_R4), VARTYPE(VT_BSTR), VARTYPE(VT_ERROR)}) {
        SCOPED_TRACE(vt);
        SAFEARRAY* settings = SafeArrayCreateVector(vt, 0, 3);
        ASSERT_NE(settings, nullptr);
        SAFEARRAY* result = reinterpret_cast<SAFEARRAY*>(1);
        const auto said = Call(&settings, History(0), &result);
        EXPECT_EQ(result, nullptr);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("settings: its elements are not 32-bit integers"), std::string::npos) << said[0];
        SafeArrayDestroy(settings);
    }
}
#endif

TEST_F(Rounds_ex, TheOtherArraysAreRefusedAsTaisenHyoRefusesThemFirst)
{
    // A null roster and bad settings: one line, about the roster, from this export.
    SAFEARRAY* none = nullptr;
    Trace_capture capture;
    EXPECT_EQ(lib.Taisen_hyo_ex(&none, &none, nullptr, nullptr), nullptr);
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].rfind("Tavrix1_rounds: Taisen_hyo_ex refused the roster: the array descriptor is null", 0), 0u)
        << capture.messages[0];
    // A good roster and dame, a history of 64 rounds.
    const Roster_spec s = Eight();
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    SAFEARRAY* past = Make_host_array(History(64));
    SAFEARRAY* settings = Make_host_array_i4({1});
    Trace_capture second;
    EXPECT_EQ(lib.Taisen_hyo_ex(&roster, &dame, &past, &settings), nullptr);
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_NE(second.messages[0].find("Taisen_hyo_ex refused the history: its round count"), std::string::npos);
    for (SAFEARRAY* sa : {roster, dame, past, settings}) SafeArrayDestroy(sa);
}

TEST_F(Rounds_ex, SettingsPastTheEndReadAsZeroAndBeyondThePositionsAreIgnored)
{
    // Exactly as long as it says, in a guarded block; or longer, with
    // anything after the positions; at any lower bound.
    struct Case {
        const char* what;
        std::vector<int32_t> values;
        int32_t lbound;
        int rounds;
    } cases[] = {
        {"rounds only", {3}, 0, 3},
        {"rounds and budget", {2, 0}, 1, 2},
        {"the whole budget range's top", {1, 600000}, 0, 1},
        {"tables fixed", {4, 0, 1}, -5, 4},
        {"positions after the known ones", {2, 0, 0, 0, 0, -7, 99999, 1 << 30}, 7, 2},
        {"64 rounds", {64, 0, 1}, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Guarded_block block(4 * c.values.size());
        std::copy(c.values.begin(), c.values.end(), static_cast<int32_t*>(block.data));
        Hand_array hand = Hand_vector(block.data, uint32_t(c.values.size()), 4);
        hand.sa.rgsabound[0].lLbound = c.lbound;
        SAFEARRAY* p = &hand.sa;
        SAFEARRAY* result = nullptr;
        const auto said = Call(&p, History(0), &result);
        EXPECT_TRUE(said.empty()) << said[0];
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->rgsabound[0].cElements, 16u + 400u * uint32_t(c.rounds));
        EXPECT_EQ(SafeArrayDestroy(result), S_OK);
        // And the same through an array the platform made.
        const auto r = Draw_ex(Eight(), History(0), c.values, c.lbound);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->size(), 16u + 400u * uint32_t(c.rounds));
    }
}

TEST_F(Rounds_ex, ResultIsANewUnlockedVectorWithTheLongerHeader)
{
    // Two played rounds of the eight, then two drawn: the header's first
    // eight elements mean what Taisen_hyo's do, and 12..15 are 0.
    std::vector<int16_t> history = History(2);
    for (int n = 1; n <= 8; ++n) {
        Sat(history, 1, n, n <= 4 ? 1 : 2, (n - 1) % 4 + 1);
        Sat(history, 2, n, n % 2 + 1);
    }
    const Roster_spec s = Eight();
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    SAFEARRAY* past = Make_host_array(history);
    SAFEARRAY* settings = Make_host_array_i4({2, 50});
    SAFEARRAY* first = lib.Taisen_hyo_ex(&roster, &dame, &past, &settings);
    SAFEARRAY* second = lib.Taisen_hyo_ex(&roster, &dame, &past, &settings);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->pvData, second->pvData);
    EXPECT_EQ(first->cDims, 1);
    EXPECT_EQ(first->cbElements, 2u);
    EXPECT_EQ(first->cLocks, 0u);
    EXPECT_EQ(first->rgsabound[0].lLbound, 0);
    ASSERT_EQ(first->rgsabound[0].cElements, 16u + 800u);
    const auto* out = static_cast<const int16_t*>(first->pvData);
    // Eight people in twos of four over four rounds must meet again.
    EXPECT_EQ(out[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_REPEATS);
    EXPECT_EQ(out[TAVRIX1_ROUNDS_DRAWN], 2);
    EXPECT_GT(out[TAVRIX1_ROUNDS_REPEAT_MEETINGS], 0);
    EXPECT_EQ(out[TAVRIX1_ROUNDS_UNSEATED_ROUND], 0);
    // Four rounds at two tables: somebody sits at one table twice.
    EXPECT_GE(out[TAVRIX1_ROUNDS_TABLE_MOST], 2);
    for (int k = 12; k < 16; ++k) EXPECT_EQ(out[k], 0) << k;
#if defined(_WIN32)
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(first, &vt), S_OK);
    EXPECT_EQ(vt, VT_I2);
#endif
    // The settings are read, not taken.
    EXPECT_EQ(settings->cLocks, 0u);
    EXPECT_EQ(static_cast<int32_t*>(settings->pvData)[1], 50);
    EXPECT_EQ(SafeArrayDestroy(first), S_OK);
    EXPECT_EQ(SafeArrayDestroy(second), S_OK);
    for (SAFEARRAY* sa : {roster, dame, past, settings}) SafeArrayDestroy(sa);
}

TEST_F(Rounds_ex, AnUnseatableRosterGivesOnlyTheStatusAndItsRound)
{
    Roster_spec s = Eight();
    s.pin(1, 1).pin(2, 1).avoid(2, 1);
    const auto r = Draw_ex(s, History(1), {3, 100});
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->size(), 16u + 400u * 3u);
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_UNSEATED);
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_UNSEATED_ROUND], 2);
    for (size_t i = 0; i < r->size(); ++i)
        if (i != TAVRIX1_ROUNDS_STATUS && i != TAVRIX1_ROUNDS_UNSEATED_ROUND) EXPECT_EQ((*r)[i], 0) << "element " << i;
}

}  // namespace
