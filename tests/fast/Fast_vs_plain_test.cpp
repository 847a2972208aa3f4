// Whole runs of the fast run against the reference run from the same
// injected random values and clock, over many generated rosters, in the
// model and outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/Draw_pool.h"
#include "engine/Fast_run.h"
#include "engine/Grouping_run.h"
#include "state/Draw_state.h"
#include "tests/support/Core_fixture.h"
#include "tests/support/Scripted_seam.h"

namespace {

struct Outcome {
    bool finished;
    int32_t status;
    int32_t table[Group_max][Group_fields];
    size_t randoms, ticks;
};

struct Script {
    uint64_t filler;
    long fail_at = -1;
    std::vector<uint32_t> ticks;
};

template <typename Run>
Outcome Perform(const Roster_spec& given, const Script& script, Run run)
{
    Draw_state = {};
    Load_into_state(given);
    Scripted_seam s;
    s.filler = script.filler;
    s.fail_at = script.fail_at;
    s.ticks = script.ticks;
    Outcome o{};
    o.finished = run(s.seam());
    o.status = Draw_state.Run_status;
    std::memcpy(o.table, Draw_state.Group_table, sizeof o.table);
    o.randoms = s.randoms_taken;
    o.ticks = s.ticks_read;
    return o;
}

bool Same_table(const Outcome& a, const Outcome& b) { return std::memcmp(a.table, b.table, sizeof a.table) == 0; }

std::string Show(const Outcome& o)
{
    std::string s = "status " + std::to_string(o.status) + " randoms " + std::to_string(o.randoms) + " ticks " +
                    std::to_string(o.ticks) + "\n";
    for (int r = 0; r < Group_max; ++r) {
        if (o.table[r][Free_seats] == 0 && o.table[r][Seat0] == 0) continue;
        s += " row " + std::to_string(r) + ":";
        for (int f = 0; f < Group_fields; ++f) s += " " + std::to_string(o.table[r][f]);
        s += "\n";
    }
    return s;
}

// ---- Generated rosters -------------------------------------------------------------

struct Maker {
    std::mt19937_64 rng;
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

    // In the model: rows set up as the roster says, pins only to set-up
    // groups with room, dame entries participant numbers, 0 or 300.
    Roster_spec In_model()
    {
        Roster_spec s;
        const int count = Pick(1, 50);
        const int four = Pick(0, count);
        const bool threes = four < count && Chance(0.6);
        s.groups(four, threes ? Pick(1, 60) : 0, count);
        int places[51] = {};
        for (int g = 1; g <= count; ++g) places[g] = g <= four ? 4 : threes ? 3 : 0;
        const double lot = std::uniform_real_distribution<double>(0.05, 1.0)(rng);
        const double pin = Chance(0.5) ? 0.08 : 0.0;
        for (int p = 1; p <= 200; ++p) {
            if (Chance(pin)) {
                const int g = Pick(1, count);
                if (places[g] > 0) { --places[g]; s.pin(p, g, Pick(0, 9)); continue; }
            }
            if (Chance(lot)) s.mark(p, 1);
        }
        Dame_lists(s, 200);
        const int marked = s.marked();
        s.seat_total(Chance(0.7) ? marked + Pick(-3, 1) : Pick(0, marked + 2));
        s.tries(Pick(0, 3) == 0 ? 1 : 0);
        return s;
    }

    void Dame_lists(Roster_spec& s, int highest)
    {
        const int kind = Pick(0, 3);  // none, sparse, clubs, dense
        if (kind == 0) return;
        if (kind == 2) {
            const int club = Pick(2, 9);
            for (int p = 1; p <= 200; ++p)
                for (int q = (p - 1) / club * club + 1; q <= std::min(200, (p - 1) / club * club + club); ++q)
                    if (q != p) s.avoid(p, q);
            return;
        }
        for (int p = 1; p <= 200; ++p) {
            const int entries = kind == 1 ? (Chance(0.3) ? Pick(1, 4) : 0) : Pick(0, 18);
            for (int c = 0; c < entries; ++c) {
                int e = Pick(1, highest);
                if (Chance(0.05)) e = 300;
                else if (Chance(0.1)) e = 0;
                else if (Chance(0.1)) e = std::max(1, std::min(200, p + Pick(-3, 3)));  // duplicates, self
                s.dame_entry(p, Pick(0, 17), e);
            }
        }
    }

