// --history FILE: the rounds already played, as a CSV with the columns
// round, group and name, and optionally seat, in any order (others are
// ignored), which is what --csv of a rounds draw writes; files appended to
// one another read as one.  A file without a seat column, as the program
// wrote before seats were balanced, reads with every seat not known.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"
#include "cli/rounds/Schedule.h"

struct History_lock;  // History_save.h

struct History {
    std::vector<Round_seating> rounds;  // ascending round numbers, each from_history
    int last_round = 0;                 // the highest round in the file; 0 for none
    std::vector<std::string> dropped;   // names not on the roster, first appearance order
    int names = 0;                      // different names seated in the file, on the roster or not
    std::vector<Problem> errors;        // in line order; the history is usable only without
    std::vector<Problem> warnings;      // of reading the file, e.g. the encoding it was taken to be in
    char delimiter = ',';               // of the file, for rows appended to it
    unsigned code_page = 65001;         // what the file was read as (Text_decode.h)
    std::string text;                   // the file decoded to UTF-8, for --save to write back
    std::vector<std::string> last_header;  // the header in effect at the end of the file, as Header_name gives them
    std::shared_ptr<History_lock> lock;  // --save: held from before the file is read until it is replaced
};

// Matches the records (the first one the header) against the roster by
// name.  A row with an empty group is someone who was not seated that round;
// an empty seat is one not known.  A seat is 1..4 or one of in.seat_names.
History Read_history(const std::vector<Csv_record>& records, const Draw_input& in);

// Reads the file as every table tavrix-draw reads (Table_file.h: encoding,
// delimiter, size) and matches it against the roster.  A file holding
// nothing but blank space is a history with no rounds.
void Read_history_file(const std::string& path, unsigned code_page, const Draw_input& in, History* h);
