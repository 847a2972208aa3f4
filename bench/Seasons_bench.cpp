// The Seasons section of `make bench-rounds`: a club of 24 members draws
// evening by evening, each evening between 12 and 23 of them there, drawn
// at random.  Each season is drawn three ways on the same attendance, each
// against its own history:
//   evening   Taisen_hyo_ex with the evening objective, its arrays built as
//             tavrix-draw builds them (cli/rounds/Season_arrays.h);
//   shuffles  1,000 random seatings an evening, keeping the one with the
//             fewest past meetings, last-evening meetings weighed 10 times;
//   climb     a hill-climb over swaps from a random seating, on (the most
//             past meetings of a pair seated together, pairs from the last
//             evening, the sum of squared past meetings).
// Per way: pairs seated together on consecutive evenings that both
// attended, the most times a pair met over the season, and the sum over
// pairs of their count squared; the evening's mean time; and one evening
// after a history of 200.
#include "bench/Seasons_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cli/rounds/Season_arrays.h"
#include "tests/support/Library.h"

namespace {

constexpr int Members = 24;
constexpr int Shuffles = 1000;
constexpr int Budget_ms = 5000;  // the engine settles long before
// An evening whose seating keeps a pair of the last evening is checked by
// this many climbs on that count alone, to tell whether one was avoidable.
constexpr int Avoid_tries = 300;

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A club's past, member by member (0-based): meetings and the last evening
// both attended.
struct Club {
    std::vector<int16_t> full{0};  // every evening as a history array: [0] count, then 400 each
    int met[Members][Members] = {};
    int last[Members][Members] = {};  // 1: together on the last evening both attended
    int consecutive = 0;              // seatings of a pair that was together on its last evening

