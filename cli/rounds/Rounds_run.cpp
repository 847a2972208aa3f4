#include "cli/rounds/Rounds_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/draw/Os_text.h"
#include "cli/draw/Output_file.h"
#include "cli/draw/Text_decode.h"
#include "cli/rounds/History_save.h"
#include "cli/rounds/Round_plan.h"
#include "cli/rounds/Rounds_bound.h"
#include "cli/rounds/Rounds_arrays.h"
#include "cli/rounds/Rounds_output.h"
#include "cli/rounds/Schedule_html.h"
#include "cli/rounds/Season.h"
#include "cli/rounds/Standings_text.h"
#include "cli/rounds/Season_arrays.h"
#include "cli/rounds/Search_progress.h"

namespace {

void Report(std::ostream& err, const std::string& file, const char* kind, const Problem& p)
{
    err << file;
    if (p.line) err << ":" << p.line;
    err << ": " << kind << ": " << p.text << "\n";
}

bool Exists(const std::string& path) { return bool(std::ifstream(Os_path(path), std::ios::binary)); }

std::string Seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// Two people pinned to one group who must meet again: in two rounds drawn
// now, or in one drawn now after a round of the history they shared.
bool Pins_force_a_repeat(const Draw_input& in, const History& h, int rounds)
{
    const int n = int(in.people.size());
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            const int pin = in.people[size_t(a - 1)].pin;
            if (!pin || pin != in.people[size_t(b - 1)].pin) continue;
            if (rounds >= 2) return true;
            for (const Round_seating& r : h.rounds)
                for (const Group_outcome& g : r.result.groups) {
                    const auto& m = g.members;
                    if (std::find(m.begin(), m.end(), a) != m.end() && std::find(m.begin(), m.end(), b) != m.end()) return true;
                }
        }
    return false;
}

// The plan beside the history, if it continues it (Round_plan.h); says on
// `err` why one that is there does not.
bool Plan_continues(const Rounds_options& r, const Draw_input& in, const History& h, Round_plan* plan, std::ostream& err)
{
    if (r.history.empty()) return false;
    const std::string path = Plan_path(r.history);
    std::ifstream f(Os_path(path), std::ios::binary);
    if (!f) return false;  // the first round of the tournament, or the plan was never saved
    std::ostringstream text;
    text << f.rdbuf();
    std::string why;
    if (Read_plan(text.str(), in, plan, &why)) why = Why_plan_ends(*plan, h, in, r.of);
    if (why.empty()) return true;
    err << path << ": note: the plan no longer fits: " << why << "; rounds " << h.last_round + 1 << " to " << r.of
        << " are planned again from the history\n";
    return false;
}

Round_plan New_plan(int of, const Draw_input& in, const History& h, const std::vector<Round_seating>& drawn)
{
    Round_plan p;
    p.of = of;
    p.first = h.last_round + 1;
    p.roster_key = Roster_key(in);
    p.history_key = Rounds_key(h.rounds, in, 1, p.first - 1);
    p.rounds = drawn;
    return p;
}

}  // namespace

int Prepare_rounds(const Rounds_options& r, const Draw_options& o, const Prepared_draw& d, History* h, std::ostream& err)
{
    *h = History{};
    // One --save at a time: the lock is held from before the history is
    // read until the new one has replaced it (History_save.h).
    std::shared_ptr<History_lock> lock;
    if (r.save && !Lock_history(r.history, &lock, err)) return Exit_bad_input;
    if (!r.history.empty() && !(r.save && !Exists(r.history))) {  // a --save to a new file: the first round
        Read_history_file(r.history, o.code_page(), d.input, h);
        for (const Problem& p : h->warnings) Report(err, r.history, "warning", p);
        for (const Problem& p : h->errors) Report(err, r.history, "error", p);
        if (!h->errors.empty()) {
            err << r.history << ": nothing was drawn\n";
            return Exit_bad_input;
        }
        // A history that shares few names with the roster is most likely
        // another event's file: drawing against it would seat people as if
        // nobody had met, and --save would write into that event.
        const int matched = h->names - int(h->dropped.size()), on_roster = int(d.input.people.size());
        if (h->names > 0 && 2 * matched < std::min(h->names, on_roster) && !r.same_event) {
            err << r.history << ": error: " << matched << " of the history's " << Count_of(h->names, "name")
                << " are on the roster of " << on_roster << ": this looks like another event's history; nothing was drawn"
                << (r.save ? " or saved" : "") << ". If it is this event's, run again with --same-event\n";
            return Exit_bad_input;
        }
        if (!h->dropped.empty()) {
            std::string names;
            for (const std::string& n : h->dropped) names += (names.empty() ? "" : ", ") + n;
            err << r.history << ": note: " << Count_of(int(h->dropped.size()), "name")
                << " of the history are not on the roster and are left out: " << names << "\n";
        }
    }
    h->lock = std::move(lock);
    if (r.of && r.of <= h->last_round) {
        err << "tavrix-draw: error: --of " << r.of << ": the history already holds round " << h->last_round
            << ", so the tournament's rounds are all played; nothing was drawn\n";
        return Exit_bad_input;
    }
    if (r.of && r.rounds > r.of - h->last_round) {
        err << "tavrix-draw: error: --rounds " << r.rounds << ": only " << Count_of(r.of - h->last_round, "round")
            << " remain to round " << r.of << " (--of " << r.of << "); nothing was drawn\n";
        return Exit_bad_input;
    }
    const int played = int(h->rounds.size());
    if (r.standings || r.final_table) {
        const char* option = r.standings ? "--standings" : "--final";
        if (!d.input.has_points) {
            err << "tavrix-draw: error: " << option << ": the roster has no points column (a number for each participant, higher is better)\n";
            return Exit_bad_input;
        }
        if (r.rounds_to_draw() != 1) {
            err << "tavrix-draw: error: " << option << " seats one round; --rounds " << r.rounds << " cannot go with it\n";
            return Exit_bad_input;
        }
        return 0;  // one round, after a history of any length
    }
    if (!Draws_an_evening(r.rounds_to_draw(), played) && played + r.rounds_to_draw() > Max_rounds) {
        err << "tavrix-draw: error: --rounds: a schedule holds at most " << Max_rounds << " rounds, history included; the history has "
            << Count_of(played, "round") << ", so at most " << std::max(0, Max_rounds - played) << " more can be drawn\n";
        return Exit_bad_input;
    }
    return 0;
}

