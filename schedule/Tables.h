// Table numbers over a schedule (Tables.cpp): the figures a host reads, and
// the renumbering that makes tables rotate.
#pragma once

// Table_stay and Table_most of Schedule_state, counted from its Group rows
// 0 .. total-1 (total <= Round_max): the rounds played and drawn.
//   Table_stay: the (participant, round r >= 1) with Group[r] == Group[r-1]
//               and not 0: someone at the table they sat at the round before.
//   Table_most: over participants and tables, the most rounds one
//               participant sat at one table.
void Count_tables(int total);

// Renumbers the groups of every drawn round of Pairs (rounds History ..
// Total-1) among the rows of their own places, rows with a pinned person
// kept, so that first as few people as can be sit in the row they sat in
// the round before, and then each person's count of rows stays as even as
// it can (Tables.cpp says how).  Needs Rules as Read_rules left them and
// keeps every invariant of Pair_table.h.
void Rotate_tables();
