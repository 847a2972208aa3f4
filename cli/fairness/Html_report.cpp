// The HTML report: one page that needs nothing but itself.  The figures go
// into the page as JSON, and a small inline script builds the heat map and
// the pair table from them; the page's content security policy forbids any
// request, so nothing is fetched even by accident.
#include <cstdio>

#include "cli/fairness/Fairness.h"
#include "cli/fairness/Html_escape.h"

namespace fairness {

namespace {

// A JSON string that is also safe inside a <script> element: no "<", ">" or
// "&" survives, so no name can close the element.
std::string Json_string(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += char(ch);
        } else if (ch < 0x20 || ch == '<' || ch == '>' || ch == '&') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", ch);
            out += buf;
        } else {
            out += char(ch);
        }
    }
    return out + "\"";
}

std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string Pct(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100 * v);
    return buf;
}

template <typename D>
std::string Diff_list(const std::vector<D>& list)
{
    std::string out = "[";
    for (size_t k = 0; k < list.size(); ++k) {
        const D& d = list[k];
        if (k) out += ",";
        out += "[" + std::to_string(d.i) + "," + std::to_string(d.j) + "," + Num(d.measured) + "," +
               Num(d.reference) + "," + Num(d.z) + "]";
    }
    return out + "]";
}

std::string Data_json(const Model& m, const Tally& t, const Comparison* c)
{
    std::string j = "{\"rows\":" + std::to_string(m.rows) + ",\"draws\":" + std::to_string(t.seated) + ",\"names\":[";
    for (int i = 0; i < m.n(); ++i) j += (i ? "," : "") + Json_string(m.name[i]);
    j += "],\"pinned\":[";
    for (int i = 0; i < m.n(); ++i) j += (i ? "," : "") + std::to_string(m.pin_row[i]);
    j += "],\"share\":[";
    for (int i = 0; i < m.n(); ++i) {
        j += i ? ",[" : "[";
        for (int g = 0; g < m.rows; ++g) j += (g ? "," : "") + Num(Share(t, i, g));
        j += "]";
    }
    j += "],\"reference\":";
    if (c && !c->ref_share.empty()) {
        j += "[";
        for (int i = 0; i < m.n(); ++i) {
            j += i ? ",[" : "[";
            for (int g = 0; g < m.rows; ++g) j += (g ? "," : "") + Num(c->ref_share[size_t(i) * m.rows + g]);
            j += "]";
        }
        j += "]";
    } else {
        j += "null";
    }
    j += ",\"over\":" + (c ? Diff_list(c->over) : "[]");
    j += ",\"under\":" + (c ? Diff_list(c->under) : "[]");
    return j + "}";
}

const char* const Style = R"(
body { font: 14px/1.4 system-ui, sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { padding: 2px 6px; text-align: right; }
th { font-weight: 600; }
th.name { text-align: left; }
td.heat { min-width: 3.2em; border: 1px solid #fff; font-variant-numeric: tabular-nums; }
#pairs td, #pairs th { border-bottom: 1px solid #ddd; }
.note { color: #555; max-width: 50em; }
)";

// Builds the heat map and the pair table from the JSON data; marks the page
// as rendered at the end so that a reader of the DOM can tell.
const char* const Script = R"(
(function () {
  var d = JSON.parse(document.getElementById('data').textContent);
  function pct(v) { return (100 * v).toFixed(1) + '%'; }
  function cell(row, tag, text, cls) {
    var c = document.createElement(tag);
    c.textContent = text;
    if (cls) c.className = cls;
    row.appendChild(c);
    return c;
  }
  // With a reference, a cell is red where the participant sat in the group
  // more often than the reference says and blue where less often, full
  // colour at an even share (1 / groups) of difference; without one,
  // and for pinned participants, darker means more often.
  function mix(from, to, t) {
    var c = [];
    for (var k = 0; k < 3; k++) c.push(Math.round(from[k] + t * (to[k] - from[k])));
    return 'rgb(' + c.join(',') + ')';
  }
  var white = [255, 255, 255], red = [202, 0, 32], blue = [5, 113, 176], grey = [90, 90, 90];
  function paint(c, i, g) {
    var v = d.share[i][g], t;
    if (d.reference && d.pinned[i] < 0) {
      t = Math.max(-1, Math.min(1, (v - d.reference[i][g]) * d.rows));
      c.style.backgroundColor = mix(white, t > 0 ? red : blue, Math.abs(t));
      t = Math.abs(t);
    } else {
      t = Math.min(1, v);
      c.style.backgroundColor = mix(white, grey, t);
    }
    if (t > 0.6) c.style.color = '#fff';
  }
  var map = document.getElementById('heat-map');
  var head = map.createTHead().insertRow();
  cell(head, 'th', 'participant', 'name');
  for (var g = 0; g < d.rows; g++) cell(head, 'th', 'G' + (g + 1));
  var body = map.createTBody();
  for (var i = 0; i < d.names.length; i++) {
    var row = body.insertRow();
    cell(row, 'th', d.names[i] + (d.pinned[i] >= 0 ? ' (pinned to ' + (d.pinned[i] + 1) + ')' : ''), 'name');
    for (var g = 0; g < d.rows; g++) {
      var v = d.share[i][g];
      var c = cell(row, 'td', pct(v), 'heat');
      paint(c, i, g);
      c.title = d.names[i] + ', group ' + (g + 1) + ': ' + pct(v) +
          (d.reference ? ' (reference ' + pct(d.reference[i][g]) + ')' : '');
    }
  }
  var pairs = document.getElementById('pairs').tBodies[0];
  [['over', d.over], ['under', d.under]].forEach(function (part) {
    part[1].forEach(function (p) {
      var row = pairs.insertRow();
      row.className = 'pair-' + part[0];
      cell(row, 'td', part[0] === 'over' ? 'more often' : 'less often');
      cell(row, 'th', d.names[p[0]] + ' & ' + d.names[p[1]], 'name');
      cell(row, 'td', pct(p[2]));
      cell(row, 'td', pct(p[3]));
      cell(row, 'td', ((p[2] - p[3]) * 100).toFixed(1));
      cell(row, 'td', p[4].toFixed(1));
    });
  });
  document.documentElement.setAttribute('data-rendered', 'yes');
})();
)";

}  // namespace

