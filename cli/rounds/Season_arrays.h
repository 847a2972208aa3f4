// A club's season as the companion library takes it: one evening drawn
// after a history of any length.  The history array holds only the last
// rounds (at most 63, for the seats); what the evening weighs of the whole
// season goes in as pair entries of Taisen_hyo_ex's settings
// (schedule/host/Tavrix1_rounds.h), worked out by the engine's own rule
// (schedule/Evening_past.h).  Plain C++ on arrays alone, so that the bench
// builds its evenings exactly as tavrix-draw does.
#pragma once

#include <cstdint>
#include <vector>

struct Season_arrays {
    std::vector<int16_t> history;   // a history array of the last rounds only
    std::vector<int32_t> settings;  // Taisen_hyo_ex's settings for one evening
};

// From `full`, a history array of every round played, in the layout of
// Taisen_hyo's history but with any number of rounds at position 0 (read
// as an unsigned count), for participants 1 .. `participants`.
// With `ranks` (ranks[k] the rank of participant k + 1, 1 the leader), the
// settings are those of a round by standings instead.
Season_arrays Evening_arrays(const std::vector<int16_t>& full, int participants, int32_t budget_ms, int32_t table_mode,
                             const std::vector<int>* ranks = nullptr);
