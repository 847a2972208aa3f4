// --history FILE: the rounds already played, as a CSV with the columns
// round, group and name in any order (others are ignored), which is what
// --csv of a rounds draw writes; files appended to one another read as one.
#pragma once

#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"
#include "cli/rounds/Schedule.h"

struct History {
    std::vector<Round_seating> rounds;  // ascending round numbers, each from_history
    int last_round = 0;                 // the highest round in the file; 0 for none
    std::vector<std::string> dropped;   // names not on the roster, first appearance order
    std::vector<Problem> errors;        // in line order; the history is usable only without
};

// Matches the records (the first one the header) against the roster by
// name.  A row with an empty group is someone who was not seated that round.
History Read_history(const std::vector<Csv_record>& records, const Draw_input& in);

// Reads and parses the file.  False with a line-0 problem when it cannot be read.
bool Read_history_file(const std::string& path, const Draw_input& in, History* h);
