// A table of cells as the roster rules read it: a header row, then a row
// per participant, each row with the number a user finds it by.  A CSV
// file's rows carry their file line; a sheet's rows their sheet row.  The
// words the messages use for a row and for the whole come with the table,
// so that tavrix-draw says "first on line 7" and a sheet "first on row 7".
#pragma once

#include <string>
#include <vector>

struct Table_row {
    int line = 0;  // the number of the row where the user sees it, from 1
    std::vector<std::string> fields;
};

// An error, warning or note about a table; line 0 when it belongs to no row.
struct Problem {
    int line = 0;
    std::string text;
};

struct Roster_table {
    std::vector<Table_row> rows;   // the header first
    std::string row_word = "line";  // "line" for a file, "row" for a sheet
    std::string whole_word = "file";  // "file", "sheet"
    std::string groups_word = "--groups";  // how the user gives the groups: "--groups", "the groups setting"
};
