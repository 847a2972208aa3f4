// The schedule library's arrays as tavrix-draw fills and reads them: the
// rounds played go in as a history array, the rounds drawn come back as
// groups and seats per participant (schedule/host/Tavrix1_rounds.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/rounds/Schedule.h"

// The history array for Taisen_hyo: the rounds read from the history file,
// in their order, as history rounds 1, 2, ... (a round number the file
// skips takes no place); participant n's group and seat in each, 0 where
// they did not play or their seat is not known.
std::vector<int16_t> History_array(const std::vector<Round_seating>& played, int participants);

// What Taisen_hyo or Taisen_hyo_ex returned (the header's length tells
// which), read against the roster.
struct Rounds_outcome {
    int status = 0;           // TAVRIX1_ROUNDS_NO_REPEAT, _REPEATS or _UNSEATED
    int unseated_round = 0;   // for _UNSEATED: the round, numbered on from first_round, that failed
    Schedule_figures figures;
    // The rounds drawn, numbered on from first_round, members by seat; none
    // for _UNSEATED.
    std::vector<Round_seating> rounds;
    std::string fault;        // not empty: the result does not hold a sound seating, and says why
};

// Reads `elements` (TAVRIX1_ROUNDS_HEADER + 400 * rounds of them) for a
// schedule whose history holds `history_rounds` rounds.  Every round it
// hands on seats every participant in a group of the layout, in a seat of
// their own within the group's places; a result that does not is a fault.
Rounds_outcome Read_rounds(const std::vector<int16_t>& elements, const Draw_input& in, int history_rounds, int rounds,
                           int first_round);
