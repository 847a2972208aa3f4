// Input arrays the library cannot read safely.  Each data block ends right
// before an inaccessible page, so a read past what the descriptor says
// exists crashes the test instead of passing by luck.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/host/Host_fixture.h"
#include "tests/support/Trace_capture.h"

namespace {

enum class Which { roster, dame };
constexpr int Null_reference = 1, Null_descriptor = 2;

struct Bad_case {
    const char* what;
    Which which;
    // Builds the argument to pass over a guarded block of `elements` int16.
    uint32_t elements;
    std::function<void(Hand_array&)> spoil;
    int reference;  // 0: &descriptor, Null_reference, Null_descriptor
    const char* says;  // fragment of the diagnostic line
};

class Bad_array : public Host {
protected:
    Roster_spec Good()
    {
        Roster_spec s;
        s.groups(1, 0, 1).seat_total(1).pin(2, 1);
        return s;
    }
    // Passes the case's array to its export; returns the messages sent.
    std::vector<std::string> Pass(const Bad_case& c)
    {
        Guarded_block block(2 * size_t(c.elements ? c.elements : 1));
        auto* data = static_cast<int16_t*>(block.data);
        for (uint32_t i = 0; i < c.elements; ++i) data[i] = 1;
        Hand_array a = Hand_vector(block.data, c.elements);
        if (c.spoil) c.spoil(a);
        SAFEARRAY* p = c.reference == Null_descriptor ? nullptr : &a.sa;
        SAFEARRAY** ref = c.reference == Null_reference ? nullptr : &p;
        Trace_capture capture;
        if (c.which == Which::roster) lib.Sanka(ref);
        else lib.Dame_hyo(ref);
        return capture.messages;
    }
};

const Bad_case Bad_cases[] = {
    {"roster: null reference", Which::roster, 207, nullptr, Null_reference, "array reference is null"},
    {"roster: null descriptor", Which::roster, 207, nullptr, Null_descriptor, "descriptor is null"},
    {"dame: null descriptor", Which::dame, 3601, nullptr, Null_descriptor, "descriptor is null"},
    {"roster: null data", Which::roster, 207, [](Hand_array& a) { a.sa.pvData = nullptr; }, 0, "no data"},
    {"roster: no dimension", Which::roster, 207, [](Hand_array& a) { a.sa.cDims = 0; }, 0, "no dimension"},
    {"roster: 4-byte elements", Which::roster, 207, [](Hand_array& a) { a.sa.cbElements = 4; }, 0, "16-bit"},
    {"roster: 206 elements", Which::roster, 206, nullptr, 0, "fewer elements"},
    {"roster: no elements", Which::roster, 0, nullptr, 0, "fewer elements"},
    {"roster: 2 x 103 elements", Which::roster, 206,
     [](Hand_array& a) { a.sa.cDims = 2; a.sa.rgsabound[0].cElements = 2; a.more_bounds[0].cElements = 103; }, 0,
     "fewer elements"},
    {"roster: a later dimension of 0", Which::roster, 207,
     [](Hand_array& a) { a.sa.cDims = 3; a.more_bounds[0].cElements = 5; a.more_bounds[1].cElements = 0; }, 0,
     "fewer elements"},
    {"dame: null reference", Which::dame, 3601, nullptr, Null_reference, "array reference is null"},
    {"dame: null data", Which::dame, 3601, [](Hand_array& a) { a.sa.pvData = nullptr; }, 0, "no data"},
    {"dame: 1-byte elements", Which::dame, 3601, [](Hand_array& a) { a.sa.cbElements = 1; }, 0, "16-bit"},
    {"dame: 3600 elements", Which::dame, 3600, nullptr, 0, "fewer elements"},
};

TEST_F(Bad_array, IsRefusedWithOneLineAndAnserRefusesUntilAGoodLoad)
{
    for (const Bad_case& c : Bad_cases) {
        SCOPED_TRACE(c.what);
        Load(Good());
        const auto said = Pass(c);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.which == Which::roster ? "Sanka refused" : "Dame_hyo refused"), std::string::npos)
            << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_EQ(said[0].back(), '\n');
        EXPECT_EQ(lib.Anser(), nullptr);
        EXPECT_EQ(lib.Anser(), nullptr) << "still, until the table is loaded again";
        // Reloading the other table does not lift it; reloading this one does.
        Roster_spec good = Good();
        SAFEARRAY* roster = Make_host_array(good.roster, 207);
        SAFEARRAY* dame = Make_host_array(good.dame, 3601);
        if (c.which == Which::roster) lib.Dame_hyo(&dame);
        else lib.Sanka(&roster);
        EXPECT_EQ(lib.Anser(), nullptr);
        if (c.which == Which::roster) lib.Sanka(&roster);
        else lib.Dame_hyo(&dame);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
        const auto r = Draw();
        EXPECT_EQ(r[0], 2);
        EXPECT_EQ(r[301], 77);
    }
}

TEST_F(Bad_array, ExactSizesAreReadInFullAndNeverBeyond)
{
    for (Which which : {Which::roster, Which::dame}) {
        const uint32_t n = which == Which::roster ? 207 : 3601;
        Guarded_block block(2 * size_t(n));
        auto* data = static_cast<int16_t*>(block.data);
        data[n - 1] = 5;
        Hand_array a = Hand_vector(block.data, n);
        SAFEARRAY* p = &a.sa;
        Trace_capture capture;
        if (which == Which::roster) lib.Sanka(&p);
        else lib.Dame_hyo(&p);
        ASSERT_EQ(capture.messages.size(), which == Which::roster ? 416u : 3800u);
        EXPECT_EQ(capture.messages[which == Which::roster ? 2 + 2 * 206 : 3800 - 2], which == Which::roster ? "[206]5" : "5 ");
    }
    SAFEARRAY* result = lib.Anser();
    EXPECT_NE(result, nullptr);
    SafeArrayDestroy(result);
}

TEST_F(Bad_array, AnOddlyAlignedDataBlockIsReadAsIs)
{
    // A host may hand data at an odd address; the values still arrive whole.
    Guarded_block block(2 * 207 + 1);
    auto* bytes = static_cast<unsigned char*>(block.data) + 1;
    const int16_t v = -2;
    std::memcpy(bytes + 2 * 206, &v, 2);
    Hand_array a = Hand_vector(bytes, 207);
    SAFEARRAY* p = &a.sa;
    Trace_capture capture;
    lib.Sanka(&p);
    ASSERT_EQ(capture.messages.size(), 416u);
    EXPECT_EQ(capture.messages[2 + 2 * 206], "[206]-2");
}

}  // namespace
