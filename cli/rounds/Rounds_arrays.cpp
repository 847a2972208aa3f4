#include "cli/rounds/Rounds_arrays.h"

#include <algorithm>
#include <numeric>

#include "host/Tavrix1.h"
#include "schedule/host/Tavrix1_rounds.h"

namespace {

// The members of a group listed by seat, seats unknown (0) last in their order.
void Sort_by_seat(Group_outcome* g)
{
    std::vector<size_t> order(g->members.size());
    std::iota(order.begin(), order.end(), size_t(0));
    auto key = [&](size_t i) { return g->Seat(i) ? g->Seat(i) : 99; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    Group_outcome sorted{g->places, {}, {}};
    for (size_t i : order) {
        sorted.members.push_back(g->members[i]);
        sorted.seats.push_back(g->Seat(i));
    }
    *g = std::move(sorted);
}

}  // namespace

std::vector<int16_t> History_array(const std::vector<Round_seating>& played, int participants)
{
    std::vector<int16_t> h(1 + size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS) * std::max<size_t>(played.size(), 1), 0);
    h[0] = int16_t(played.size());
    for (size_t r = 0; r < played.size(); ++r) {
        const auto& groups = played[r].result.groups;
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t i = 0; i < groups[g].members.size(); ++i) {
                const int n = groups[g].members[i];
                if (n < 1 || n > participants) continue;
                const size_t at = 1 + size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS) * r + 2 * size_t(n - 1);
                h[at] = int16_t(g + 1);
                h[at + 1] = int16_t(groups[g].Seat(i));
            }
    }
    return h;
}

Rounds_outcome Read_rounds(const std::vector<int16_t>& e, const Draw_input& in, int history_rounds, int rounds,
                           int first_round)
{
    Rounds_outcome out;
    out.status = e[TAVRIX1_ROUNDS_STATUS];
    out.figures.most_met = e[TAVRIX1_ROUNDS_MOST_MET];
    out.figures.consecutive = e[TAVRIX1_ROUNDS_CONSECUTIVE];
    out.figures.seat_spread = e[TAVRIX1_ROUNDS_SEAT_SPREAD];
    out.figures.table_stays = e[TAVRIX1_ROUNDS_TABLE_STAY];
    out.figures.table_most = e[TAVRIX1_ROUNDS_TABLE_MOST];
    if (out.status != TAVRIX1_ROUNDS_UNSEATED) {
        out.figures.person_repeats_most = e[TAVRIX1_ROUNDS_PERSON_REPEATS_MOST];
        out.figures.three_spread = e[TAVRIX1_ROUNDS_THREE_SPREAD];
    }
    if (out.status == TAVRIX1_ROUNDS_UNSEATED) {
        out.unseated_round = first_round + std::clamp(e[TAVRIX1_ROUNDS_UNSEATED_ROUND] - history_rounds - 1, 0, rounds - 1);
        return out;  // the library hands on no round of such a schedule
    }
    if (out.status != TAVRIX1_ROUNDS_NO_REPEAT && out.status != TAVRIX1_ROUNDS_REPEATS) {
        out.fault = "the schedule library returned the status " + std::to_string(out.status);
        return out;
    }
    const int n = int(in.people.size()), groups = in.layout.count();
    for (int r = 0; r < rounds && out.fault.empty(); ++r) {
        Round_seating s;
        s.round = first_round + r;
        s.result.status = TAVRIX1_ALL_SEATED;
        for (int g = 1; g <= groups; ++g) s.result.groups.push_back({in.layout.places(g), {}, {}});
        const std::string where = " in round " + std::to_string(s.round);
        for (int k = 1; k <= n && out.fault.empty(); ++k) {
            const size_t at = TAVRIX1_ROUNDS_EX_HEADER + size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS) * size_t(r) + 2 * size_t(k - 1);
            const int g = e[at], seat = e[at + 1];
            if (g < 1 || g > groups) {
                out.fault = "the schedule library left participant " + std::to_string(k) + " without a group" + where;
                break;
            }
            Group_outcome& grp = s.result.groups[size_t(g - 1)];
            const bool taken = std::find(grp.seats.begin(), grp.seats.end(), seat) != grp.seats.end();
            if (seat < 1 || seat > grp.places || taken || int(grp.members.size()) == grp.places) {
                out.fault = "the schedule library gave participant " + std::to_string(k) + " the seat " + std::to_string(seat) +
                            " of group " + std::to_string(g) + where + ", which is not free";
                break;
            }
            grp.members.push_back(k);
            grp.seats.push_back(seat);
        }
        for (Group_outcome& grp : s.result.groups) Sort_by_seat(&grp);
        out.rounds.push_back(std::move(s));
    }
    if (!out.fault.empty()) out.rounds.clear();
    return out;
}
