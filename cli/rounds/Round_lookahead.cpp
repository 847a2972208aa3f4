#include "cli/rounds/Round_lookahead.h"

#include <array>
#include <cstdint>

namespace {

// Participants 1..200 as bits.
struct Set {
    std::array<uint64_t, 4> w{};
    void add(int k) { w[size_t(k) >> 6] |= uint64_t(1) << (k & 63); }
    void remove(int k) { w[size_t(k) >> 6] &= ~(uint64_t(1) << (k & 63)); }
    bool meets(const Set& o) const { return (w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2]) | (w[3] & o.w[3]); }
};

struct Split_search {
    int n = 0;
    std::vector<Set> apart;  // apart[k]: who k may not sit with
    std::vector<Set> members;
    std::vector<int> free_places, places;
    std::vector<bool> placed;
    long nodes = 0, limit = 0;
    long found = 0, wanted = 1;  // seatings found, and how many to find before stopping

    bool Fits(int k, size_t g) const { return free_places[g] > 0 && !apart[size_t(k)].meets(members[g]); }

    // Groups worth trying for k: empty groups of one size are alike, so
    // only the first of each size is tried.
    std::vector<size_t> Options(int k) const
    {
        std::vector<size_t> out;
        bool empty_four = false, empty_three = false;
        for (size_t g = 0; g < members.size(); ++g) {
            if (!Fits(k, g)) continue;
            if (free_places[g] == places[g]) {
                bool& seen = places[g] == 4 ? empty_four : empty_three;
                if (seen) continue;
                seen = true;
            }
            out.push_back(g);
        }
        return out;
    }

    // 1: `wanted` seatings found, 0: fewer exist, -1: gave up.
    int Run()
    {
        if (++nodes > limit) return -1;
        int best = 0;
        std::vector<size_t> best_options;
        for (int k = 1; k <= n; ++k) {
            if (placed[size_t(k)]) continue;
            std::vector<size_t> options = Options(k);
            if (options.empty()) return 0;
            if (!best || options.size() < best_options.size()) {
                best = k;
                best_options = std::move(options);
                if (best_options.size() == 1) break;
            }
        }
        if (!best) return ++found >= wanted ? 1 : 0;
        placed[size_t(best)] = true;
        int result = 0;
        for (size_t g : best_options) {
            members[g].add(best);
            --free_places[g];
            const int r = Run();
            ++free_places[g];
            members[g].remove(best);
            if (r != 0) {
                result = r;
                break;
            }
        }
        placed[size_t(best)] = false;
        return result;
    }
};

}  // namespace

long Count_splits(const Draw_input& in, const Round_rules& rules, long node_limit, long cap)
{
    Split_search s;
    s.wanted = cap;
    s.n = int(in.people.size());
    s.limit = node_limit;
    s.apart.resize(size_t(s.n + 1));
    for (int a = 1; a <= s.n; ++a)
        for (int b = 1; b <= s.n; ++b)
            if (rules.Apart(a, b)) s.apart[size_t(a)].add(b);
    const int groups = in.layout.count();
    s.members.resize(size_t(groups));
    for (int g = 1; g <= groups; ++g) {
        s.places.push_back(in.layout.places(g));
        s.free_places.push_back(in.layout.places(g));
    }
    s.placed.assign(size_t(s.n + 1), false);
    for (int k = 1; k <= s.n; ++k) {
        const int pin = in.people[size_t(k - 1)].pin;
        if (!pin) continue;
        // Pins are seated regardless, even beyond the places.
        s.members[size_t(pin - 1)].add(k);
        --s.free_places[size_t(pin - 1)];
        s.placed[size_t(k)] = true;
    }
    for (int& f : s.free_places) f = f < 0 ? 0 : f;
    const int r = s.Run();
    return r < 0 && s.found == 0 ? -1 : s.found;
}

Split Can_split(const Draw_input& in, const Round_rules& rules, long node_limit)
{
    const long found = Count_splits(in, rules, node_limit, 1);
    return found > 0 ? Split::possible : found == 0 ? Split::impossible : Split::unknown;
}
