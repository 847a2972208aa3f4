// The invariant checker itself: it passes a sound draw and names each
// broken rule; and the property that every run, the reference and the fast
// one, leaves a sound draw for any roster at all, in the model or not.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/Grouping_run.h"
#include "state/Draw_state.h"
#include "tests/support/Core_fixture.h"
#include "tests/support/Invariants.h"
#include "tests/support/Roster_spec.h"
#include "tests/support/Scripted_seam.h"

namespace {

// Two groups of four and one of three; 4 pinned to group 1, 7 to group 3,
// 1, 2, 3, 5 and 6 by lot, and 2 must not join 1.
Roster_spec Club()
{
    Roster_spec s;
    s.groups(2, 1, 3).seat_total(7).tries(0).pin(4, 1).pin(7, 3, 5).lot({1, 2, 3, 5, 6}).avoid(2, 1);
    return s;
}

// A draw of Club() that keeps every rule.
Draw_result Sound_draw()
{
    Draw_result r;
    const int32_t rows[3][6] = {{4, 1, 3, 5, 0, 0}, {2, 6, 0, 0, 2, 0}, {7, 0, 0, 0, 2, 1}};
    for (int g = 0; g < 3; ++g)
        for (int f = 0; f < 6; ++f) r.elements[6 * g + f] = rows[g][f];
    r.elements[301] = 77;
    return r;
}

void Set_row(Draw_result& r, int g, std::initializer_list<int32_t> fields)
{
    int f = 0;
    for (int32_t v : fields) r.elements[6 * g + f++] = v;
}

TEST(Invariants, ASoundDrawHasNoFault)
{
    const Roster_spec s = Club();
    EXPECT_EQ(Invariant_faults(Inputs_from_host(s.roster, s.dame), Sound_draw(), Draw_timing{12, 1000}), "");
}

TEST(Invariants, EachBrokenRuleIsNamed)
{
    struct Case {
        const char* what;
        std::function<void(Roster_spec&, Draw_result&, Draw_timing&)> Break;
        const char* says;
    };
    const Case cases[] = {
        {"a status no run ends with", [](auto&, auto& r, auto&) { r.elements[301] = 66; }, "status 66"},
        {"an element after the groups", [](auto&, auto& r, auto&) { r.elements[305] = 1; }, "element 305"},
        {"a row not set up", [](auto&, auto& r, auto&) { Set_row(r, 3, {0, 0, 0, 0, 4}); }, "row 3 is not set up"},
        {"a group of three marked as four", [](auto&, auto& r, auto&) { r.elements[6 * 2 + 5] = 0; }, "Three_seater 0"},
        {"someone seated twice", [](auto&, auto& r, auto&) { Set_row(r, 1, {2, 6, 1, 0, 1}); }, "seated twice"},
        {"a gap in the seats", [](auto&, auto& r, auto&) { Set_row(r, 1, {2, 0, 6, 0, 2}); }, "Seat 1 holds 0"},
        {"a seat beyond Free_seats", [](auto&, auto& r, auto&) { Set_row(r, 1, {2, 6, 0, 9, 2}); }, "Seat 3 holds 9"},
        {"a pin in another group", [](auto&, auto& r, auto&) { Set_row(r, 1, {2, 6, 7, 0, 1}); Set_row(r, 2, {0, 0, 0, 0, 3}); },
         "pinned by mark 35 sits in row 1"},
        {"a lot one after someone on its list", [](auto&, auto& r, auto&) {
             Set_row(r, 0, {4, 1, 2, 5, 0});
             Set_row(r, 1, {3, 6, 0, 0, 2});
         }, "has 1 on its dame list"},
        {"a lot one whose list holds 300 beside an empty seat", [](auto& s, auto&, auto&) { s.avoid(6, 300); },
         "has 300 on its dame list (an empty seat)"},
        {"lot ones out of roster order", [](auto&, auto& r, auto&) { Set_row(r, 1, {6, 2, 0, 0, 2}); }, "out of roster order"},
        {"a pin after a lot one", [](auto& s, auto& r, auto&) { s.pin(8, 2); s.seat_total(8); Set_row(r, 1, {2, 6, 8, 0, 1}); },
         "pinned participant 8 at Seat 2 out of seating order"},
        {"someone who takes no part", [](auto& s, auto& r, auto&) { s.seat_total(8); s.mark(9, 5); Set_row(r, 1, {2, 6, 9, 0, 1}); },
         "with mark 5 takes no part"},
        {"77 short of Seat_total", [](auto& s, auto&, auto&) { s.seat_total(8).lot({8}); }, "status 77 with 2 pinned and 5 by lot"},
        {"99 although Seat_total is reached", [](auto&, auto& r, auto&) { r.elements[301] = 99; }, "status 99 although"},
        {"a lot one seated past one who is not", [](auto&, auto& r, auto&) {
             r.elements[301] = 99;
             Set_row(r, 0, {4, 1, 5, 0, 1});
         }, "participant 5 is seated by lot but participant 3 before it is not"},
        {"a pin the pinning phase seats, missing", [](auto&, auto& r, auto&) {
             r.elements[301] = 99;
             Set_row(r, 2, {0, 0, 0, 0, 3});
         }, "pinned participant 7 (mark 35) is not seated"},
        {"a run past the time bound", [](auto&, auto&, auto& t) { t.elapsed_ms = 7200; }, "more than 6000 ms"},
        {"the time limit reported early", [](auto& s, auto& r, auto& t) {
             s.seat_total(8).lot({8});
             r.elements[301] = 6000;
             t.elapsed_ms = 300;
         }, "status 6000 after only 300 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s = Club();
        Draw_result r = Sound_draw();
        Draw_timing t{12, 1000};
        c.Break(s, r, t);
        const std::string faults = Invariant_faults(Inputs_from_host(s.roster, s.dame), r, t);
        EXPECT_NE(faults.find(c.says), std::string::npos) << faults;
    }
}

// ---- The property, over the engine itself ---------------------------------

// Any roster: in-model draws most of the time, and values from the whole
// 16-bit range in every field now and then.
Roster_spec Any_roster(std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto wild = [&] { return pick(-32768, 32767); };
    Roster_spec s;
    const bool odd = pick(0, 3) == 0;
    const int four = odd && pick(0, 1) ? wild() : pick(0, 50);
    const int three = odd && pick(0, 1) ? wild() : pick(0, 1) * pick(1, 50);
    const int count = odd && pick(0, 1) ? wild() : std::min(50, std::max(0, four) + (three > 0 ? pick(0, 20) : 0));
    s.groups(four, three, count).tries(pick(0, 7) == 0 ? 1 : pick(-2, 0));
    const int groups = std::clamp(count, 1, 50);
    for (int p = 1; p <= 200; ++p) {
        const int k = pick(0, 9);
        if (k < 4) continue;
        if (k < 8) s.mark(p, 1);
        else if (k == 8) s.pin(p, pick(1, groups), pick(0, 9));
        else s.mark(p, odd ? wild() : pick(-5, 600));
    }
    const int marked = s.marked();
    s.seat_total(odd && pick(0, 3) == 0 ? wild() : std::max(0, marked + pick(-10, 3)));
    const int entries = pick(0, 3) * 6;
    for (int p = 1; p <= 200; ++p)
        for (int e = 0; e < pick(0, entries); ++e)
            s.dame_entry(p, pick(0, 17), odd && pick(0, 9) == 0 ? wild() : pick(0, 3) == 0 ? 300 : pick(1, 200));
    return s;
}

TEST(Invariants, EveryRunLeavesASoundDrawForAnyRoster)
{
    const uint32_t seed = std::random_device{}();
    std::mt19937 rng(seed);
    const struct {
        const char* name;
        bool (*run)(const Run_seam&);
    } runs[] = {{"plain", Grouping_run_plain}, {"fast", Grouping_run}};
    for (int i = 0; i < 600; ++i) {
        const Roster_spec s = Any_roster(rng);
        for (const auto& run : runs) {
            Draw_state = {};
            Load_into_state(s);
            Scripted_seam seam;
            seam.filler = rng();
            ASSERT_TRUE(run.run(seam.seam()));
            const std::string faults = Invariant_faults(Inputs_from_tables(Draw_state.Roster, Draw_state.Dame_table),
                                                        Result_from_tables(Draw_state.Group_table, Draw_state.Run_status));
            ASSERT_EQ(faults, "") << run.name << " run, roster " << i << " of seed " << seed;
        }
    }
}

}  // namespace

namespace {

// Eight by lot into eight places, every dame entry a value that is no
// participant number: any exclusion would leave someone without a place.
TEST(Dame_entries, ThatNameNobodyExcludeNobody)
{
    const int16_t nobody[] = {-1, -32768, 201, 299, 301, 32767};
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(8).tries(0).lot_range(1, 8);
    for (int p = 1; p <= 200; ++p)
        for (int c = 0; c < 18; ++c) s.dame_entry(p, c, nobody[(p + c) % 6]);
    for (auto run : {Grouping_run_plain, Grouping_run}) {
        for (int i = 0; i < 50; ++i) {
            Draw_state = {};
            Load_into_state(s);
            Scripted_seam seam;
            seam.filler = uint64_t(i) * 7919;
            ASSERT_TRUE(run(seam.seam()));
            ASSERT_EQ(Draw_state.Run_status, Status_all_seated) << "draw " << i;
        }
    }
}

}  // namespace
