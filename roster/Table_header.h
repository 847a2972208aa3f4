// The header of a table: which of the known columns it has, and where.
// Columns are matched by name in any order and case, trimmed of spaces.
// A column that matches none is left alone, so that a sheet may carry
// notes of its own, unless it looks like a known column that the header
// lacks (a typo such as "gruop" or "clbu"): that is an error, since the
// pins or clubs it holds would otherwise be lost without a word.
#pragma once

#include <string>
#include <vector>

#include "roster/Roster_table.h"

struct Table_header {
    std::vector<int> at;               // at[k]: the column of known[k], -1 when absent
    std::vector<int> like;             // like[k]: a column that looks like known[k], which is absent; -1 for none
    std::vector<Problem> errors;       // a known name twice; a column that looks like an absent known one
    std::vector<std::string> ignored;  // the other columns, as written
};

// `known` in lower case.  `hint` lists them for a reader ("columns: name,
// and optionally group, club, avoid").
Table_header Read_header(const Table_row& header, const std::vector<std::string>& known, const std::string& hint);

// The known column that `field` looks like (the same name but for case and
// spacing, or one or two letters off), or "".
std::string Column_like(const std::string& field, const std::vector<std::string>& known);

// "the column "gruop" is not read; did you mean "group"? (HINT)"
std::string Column_like_text(const std::string& field, const std::string& known, const std::string& hint);

// "the header has no name column (HINT); it has "Vorname" and "Verein""
std::string No_column_text(const Table_row& header, const std::string& needed, const std::string& hint);

// "the column "notes" is ignored", "the columns "notes" and "rating" are ignored"
std::string Ignored_text(const std::vector<std::string>& ignored);

// "\"a\"", "\"a\" and \"b\"", "\"a\", \"b\" and \"c\""
std::string Quoted_list(const std::vector<std::string>& items);
