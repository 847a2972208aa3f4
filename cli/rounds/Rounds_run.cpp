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
#include "cli/rounds/Rounds_arrays.h"
#include "cli/rounds/Rounds_output.h"
#include "cli/rounds/Schedule_html.h"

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
        if (!h->dropped.empty()) {
            std::string names;
            for (const std::string& n : h->dropped) names += (names.empty() ? "" : ", ") + n;
            err << r.history << ": note: " << Count_of(int(h->dropped.size()), "name")
                << " of the history are not on the roster and are left out: " << names << "\n";
        }
    }
    h->lock = std::move(lock);
    const int played = int(h->rounds.size());
    if (played + r.rounds_to_draw() > Max_rounds) {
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
    if (r.strict && Pins_force_a_repeat(d.input, h, wanted)) {
        err << "tavrix-draw: error: --strict: " << Count_of(wanted, "round")
            << " cannot be drawn without a repeat (pins hold in every round: people pinned to one group meet in each); "
               "nothing is printed\n";
        return Exit_cannot_draw;
    }
    if (progress) *progress << "drawing " << Count_of(wanted, "round") << ", for at most " << Seconds(r.budget) << " s" << std::flush;
    std::vector<int16_t> elements;
    std::string why;
    const int budget_ms = int(std::lround(r.budget * 1000));
    const int tables = r.tables == "fixed" ? TAVRIX1_TABLES_FIXED : TAVRIX1_TABLES_ROTATE;
    const bool drawn = Draw_rounds(lib, d.arrays, History_array(h.rounds, n), wanted, budget_ms, tables, &elements, &why);
    if (progress) *progress << "\r" << std::string(60, ' ') << "\r" << std::flush;
    if (!drawn) {
        err << "tavrix-draw: error: " << why << "\n";
        return Exit_library;
    }
    const Rounds_outcome found = Read_rounds(elements, d.input, int(h.rounds.size()), wanted, h.last_round + 1);
    if (!found.fault.empty()) {
        err << "tavrix-draw: error: " << found.fault << "\n";
        return Exit_library;
    }
    Schedule s;
    s.rounds = h.rounds;
    s.rounds.insert(s.rounds.end(), found.rounds.begin(), found.rounds.end());
    s.figures = found.figures;
    if (found.status == TAVRIX1_ROUNDS_UNSEATED) {
        err << "tavrix-draw: error: round " << found.unseated_round
            << " could not be seated within the rules (places, pins, avoid lists and clubs) in the budget of " << Seconds(r.budget)
            << " s; nothing is printed\n";
        if (r.save) err << r.history << ": the history is left as it was\n";
        return Exit_not_all_seated;
    }
    if (r.strict && !Repeated_pairs(s, n).empty()) {
        err << "tavrix-draw: error: --strict: " << Count_of(wanted, "round")
            << " could not be drawn without a repeat within the budget of " << Seconds(r.budget) << " s; nothing is printed\n";
        return Exit_cannot_draw;
    }

    // A CSV written to a file is for a spreadsheet, as a single draw's is.
    const bool to_file = !o.output.empty();
    if (to_file && o.format() == Output_format::csv) out << "\xEF\xBB\xBF";
    out << (o.format() == Output_format::csv ? Format_rounds_csv(s, d.input, to_file ? d.delimiter : ',')
                                              : Format_rounds(o.format(), s, d.input));
    for (const std::string& line : Repeat_lines(s, d.input)) err << "tavrix-draw: warning: repeat: " << line << "\n";

    int rc = Exit_all_seated;
    if (!r.html.empty()) {
        std::string title = "Schedule of " + o.file;
        Replacing_file file(r.html);
        if (!file.ok() || !file.commit(Schedule_html(s, d.input, title))) {
            err << r.html << ": error: " << file.why() << "\n";
            rc = Exit_bad_input;
        }
    }
    if (r.save) {
        if (!Save_history(r.history, h, Format_rounds_csv(s, d.input, h.delimiter), err, &why)) {
            err << r.history << ": error: " << why << "; the history is left as it was\n";
            rc = Exit_bad_input;
        }
    }
    return rc;
}
