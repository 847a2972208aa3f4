/*
 * Finds the known columns in a header row and words the messages about the rest. Read_header
 * places exact matches first and then passes each leftover heading to Column_like, which decides
 * between a likely typo and a column to ignore. Results are indexed by the order of `known`, which
 * callers rely on when they read at[0], at[1] and so on.
 */
#include "roster/Table_header.h"

#include "roster/Roster_text.h"

std::string Quoted_list(const std::vector<std::string>& items)
{
    std::string s;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k) s += k + 1 == items.size() ? " and " : ", ";
        s += "\"" + items[k] + "\"";
    }
    return s;
}

std::string Column_like(const std::string& field, const std::vector<std::string>& known)
{
    const std::string key = Name_key(field);
    // A heading of one or two characters is never taken for a typo.
    if (Code_points(key).size() < 3) return "";
    // The first known name within reach is returned, not the nearest, so the order of `known`
    // decides between two.
    for (const std::string& k : known) {
        // One edit in a short name, two in one of five letters or more.
        const int allowed = k.size() >= 5 ? 2 : 1;
        if (key == k || Edit_distance(key, k, allowed) <= allowed) return k;
    }
    return "";
}

std::string Column_like_text(const std::string& field, const std::string& known, const std::string& hint)
{
    return "the column \"" + field + "\" is not read; did you mean \"" + known + "\"? (" + hint + ")";
}

std::string No_column_text(const Table_row& header, const std::string& needed, const std::string& hint)
{
    std::vector<std::string> found;
    for (const std::string& f : header.fields)
        if (!Trim(f).empty()) found.push_back(Trim(f));
    return "the header has no " + needed + " column (" + hint + "); " +
           (found.empty() ? std::string("it is empty") : "it has " + Quoted_list(found));
}

std::string Ignored_text(const std::vector<std::string>& ignored)
{
    return (ignored.size() == 1 ? "the column " : "the columns ") + Quoted_list(ignored) + (ignored.size() == 1 ? " is" : " are") +
           " ignored";
}

Table_header Read_header(const Table_row& header, const std::vector<std::string>& known, const std::string& hint)
{
    Table_header h;
    h.at.assign(known.size(), -1);
    h.like.assign(known.size(), -1);
    std::vector<int> unknown;
    for (int c = 0; c < int(header.fields.size()); ++c) {
        const std::string name = Lower(Trim(header.fields[size_t(c)]));
        size_t k = 0;
        while (k < known.size() && known[k] != name) ++k;
        if (k == known.size()) {
            // A column without a heading is passed over without a note.
            if (!name.empty()) unknown.push_back(c);
            continue;
        }
        if (h.at[k] >= 0) h.errors.push_back({header.line, "the column \"" + name + "\" appears twice in the header"});
        // Of two columns with one name the later is kept, but the error above makes the table
        // unusable anyway.
        h.at[k] = c;
    }
    // Only once every known column is placed can a look-alike be told from
    // a column of the user's own beside the real one.
    for (int c : unknown) {
        const std::string field = Trim(header.fields[size_t(c)]);
        const std::string like = Column_like(field, known);
        size_t k = 0;
        while (k < known.size() && known[k] != like) ++k;
        // "gruop" is an error only while "group" is absent; beside a real "group" column it is
        // just ignored. A heading like no known name ends the search at known.size() and is
        // ignored too.
        if (k < known.size() && h.at[k] < 0) {
            // The first look-alike is remembered, though each one is reported.
            if (h.like[k] < 0) h.like[k] = c;
            h.errors.push_back({header.line, Column_like_text(field, like, hint)});
        } else {
            h.ignored.push_back(field);
        }
    }
    return h;
}
