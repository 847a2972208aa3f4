// The command line of tavrix-draw.  Further options are added to the same
// CLI::App beside these (see Tavrix_draw.cpp).
#pragma once

#include <string>

// CLI11 is heavy to compile; only the files that set up the options include it.
namespace CLI {
class App;
}

#include "cli/draw/Draw_output.h"

struct Draw_options {
    std::string file;
    std::string groups;  // "10x4,2x3"; empty: the fewest groups that seat everybody
    int tries = 100;     // attempt allowance in hundreds of failed attempts
    bool csv = false;
    bool json = false;
    std::string library;  // empty: the library beside the program
    std::string output;    // --output FILE; empty: standard output
    std::string encoding;  // of the files read; empty: each file says (Text_decode.h)
    std::string seat_names;  // --seat-names "East,South,West,North"; empty: seats by number

    unsigned code_page() const;  // of `encoding`, 0 when empty

    Output_format format() const { return json ? Output_format::json : csv ? Output_format::csv : Output_format::table; }
};

void Add_draw_options(CLI::App& app, Draw_options* o);
