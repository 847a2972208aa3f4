// The printable schedule: plain HTML and CSS, no script.  Its content
// security policy forbids any request, so the page shows the same on a
// machine without a network.  Each round is a <section> that ends its
// printed page; the per-participant table comes last and may run over
// several pages, its heading repeated on each.
#include "cli/rounds/Schedule_html.h"

#include <algorithm>

#include "cli/draw/Draw_output.h"
#include "cli/fairness/Html_escape.h"
#include "cli/rounds/Schedule_output.h"

namespace {

const char* const Style = R"(
body { font: 14px/1.35 system-ui, sans-serif; margin: 1.5em; color: #222; }
h2 { margin: 0 0 0.2em; }
.title { margin: 0; color: #555; font-size: 0.9em; }
.note { color: #555; margin: 0 0 0.8em; }
.cards { display: grid; grid-template-columns: repeat(auto-fill, minmax(12em, 1fr)); gap: 0.6em; }
.many .cards { grid-template-columns: repeat(5, 1fr); gap: 0.3em; font-size: 0.8em; }
.card { border: 1px solid #999; border-radius: 4px; padding: 0.3em 0.5em; break-inside: avoid; }
.card h3 { margin: 0 0 0.2em; font-size: 1.05em; }
.card ol { margin: 0; padding-left: 0; list-style: none; }
.seat { display: inline-block; min-width: 1.6em; color: #555; font-size: 0.85em; }
.club { color: #555; font-size: 0.85em; }
.pin { font-size: 0.75em; border: 1px solid #555; border-radius: 3px; padding: 0 0.25em; }
.repeat { color: #a00; font-size: 0.85em; margin: 0.2em 0 0; }
.unseated { color: #a00; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { padding: 1px 8px; text-align: right; border-bottom: 1px solid #ddd; }
th.name, td.name, td.club { text-align: left; }
td { font-variant-numeric: tabular-nums; }
tr { break-inside: avoid; }
section { margin-bottom: 2em; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 12px; }
  section { margin: 0; }
  section.round { break-after: page; }
  .card { border-color: #000; }
  .few .cards { grid-template-columns: repeat(2, 1fr); font-size: 1.5em; gap: 0.5em; }
}
)";

// More groups than fit a printed page at the usual size: smaller cards,
// five to a row.  Few groups: large cards, two to a row, to read from a
// step away where the page hangs on a wall.
constexpr size_t Many_groups = 24;
constexpr size_t Few_groups = 12;

}  // namespace

std::string Schedule_html(const Schedule& s, const Draw_input& in, const std::string& title)
{
    const int n = int(in.people.size());
    auto name_of = [&](int k) { return Html_escape(in.people[size_t(k - 1)].name); };
    auto valid = [&](int k) { return k >= 1 && k <= n; };

    // repeats_in[round]: the pairs that met in that round after meeting before.
    const std::vector<Repeated_pair> pairs = Repeated_pairs(s, n);
    const auto repeats_in = Repeats_by_round(pairs);

    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    h += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n";
    h += "<title>" + Html_escape(title) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
    const std::string page_title = "<p class=\"title\">" + Html_escape(title) + "</p>\n";

    for (const Round_seating& r : s.rounds) {
        const auto& groups = r.result.groups;
        int seated = 0;
        for (const Group_outcome& g : groups)
            for (int m : g.members) seated += valid(m);
        const char* size = groups.size() > Many_groups ? " many" : groups.size() <= Few_groups ? " few" : "";
        h += "<section class=\"round" + std::string(size) + "\" id=\"round-" +
             std::to_string(r.round) + "\">\n";
        h += page_title + "<h2>Round " + std::to_string(r.round) + "</h2>\n";
        h += "<p class=\"note\">" + std::string(r.from_history ? "Played earlier" : "Drawn now") + ": " +
             Count_of(seated, "participant") + " in " + Count_of(int(groups.size()), "group") + ".</p>\n";
        h += "<div class=\"cards\">\n";
        const auto repeats = repeats_in.find(r.round);
        for (size_t g = 0; g < groups.size(); ++g) {
            h += "<div class=\"card\"><h3>Group " + std::to_string(g + 1) + "</h3><ol>";
            for (size_t i = 0; i < groups[g].members.size(); ++i) {
                const int m = groups[g].members[i];
                if (!valid(m)) continue;
                const Participant& p = in.people[size_t(m - 1)];
                const std::string seat = Seat_label(in, groups[g].Seat(i));
                h += "<li>";
                if (!seat.empty()) h += "<span class=\"seat\">" + Html_escape(seat) + "</span> ";
                h += Html_escape(p.name);
                if (!p.club.empty()) h += " <span class=\"club\">" + Html_escape(p.club) + "</span>";
                if (p.pin) h += " <span class=\"pin\">pinned</span>";
                h += "</li>";
            }
            h += "</ol>";
            if (repeats != repeats_in.end()) {
                const auto& members = groups[g].members;
                auto here = [&](int k) { return std::find(members.begin(), members.end(), k) != members.end(); };
                for (const Repeated_pair* p : repeats->second)
                    if (here(p->a) && here(p->b))
                        h += "<p class=\"repeat\">Met before: " + name_of(p->a) + " &amp; " + name_of(p->b) + "</p>";
            }
            h += "</div>\n";
        }
        h += "</div>\n";
        std::string unseated;
        for (int k : r.result.not_seated)
            if (valid(k)) unseated += (unseated.empty() ? "" : ", ") + name_of(k);
        if (!unseated.empty()) h += "<p class=\"unseated\">Not seated: " + unseated + "</p>\n";
        h += "</section>\n";
    }

    // The per-participant table.
    const auto group_of = Group_per_round(s, n);
    h += "<section class=\"participants\" id=\"participants\">\n" + page_title;
    h += "<h2>Group of each participant in each round</h2>\n";
    const bool clubs = std::any_of(in.people.begin(), in.people.end(), [](const Participant& p) { return !p.club.empty(); });
    h += "<table id=\"schedule\"><thead><tr><th class=\"name\">Participant</th>";
    if (clubs) h += "<th class=\"name\">Club</th>";
    for (const Round_seating& r : s.rounds) h += "<th>R" + std::to_string(r.round) + "</th>";
    h += "</tr></thead>\n<tbody>\n";
    bool absent = false;
    for (int k = 1; k <= n; ++k) {
        const Participant& p = in.people[size_t(k - 1)];
        h += "<tr><td class=\"name\">" + Html_escape(p.name) + (p.pin ? " <span class=\"pin\">pinned</span>" : "") + "</td>";
        if (clubs) h += "<td class=\"club\">" + Html_escape(p.club) + "</td>";
        for (size_t r = 0; r < s.rounds.size(); ++r) {
            const int g = group_of[r][size_t(k - 1)];
            absent = absent || g == 0;
            h += "<td>" + (g ? std::to_string(g) : std::string("-")) + "</td>";
        }
        h += "</tr>\n";
    }
    h += "</tbody></table>\n";
    if (absent) h += "<p class=\"note\">-: not in that round.</p>\n";

    // Who met whom, as the text summary says it.
    h += "<p id=\"met\">Distinct people met: " + Distinct_met_words(s, n) + ".</p>\n";
    if (pairs.empty()) {
        h += "<p id=\"repeats\">No pair met twice.</p>\n";
    } else {
        h += "<p>Pairs that met more than once:</p>\n<ul id=\"repeats\">\n";
        for (const Repeated_pair& p : pairs)
            h += "<li>" + name_of(p.a) + " &amp; " + name_of(p.b) + ": " + std::to_string(p.rounds.size()) +
                 " times, rounds " + Round_list(p.rounds) + "</li>\n";
        h += "</ul>\n";
    }
    h += "<p id=\"tables\">Tables: " + Html_escape(Table_words(s.figures)) + ".</p>\n";
    // The fair shares, as the text summary says them.
    const std::string shares = Format_fair_shares(s);
    for (size_t at = 0, end; (end = shares.find('\n', at)) != std::string::npos; at = end + 1)
        h += "<p class=\"shares\">" + Html_escape(shares.substr(at, end - at)) + ".</p>\n";
    h += "</section>\n</body>\n</html>\n";
    return h;
}
