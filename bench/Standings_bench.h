// The Standings section of `make bench-rounds` (Standings_bench.cpp).
#pragma once

// Events of 32, 40 and 64 players: random rounds, rounds by standings
// through Taisen_hyo_ex beside a greedy Swiss seating on the same history
// and standings, then a final; prints the section and returns whether its
// targets hold.  `smoke`: one short event, judged on nothing.
bool Standings_section(int runs, bool smoke);
