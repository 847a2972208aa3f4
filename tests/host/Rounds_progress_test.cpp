// Taisen_hyo_progress through the real export: its arguments, and the
// figures a host sees on one thread while Taisen_hyo draws on another.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/host/Rounds_fixture.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using Progress_fn = int32_t(TAVRIX1_CALL*)(int32_t*, int32_t);

class Rounds_progress : public Rounds_host {
protected:
    void SetUp() override
    {
        Rounds_host::SetUp();
#if defined(_WIN32)
        progress = reinterpret_cast<Progress_fn>(
            reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(lib.handle), "Taisen_hyo_progress")));
#else
        progress = reinterpret_cast<Progress_fn>(dlsym(lib.handle, "Taisen_hyo_progress"));
#endif
        ASSERT_NE(progress, nullptr) << "Taisen_hyo_progress is not exported by that name";
    }
    std::array<int32_t, TAVRIX1_PROGRESS_FIGURES> Figures()
    {
        std::array<int32_t, TAVRIX1_PROGRESS_FIGURES> f{};
        EXPECT_EQ(progress(f.data(), int32_t(f.size())), TAVRIX1_PROGRESS_FIGURES);
        return f;
    }
    Progress_fn progress = nullptr;
};

TEST_F(Rounds_progress, WritesAsManyFiguresAsAskedAndNeverMore)
{
    const struct {
        bool null;
        int32_t count, written;
    } cases[] = {{true, 6, 0}, {false, 0, 0}, {false, -1, 0}, {false, -2147483647 - 1, 0},
                 {false, 1, 1}, {false, 3, 3}, {false, 6, 6}, {false, 100, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.null ? " into null" : ""));
        int32_t buffer[8];
        for (int32_t& v : buffer) v = -77;
        EXPECT_EQ(progress(c.null ? nullptr : buffer, c.count), c.written);
        for (int k = c.written; k < 8; ++k) EXPECT_EQ(buffer[k], -77) << "figure " << k << " written";
    }
}

TEST_F(Rounds_progress, AHostSeesTheSearchFromAnotherThread)
{
    // Thirty in six groups of four and two of three over nine rounds: the
    // search goes on looking for fewer repeats until its budget is spent.
    Roster_spec s;
    s.groups(6, 1, 8).lot_range(1, 30);
    const int32_t calls_before = Figures()[TAVRIX1_PROGRESS_CALLS];

    // A refused call draws nothing and is not counted.
    EXPECT_FALSE(Draw(s, History(0), 0).has_value());
    EXPECT_EQ(Figures()[TAVRIX1_PROGRESS_CALLS], calls_before);

    // The host's thread may not be scheduled at all while a call runs (a
    // loaded machine, or valgrind, which runs one thread at a time): a call
    // it did not see is drawn again, a few times at most.
    std::optional<std::vector<int16_t>> result;
    bool saw_running = false, saw_best = false;
    int32_t last_elapsed = 0, calls_now = calls_before;
    for (int attempt = 0; attempt < 5 && !(saw_running && saw_best); ++attempt) {
        std::atomic<bool> done{false};
        calls_now = Figures()[TAVRIX1_PROGRESS_CALLS];
        last_elapsed = 0;
        std::thread drawing([&] {
            result = Draw(s, History(0), 9, 400);
            done = true;
        });
        while (!done) {
            const auto f = Figures();
            if (f[TAVRIX1_PROGRESS_RUNNING] == 1 && f[TAVRIX1_PROGRESS_CALLS] == calls_now + 1) {
                saw_running = true;
                EXPECT_GE(f[TAVRIX1_PROGRESS_ELAPSED_MS], last_elapsed) << "time goes on";
                last_elapsed = f[TAVRIX1_PROGRESS_ELAPSED_MS];
                if (f[TAVRIX1_PROGRESS_BEST_KNOWN]) {
                    saw_best = true;
                    EXPECT_GE(f[TAVRIX1_PROGRESS_MOST_MET], 1);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        drawing.join();
        ASSERT_TRUE(result.has_value());
    }
    EXPECT_TRUE(saw_running);
    EXPECT_TRUE(saw_best);

    // Once it has returned: not running, counted once, its last best the
    // result's own figures, its length no shorter than seen while it ran.
    const auto f = Figures();
    EXPECT_EQ(f[TAVRIX1_PROGRESS_RUNNING], 0);
    EXPECT_EQ(f[TAVRIX1_PROGRESS_CALLS], calls_now + 1);
    EXPECT_GE(f[TAVRIX1_PROGRESS_ELAPSED_MS], last_elapsed);
    EXPECT_EQ(f[TAVRIX1_PROGRESS_BEST_KNOWN], 1);
    EXPECT_EQ(f[TAVRIX1_PROGRESS_MOST_MET], (*result)[TAVRIX1_ROUNDS_MOST_MET]);
    EXPECT_EQ(f[TAVRIX1_PROGRESS_REPEAT_MEETINGS], (*result)[TAVRIX1_ROUNDS_REPEAT_MEETINGS]);
}

}  // namespace
