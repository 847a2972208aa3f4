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
