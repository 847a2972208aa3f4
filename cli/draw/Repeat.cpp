#include "cli/draw/Repeat.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "cli/draw/Option_checks.h"
#include "cli/draw/Output_file.h"
#include "cli/fairness/Fairness.h"

void Add_repeat_options(CLI::App& app, Repeat_options* r)
{
    auto* repeat_option = app.add_option("--repeat", r->repeat,
                                  "draw N times, each in a participant order drawn afresh as every draw is, and report statuses, "
                                  "times, how often each participant landed in each group and each pair shared one, and the "
                                  "pair placed by lot most often together")
                       ->check(Whole_number_check(1, 1000000, "draws"));
    auto* report_option = app.add_option("--report", r->report,
                   "write the fairness report of the repeated draws to FILE, named as given (default draws: " +
                       std::to_string(Report_default_draws) + ")")
                             ->type_name("FILE");
    // The summary is text; a draw's CSV or JSON does not apply to it.
    for (const char* format : {"--csv", "--json"}) {
        repeat_option->excludes(app.get_option(format));
        report_option->excludes(app.get_option(format));
    }
}

int Run_repeat(const Repeat_options& r, const Draw_library& lib, const Prepared_draw& d, std::ostream& out,
               std::ostream& err, std::ostream* progress)
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> names;
    for (const Participant& p : d.input.people) names.push_back(p.name);

    std::string why;
    const int draws = r.repeat > 0 ? r.repeat : Report_default_draws;
    // The series, and a second one for the comparison where that is sampled.
    int series = 0, done = 0;
    Clock::time_point series_start, shown;
    bool shown_any = false;
    // The measurement loads the roster itself or its reference without pins
    // and lists (fairness::Strip_constraints); each draw then hands the one
    // loaded over in a fresh order, as an ordinary draw does.
    Draw_input plain = d.input;
    for (Participant& p : plain.people) {
        p.pin = 0;
        p.wished.clear();
        p.avoid.clear();
        p.club_mates = 0;
    }
    const int try_hundreds = d.arrays.roster[TAVRIX1_TRY_HUNDREDS];
    const Draw_input* drawn = &d.input;
    Loaded_tables loaded;
    const auto load = [&](const int16_t* roster, const int16_t* dame) {
        ++series;
        done = 0;
        series_start = shown = Clock::now();
        const auto holds = [&](const Roster_arrays& a) {
            return std::equal(a.roster.begin(), a.roster.end(), roster) && std::equal(a.dame.begin(), a.dame.end(), dame);
        };
        Roster_arrays plain_arrays = Build_arrays(plain, try_hundreds);
        Lists_placed_later(plain, &plain_arrays);
        drawn = holds(d.arrays) ? &d.input : holds(plain_arrays) ? &plain : nullptr;
        if (!drawn) why = "the measurement asked for a roster the draw does not know";
        return drawn != nullptr;
    };
    const auto draw = [&](int16_t* result) {
        std::array<int16_t, TAVRIX1_RESULT_ELEMENTS> elements{};
        if (!Draw_in_random_order(lib, *drawn, try_hundreds, &loaded, &elements, &why)) return false;
        std::copy(elements.begin(), elements.end(), result);
        ++done;
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - series_start).count();
        if (progress && seconds > 1.0 && now - shown > std::chrono::milliseconds(200)) {
            shown = now;
            const double rate = done / seconds;
            char line[160];
            std::snprintf(line, sizeof line, "\r%s%d of %d draws, %.0f draws/s, %.1f s left   ",
                          series > 1 ? "comparison: " : "", done, draws, rate, (draws - done) / rate);
            *progress << line << std::flush;
            shown_any = true;
        }
        return true;
    };
    fairness::Measurement m =
        fairness::Measure(d.arrays.roster.data(), d.arrays.dame.data(), names, draws, load, draw);
    // The exact law is that of one order, the file's; each draw took its own.
    m.comparison.law_shown = false;
    if (shown_any) *progress << "\r" << std::string(70, ' ') << "\r" << std::flush;
    if (m.tally.draws == 0) {
        err << "tavrix-draw: error: " << why << "\n";
        return Exit_library;
    }
    const fairness::Comparison* c = m.compared ? &m.comparison : nullptr;
    out << fairness::Text_report(m.model, m.tally, c);
    if (!m.compared) out << "No comparison: " << m.no_comparison << ".\n";

    if (!r.report.empty()) {
        Replacing_file f(r.report);
        std::string title = "How fair is the draw: ";
        title += std::to_string(draws);
        title += " draws";
        if (!f.commit(fairness::Html_report(m.model, m.tally, c, title))) {
            err << "tavrix-draw: error: --report: " << f.why() << "\n";
            return Exit_bad_input;
        }
        out << "Report written to " << r.report << "\n";
    }
    if (m.tally.no_result > 0) {
        err << "tavrix-draw: error: " << m.tally.no_result << " draws returned no result: " << why << "\n";
        return Exit_library;
    }
    return m.tally.all_seated == m.tally.draws ? int(Exit_all_seated) : int(Exit_not_all_seated);
}
