// Sanka and Dame_hyo through the real exports.  What a load stored is seen
// in its trace, which shows the stored entries, and in the draws it leads to.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/Grouping_run.h"
#include "tests/host/Host_fixture.h"
#include "tests/support/Core_fixture.h"
#include "tests/support/Scripted_seam.h"
#include "tests/support/Trace_capture.h"

namespace {

const std::string Dims_label = "\x8E\x9F\x8C\xB3\x81\x47";
const std::string Elements_label = "\x97\x76\x91\x66\x90\x94\x81\x47";

class Loading : public Host {
protected:
    std::vector<std::string> Sanka_trace(SAFEARRAY* sa)
    {
        Trace_capture capture;
        lib.Sanka(&sa);
        return capture.messages;
    }
    std::vector<std::string> Dame_trace(SAFEARRAY* sa)
    {
        Trace_capture capture;
        lib.Dame_hyo(&sa);
        return capture.messages;
    }
    // Entry j as the roster trace shows it.
    static std::string Entry(const std::vector<std::string>& t, int j) { return t.at(2 + 2 * j); }
};

std::vector<int16_t> Counting(size_t n, int16_t from = 1000)
{
    std::vector<int16_t> v(n);
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST_F(Loading, RosterTraceIsHeaderThenEveryStoredEntry)
{
    std::vector<int16_t> v = Counting(207, 0);
    v[3] = -1;
    v[5] = -32768;
    v[6] = 32767;
    v[100] = 1000;
    SAFEARRAY* sa = Make_host_array(v);
    const auto t = Sanka_trace(sa);
    SafeArrayDestroy(sa);
    ASSERT_EQ(t.size(), 416u);
    EXPECT_EQ(Hex(t[0]), "8E 9F 8C B3 81 47 31 0A");
    EXPECT_EQ(Hex(t[1]), "97 76 91 66 90 94 81 47 32 30 37 0A");
    for (int j = 0; j < 207; ++j) {
        EXPECT_EQ(Entry(t, j), "[" + std::to_string(j) + "]" + std::to_string(v[j]));
        EXPECT_EQ(t[3 + 2 * j], "\n");
    }
    EXPECT_EQ(Hex(Entry(t, 3)), "5B 33 5D 2D 31");
    EXPECT_EQ(Entry(t, 5), "[5]-32768");
    EXPECT_EQ(Entry(t, 6), "[6]32767");
    EXPECT_EQ(Hex(Entry(t, 100)), "5B 31 30 30 5D 31 30 30 30");
    for (const std::string& m : t) {
        EXPECT_EQ(m.find('\r'), std::string::npos);
        EXPECT_EQ(m.find('\0'), std::string::npos) << Hex(m);
    }
}

TEST_F(Loading, RosterPositionsNotSubscripts)
{
    const struct { const char* what; size_t elements; int32_t lbound; } cases[] = {
        {"subscripts from 1: subscript k is entry k - 1", 207, 1},
        {"negative lower bound", 207, -50},
        {"a longer array: the rest is ignored, its count traced", 300, 0},
        {"a very long array", 70000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int16_t> v = Counting(c.elements);
        SAFEARRAY* sa = Make_host_array(v, c.lbound);
        const auto t = Sanka_trace(sa);
        SafeArrayDestroy(sa);
        ASSERT_EQ(t.size(), 416u);
        EXPECT_EQ(t[1], Elements_label + std::to_string(c.elements) + "\n");
        for (int j = 0; j < 207; ++j) EXPECT_EQ(Entry(t, j), "[" + std::to_string(j) + "]" + std::to_string(v[j]));
    }
}

TEST_F(Loading, HeaderCountsAreTheDescriptorsUnsigned)
{
    std::vector<int16_t> data(207, 7);
    const struct { const char* what; uint16_t dims; uint32_t first_count; uint32_t second_count; std::string dims_text, count_text; } cases[] = {
        {"the largest element count", 1, 0xffffffffu, 0, "1", "4294967295"},
        {"a two-dimensional array of 3 x 69: bound 0 is traced", 2, 3, 69, "2", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hand_array a = Hand_vector(data.data(), c.first_count);
        a.sa.cDims = c.dims;
        a.more_bounds[0].cElements = c.second_count;
        const auto t = Sanka_trace(&a.sa);
        ASSERT_EQ(t.size(), 416u);
        EXPECT_EQ(t[0], Dims_label + c.dims_text + "\n");
        EXPECT_EQ(t[1], Elements_label + c.count_text + "\n");
        EXPECT_EQ(Entry(t, 206), "[206]7");
    }
}

TEST_F(Loading, SecondSankaReplacesEveryEntryAndLeavesTheDameTable)
{
    // 2 avoids 1, who is pinned to the only group: 2 can never be seated.
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(2).tries(0).pin(1, 1).lot({2}).avoid(2, 1);
    s.roster[0] = 11;
    s.roster[206] = 12;
    Load(s);
    EXPECT_EQ(Draw()[301], 99);

    Roster_spec again = s;
    again.roster[0] = 0;
    again.roster[206] = 0;
    SAFEARRAY* sa = Make_host_array(again.roster, 207);
    const auto t = Sanka_trace(sa);
    SafeArrayDestroy(sa);
    EXPECT_EQ(Entry(t, 0), "[0]0");
    EXPECT_EQ(Entry(t, 206), "[206]0");
    EXPECT_EQ(Draw()[301], 99) << "the dame table still says 2 avoids 1";
}

TEST_F(Loading, DameTraceIsEighteenValuesAndALineEndPerRow)
{
    std::vector<int16_t> v(3601, 0);
    v[0] = 4321;  // never read
    v[1] = 12;
    v[18] = -32768;
    v[19] = 300;
    v[3600] = -1;
    SAFEARRAY* sa = Make_host_array(v);
    const auto t = Dame_trace(sa);
    ASSERT_EQ(t.size(), 3800u);
    auto cell = [&](int r, int c) { return t.at(19 * r + c); };
    EXPECT_EQ(Hex(cell(0, 0)), "31 32 20");
    EXPECT_EQ(Hex(cell(0, 17)), "2D 33 32 37 36 38 20");
    EXPECT_EQ(cell(1, 0), "300 ");
    EXPECT_EQ(cell(199, 17), "-1 ");
    for (int r = 0; r < 200; ++r) {
        EXPECT_EQ(t[19 * r + 18], "\n");
        for (int c = 0; c < 18; ++c) {
            const int position = 18 * r + c + 1;
            if (position != 1 && position != 18 && position != 19 && position != 3600)
                EXPECT_EQ(cell(r, c), "0 ") << "row " << r << " column " << c;
        }
    }
    // Position 0 changes nothing.
    v[0] = 0;
    static_cast<int16_t*>(sa->pvData)[0] = 0;
    EXPECT_EQ(Dame_trace(sa), t);
    SafeArrayDestroy(sa);
}

TEST_F(Loading, AnserSendsNoTrace)
{
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(4).lot_range(1, 4);
    Load(s);
    Trace_capture capture;
    SAFEARRAY* result = lib.Anser();
    EXPECT_TRUE(capture.messages.empty());
    SafeArrayDestroy(result);
}

TEST_F(Loading, DameListsFromHostArraysSteerTheDraw)
{
    // Participant 7's list sits at positions 109..126.  7 avoids 1..4, who
    // are pinned to group 1, so 7 must land in group 2, on every draw.
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(5).tries(0).lot({7});
    for (int p = 1; p <= 4; ++p) s.pin(p, 1);
    for (int c = 0; c < 4; ++c) s.dame[109 + 4 * c] = int16_t(c + 1);  // spread over the list
    for (int k = 0; k < 20; ++k) {
        Load(s);
        const auto r = Draw();
        EXPECT_EQ(r[301], 77);
        EXPECT_EQ(r[6], 7);
    }
}

TEST_F(Loading, AWholeDrawFromHostArraysGivesWhatTheCoreGives)
{
    // Pins and dame lists leave one seating; the core, run here over the same
    // roster with any random values, must find the same one.
    Roster_spec s;
    s.groups(3, 1, 4).seat_total(14).tries(2);
    for (int p = 1; p <= 4; ++p) s.pin(p, 1);
    for (int p = 5; p <= 7; ++p) s.pin(p, 2, p);
    s.pin(9, 3).pin(10, 4).lot({8, 20, 33, 44, 200});
    s.avoid(8, 5).avoid(8, 10);    // only group 3 is left for 8
    s.avoid(20, 5).avoid(20, 9);   // only group 4
    s.avoid(33, 9).avoid(33, 10);  // the last seat of group 2
    s.avoid(44, 10);               // group 3 again
    s.avoid(200, 9);               // the last seat of group 4
    Load(s);
    const auto from_host = Draw();

    Load_into_state(s);
    Scripted_seam seam;
    ASSERT_TRUE(Grouping_run_plain(seam.seam()));
    for (int r = 0; r < 50; ++r)
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(from_host[6 * r + f], Draw_state.Group_table[r][f]) << "row " << r << " field " << f;
    EXPECT_EQ(from_host[301], Draw_state.Run_status);
    EXPECT_EQ(from_host[301], 77);
    EXPECT_EQ(from_host[6 * 3 + 2], 200);
}

}  // namespace
