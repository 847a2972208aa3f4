// The rounds already played, as a sheet holds them: the rows the sheet
// export wrote (round, table, seat, name, club), perhaps from several calls
// one below the other, read against the roster into the history array of
// Taisen_hyo (schedule/host/Tavrix1_rounds.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/sheet/Sheet_cells.h"

struct Sheet_history {
    std::vector<int16_t> array{0};     // 1 + 400 * rounds elements, rounds at position 0
    int32_t rounds = 0;                // distinct round numbers played
    int32_t last_round = 0;            // the highest round number, 0 for none
    std::vector<std::string> dropped;  // names not on the roster, in sheet order
};

// `names` are the roster's names as its rules keep them (participant k is
// names[k - 1]); `key` turns a cell's text into the form names are matched
// in.  A header row (round, table or group, name, and optionally seat, in
// any order and case; others are ignored) starts the table, below a title
// perhaps, and may come again further down.  A row without a table is someone not seated that round; a
// seat is 1..4, one of `seat_names` (in any case), or empty when not known.
// False with the errors, each starting "row N: " where it has a row.
bool Read_sheet_history(const Sheet_cells& cells, const std::vector<std::string>& names,
                        const std::vector<std::string>& seat_names, std::string (*key)(const std::string&),
                        Sheet_history* h, std::vector<std::string>* errors);
