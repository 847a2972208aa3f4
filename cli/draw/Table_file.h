// A file that a spreadsheet saved, read as the rows of a table: that it is
// a file of a sane size, its encoding (Text_decode.h) and its delimiter
// (Csv_reader.h).  The roster and every other table tavrix-draw reads come
// through here.
#pragma once

#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"
#include "cli/draw/Text_decode.h"

// Far above any roster of 200 rows; a bigger file is something else.
constexpr size_t Max_table_file_bytes = 1024 * 1024;

// The columns a table may have, lower case; the first is the one it needs.
struct Table_columns {
    std::vector<std::string> names;
    std::string hint;  // for the error when the first is missing, e.g. "columns: name, and optionally group"
};

struct Table_file {
    std::vector<Csv_record> records;  // the header first
    std::string text;                 // the whole file decoded to UTF-8, without byte-order marks
    char delimiter = ',';
    unsigned code_page = Cp_utf8;        // what the file was read as
    std::vector<Text_problem> warnings;  // for example the encoding the file was taken to be in
    bool blank = false;                  // refused for holding nothing but blank space and byte-order marks
};

// Reads `path` (UTF-8) in `code_page` (0: the file says, see Decode_text).
// False with *error set when it is no such file, cannot be decoded, is not
// CSV, or its header lacks the needed column; line 0 for the file as a
// whole.  A byte-order mark after the start of the file is dropped, with a
// warning: it shows as nothing, and can be no part of a name.  Whatever
// is refused, the warnings found so far are kept.
bool Read_table_file(const std::string& path, unsigned code_page, const Table_columns& columns, Table_file* table,
                     Text_problem* error);
