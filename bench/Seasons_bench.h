// The Seasons section of `make bench-rounds` (Seasons_bench.cpp).
#pragma once

// Simulated club seasons drawn evening by evening through Taisen_hyo_ex,
// beside two baselines on the same attendance; prints the section and
// returns whether its targets hold.  `smoke`: one short season, judged on
// nothing.
bool Seasons_section(int seasons, int evenings, bool smoke);
