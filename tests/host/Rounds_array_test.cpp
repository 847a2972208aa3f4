// Taisen_hyo's arrays through the real export: what it refuses, with which
// line, how far it reads, and the array it hands back.  Refused arrays are
// laid over blocks that end right before an inaccessible page, so a read
// past what the descriptor says exists crashes the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/host/Host_fixture.h"
#include "tests/host/Rounds_fixture.h"
#include "tests/support/Trace_capture.h"

namespace {

enum class Which { roster, dame, history };
constexpr int Null_reference = 1, Null_descriptor = 2;

// Eight people by lot in two groups of four: any engine can seat them.
Roster_spec Eight()
{
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(8).lot_range(1, 8);
    return s;
}

struct Refusal {
    const char* what;
    Which which;
    uint32_t elements;  // of the guarded block under the refused array
    std::function<void(Hand_array&)> spoil;
    int reference;  // 0: &descriptor, Null_reference, Null_descriptor
    int16_t played;  // history's position 0 when the history is the guarded one
    int rounds;
    const char* says;  // "the <array>: <fragment>"
};

const Refusal Refusals[] = {
    {"roster: null reference", Which::roster, 207, nullptr, Null_reference, 0, 1, "roster: the array reference is null"},
    {"roster: null descriptor", Which::roster, 207, nullptr, Null_descriptor, 0, 1, "roster: the array descriptor is null"},
    {"roster: null data", Which::roster, 207, [](Hand_array& a) { a.sa.pvData = nullptr; }, 0, 0, 1, "roster: the array has no data"},
    {"roster: no dimension", Which::roster, 207, [](Hand_array& a) { a.sa.cDims = 0; }, 0, 0, 1, "roster: the array has no dimension"},
    {"roster: 4-byte elements", Which::roster, 207, [](Hand_array& a) { a.sa.cbElements = 4; }, 0, 0, 1, "roster: its elements are not 16-bit"},
    {"roster: 206 elements", Which::roster, 206, nullptr, 0, 0, 1, "roster: the array has fewer elements"},
    {"roster: 2 x 103 elements", Which::roster, 206,
     [](Hand_array& a) { a.sa.cDims = 2; a.sa.rgsabound[0].cElements = 2; a.more_bounds[0].cElements = 103; }, 0, 0, 1,
     "roster: the array has fewer elements"},
    {"dame: null reference", Which::dame, 3601, nullptr, Null_reference, 0, 1, "dame table: the array reference is null"},
    {"dame: null descriptor", Which::dame, 3601, nullptr, Null_descriptor, 0, 1, "dame table: the array descriptor is null"},
    {"dame: null data", Which::dame, 3601, [](Hand_array& a) { a.sa.pvData = nullptr; }, 0, 0, 1, "dame table: the array has no data"},
    {"dame: 1-byte elements", Which::dame, 3601, [](Hand_array& a) { a.sa.cbElements = 1; }, 0, 0, 1, "dame table: its elements are not 16-bit"},
    {"dame: 3600 elements", Which::dame, 3600, nullptr, 0, 0, 1, "dame table: the array has fewer elements"},
    {"history: null reference", Which::history, 1, nullptr, Null_reference, 0, 1, "history: the array reference is null"},
    {"history: null descriptor", Which::history, 1, nullptr, Null_descriptor, 0, 1, "history: the array descriptor is null"},
    {"history: null data", Which::history, 1, [](Hand_array& a) { a.sa.pvData = nullptr; }, 0, 0, 1, "history: the array has no data"},
    {"history: no dimension", Which::history, 1, [](Hand_array& a) { a.sa.cDims = 0; }, 0, 0, 1, "history: the array has no dimension"},
    {"history: 4-byte elements", Which::history, 1, [](Hand_array& a) { a.sa.cbElements = 4; }, 0, 0, 1, "history: its elements are not 16-bit"},
    {"history: no elements", Which::history, 0, nullptr, 0, 0, 1, "history: the array has fewer elements"},
    {"history: H = -1", Which::history, 1, nullptr, 0, -1, 1, "history: its round count at position 0 is not in 0..63"},
    {"history: H = 64", Which::history, 1 + 400 * 64, nullptr, 0, 64, 1, "history: its round count at position 0 is not in 0..63"},
    {"history: H = 2 in one element short of two rounds", Which::history, 800, nullptr, 0, 2, 1,
     "history: the array has fewer elements"},
    {"history: H = 1 in a 2 x 200 array", Which::history, 400,
     [](Hand_array& a) { a.sa.cDims = 2; a.sa.rgsabound[0].cElements = 2; a.more_bounds[0].cElements = 200; }, 0, 1, 1,
     "history: the array has fewer elements"},
    {"rounds 0", Which::history, 1, nullptr, 0, 0, 0, "round count: it is not in 1 .. 64 minus"},
    {"rounds -1", Which::history, 1, nullptr, 0, 0, -1, "round count: it is not in 1 .. 64 minus"},
    {"rounds 65 after no history", Which::history, 1, nullptr, 0, 0, 65, "round count: it is not in 1 .. 64 minus"},
    {"rounds 55 after 10 played", Which::history, 1 + 400 * 10, nullptr, 0, 10, 55, "round count: it is not in 1 .. 64 minus"},
    {"rounds 2 after 63 played", Which::history, 1 + 400 * 63, nullptr, 0, 63, 2, "round count: it is not in 1 .. 64 minus"},
};

class Rounds_array : public Rounds_host {
protected:
    // Calls Taisen_hyo with the case's array in its place and good ones in
    // the others; returns the messages sent.
    std::vector<std::string> Pass(const Refusal& c, SAFEARRAY** result)
    {
        Guarded_block block(2 * size_t(c.elements ? c.elements : 1));
        auto* data = static_cast<int16_t*>(block.data);
        for (uint32_t i = 0; i < c.elements; ++i) data[i] = 0;
        if (c.which == Which::history && c.elements) data[0] = c.played;
        Hand_array a = Hand_vector(block.data, c.elements);
        if (c.spoil) c.spoil(a);
        SAFEARRAY* p = c.reference == Null_descriptor ? nullptr : &a.sa;
        SAFEARRAY** bad = c.reference == Null_reference ? nullptr : &p;

        const Roster_spec s = Eight();
        SAFEARRAY* roster = Make_host_array(s.roster, 207);
        SAFEARRAY* dame = Make_host_array(s.dame, 3601);
        SAFEARRAY* history = Make_host_array(History(0));
        Trace_capture capture;
        *result = lib.Taisen_hyo(c.which == Which::roster ? bad : &roster, c.which == Which::dame ? bad : &dame,
                                 c.which == Which::history ? bad : &history, c.rounds, 200);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
        SafeArrayDestroy(history);
        return capture.messages;
    }
};

TEST_F(Rounds_array, EachRefusalIsNullWithOneLineSayingWhyAndTheNextCallDraws)
{
    for (const Refusal& c : Refusals) {
        SCOPED_TRACE(c.what);
        SAFEARRAY* result = reinterpret_cast<SAFEARRAY*>(1);
        const auto said = Pass(c, &result);
        EXPECT_EQ(result, nullptr);
        if (result) SafeArrayDestroy(result);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("Tavrix1_rounds: Taisen_hyo refused the ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_EQ(said[0].back(), '\n');
        // Nothing of a refused call stays behind.
        EXPECT_TRUE(Draw(Eight(), History(0), 1).has_value());
    }
}

TEST_F(Rounds_array, TheFirstRefusedArrayIsTheOneNamed)
{
    // Roster, dame and rounds all bad: one line, about the roster.
    SAFEARRAY* none = nullptr;
    Trace_capture capture;
    EXPECT_EQ(lib.Taisen_hyo(&none, &none, nullptr, 0, 200), nullptr);
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_NE(capture.messages[0].find("refused the roster"), std::string::npos) << capture.messages[0];
}

TEST_F(Rounds_array, ExactSizesAreReadInFullAndNeverBeyond)
{
    const Roster_spec s = Eight();
    for (const int played : {0, 1, 3}) {
        SCOPED_TRACE(played);
        const uint32_t history_elements = 1 + 400 * uint32_t(played);
        Guarded_block r(2 * 207), d(2 * 3601), h(2 * size_t(history_elements));
        std::copy_n(s.roster, 207, static_cast<int16_t*>(r.data));
        std::copy_n(s.dame, 3601, static_cast<int16_t*>(d.data));
        static_cast<int16_t*>(h.data)[0] = int16_t(played);
        if (played) static_cast<int16_t*>(h.data)[history_elements - 1] = 4;  // the last seat of 200
        Hand_array ra = Hand_vector(r.data, 207), da = Hand_vector(d.data, 3601), ha = Hand_vector(h.data, history_elements);
        SAFEARRAY *rp = &ra.sa, *dp = &da.sa, *hp = &ha.sa;
        Trace_capture capture;
        SAFEARRAY* result = lib.Taisen_hyo(&rp, &dp, &hp, 64 - played, 0);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->rgsabound[0].cElements, 8u + 400u * uint32_t(64 - played));
        EXPECT_EQ(SafeArrayDestroy(result), S_OK);
        EXPECT_TRUE(capture.messages.empty()) << "a call that draws sends nothing to the debugger";
    }
}

TEST_F(Rounds_array, PositionsNotSubscriptsWhateverTheLowerBound)
{
    // The history's round count is read at position 0, so it decides how
    // many rounds are left to draw whatever subscripts the host uses.
    for (const int32_t lbound : {1, -50, 7}) {
        SCOPED_TRACE(lbound);
        std::vector<int16_t> history = History(3);
        EXPECT_TRUE(Draw(Eight(), history, 61, 0, lbound).has_value());
        Trace_capture capture;
        EXPECT_FALSE(Draw(Eight(), history, 62, 0, lbound).has_value());
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_NE(capture.messages[0].find("round count"), std::string::npos);
    }
}

TEST_F(Rounds_array, ResultIsANewUnlockedVectorOf8Plus400PerRound)
{
    for (const int rounds : {1, 5, 64}) {
        SCOPED_TRACE(rounds);
        const Roster_spec s = Eight();
        SAFEARRAY* roster = Make_host_array(s.roster, 207);
        SAFEARRAY* dame = Make_host_array(s.dame, 3601);
        SAFEARRAY* history = Make_host_array(History(0));
        SAFEARRAY* first = lib.Taisen_hyo(&roster, &dame, &history, rounds, 0);
        SAFEARRAY* second = lib.Taisen_hyo(&roster, &dame, &history, rounds, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_NE(first->pvData, second->pvData);
        EXPECT_EQ(first->cDims, 1);
        EXPECT_EQ(first->cbElements, 2u);
        EXPECT_EQ(first->cLocks, 0u);
        EXPECT_EQ(first->rgsabound[0].lLbound, 0);
        EXPECT_EQ(first->rgsabound[0].cElements, 8u + 400u * uint32_t(rounds));
#if defined(_WIN32)
        VARTYPE vt = VT_EMPTY;
        EXPECT_EQ(SafeArrayGetVartype(first, &vt), S_OK);
        EXPECT_EQ(vt, VT_I2);
#endif
        // The host's arrays are read, not taken: still whole and unlocked.
        EXPECT_EQ(roster->cLocks, 0u);
        EXPECT_EQ(static_cast<int16_t*>(roster->pvData)[203], 2);
        EXPECT_EQ(SafeArrayDestroy(first), S_OK);
        EXPECT_EQ(SafeArrayDestroy(second), S_OK);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
        SafeArrayDestroy(history);
    }
}

TEST_F(Rounds_array, ResultOutlivesTheLibrary)
{
    const Roster_spec s = Eight();
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    SAFEARRAY* history = Make_host_array(History(0));
    SAFEARRAY* result = lib.Taisen_hyo(&roster, &dame, &history, 2, 0);
    ASSERT_NE(result, nullptr);
    const int16_t status = static_cast<int16_t*>(result->pvData)[TAVRIX1_ROUNDS_STATUS];
    Unload_rounds_library(&lib);
    EXPECT_TRUE(status == TAVRIX1_ROUNDS_NO_REPEAT || status == TAVRIX1_ROUNDS_REPEATS ||
                status == TAVRIX1_ROUNDS_UNSEATED) << status;
    EXPECT_EQ(static_cast<int16_t*>(result->pvData)[TAVRIX1_ROUNDS_STATUS], status);
    EXPECT_EQ(SafeArrayDestroy(result), S_OK);
    SafeArrayDestroy(roster);
    SafeArrayDestroy(dame);
    SafeArrayDestroy(history);
}

TEST_F(Rounds_array, AnUnseatableRosterGivesOnlyTheStatusAndItsRound)
{
    // 1 and 2 are pinned together and 2 avoids 1: no round can be seated.
    Roster_spec s = Eight();
    s.pin(1, 1).pin(2, 1).avoid(2, 1);
    std::vector<int16_t> history = History(2);
    for (int n = 1; n <= 8; ++n) {
        Sat(history, 1, n, n <= 4 ? 1 : 2, (n - 1) % 4 + 1);
        Sat(history, 2, n, n % 2 + 1);
    }
    const auto r = Draw(s, history, 3, 200);
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->size(), 8u + 400u * 3u);
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_UNSEATED);
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_UNSEATED_ROUND], 3) << "the first drawn round, counted after the two played";
    for (size_t i = 0; i < r->size(); ++i)
        if (i != TAVRIX1_ROUNDS_STATUS && i != TAVRIX1_ROUNDS_UNSEATED_ROUND) EXPECT_EQ((*r)[i], 0) << "element " << i;
}

