// The rounds bench's draw through the engine linked in, with the OS's clock
// and random source.
#include "bench/Rounds_draw.h"
#include "platform/Os.h"
#include "schedule/Schedule_state.h"

namespace {
uint32_t Tick(void*) { return Os_tick(); }
bool Random(void*, uint32_t* out, uint32_t count) { return Os_random(out, count); }
}  // namespace

bool Rounds_draw_open(std::string*) { return true; }
const char* Rounds_draw_name() { return "the engine linked in"; }
void Rounds_draw_close() {}

bool Rounds_draw(const Bench_roster& b, uint32_t budget_ms, Bench_outcome* out, std::string* why)
{
    Schedule_tables& s = Schedule_state;
    s = Schedule_tables{};
    for (int n = 1; n <= b.players; ++n) s.Roster[n] = 1;
    s.Roster[Four_groups] = b.fours;
    s.Roster[Three_groups] = b.threes;
    s.Roster[Group_count] = b.fours + b.threes;
    if (b.club_size)
        for (int n = 0; n < b.players; ++n) {
            int c = 0;
            for (int m = n - n % b.club_size; m < n - n % b.club_size + b.club_size; ++m)
                if (m != n) s.Dame_table[n][c++] = m + 1;
        }
    s.History_rounds = 0;
    s.Rounds = b.rounds;
    s.Budget_ms = budget_ms;
    if (!Schedule_run(Run_seam{Tick, Random, nullptr})) {
        *why = "the random source failed";
        return false;
    }
    out->status = s.Status;
    out->repeats = s.Repeats;
    out->most_met = s.Most_met;
    out->consecutive = s.Consecutive;
    out->seat_spread = s.Seat_spread;
    out->unseated_round = s.Unseated_round;
    out->unseated_round = s.Unseated_round;
    out->group.assign(size_t(b.rounds) * b.players, 0);
    out->seat.assign(size_t(b.rounds) * b.players, 0);
    for (int r = 0; r < b.rounds; ++r)
        for (int n = 0; n < b.players; ++n) {
            out->group[size_t(r) * b.players + n] = s.Group[r][n];
            out->seat[size_t(r) * b.players + n] = s.Seat[r][n];
        }
    return true;
}
