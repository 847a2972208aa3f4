// What a person wrote, turned into what the library takes: participants
// numbered 1..n in table order, the group layout, and for each participant
// the numbers of everyone to keep away from (their avoid list together with
// their club-mates).  The rules know no file: a table of cells comes in
// (Roster_table.h), participants and messages go out.
#pragma once

#include <string>
#include <vector>

#include "roster/Group_layout.h"
#include "roster/Roster_table.h"

// The columns of a roster, the one it needs first.
inline const std::vector<std::string> Roster_columns = {"name", "group", "club", "avoid"};
inline const char* const Roster_columns_hint = "columns: name, and optionally group, club, avoid";

// "row 7: text" (or "text" alone for line 0), for a host that prints the
// row before each message itself.
std::string Located(const Problem& p, const std::string& row_word);

struct Participant {
    int line = 0;
    std::string name;
    std::string club;        // empty: no club
    int pin = 0;             // pinned group number, 0 when placed by lot
    std::vector<int> wished;  // numbers named in the avoid column, in table order
    std::vector<int> avoid;   // wished plus club-mates, each once: the dame list
    int club_mates = 0;       // how many of `avoid` come from the club alone
};

// Reads the participant rows of a table (first row the header).  The
// layout is needed to judge pins.  Every problem found is listed, in row
// order; the input is usable only when `errors` stays empty.
struct Draw_input {
    std::vector<Participant> people;  // people[k] is participant k + 1
    Group_layout layout;
    std::vector<std::string> seat_names;  // --seat-names: seat s is seat_names[s - 1]; empty: numbers
    std::vector<Problem> errors;
    std::vector<Problem> warnings;    // names alike but for case or spacing
    std::vector<Problem> notes;       // the columns ignored
    bool history_given = false;       // the table is a history of rounds: errors says so, in one line
    std::string row_word = "line";    // the table's words, for messages of later checks
    std::string whole_word = "file";
    std::string groups_word = "--groups";
};
Draw_input Read_participants(const Roster_table& table, const Group_layout* layout_or_null);