int Run_rounds(const Rounds_options& r, const Draw_options& o, const Rounds_library& lib, const Prepared_draw& d,
               const History& h, std::ostream& out, std::ostream& err, std::ostream* progress)
{
    const int wanted = r.rounds_to_draw(), n = int(d.input.people.size());
    // With --of every round to round r.of is drawn (or kept from the plan),
    // and `wanted` of them printed and saved.
    const int planned = r.of ? r.of - h.last_round : wanted;
    if (r.strict && Pins_force_a_repeat(d.input, h, planned)) {
        err << "tavrix-draw: error: --strict: " << Count_of(planned, "round")
            << " cannot be drawn without a repeat (pins hold in every round: people pinned to one group meet in each); "
               "nothing is printed\n";
        return Exit_cannot_draw;
    }
    Round_plan plan;
    const bool continued = r.of && Plan_continues(r, d.input, h, &plan, err);
    Rounds_outcome found;
    std::string why;
    std::vector<int16_t> elements;
    const int budget_ms = int(std::lround(r.budget * 1000));
    const int tables = r.tables == "fixed" ? TAVRIX1_TABLES_FIXED : TAVRIX1_TABLES_ROTATE;
    double seconds = 0;
    // An evening hands the library the last rounds and every pair's past
    // over the whole history (Season_arrays.h).
    // By standings likewise, with each participant's rank.  A final table
    // is drawn alone, everybody pinned by rank (Final_arrays), its tables
    // numbered by rank.  A planned tournament (--of) keeps a tournament's
    // objective to its last round.
    const bool evening = !r.of && Draws_an_evening(wanted, int(h.rounds.size())) && !r.final_table;
    const std::vector<int> ranks = r.standings || r.final_table ? Ranks_by_points(d.input) : std::vector<int>{};
    if (continued) {
        found.status = TAVRIX1_ROUNDS_REPEATS;  // seated: a plan holds only rounds that seat everybody
        found.rounds.assign(plan.rounds.begin() + (h.last_round + 1 - plan.first), plan.rounds.end());
    } else {
        const Season_arrays season = evening || r.standings ? Evening_arrays(History_array(h.rounds, n), n, budget_ms, tables,
                                                                              r.standings ? &ranks : nullptr)
                                                            : Season_arrays{};
        bool drawn = false;
        if (r.final_table) {
            const Roster_arrays final_arrays = Final_arrays(d.arrays, d.input, ranks);
            // A pin to another table than the rank's gives way, and says so.
            for (size_t k = 0; k < d.input.people.size(); ++k) {
                const Participant& p = d.input.people[k];
                const int table = final_arrays.roster[k + 1] / 10;
                if (p.pin && p.pin != table)
                    err << "tavrix-draw: note: --final: " << p.name << " is pinned to group " << p.pin << " but ranks " << ranks[k]
                        << ", so sits in group " << table << "\n";
            }
            drawn = Draw_rounds(lib, final_arrays, History_array({}, n), 1, budget_ms, TAVRIX1_TABLES_FIXED, &elements, &why);
        } else if (evening || r.standings)
            drawn = Draw_rounds_ex(lib, d.arrays, season.history, season.settings, &elements, &why);
        else
            drawn = Draw_rounds_shown(lib, d.arrays, History_array(h.rounds, n), planned, budget_ms, tables, &elements, &why,
                                      progress, &seconds);
        if (!drawn) {
            err << "tavrix-draw: error: " << why << "\n";
            return Exit_library;
        }
        found = r.final_table ? Read_rounds(elements, d.input, 0, 1, h.last_round + 1)
                : evening || r.standings ? Read_rounds(elements, d.input, season.history[0], wanted, h.last_round + 1)
                                         : Read_rounds(elements, d.input, int(h.rounds.size()), planned, h.last_round + 1);
        if (!found.fault.empty()) {
            err << "tavrix-draw: error: " << found.fault << "\n";
            return Exit_library;
        }
        if (r.of) plan = New_plan(r.of, d.input, h, found.rounds);
    }
    // The whole schedule drawn (to round r.of with --of), and the part of
    // it that is printed and saved.
    Schedule whole;
    whole.rounds = h.rounds;
    whole.rounds.insert(whole.rounds.end(), found.rounds.begin(), found.rounds.end());
    Schedule s;
    s.rounds = h.rounds;
    s.rounds.insert(s.rounds.end(), found.rounds.begin(), found.rounds.begin() + std::min<ptrdiff_t>(wanted, ptrdiff_t(found.rounds.size())));
    s.figures = r.of ? Count_figures(s, n) : found.figures;
    if (evening || r.standings || r.final_table) Count_season_figures(&s, n);
    if (found.status == TAVRIX1_ROUNDS_UNSEATED) {
        err << "tavrix-draw: error: round " << found.unseated_round
            << " could not be seated within the rules (places, pins, avoid lists and clubs) in the budget of " << Seconds(r.budget)
            << " s; nothing is printed\n";
        if (r.save) err << r.history << ": the history is left as it was\n";
        return Exit_not_all_seated;
    }
    if (r.strict && !Repeated_pairs(whole, n).empty()) {
        // Forced, or only not found: the engine's own bound says which.
        const Least_repeats least = Least_repeats_of(d.arrays, History_array(h.rounds, n), planned);
        err << "tavrix-draw: error: --strict: ";
        if (least.repeats > 0)
            err << "repeats are forced: every schedule of " << Count_of(planned, "round")
                << (h.rounds.empty() ? "" : " after the history's") << " has at least "
                << Count_of(least.repeats, "repeat meeting") << " (this one has " << Repeat_count(whole, n) << ")";
        else
            err << "no schedule of " << Count_of(planned, "round") << " without a repeat was found within the budget of "
                << Seconds(r.budget) << " s, and none is forced that the program can show: a longer --budget may find one";
        err << "; nothing is printed\n";
        return Exit_cannot_draw;
    }

    // A CSV written to a file is for a spreadsheet, as a single draw's is.
    const bool to_file = !o.output.empty();
    if (to_file && o.format() == Output_format::csv) out << "\xEF\xBB\xBF";
    if (evening && !r.standings && o.format() == Output_format::table) {
        const Evening_figures tonight{elements[TAVRIX1_ROUNDS_EVENING_LAST], elements[TAVRIX1_ROUNDS_EVENING_MOST],
                                      elements[TAVRIX1_ROUNDS_EVENING_AGAIN]};
        out << Format_evening_table(s, d.input, tonight);
    } else {
        out << (o.format() == Output_format::csv ? Format_rounds_csv(s, d.input, to_file ? d.delimiter : ',')
                                                  : Format_rounds(o.format(), s, d.input));
    }
    if ((r.standings || r.final_table) && o.format() == Output_format::table)
        out << Format_standings_block(s, d.input, ranks, r.final_table);
    if (const std::string past = History_repeats_line(s, n); !past.empty()) err << "tavrix-draw: note: " << past << "\n";
    for (const std::string& line : Repeat_lines(s, d.input)) err << "tavrix-draw: warning: repeat: " << line << "\n";

    int rc = Exit_all_seated;
    std::string html_written, saved_to;  // for the end line
    if (!r.html.empty()) {
        std::string title = "Schedule of " + o.file;
        Replacing_file file(r.html);
        if (!file.ok() || !file.commit(Schedule_html(s, d.input, title))) {
            err << r.html << ": error: " << file.why() << "\n";
            rc = Exit_bad_input;
        } else {
            html_written = r.html;
        }
    }
    if (r.save) {
        if (!Save_history(r.history, h, Format_rounds_csv(s, d.input, h.delimiter), err, &why)) {
            err << r.history << ": error: " << why << "; the history is left as it was\n";
            rc = Exit_bad_input;
        } else {
            saved_to = r.history;
            if (r.of && !continued) {
                // Under the history's lock still, and written as durably: a
                // plan that a crash left older than the history no longer
                // continues it (Why_plan_ends), and is made again.
                Replacing_file file(Plan_path(r.history));
                if (!file.ok() || !file.commit(Format_plan(plan, d.input))) {
                    err << Plan_path(r.history) << ": error: " << file.why()
                        << "; the rounds are saved to the history, and the next run plans the rest again\n";
                    rc = Exit_bad_input;
                }
            }
        }
    }
    if (progress) *progress << Search_end_line(seconds, html_written, saved_to, h.last_round + 1, h.last_round + wanted);
    return rc;
}