    // Outside the model: any parameters, marks 2..9 and beyond 509, pins to
    // rows not set up or overfull, odd dame entries.
    Roster_spec Out_of_model()
    {
        Roster_spec s = In_model();
        switch (Pick(0, 5)) {
        case 0: s.groups(Pick(-5, 70), Pick(-2, 3), Pick(-5, 70)); break;
        case 1: s.groups(Pick(0, 50), Pick(0, 2), 0); break;
        case 2: s.groups(Pick(40, 80), 1, Pick(45, 400)); break;
        default: break;
        }
        const int odd_marks = Pick(0, 20);
        for (int k = 0; k < odd_marks; ++k) {
            const int p = Pick(1, 200);
            switch (Pick(0, 4)) {
            case 0: s.mark(p, Pick(2, 9)); break;
            case 1: s.mark(p, Pick(510, 32767)); break;
            case 2: s.mark(p, Pick(-32768, 0)); break;
            default: s.pin(p, Pick(1, 50)); break;  // may overfill or miss the set-up rows
            }
        }
        const int odd_entries = Pick(0, 100);
        for (int k = 0; k < odd_entries; ++k) {
            const int v[] = {-1, -32768, 201, 299, 300, 301, 32767, 0};
            s.dame_entry(Pick(1, 200), Pick(0, 17), v[Pick(0, 7)]);
        }
        if (Chance(0.2)) s.seat_total(Pick(-5, 250));
        return s;
    }
};

Script Random_script(Maker& m)
{
    Script sc;
    sc.filler = m.rng();
    if (m.Chance(0.2)) {  // the clock passes the limit after a few attempts
        const int step = m.Pick(500, 3000);
        for (uint32_t t = 0, k = 0; k < 20; ++k, t += uint32_t(step)) sc.ticks.push_back(0xffffe000u + t);
    }
    return sc;
}

void Expect_same_draw(const Roster_spec& given, const Script& script, const char* what, int index)
{
    const Outcome plain = Perform(given, script, Grouping_run_plain);
    const Outcome fast = Perform(given, script, [](const Run_seam& s) { return Grouping_run_fast(s, Fast_run_default); });
    const Outcome shipped = Perform(given, script, Grouping_run);
    SCOPED_TRACE(std::string(what) + " roster " + std::to_string(index) + "\nplain: " + Show(plain) + "fast: " + Show(fast));
    ASSERT_TRUE(plain.finished);
    ASSERT_TRUE(fast.finished);
    EXPECT_EQ(fast.status, plain.status);
    EXPECT_TRUE(Same_table(fast, plain));
    EXPECT_EQ(fast.ticks, plain.ticks) << "the same attempts, the same clock readings";
    // The same values, one for one; a failed last attempt may leave unused
    // the rest of what it could have needed.
    if (plain.status == Status_all_seated) EXPECT_EQ(fast.randoms, plain.randoms);
    EXPECT_GE(fast.randoms, plain.randoms);
    EXPECT_LT(fast.randoms, plain.randoms + Draw_pool_size);
    EXPECT_EQ(shipped.status, fast.status);
    EXPECT_TRUE(Same_table(shipped, fast));
}

TEST(Fast_vs_plain, SameDrawOnGeneratedRostersInTheModel)
{
    Maker m{std::mt19937_64(771)};
    for (int i = 0; i < 300; ++i) {
        const Roster_spec given = m.In_model();
        Expect_same_draw(given, Random_script(m), "in the model", i);
        if (HasFailure()) return;
    }
}

TEST(Fast_vs_plain, SameDrawOnRostersOutsideTheModel)
{
    Maker m{std::mt19937_64(772)};
    for (int i = 0; i < 200; ++i) {
        const Roster_spec given = m.Out_of_model();
        Expect_same_draw(given, Random_script(m), "outside the model", i);
        if (HasFailure()) return;
    }
}

// Hand-made rosters that the generator reaches only by chance.
TEST(Fast_vs_plain, SameDrawOnChosenRosters)
{
    struct Case { const char* what; Roster_spec given; };
    auto full = [] { Roster_spec s; s.groups(50, 0, 50).lot_range(1, 200).seat_total(201).tries(0); return s; };
    auto clubs = [&] {
        Roster_spec s = full();
        for (int p = 1; p <= 200; ++p)
            for (int q = (p - 1) / 8 * 8 + 1; q <= (p - 1) / 8 * 8 + 8; ++q) if (q != p) s.avoid(p, q);
        return s;
    };
    auto all_300 = [] {
        Roster_spec s; s.groups(3, 1, 6).lot_range(1, 20).seat_total(20).tries(1);
        for (int c = 0; c < 18; ++c) s.dame_entry(5, c, 300);
        s.dame_entry(6, 0, 300).dame_entry(6, 1, 300);
        return s;
    };
    auto dup = [] {
        Roster_spec s; s.groups(4, 0, 4).lot_range(1, 16).seat_total(16).tries(1);
        for (int c = 0; c < 18; ++c) s.dame_entry(9, c, 1 + c % 3);  // 1, 2, 3 six times each
        return s;
    };
    // Each lot participant names the one before it in the lot order (which
    // skips the pinned), then later and earlier ones: the row just taken
    // reaches the next search from a register, the others through masks.
    auto chain = [] {
        Roster_spec s; s.groups(12, 4, 16).lot_range(1, 60).seat_total(60).tries(1);
        for (int p : {7, 20, 33}) s.pin(p, 1 + p % 16);
        int before = 0;
        for (int p = 1; p <= 60; ++p) {
            if (p == 7 || p == 20 || p == 33) continue;
            if (before) s.avoid(p, before);
            before = p;
        }
        return s;
    };
    auto later_and_earlier = [] {
        Roster_spec s; s.groups(10, 0, 10).lot_range(1, 40).seat_total(40).tries(1);
        for (int p = 1; p <= 40; ++p) {
            if (p + 2 <= 40) s.avoid(p, p + 2);
            if (p + 5 <= 40) s.avoid(p, p + 5);
            if (p > 3) s.avoid(p, p - 3);
        }
        return s;
    };
    auto threes_300_before = [] {
        Roster_spec s; s.groups(2, 1, 10).lot_range(1, 28).seat_total(28).tries(1);
        for (int p = 2; p <= 28; ++p) s.avoid(p, p - 1);
        for (int p = 1; p <= 28; p += 3) s.dame_entry(p, 17, 300);
        return s;
    };
    const Case cases[] = {
        {"full", full()},
        {"each names the one before", chain()},
        {"names later and earlier ones", later_and_earlier()},
        {"rows of three, entries of 300, each names the one before", threes_300_before()},
        {"clubs", clubs()},
        {"clubs, seat total 200", clubs().seat_total(200)},
        {"entries of 300 in groups of four and three", all_300()},
        {"duplicated entries", dup()},
        {"one row", Roster_spec{}.groups(1, 0, 1).lot_range(1, 5).seat_total(5).tries(1)},
        {"pins to every group with lot around them",
         Roster_spec{}.groups(10, 1, 20).lot_range(21, 70).pin(1, 1).pin(2, 11).pin(3, 20).seat_total(53).tries(1)},
        {"seat total below the pins", Roster_spec{}.groups(5, 0, 5).pin(1, 1).pin(2, 2).lot_range(3, 9).seat_total(1)},
    };
    uint64_t filler = 1;
    for (const Case& c : cases) {
        for (int k = 0; k < 5; ++k) Expect_same_draw(c.given, Script{filler++ * 0x9e3779b97f4a7c15u}, c.what, k);
    }
}

TEST(Fast_vs_plain, RandomSourceFailure)
{
    // The fast run asks for a batch of what the attempt may still need, so
    // it meets a failing value no later than the reference and at most one
    // batch earlier.
    Maker m{std::mt19937_64(773)};
    for (int i = 0; i < 60; ++i) {
        const Roster_spec given = m.In_model();
        Script sc{m.rng()};
        sc.fail_at = m.Pick(0, 400);
        const Outcome plain = Perform(given, sc, Grouping_run_plain);
        const Outcome fast = Perform(given, sc, Grouping_run);
        SCOPED_TRACE(i);
        if (!plain.finished) EXPECT_FALSE(fast.finished);
        if (!fast.finished) EXPECT_LT(size_t(sc.fail_at), plain.randoms + Draw_pool_size);
        if (fast.finished) {
            EXPECT_EQ(fast.status, plain.status);
            EXPECT_TRUE(Same_table(fast, plain));
        }
    }
}

// ---- Skipped draws ---------------------------------------------------------------

// The reference run with one change, written the plain way: a lot
// participant whom at most one row accepts takes no draw.
bool Plain_run_skipping(const Run_seam& seam)
{
    const int32_t* r = Draw_state.Roster;
    const int32_t count = std::clamp(r[Group_count], 0, Group_max);
    const int32_t four = std::clamp(r[Four_groups], 0, Group_max);
    double failed = 0;
    const double allowance = double(r[Try_hundreds] * 100);
    const uint32_t t0 = seam.Tick(seam.ctx);
    auto accepts = [](int p, int row) {
        const int32_t* g = Draw_state.Group_table[row];
        auto as = [](int32_t v) { return v == 0 ? 300 : v; };
        return g[Free_seats] > 0 && !Dame_check(p, as(g[0]), as(g[1]), as(g[2]));
    };
    auto seat = [](int p, int row, int32_t& to_seat) {
        int32_t* g = Draw_state.Group_table[row];
        g[4 - g[Free_seats] - g[Three_seater]] = p;
        g[Free_seats] -= 1;
        to_seat -= 1;
    };
    for (;;) {
        int32_t to_seat = r[Seat_total];
        Clear_groups();
        for (int g = 0; g < four; ++g) Draw_state.Group_table[g][Free_seats] = 4;
        if (r[Three_groups] > 0)
            for (int g = four; g < count; ++g) Draw_state.Group_table[g][Free_seats] = 3, Draw_state.Group_table[g][Three_seater] = 1;
        for (int p = 1; p <= 200; ++p) {
            if (r[p] <= 1) continue;
            const int row = r[p] / 10 - 1;
            if (row < 0 || row >= Group_max || Draw_state.Group_table[row][Free_seats] <= 0) continue;
            seat(p, row, to_seat);
            if (to_seat == 0) break;
        }
        bool stuck = false;
        for (int p = 1; p <= 200 && to_seat > 0 && !stuck; ++p) {
            if (r[p] != 1) continue;
            std::vector<int> ok;
            for (int row = 0; row < count; ++row) if (accepts(p, row)) ok.push_back(row);
            int start = 0;
            if (ok.size() > 1 && !Pick_start_group(seam, 0, count - 1, &start)) return false;
            if (ok.empty()) { stuck = true; break; }
            int row = start;
            while (!accepts(p, row)) row = (row + 1) % count;
            seat(p, row, to_seat);
        }
        if (to_seat < 1) { Draw_state.Run_status = Status_all_seated; return true; }
        failed += 1;
        if (failed > allowance) { Draw_state.Run_status = Status_attempts_spent; return true; }
        if (uint32_t(seam.Tick(seam.ctx) - t0) > Run_time_limit_ms) { Draw_state.Run_status = Status_time_limit; return true; }
    }
}

TEST(Fast_vs_plain, SkippingFixedDrawsIsThePlainRunWithoutThoseDraws)
{
    Maker m{std::mt19937_64(774)};
    const Fast_run_switches skip{true, nullptr};
    size_t fewer = 0;
    for (int i = 0; i < 200; ++i) {
        const Roster_spec given = m.In_model();
        const Script sc = Random_script(m);
        const Outcome want = Perform(given, sc, Plain_run_skipping);
        const Outcome got = Perform(given, sc, [&](const Run_seam& s) { return Grouping_run_fast(s, skip); });
        const Outcome exact = Perform(given, sc, Grouping_run_plain);
        SCOPED_TRACE("roster " + std::to_string(i) + "\nwant: " + Show(want) + "got: " + Show(got));
        EXPECT_EQ(got.status, want.status);
        EXPECT_TRUE(Same_table(got, want));
        EXPECT_EQ(got.ticks, want.ticks);
        // It asks for what the attempt could need were nothing left out, so
        // it may take more than it uses even when everybody is seated.
        EXPECT_GE(got.randoms, want.randoms);
        EXPECT_LT(got.randoms, want.randoms + Draw_pool_size);
        fewer += want.randoms < exact.randoms;
        if (HasFailure()) return;
    }
    EXPECT_GT(fewer, 20u) << "the generated rosters should give draws to leave out";
}

TEST(Fast_vs_plain, SkippingTakesNoValueForAParticipantWithOneRow)
{
    // One group of four, five lot participants: nobody ever has a choice.
    Roster_spec s;
    s.groups(1, 0, 1).lot_range(1, 5).seat_total(5).tries(1);
    const Outcome exact = Perform(s, Script{1}, Grouping_run);
    const Outcome skipped = Perform(s, Script{1}, [](const Run_seam& seam) {
        return Grouping_run_fast(seam, Fast_run_switches{true, nullptr});
    });
    EXPECT_EQ(exact.randoms, 5u * 101u);
    EXPECT_EQ(skipped.randoms, 0u);
    EXPECT_EQ(skipped.status, exact.status);
    EXPECT_TRUE(Same_table(skipped, exact));
}

}  // namespace