TEST_F(Rounds_array, HistoryValuesOutOfRangeAreReadAsLessAndNeverCrash)
{
    // Groups outside 1..50, a group of seven, seats outside 1..4 and seats
    // given twice: a call still returns a result.
    std::vector<int16_t> history = History(3);
    const int16_t odd[] = {-32768, -1, 0, 51, 99, 32767};
    for (int n = 1; n <= 200; ++n) {
        Sat(history, 1, n, odd[n % 6], odd[(n + 1) % 6]);
        Sat(history, 2, n, n <= 7 ? 1 : 0, n <= 7 ? 2 : 9);
        Sat(history, 3, n, n % 50 + 1, n % 3 - 1);
    }
    for (const int budget : {0, 200}) {
        const auto r = Draw(Eight(), history, 2, budget);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->size(), 8u + 800u);
    }
}

#if !defined(_WIN32)
// The stand-in lets a test make the safe-array functions fail.
TEST_F(Rounds_array, ResultArrayFailuresGiveNullAndLeakNothing)
{
    const struct { const char* what; int faults; } cases[] = {
        {"creation fails", Standin_fail_create},
        {"locking fails", Standin_fail_lock},
        {"unlocking fails", Standin_fail_unlock},
    };
    const Roster_spec s = Eight();
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    SAFEARRAY* history = Make_host_array(History(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long live = Standin_live_arrays();
        Standin_fail_next(c.faults);
        EXPECT_EQ(lib.Taisen_hyo(&roster, &dame, &history, 2, 0), nullptr);
        EXPECT_EQ(Standin_live_arrays(), live);
        SAFEARRAY* next = lib.Taisen_hyo(&roster, &dame, &history, 2, 0);
        ASSERT_NE(next, nullptr) << "the failure does not stick";
        SafeArrayDestroy(next);
        EXPECT_EQ(Standin_live_arrays(), live);
    }
    SafeArrayDestroy(roster);
    SafeArrayDestroy(dame);
    SafeArrayDestroy(history);
}
#endif

}  // namespace
