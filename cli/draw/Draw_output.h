// The three ways tavrix-draw prints a draw.  Each names the participants and
// states the status in words.
#pragma once

#include <string>

#include "cli/draw/Draw_input.h"
#include "cli/draw/Draw_result.h"

enum class Output_format { table, csv, json };

std::string Format_table(const Draw_result& r, const Draw_input& in);
// One row per participant: group,seat,name,club,pinned,draw; those not
// seated have an empty group and seat.  "draw" is the status in words.
// Written for a spreadsheet, the delimiter is the one of the roster.
std::string Format_csv(const Draw_result& r, const Draw_input& in, char delimiter = ',');

// A CSV field, quoted when it holds the delimiter, a quote or a line break.
std::string Csv_field(const std::string& s, char delimiter = ',');
std::string Format_json(const Draw_result& r, const Draw_input& in);

std::string Format_draw(Output_format f, const Draw_result& r, const Draw_input& in, char csv_delimiter = ',');
