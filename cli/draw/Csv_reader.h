// A CSV reader for the files people write in a spreadsheet: separated by
// commas, semicolons (where the comma is the decimal mark) or tabs ("Unicode
// Text"), fields optionally in double quotes ("" inside quotes is one quote,
// and a quoted field may hold the delimiter and line breaks), LF, CRLF or CR
// line ends (each counts as one line, as an editor shows them), and an optional UTF-8 byte-order mark at the very start.  The
// text is UTF-8 (Text_decode.h turns other encodings into it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "roster/Roster_table.h"

// A record is a row of the table the roster rules read; its line is the
// file line on which the record starts, from 1.
using Csv_record = Table_row;

struct Csv_error {
    int line = 0;
    std::string text;
};

// Splits `text` into records.  Lines holding nothing at all are skipped.
// False, with *error set, for a quote left open or text after a closing
// quote; *records then holds the records before the faulty one.
bool Read_csv(std::string_view text, std::vector<Csv_record>* records, Csv_error* error, char delimiter = ',');

// A header field as it is matched with column names: trimmed of any
// Unicode space, in lower case (roster/Roster_text.h).
std::string Header_name(const std::string& field);

// The delimiters a spreadsheet writes, in the order ties are settled.
constexpr char Csv_delimiters[] = {',', ';', '\t'};

// "comma", "semicolon", "tab".
const char* Delimiter_name(char delimiter);

// The delimiter of `text`: the one of Csv_delimiters that splits the header
// row (outside quotes) into the most of the `known` column names (lower
// case; the header's are compared trimmed and in lower case).  A tie goes
// to the one that reads without a quoting error, then to the one under
// which the most records have as many fields as the header (so that a
// one-column file of "Surname, First" rows is not split at its commas),
// then to the first.
char Find_delimiter(std::string_view text, const std::vector<std::string>& known);
