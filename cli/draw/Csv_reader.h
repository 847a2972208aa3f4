// A CSV reader for the files people write in a spreadsheet: comma-separated,
// fields optionally in double quotes ("" inside quotes is one quote, and a
// quoted field may hold commas and line breaks), LF or CRLF line ends, and
// an optional UTF-8 byte-order mark at the very start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Csv_record {
    int line = 0;  // the file line on which the record starts, from 1
    std::vector<std::string> fields;
};

struct Csv_error {
    int line = 0;
    std::string text;
};

// Splits `text` into records.  Lines holding nothing at all are skipped.
// False, with *error set, for a quote left open or text after a closing quote.
bool Read_csv(std::string_view text, std::vector<Csv_record>* records, Csv_error* error);