    // Counts evening `group` (member -> group from 1, 0 away).
    void Add(const std::vector<int>& group)
    {
        const size_t at = full.size();
        full.resize(at + 400, 0);
        full[0] = int16_t(full[0] + 1);
        for (int x = 0; x < Members; ++x) full[at + 2 * size_t(x)] = int16_t(group[size_t(x)]);
        for (int x = 0; x < Members; ++x)
            for (int y = x + 1; y < Members; ++y) {
                if (!group[size_t(x)] || !group[size_t(y)]) continue;
                const bool together = group[size_t(x)] == group[size_t(y)];
                consecutive += together && last[x][y];
                met[x][y] += together;
                last[x][y] = together;
            }
    }
    int Most() const
    {
        int m = 0;
        for (int x = 0; x < Members; ++x)
            for (int y = x + 1; y < Members; ++y) m = std::max(m, met[x][y]);
        return m;
    }
    long Squares() const
    {
        long s = 0;
        for (int x = 0; x < Members; ++x)
            for (int y = x + 1; y < Members; ++y) s += long(met[x][y]) * met[x][y];
        return s;
    }
};

// An evening's layout for n people: as many groups of four as n allows
// with the rest in groups of three.
void Layout(int n, int* fours, int* threes)
{
    *threes = (4 - n % 4) % 4;
    *fours = (n - 3 * *threes) / 4;
}

// A seating as seats: seat[i] is a place, place p in group p / 4 (places
// 4g+3 of groups of three left empty).  `who[i]` the member in place i.
struct Seating {
    std::vector<int> who;    // members in places; -1 an empty place
};

Seating Random_seating(const std::vector<int>& there, int fours, int threes, std::mt19937_64& rng)
{
    Seating s;
    s.who.assign(size_t(4 * (fours + threes)), -1);
    std::vector<int> places;
    for (int g = 0; g < fours + threes; ++g)
        for (int k = 0; k < (g < fours ? 4 : 3); ++k) places.push_back(4 * g + k);
    std::shuffle(places.begin(), places.end(), rng);
    for (size_t i = 0; i < there.size(); ++i) s.who[size_t(places[i])] = there[i];
    return s;
}

std::vector<int> Groups_of(const Seating& s)
{
    std::vector<int> group(Members, 0);
    for (size_t p = 0; p < s.who.size(); ++p)
        if (s.who[p] >= 0) group[size_t(s.who[p])] = int(p / 4) + 1;
    return group;
}

// Sums f(x, y) over the pairs of each group.
template <typename F>
void For_pairs(const Seating& s, F f)
{
    for (size_t g = 0; g < s.who.size(); g += 4)
        for (size_t i = g; i < g + 4; ++i)
            for (size_t j = i + 1; j < g + 4; ++j)
                if (s.who[i] >= 0 && s.who[j] >= 0) f(std::min(s.who[i], s.who[j]), std::max(s.who[i], s.who[j]));
}

Seating Shuffles_evening(const Club& c, const std::vector<int>& there, int fours, int threes, std::mt19937_64& rng)
{
    Seating best;
    long best_cost = -1;
    for (int t = 0; t < Shuffles; ++t) {
        Seating s = Random_seating(there, fours, threes, rng);
        long cost = 0;
        For_pairs(s, [&](int x, int y) { cost += c.met[x][y] + 9 * c.last[x][y]; });
        if (best_cost < 0 || cost < best_cost) best = s, best_cost = cost;
    }
    return best;
}

struct Climb_score {
    long a, b, c;
    bool operator<(const Climb_score& o) const { return a != o.a ? a < o.a : b != o.b ? b < o.b : c < o.c; }
};

// A first-improvement climb over swaps of two places (one may be empty).
template <typename Score>
Seating Climb(Seating s, Score score)
{
    auto now = score(s);
    for (bool better = true; better;) {
        better = false;
        for (size_t i = 0; i < s.who.size(); ++i)
            for (size_t j = i + 1; j < s.who.size(); ++j) {
                if (i / 4 == j / 4 || (s.who[i] < 0 && s.who[j] < 0)) continue;
                std::swap(s.who[i], s.who[j]);
                const auto next = score(s);
                if (next < now) now = next, better = true;
                else std::swap(s.who[i], s.who[j]);
            }
    }
    return s;
}

// Places of groups of three stay empty: a swap into one moves a member.
Seating Climb_evening(const Club& c, const std::vector<int>& there, int fours, int threes, std::mt19937_64& rng)
{
    return Climb(Random_seating(there, fours, threes, rng), [&](const Seating& s) {
        // A group of three's fourth place must stay empty.
        Climb_score k{0, 0, 0};
        for (int g = fours; g < fours + threes; ++g)
            if (s.who[size_t(4 * g + 3)] >= 0) return Climb_score{1 << 30, 0, 0};
        For_pairs(s, [&](int x, int y) {
            k.a = std::max(k.a, long(c.met[x][y]));
            k.b += c.last[x][y];
            k.c += long(c.met[x][y]) * c.met[x][y];
        });
        return k;
    });
}

// Whether some seating of the evening keeps no pair of the last evening.
bool Avoidable(const Club& c, const std::vector<int>& there, int fours, int threes, std::mt19937_64& rng)
{
    for (int t = 0; t < Avoid_tries; ++t) {
        const Seating s = Climb(Random_seating(there, fours, threes, rng), [&](const Seating& z) {
            long k = 0;
            for (int g = fours; g < fours + threes; ++g)
                if (z.who[size_t(4 * g + 3)] >= 0) return long(1) << 30;
            For_pairs(z, [&](int x, int y) { k += c.last[x][y]; });
            return k;
        });
        long k = 0;
        For_pairs(s, [&](int x, int y) { k += c.last[x][y]; });
        if (k == 0) return true;
    }
    return false;
}

// One evening through the export; empty on failure, with *why.
std::vector<int> Engine_evening(const Rounds_library& lib, const Club& c, const std::vector<int>& there, int fours,
                                int threes, std::string* why)
{
    std::vector<int16_t> roster(TAVRIX1_ROSTER_ELEMENTS, 0), dame(TAVRIX1_DAME_ELEMENTS, 0);
    for (int x : there) roster[size_t(x + 1)] = 1;
    roster[203] = int16_t(fours);
    roster[204] = int16_t(threes);
    roster[205] = int16_t(fours + threes);
    const Season_arrays a = Evening_arrays(c.full, Members, Budget_ms, 0);
    std::vector<int16_t> e;
    if (!Call_rounds_ex(lib, roster, dame, a.history, a.settings, &e)) {
        *why = "Taisen_hyo_ex returned no result";
        return {};
    }
    std::vector<int> group(Members, 0);
    const bool seated = e[TAVRIX1_ROUNDS_STATUS] != TAVRIX1_ROUNDS_UNSEATED;
    for (int x = 0; x < Members; ++x) group[size_t(x)] = e[size_t(TAVRIX1_ROUNDS_EX_HEADER + 2 * x)];
    for (int x : there)
        if (!seated || group[size_t(x)] < 1 || group[size_t(x)] > fours + threes) {
            *why = "an evening not seated";
            return {};
        }
    return group;
}

// For tools/bench-rounds.sh, which times tavrix-draw on them: the history
// as a CSV (round, group, name; members M1..M24) and tonight's roster.
void Write_season_files(const std::string& dir, const Club& c, const std::vector<int>& there)
{
    if (FILE* f = std::fopen((dir + "/history.csv").c_str(), "w")) {
        std::fprintf(f, "round,group,name\n");
        for (int h = 0; h < c.full[0]; ++h)
            for (int x = 0; x < Members; ++x)
                if (const int g = c.full[1 + 400 * size_t(h) + 2 * size_t(x)]) std::fprintf(f, "%d,%d,M%d\n", h + 1, g, x + 1);
        std::fclose(f);
    }
    if (FILE* f = std::fopen((dir + "/tonight.csv").c_str(), "w")) {
        std::fprintf(f, "name\n");
        for (int x : there) std::fprintf(f, "M%d\n", x + 1);
        std::fclose(f);
    }
}

struct Way {
    const char* name;
    long consecutive = 0, most = 0, squares = 0, unavoidable = 0;
    long worst_most = 0, worst_squares = 0;
    double seconds = 0;
    int evenings = 0;
};

}  // namespace