std::string Html_report(const Model& m, const Tally& t, const Comparison* c, const std::string& title)
{
    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    h += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n";
    h += "<title>" + Html_escape(title) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
    h += "<h1>" + Html_escape(title) + "</h1>\n";

    const double draws = t.draws ? t.draws : 1;
    h += "<p id=\"summary\">" + std::to_string(t.draws) + " draws: " + Pct(t.all_seated / draws) + " all seated, " +
         Pct(t.attempts_spent / draws) + " attempts spent, " + Pct(t.time_limit / draws) + " time limit, " +
         Pct(t.no_result / draws) + " no result. ";
    char buf[160];
    std::snprintf(buf, sizeof buf, "Time per draw: median %.3f ms, 95th percentile %.3f ms.", Percentile_ms(t, 50),
                  Percentile_ms(t, 95));
    h += std::string(buf) + "</p>\n";

    if (c) {
        h += "<p class=\"note\" id=\"reference\">Reference: " + Html_escape(c->reference) + ". ";
        h += "Largest gap per participant and group: " + Html_escape(m.name[c->worst_cell.i]) + " in group " +
             std::to_string(c->worst_cell.g + 1) + ", " + Pct(c->worst_cell.measured) + " against " +
             Pct(c->worst_cell.reference) + ". Largest gap per pair: " + Html_escape(m.name[c->worst_pair.i]) +
             " &amp; " + Html_escape(m.name[c->worst_pair.j]) + ", " + Pct(c->worst_pair.measured) + " against " +
             Pct(c->worst_pair.reference) + ".";
        if (c->exact) {
            std::snprintf(buf, sizeof buf,
                          " Chi-square: %.1f on %d degrees of freedom (participant &times; group), %.1f on %d (pairs).",
                          c->chi2_groups, c->df_groups, c->chi2_pairs, c->df_pairs);
            h += buf;
        }
        h += "</p>\n";
    }

    h += "<h2>Where each participant sat</h2>\n";
    h += "<p class=\"note\">Share of the " + std::to_string(t.seated) +
         " draws that seated everybody in which each participant sat in each group. "
         "Red: more often than the reference, blue: less often (full colour at a difference of an even share, 1 / groups); "
         "grey: pinned, or no reference. Hover a cell for the reference.</p>\n";
    h += "<table id=\"heat-map\"></table>\n";
    h += "<h2>Pairs drawn together more or less often than the reference</h2>\n";
    h += "<table id=\"pairs\"><thead><tr><th></th><th class=\"name\">pair</th><th>drawn</th><th>reference</th>"
         "<th>points</th><th>z</th></tr></thead><tbody></tbody></table>\n";
    h += "<script type=\"application/json\" id=\"data\">" + Data_json(m, t, c) + "</script>\n";
    h += "<script>" + std::string(Script) + "</script>\n</body>\n</html>\n";
    return h;
}

}  // namespace fairness
