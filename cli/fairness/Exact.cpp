// The exact distribution of a small roster over all valid seatings, and the
// draw's own law over them.
//
// Both follow the draw itself: the pinned participants sit where their marks
// say, then the participants placed by lot are seated one at a time in roster
// order, each into any row the lot phase searches that still has a place and
// holds nobody on its own list.  Every way of doing that to the end is one
// valid seating (see Fairness.h), and every valid seating is one such way, so
// counting them gives the uniform distribution.  For the draw's law: from
// start row s the lot phase takes the first acceptable row at or after s,
// cyclically, so acceptable row g is reached from the start rows after the
// previous acceptable row up to g itself; a way's chance is the product of
// those counts over the search rows.  The draw repeats failed attempts, so
// its law is one attempt's law given that the attempt seated everybody.
//
// Rather than walk every seating, the ways are counted level by level over
// states: before participant k is placed, all a later step can see of a
// seating is how full each searched row is and which of the participants
// that later lists name sit in it.  Seatings that agree on that have the same
// future, so a forward pass counts the ways (and their chance) into each
// state, a backward pass the ways out of it, and their products give every
// share.  For the pairs, participant a is kept visible in the state too, so
// that the pass can see whether a later participant joins a's row.
#include <string>
#include <unordered_map>

#include "cli/fairness/Fairness.h"

namespace fairness {

namespace {

// States one pass may hold, about 100 bytes each.
constexpr size_t State_limit = 1'000'000;

struct Ways {
    double count = 0;  // seatings
    double mass = 0;   // the draw's chance of them
};

struct Levels {
    const Model* m;
    int n = 0, search = 0;
    std::vector<int> lot;              // persons by lot, in roster order
    std::vector<uint32_t> avoid_mask;  // each person's list, as a set
    std::vector<int> room;             // places of each searched row
    uint64_t steps = 0, budget = 0;
    bool over_budget = false;
};

// A state: for each searched row, how many sit in it and which of the
// visible persons; two bytes per row hold the set, one the count.
struct State {
    std::vector<uint8_t> count;
    std::vector<uint32_t> seen;
    static State From(const std::string& k)
    {
        State s;
        for (size_t at = 0; at + 2 < k.size(); at += 3) {
            s.count.push_back(uint8_t(k[at]));
            s.seen.push_back(uint32_t(uint8_t(k[at + 1])) | uint32_t(uint8_t(k[at + 2])) << 8);
        }
        return s;
    }
    std::string key() const
    {
        std::string k;
        k.reserve(count.size() * 3);
        for (size_t g = 0; g < count.size(); ++g) {
            k += char(count[g]);
            k += char(seen[g] & 0xFF);
            k += char(seen[g] >> 8);
        }
        return k;
    }
};

// What an acceptable row looks like to the pass: the row, and the share of
// start rows that lead to it.
struct Move {
    int row;
    double chance;
};

int Moves(const Levels& L, const State& s, int b, Move* out)
{
    int acceptable[64];
    int count = 0;
    for (int g = 0; g < L.search; ++g)
        if (s.count[g] < L.room[g] && (s.seen[g] & L.avoid_mask[b]) == 0) acceptable[count++] = g;
    for (int a = 0; a < count; ++a) {
        const int g = acceptable[a], previous = acceptable[(a + count - 1) % count];
        const int starts = count == 1 ? L.search : (g - previous + L.search) % L.search;
        out[a] = {g, double(starts) / L.search};
    }
    return count;
}

State After(const State& s, int g, int b, uint32_t visible)
{
    State t = s;
    t.count[g] += 1;
    t.seen[g] |= 1u << b;
    for (auto& v : t.seen) v &= visible;
    return t;
}

// One forward and one backward pass with persons `tracked` kept visible
// throughout.  on_move(k, state, move, ways through it) is called for every
// move of every state that lies on a complete seating.
template <typename On_move>
Ways Passes(Levels& L, uint32_t tracked, const On_move& on_move)
{
    const size_t steps = L.lot.size();
    // Who is still worth seeing before step k: those a later list names.
    std::vector<uint32_t> visible(steps + 1, tracked);
    for (size_t k = steps; k-- > 0;) visible[k] = visible[k + 1] | L.avoid_mask[L.lot[k]];

    State start;
    start.count.assign(L.search, 0);
    start.seen.assign(L.search, 0);
    const Model& m = *L.m;
    for (int i = 0; i < L.n; ++i)
        if (m.pin_row[i] >= 0 && m.pin_row[i] < L.search) {
            start.count[m.pin_row[i]] += 1;
            start.seen[m.pin_row[i]] |= (1u << i) & visible[0];
        }

    // Forward: the ways into each state, level by level.
    std::vector<std::unordered_map<std::string, Ways>> level(steps + 1);
    level[0][start.key()] = Ways{1, 1};
    size_t states = 1;
    Move moves[64];
    for (size_t k = 0; k < steps; ++k)
        for (const auto& [key, into] : level[k]) {
            const State s = State::From(key);
            const int count = Moves(L, s, L.lot[k], moves);
            for (int a = 0; a < count; ++a) {
                if (++L.steps > L.budget || states > State_limit) {
                    L.over_budget = true;
                    return {};
                }
                const auto [it, added] =
                    level[k + 1].try_emplace(After(s, moves[a].row, L.lot[k], visible[k + 1]).key(), Ways{});
                states += added;
                it->second.count += into.count;
                it->second.mass += into.mass * moves[a].chance;
            }
        }

    // Backward: the ways from each state to the end.
    std::vector<std::unordered_map<std::string, Ways>> out(steps + 1);
    for (const auto& [key, into] : level[steps]) out[steps][key] = Ways{1, 1};
    for (size_t k = steps; k-- > 0;)
        for (const auto& [key, into] : level[k]) {
            Ways from;
            const State s = State::From(key);
            const int count = Moves(L, s, L.lot[k], moves);
            for (int a = 0; a < count; ++a) {
                const auto it = out[k + 1].find(After(s, moves[a].row, L.lot[k], visible[k + 1]).key());
                if (it == out[k + 1].end()) continue;
                const Ways through{into.count * it->second.count, into.mass * moves[a].chance * it->second.mass};
                if (through.count > 0) on_move(k, s, moves[a], through);
                from.count += it->second.count;
                from.mass += moves[a].chance * it->second.mass;
            }
            if (from.count > 0) out[k][key] = from;
        }
    const auto it = out[0].find(start.key());
    return it == out[0].end() ? Ways{} : it->second;
}

}  // namespace

Exact Enumerate(const Model& m, uint64_t node_budget)
{
    Exact e;
    const int n = m.n();
    if (n > Exact_participant_max) {
        e.why_not = "more than " + std::to_string(Exact_participant_max) + " participants";
        return e;
    }
    if (m.seat_total != n) {
        e.why_not = "the number to seat (" + std::to_string(m.seat_total) + ") is not the number taking part (" +
                    std::to_string(n) + ")";
        return e;
    }
    Levels L;
    L.m = &m;
    L.n = n;
    L.search = m.search_rows;
    L.budget = node_budget;
    L.room.assign(m.places.begin(), m.places.begin() + std::min<int>(m.search_rows, int(m.places.size())));
    L.room.resize(L.search, 0);
    L.avoid_mask.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        for (int q : m.avoid[i]) L.avoid_mask[i] |= 1u << q;
        if (m.pin_row[i] < 0) L.lot.push_back(i);
    }
    e.uniform_share.assign(size_t(n) * m.rows, 0.0);
    e.draw_share = e.uniform_share;
    e.uniform_pair.assign(size_t(n) * n, 0.0);
    e.draw_pair = e.uniform_pair;

