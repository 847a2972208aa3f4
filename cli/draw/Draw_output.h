// The three ways tavrix-draw prints a draw.  Each names the participants and
// states the status in words.
#pragma once

#include <string>

#include "roster/Roster_input.h"
#include "roster/Seat_names.h"
#include "cli/draw/Draw_result.h"

enum class Output_format { table, csv, json };

// "3", or the name --seat-names gives seat 3; "" for a seat not known (0).
std::string Seat_label(const Draw_input& in, int seat);


// Each group with its members in seat order, a seat's label before each name.
std::string Format_table(const Draw_result& r, const Draw_input& in);
// One row per participant: group,seat,name,club,pinned,draw; those not
// seated have an empty group and seat.  The seat is its label (Seat_label).  "draw" is the status in words.
// Written for a spreadsheet, the delimiter is the one of the roster.
std::string Format_csv(const Draw_result& r, const Draw_input& in, char delimiter = ',');

// A CSV field, quoted when it holds the delimiter, a quote or a line break.
std::string Csv_field(const std::string& s, char delimiter = ',');
// Each member has "seat" (a number), and "seat_name" with --seat-names.
std::string Format_json(const Draw_result& r, const Draw_input& in);

std::string Format_draw(Output_format f, const Draw_result& r, const Draw_input& in, char csv_delimiter = ',');
