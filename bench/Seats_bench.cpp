// How even Seat_rounds leaves the seats, and how long it takes: for each
// layout, many schedules whose groups are laid down by lot, each seated once.
// Prints one row per layout: the mean spread of seats given in roster order
// within each group (as a single draw seats them), the largest and mean seat
// spread, how far the spread is above the lower bound that no seating can
// beat (the largest and the mean of that gap), and the time of one call.
//   tavrix_seats_bench [--instances N] [--smoke]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "schedule/Schedule_state.h"
#include "tests/schedule/Seat_layouts.h"
#include "tests/support/Scripted_seam.h"

namespace {

using H = History_seats;

const Seat_case Layouts[] = {
    {"all fours", 16, 4, 0, 0, 6, 0, H::unknown},
    {"all fours", 32, 8, 0, 0, 8, 0, H::unknown},
    {"all fours", 40, 10, 0, 0, 10, 0, H::unknown},
    {"all fours", 100, 25, 0, 0, 15, 0, H::unknown},
    {"all fours", 200, 50, 0, 0, 20, 0, H::unknown},
    {"all fours", 200, 50, 0, 0, 64, 0, H::unknown},
    {"all fours", 12, 3, 0, 0, 10, 0, H::unknown},
    {"fours, places left over", 30, 8, 0, 0, 9, 0, H::unknown},
    {"fours, a fifth missing each round", 40, 10, 0, 0, 12, 20, H::unknown},
    {"fours, history even", 32, 8, 0, 8, 8, 0, H::even},
    {"all threes", 15, 0, 5, 0, 9, 0, H::unknown},
    {"all threes", 60, 0, 20, 0, 20, 0, H::unknown},
    {"fours and threes", 41, 8, 3, 0, 10, 0, H::unknown},
    {"fours and threes", 10, 1, 2, 0, 12, 0, H::unknown},
    {"fours and threes, a third missing", 60, 6, 12, 3, 20, 33, H::by_lot},
    {"fours, history by lot", 32, 8, 0, 6, 6, 10, H::by_lot},
    {"fours, history in roster order", 24, 6, 0, 6, 6, 0, H::in_order},
    {"fours, history in roster order", 100, 25, 0, 20, 20, 15, H::in_order},
    {"fours and threes, history in order", 27, 3, 5, 4, 8, 10, H::in_order},
    {"fours and threes, history in order", 188, 38, 12, 32, 32, 0, H::in_order},
    {"fours and threes, a third missing", 188, 38, 12, 0, 64, 33, H::unknown},
};

}  // namespace

int main(int argc, char** argv)
{
    int instances = 20;
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            instances = 1;
        } else if (std::strcmp(argv[i], "--instances") == 0 && i + 1 < argc) {
            instances = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--instances N] [--smoke]\n", argv[0]);
            return 1;
        }
    }
    std::printf("| layout | people | groups | history | rounds | schedules | in roster order: mean | spread: largest | mean | above the bound: largest | mean | ms: mean | slowest |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Seat_case& c : Layouts) {
        if (smoke && c.people > 40) continue;
        int largest = 0, gap_largest = 0;
        double in_order_sum = 0, spread_sum = 0, gap_sum = 0, ms_sum = 0, ms_most = 0;
        for (int i = 0; i < instances; ++i) {
            const uint32_t seed = uint32_t(1000 + i);
            Lay_down(c, seed);
            in_order_sum += In_order_spread(c.history, c.history + c.rounds);
            Scripted_seam script;
            script.filler = seed;
            const auto start = std::chrono::steady_clock::now();
            if (!Seat_rounds(c.history, c.history + c.rounds, script.seam())) return 2;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const int spread = Schedule_state.Seat_spread;
            const int gap = spread - Seat_lower_bound(c.history, c.history + c.rounds);
            if (gap < 0 || !Seat_faults(c.history, c.history + c.rounds).empty() || spread != Spread(c.history + c.rounds)) {
                std::fprintf(stderr, "%s, schedule %d: the seats are not sound\n", c.name, i);
                return 3;
            }
            largest = std::max(largest, spread);
            gap_largest = std::max(gap_largest, gap);
            spread_sum += spread;
            gap_sum += gap;
            ms_sum += ms;
            ms_most = std::max(ms_most, ms);
        }
        std::string groups = std::to_string(c.fours) + "x4";
        if (c.threes) groups += (c.fours ? "+" : "") + std::to_string(c.threes) + "x3";
        if (!c.fours) groups = std::to_string(c.threes) + "x3";
        std::printf("| %s | %d | %s | %d | %d | %d | %.2f | %d | %.2f | %d | %.2f | %.2f | %.2f |\n", c.name, c.people,
                    groups.c_str(), c.history, c.rounds, instances, in_order_sum / instances, largest, spread_sum / instances, gap_largest,
                    gap_sum / instances, ms_sum / instances, ms_most);
    }
    return 0;
}
