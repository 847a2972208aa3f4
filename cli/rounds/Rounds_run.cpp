#include "cli/rounds/Rounds_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/draw/Text_decode.h"
#include "cli/draw/Os_text.h"
#include "cli/draw/Output_file.h"
#include "cli/rounds/Rounds_output.h"
#include "cli/rounds/Rounds_search.h"
#include "cli/rounds/Schedule_html.h"

namespace {

void Report(std::ostream& err, const std::string& file, const char* kind, const Problem& p)
{
    err << file;
    if (p.line) err << ":" << p.line;
    err << ": " << kind << ": " << p.text << "\n";
}

bool Exists(const std::string& path) { return bool(std::ifstream(Os_path(path), std::ios::binary)); }

std::string Read_all(const std::string& path)
{
    std::ifstream f(Os_path(path), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

}  // namespace

int Prepare_rounds(const Rounds_options& r, const Draw_options& o, const Prepared_draw& d, History* h, std::ostream& err)
{
    *h = History{};
    if (r.history.empty()) return 0;
    // The first round of a tournament that --save is to record.
    if (r.save && !Exists(r.history)) return 0;
    Read_history_file(r.history, o.code_page(), d.input, h);
    for (const Problem& p : h->warnings) Report(err, r.history, "warning", p);
    if (r.save && h->errors.empty() && h->code_page != Cp_utf8)
        h->errors.push_back({0, "--save appends UTF-8 text, but this file was read as " + Encoding_name(h->code_page) +
                                    ": save it as CSV UTF-8 first, or draw without --save"});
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
    return 0;
}

int Run_rounds(const Rounds_options& r, const Draw_options& o, const Draw_library& lib, const Prepared_draw& d,
               const History& h, std::ostream& out, std::ostream& err, std::ostream* progress)
{
    std::string why;
    if (!Load_roster_array(lib, d.arrays.roster, &why)) {
        err << "tavrix-draw: error: " << why << "\n";
        return Exit_library;
    }
    Round_drawer drawer;
    drawer.load_lists = [&](const std::vector<int16_t>& dame, std::string* w) { return Load_dame_array(lib, dame, w); };
    drawer.draw = [&](Draw_result* result, std::string* w) {
        std::array<int16_t, TAVRIX1_RESULT_ELEMENTS> elements{};
        if (!Draw_elements(lib, &elements, w)) return false;
        *result = Decode_result(elements.data(), d.input);
        return true;
    };
    Search_settings settings;
    settings.rounds = r.rounds_to_draw();
    settings.budget_seconds = r.budget;
    settings.strict = r.strict;
    bool progress_shown = false;
    if (progress)
        settings.progress = [&](const Search_progress& p) {
            *progress << "\rdrawing round " << p.round << " of " << p.rounds << "; best so far " << p.best_rounds << " of "
                      << p.rounds << " without a repeat; " << Seconds(p.seconds_left) << " s left   " << std::flush;
            progress_shown = true;
        };
    Schedule history;
    history.rounds = h.rounds;
    const Search_result found = Search_rounds(d.input, history, settings, drawer);
    if (progress_shown) *progress << "\r" << std::string(78, ' ') << "\r" << std::flush;

    for (const std::string& note : found.notes) err << "tavrix-draw: note: " << note << "\n";
    switch (found.end) {
    case Search_end::library:
        err << "tavrix-draw: error: " << found.why << "\n";
        return Exit_library;
    case Search_end::impossible:
        err << "tavrix-draw: error: no seating can exist for a round: " << found.why << "; nothing is printed\n";
        return Exit_cannot_draw;
    case Search_end::strict: {
        err << "tavrix-draw: error: --strict: " << Count_of(settings.rounds, "round")
            << " could not be drawn without a repeat within the budget of " << Seconds(r.budget) << " s";
        const auto pairs = Repeated_pairs(found.schedule, int(d.input.people.size()));
        if (!pairs.empty()) err << " (pins hold in every round: people pinned to one group meet in each)";
        err << "; nothing is printed\n";
        return Exit_cannot_draw;
    }
    case Search_end::complete:
    case Search_end::not_seated: break;
    }

    const Schedule& s = found.schedule;
    // A CSV written to a file is for a spreadsheet, as a single draw's is.
    const bool to_file = !o.output.empty();
    if (to_file && o.format() == Output_format::csv) out << "\xEF\xBB\xBF";
    out << (o.format() == Output_format::csv ? Format_rounds_csv(s, d.input, to_file ? d.delimiter : ',')
                                              : Format_rounds(o.format(), s, d.input));
    for (const std::string& line : Repeat_lines(s, d.input)) err << "tavrix-draw: warning: repeat: " << line << "\n";
    const bool seated = found.end == Search_end::complete;
    if (!seated && !s.rounds.empty())
        err << "tavrix-draw: error: round " << s.rounds.back().round << " could not seat everybody ("
            << Status_words(s.rounds.back().result.status) << "); the rounds drawn so far are printed\n";

    int rc = seated ? int(Exit_all_seated) : int(Exit_not_all_seated);
    if (!r.html.empty()) {
        std::string title = "Schedule of " + o.file;
        Replacing_file file(r.html);
        if (!file.ok() || !file.commit(Schedule_html(s, d.input, title))) {
            err << r.html << ": error: " << file.why() << "\n";
            rc = rc ? rc : int(Exit_bad_input);
        }
    }
    if (r.save) {
        if (!seated) {
            err << r.history << ": the history is left as it was, since a round could not seat everybody\n";
        } else {
            std::string text = Exists(r.history) ? Read_all(r.history) : std::string();
            std::string rows = Format_rounds_csv(s, d.input, h.delimiter);
            // The header again only where the file's own names other columns.
            const std::string header = rows.substr(0, rows.find('\n') + 1);
            const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
            const bool same_header = text.compare(bom, header.size() - 1, header, 0, header.size() - 1) == 0;
            if (!text.empty() && text.back() != '\n') text += "\n";
            if (same_header) rows.erase(0, header.size());
            Replacing_file file(r.history);
            if (!file.ok() || !file.commit(text + rows)) {
                err << r.history << ": error: " << file.why() << "; the history is left as it was\n";
                rc = rc ? rc : int(Exit_bad_input);
            }
        }
    }
    return rc;
}
