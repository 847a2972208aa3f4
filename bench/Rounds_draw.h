// How the rounds bench draws one schedule: through the engine linked in, or
// through the companion library's export (Rounds_draw_*.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Participants 1..players by lot; groups of four, then `threes` of three;
// club_size > 0: participants in consecutive clubs of that size, kept apart.
struct Bench_roster {
    int players, fours, threes, club_size, rounds;
    int pinned;  // participants 1..pinned pinned to group 1
};

inline constexpr int Bench_unseated = 55;

struct Bench_outcome {
    int status, repeats, most_met, consecutive, seat_spread, unseated_round;
    std::vector<int> group;  // [round * players + n]: n+1's group in drawn round round+1
    std::vector<int> seat;
};

bool Rounds_draw_open(std::string* why);
const char* Rounds_draw_name();
bool Rounds_draw(const Bench_roster& roster, uint32_t budget_ms, Bench_outcome* out, std::string* why);
void Rounds_draw_close();
