// The parts of a tournament's printed schedule beyond the groups of each
// round: where each participant sits in every round, and who met whom.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cli/rounds/Schedule.h"

// A table with a row per participant and a column per round: their group
// number in that round ("-" where they did not play it).
std::string Format_participant_schedule(const Schedule& s, const Draw_input& in);

// The distinct people each participant met (minimum, mean, maximum) and the
// pairs that met twice or more, with their rounds.
std::string Format_schedule_summary(const Schedule& s, const Draw_input& in);

// Whether some round has a group of exactly three people.
bool Any_table_of_three(const Schedule& s);
// Where the library reported them: the most repeats of one person (when
// any), and how evenly the tables of three went round (when some round has
// one); a line each, or nothing.
std::string Format_fair_shares(const Schedule& s);

// Pieces both printed forms (this text and the HTML page) are made of.

// group_of[r][k - 1]: participant k's group in s.rounds[r], 0 where they have none.
std::vector<std::vector<int>> Group_per_round(const Schedule& s, int participants);

// "minimum 3, mean 4.5, maximum 5": the distinct people each participant met.
std::string Distinct_met_words(const Schedule& s, int participants);

// "nobody sat at the table of the round before; at most 2 rounds at one
// table": the library's table figures, history included.
std::string Table_words(const Schedule_figures& f);

// For each round, the pairs that met in it after meeting before.
std::map<int, std::vector<const Repeated_pair*>> Repeats_by_round(const std::vector<Repeated_pair>& pairs);

// "1, 2, 4".
std::string Round_list(const std::vector<int>& rounds);
