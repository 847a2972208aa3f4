// What a person wrote, turned into what the library takes: participants
// numbered 1..n in file order, the group layout, and for each participant
// the numbers of everyone to keep away from (their avoid list together with
// their club-mates).
#pragma once

#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"

// The library's limits.
constexpr int Max_participants = 200;
constexpr int Max_groups = 50;
constexpr int Max_avoid = 18;

// The columns of a roster, the one it needs first.
inline const std::vector<std::string> Roster_columns = {"name", "group", "club", "avoid"};
inline const char* const Roster_columns_hint = "columns: name, and optionally group, club, avoid";

// An error or warning about the input; line 0 when it belongs to no line.
struct Problem {
    int line = 0;
    std::string text;
};

struct Participant {
    int line = 0;
    std::string name;
    std::string club;        // empty: no club
    int pin = 0;             // pinned group number, 0 when placed by lot
    std::vector<int> wished;  // numbers named in the avoid column, in file order
    std::vector<int> avoid;   // wished plus club-mates, each once: the dame list
    int club_mates = 0;       // how many of `avoid` come from the club alone
    double points = 0;        // the `points` column (--standings, --final); empty is 0
};

// Groups of four come first, then groups of three, as the library sets them up.
struct Group_layout {
    int fours = 0;
    int threes = 0;
    int count() const { return fours + threes; }
    int places(int group) const { return group <= fours ? 4 : 3; }  // group from 1
    int total_places() const { return 4 * fours + 3 * threes; }
};

// "1 group", "2 groups".
std::string Count_of(int n, const char* thing);

// Parses "10x4,2x3" (any order, sizes 4 and 3 only).  False with a reason.
bool Parse_groups(const std::string& text, Group_layout* layout, std::string* why);

// The fewest groups that seat n people: as many groups of four as possible,
// the rest of three, or groups of four alone where threes cannot make it up.
Group_layout Default_layout(int participants);

// Reads the participant rows of a CSV file (first record the header).  The
// layout is needed to judge pins.  Every problem found is listed, in line
// order; the input is usable only when `errors` stays empty.
struct Draw_input {
    std::vector<Participant> people;  // people[k] is participant k + 1
    Group_layout layout;
    std::vector<std::string> seat_names;  // --seat-names: seat s is seat_names[s - 1]; empty: numbers
    std::vector<Problem> errors;
    bool has_points = false;  // the roster has a `points` column
};
Draw_input Read_participants(const std::vector<Csv_record>& records, const Group_layout* layout_or_null);
