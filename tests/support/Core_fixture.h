// Puts a Roster_spec straight into Draw_state, as the loaders would, and
// reads the outcome back.
#pragma once

#include <vector>

#include "state/Draw_state.h"
#include "tests/support/Roster_spec.h"

void Load_into_state(const Roster_spec& given);

// Participant numbers seated in row r, in seat order.
std::vector<int> Seated(int r);

// The row participant p sits in, or -1.
int Row_of(int p);