    // Shares of the persons by lot.
    const Ways all = Passes(L, 0, [&](size_t k, const State&, const Move& mv, const Ways& w) {
        const size_t at = size_t(L.lot[k]) * m.rows + mv.row;
        e.uniform_share[at] += w.count;
        e.draw_share[at] += w.mass;
    });
    const auto too_long = [&] {
        e.why_not = "too many seatings to count (over " + std::to_string(node_budget) + " steps or " +
                    std::to_string(State_limit) + " states)";
        return e;
    };
    if (L.over_budget) return too_long();
    if (all.count == 0) {
        e.why_not = "no valid seating exists";
        return e;
    }

    // Pairs with someone by lot placed after the other.
    for (size_t ka = 0; ka + 1 < L.lot.size(); ++ka) {
        const int a = L.lot[ka];
        Passes(L, 1u << a, [&](size_t k, const State& s, const Move& mv, const Ways& w) {
            if (k <= ka || (s.seen[mv.row] & (1u << a)) == 0) return;
            const size_t at = size_t(a) * n + L.lot[k];
            e.uniform_pair[at] += w.count;
            e.draw_pair[at] += w.mass;
        });
        if (L.over_budget) return too_long();
    }

    for (double& v : e.uniform_share) v /= all.count;
    for (double& v : e.draw_share) v /= all.mass;
    for (double& v : e.uniform_pair) v /= all.count;
    for (double& v : e.draw_pair) v /= all.mass;

    // Pinned persons sit in their row in every seating; a pair with a pinned
    // person is together exactly when the other sits in that row.
    for (int i = 0; i < n; ++i) {
        if (m.pin_row[i] < 0) continue;
        e.uniform_share[size_t(i) * m.rows + m.pin_row[i]] = 1;
        e.draw_share[size_t(i) * m.rows + m.pin_row[i]] = 1;
    }
    for (int i = 0; i < n; ++i) {
        if (m.pin_row[i] < 0) continue;
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const size_t at = size_t(std::min(i, j)) * n + std::max(i, j);
            e.uniform_pair[at] = e.uniform_share[size_t(j) * m.rows + m.pin_row[i]];
            e.draw_pair[at] = e.draw_share[size_t(j) * m.rows + m.pin_row[i]];
        }
    }
    e.valid_seatings = all.count;
    e.attempt_success = all.mass;
    e.done = true;
    return e;
}

}  // namespace fairness