bool Seasons_section(int seasons, int evenings, bool smoke)
{
    Rounds_library lib;
    std::string why;
    if (!Load_rounds_library(&lib, &why) || !lib.Taisen_hyo_ex) {
        std::printf("Seasons: %s\n", why.empty() ? "Taisen_hyo_ex is missing" : why.c_str());
        return false;
    }
    if (smoke) seasons = 1, evenings = 4;
    std::printf("\n### Seasons\n\nA club of %d, %d seasons of %d evenings, 12 to 23 there each evening; each way "
                "against its own history\n\n",
                Members, seasons, evenings);
    Way ways[3] = {{"evening (Taisen_hyo_ex)"}, {"shuffles"}, {"climb"}};
    bool hold = true;
    std::string missed;
    int above_climb = 0;  // seasons in which the evening's most met or sum of squares is above climb's
    for (int season = 0; season < seasons && why.empty(); ++season) {
        std::mt19937_64 attendance(1000 + uint64_t(season)), rng(77 + uint64_t(season));
        Club clubs[3];
        for (int e = 0; e < evenings && why.empty(); ++e) {
            std::vector<int> all(Members);
            for (int x = 0; x < Members; ++x) all[size_t(x)] = x;
            std::shuffle(all.begin(), all.end(), attendance);
            const int n = 12 + int(attendance() % 12);
            std::vector<int> there(all.begin(), all.begin() + n);
            std::sort(there.begin(), there.end());
            int fours, threes;
            Layout(n, &fours, &threes);
            for (int w = 0; w < 3; ++w) {
                Club& c = clubs[w];
                const int before = c.consecutive;
                const double t0 = Now();
                std::vector<int> group;
                if (w == 0) group = Engine_evening(lib, c, there, fours, threes, &why);
                else if (w == 1) group = Groups_of(Shuffles_evening(c, there, fours, threes, rng));
                else group = Groups_of(Climb_evening(c, there, fours, threes, rng));
                if (group.empty()) break;
                ways[w].seconds += Now() - t0;
                ++ways[w].evenings;
                // Whether the evening's pairs from the last evening could have been avoided.
                Club trial = c;
                trial.Add(group);
                if (trial.consecutive > before && Avoidable(c, there, fours, threes, rng)) {
                    if (w == 0) {
                        hold = false;
                        missed += "  season " + std::to_string(season + 1) + ", evening " + std::to_string(e + 1) +
                                  ": a pair of the last evening where a seating without one exists\n";
                    }
                } else {
                    ways[w].unavoidable += trial.consecutive - before;
                }
                c.Add(group);
            }
        }
        for (int w = 0; w < 3; ++w) {
            ways[w].consecutive += clubs[w].consecutive;
            ways[w].most += clubs[w].Most();
            ways[w].squares += clubs[w].Squares();
            ways[w].worst_most = std::max(ways[w].worst_most, long(clubs[w].Most()));
            ways[w].worst_squares = std::max(ways[w].worst_squares, clubs[w].Squares());
        }
        above_climb += clubs[0].Most() > clubs[2].Most() || clubs[0].Squares() > clubs[2].Squares();
    }
    if (!why.empty()) {
        std::printf("Seasons: %s\n", why.c_str());
        Unload_rounds_library(&lib);
        return false;
    }
    std::printf("| way | pairs on consecutive evenings, mean (of them unavoidable) | most met, mean | worst | "
                "sum of squares, mean | worst | time per evening, mean |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Way& w : ways)
        std::printf("| %s | %.2f (%.2f) | %.2f | %ld | %.1f | %ld | %.3f s |\n", w.name, double(w.consecutive) / seasons,
                    double(w.unavoidable) / seasons, double(w.most) / seasons, w.worst_most, double(w.squares) / seasons,
                    w.worst_squares, w.evenings ? w.seconds / w.evenings : 0.0);
    std::printf("\nSeasons in which the evening's most met or sum of squares is above climb's: %d of %d\n", above_climb,
                seasons);
    // Over the seasons: no higher than climb's, lower than shuffles'.
    if (!smoke && (ways[0].most > ways[2].most || ways[0].squares > ways[2].squares))
        hold = false, missed += "  most met or sum of squares above climb's\n";
    if (!smoke && (ways[0].most >= ways[1].most || ways[0].squares >= ways[1].squares))
        hold = false, missed += "  most met or sum of squares not below shuffles'\n";
    const double mean = ways[0].evenings ? ways[0].seconds / ways[0].evenings : 0;
    if (!smoke && mean > 1.0) hold = false, missed += "  an evening's mean time above 1 s\n";

    // One evening after 200: the arrays built from the whole history, and the draw.
    Club long_club;
    std::mt19937_64 attendance(99);
    std::mt19937_64 rng(98);
    double long_seconds = 0;
    for (int e = 0; e <= (smoke ? 70 : 200); ++e) {
        std::vector<int> all(Members);
        for (int x = 0; x < Members; ++x) all[size_t(x)] = x;
        std::shuffle(all.begin(), all.end(), attendance);
        const int n = 12 + int(attendance() % 12);
        std::vector<int> there(all.begin(), all.begin() + n);
        int fours, threes;
        Layout(n, &fours, &threes);
        if (e < (smoke ? 70 : 200)) {
            long_club.Add(Groups_of(Shuffles_evening(long_club, there, fours, threes, rng)));
            continue;
        }
        if (const char* dir = std::getenv("TAVRIX_SEASON_FILES")) Write_season_files(dir, long_club, there);
        const double t0 = Now();
        if (Engine_evening(lib, long_club, there, fours, threes, &why).empty()) {
            std::printf("Seasons: after %d evenings: %s\n", e, why.c_str());
            hold = false;
        }
        long_seconds = Now() - t0;
        std::printf("\nOne evening after a history of %d evenings: %.3f s\n", e, long_seconds);
    }
    if (!smoke && long_seconds > 2.0) hold = false, missed += "  the evening after 200 above 2 s\n";
    Unload_rounds_library(&lib);
    std::printf("\nSeasons targets (no avoidable pair of the last evening; mean most met and sum of squares no higher "
                "than climb's and lower than shuffles'; mean evening <= 1 s; after 200 <= 2 s): %s\n%s",
                hold ? "hold" : "MISSED", missed.c_str());
    return hold || smoke;
}
