/*
 * Runs a schedule search on a second thread while the calling thread repaints one status line, and
 * words both that line and the closing one. Draw_rounds_shown starts the search, polls a flag it
 * shares with the search thread and passes the library's figures through Search_line to the
 * stream, which only the calling thread writes to. The search's result is read after the join.
 * Without a stream, the search runs directly on the caller's thread.
 */
#include "cli/rounds/Search_progress.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include "roster/Roster_input.h"

namespace {

std::string Tenths(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// Brings its own verb so that the caller can append "added to ...": 9 and 9 give "round 9 is", 9
// and 10 "rounds 9 and 10 are", 8 and 10 "rounds 8 to 10 are". Expects first <= last.
std::string Rounds_words(int first, int last)
{
    if (first == last) return "round " + std::to_string(first) + " is";
    if (last == first + 1) return "rounds " + std::to_string(first) + " and " + std::to_string(last) + " are";
    return "rounds " + std::to_string(first) + " to " + std::to_string(last) + " are";
}

}  // namespace

std::string Search_line(int rounds, double seconds, int budget_ms, const int32_t* figures, int count)
{
    std::string line = "drawing " + Count_of(rounds, "round") + ": " + Tenths(seconds) + " s of at most " +
                       Tenths(budget_ms / 1000.0) + " s";
    // A count of 0, passed when the library offers no progress function, stops the test before any
    // figure is read, and the line keeps to the times.
    if (count > TAVRIX1_PROGRESS_REPEAT_MEETINGS && figures[TAVRIX1_PROGRESS_BEST_KNOWN] == 1) {
        const int repeats = figures[TAVRIX1_PROGRESS_REPEAT_MEETINGS];
        line += "; best so far: ";
        line += repeats == 0 ? std::string("no repeat")
                             : Count_of(repeats, "repeat meeting") + ", a pair meets at most " +
                                   std::to_string(figures[TAVRIX1_PROGRESS_MOST_MET]) + " times";
    }
    return line;
}

std::string Search_end_line(double seconds, const std::string& html, const std::string& saved_to, int first, int last)
{
    std::string line = "done in " + Tenths(seconds) + " s";
    std::string wrote;
    if (!html.empty()) wrote += "the schedule to print is in " + html;
    if (!saved_to.empty()) wrote += (wrote.empty() ? "" : "; ") + Rounds_words(first, last) + " added to " + saved_to;
    return line + (wrote.empty() ? "" : ": " + wrote) + "\n";
}

bool Draw_rounds_shown(const Rounds_library& lib, const Roster_arrays& a, const std::vector<int16_t>& history,
                       int rounds, int budget_ms, int tables, std::vector<int16_t>* elements, std::string* why,
                       std::ostream* progress, double* seconds, Progress_pace pace)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto took = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    if (!progress) {
        const bool drawn = Draw_rounds(lib, a, history, rounds, budget_ms, tables, elements, why);
        *seconds = took();
        return drawn;
    }
    *progress << "drawing " << Count_of(rounds, "round") << ", for at most " << Tenths(budget_ms / 1000.0) << " s"
              << std::flush;
    // Atomic because both threads use it while the search runs. The plain bool below needs no such
    // care: it is read only after join, which orders the search thread's write before the read.
    std::atomic<bool> done{false};
    bool drawn = false;
    // The lambda holds references to this function's locals and arguments, so the thread must be
    // joined before they go out of scope.
    std::thread call([&] {
        drawn = Draw_rounds(lib, a, history, rounds, budget_ms, tables, elements, why);
        done = true;
    });
    size_t width = 40;
    Clock::time_point next = start + pace.quiet;
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The flag is tested again because the search may have ended during the sleep; no further
        // line is then painted.
        if (done || Clock::now() < next) continue;
        // Steps from the planned time, not from now, so a late repaint does not delay the later
        // ones: by default they are due at 1000, 1500, 2000 ms.
        next += pace.every;
        int32_t figures[TAVRIX1_PROGRESS_FIGURES] = {};
        const int count = lib.Taisen_hyo_progress ? lib.Taisen_hyo_progress(figures, TAVRIX1_PROGRESS_FIGURES) : 0;
        const std::string line = Search_line(rounds, took(), budget_ms, figures, count);
        // Rewritten in place: blanks cover what a longer line left.
        *progress << "\r" << line << std::string(line.size() < width ? width - line.size() : 0, ' ') << std::flush;
        // Keeps the longest length painted so far, which the blanking after the join needs to wipe
        // the whole line.
        width = std::max(width, line.size());
    }
    call.join();
    *seconds = took();
    *progress << "\r" << std::string(std::max<size_t>(width, 60), ' ') << "\r" << std::flush;
    return drawn;
}
