#include "tests/support/Schedule_checker.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace {

constexpr int People = 200;
constexpr int Groups = 50;
constexpr int Round_elements = 400;
constexpr int Rounds_max = 64;

template <typename... T>
std::string Line(const T&... parts)
{
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}

// One round of a schedule: group and seat of participants 1..200 (index n-1).
struct Round {
    std::array<int, People> group{};
    std::array<int, People> seat{};
};

struct Setup {
    int places[Groups + 1] = {};  // 0: no such group
    int lot_groups = 0;           // groups 1..lot_groups take people by lot
    int mark[People + 1] = {};
    int pin[People + 1] = {};    // 0: by lot or absent
    bool takes_part[People + 1] = {};
};

Setup Read_setup(std::span<const int16_t> roster)
{
    Setup s;
    const int four = std::clamp<int>(roster[203], 0, Groups);
    const int count = std::clamp<int>(roster[205], 0, Groups);
    for (int g = 1; g <= four; ++g) s.places[g] = 4;
    if (roster[204] > 0)
        for (int g = four + 1; g <= count; ++g) s.places[g] = 3;
    s.lot_groups = count;
    for (int n = 1; n <= People; ++n) {
        const int m = roster[n];
        s.mark[n] = m;
        s.takes_part[n] = m == 1 || (m >= 10 && m <= 509);
        s.pin[n] = m >= 10 && m <= 509 ? m / 10 : 0;
    }
    return s;
}

std::string Who(int round, int n) { return Line("round ", round, ": participant ", n); }

// The rules within one drawn round (counted from 1 over the whole schedule).
void Check_round(const Setup& s, const std::vector<std::array<bool, People + 1>>& avoid, const Round& round,
                 int number, std::vector<std::string>& faults)
{
    std::array<std::vector<int>, Groups + 1> members;
    for (int n = 1; n <= People; ++n) {
        const int g = round.group[n - 1];
        const int seat = round.seat[n - 1];
        if (!s.takes_part[n]) {
            if (g != 0 || seat != 0)
                faults.push_back(Line(Who(number, n), " (mark ", s.mark[n], ") is in group ", g, " seat ", seat,
                                      " but does not take part"));
            continue;
        }
        if (g == 0) {
            faults.push_back(Line(Who(number, n), " takes part but has no group"));
            continue;
        }
        if (g < 1 || g > Groups || s.places[g] == 0) {
            faults.push_back(Line(Who(number, n), " is in group ", g, ", which has no places"));
            continue;
        }
        if (s.pin[n] != 0 && g != s.pin[n])
            faults.push_back(Line(Who(number, n), " is pinned to group ", s.pin[n], " but in group ", g));
        if (s.pin[n] == 0 && g > s.lot_groups)
            faults.push_back(Line(Who(number, n), " is placed by lot in group ", g, ", beyond the ", s.lot_groups,
                                  " groups drawn by lot"));
        members[g].push_back(n);
    }
    for (int g = 1; g <= Groups; ++g) {
        const std::vector<int>& m = members[g];
        if (m.empty()) continue;
        if (int(m.size()) > s.places[g])
            faults.push_back(Line("round ", number, ": group ", g, " holds ", m.size(), " in ", s.places[g],
                                  " places"));
        std::array<int, 5> holder{};
        for (int n : m) {
            const int seat = round.seat[n - 1];
            if (seat < 1 || seat > s.places[g]) {
                faults.push_back(Line(Who(number, n), " has seat ", seat, " in group ", g, " of ", s.places[g],
                                      " places"));
            } else if (holder[seat] != 0) {
                faults.push_back(Line(Who(number, n), " has seat ", seat, " in group ", g, ", as has ",
                                      holder[seat]));
            } else {
                holder[seat] = n;
            }
        }
        for (std::size_t i = 0; i < m.size(); ++i)
            for (std::size_t j = i + 1; j < m.size(); ++j) {
                const int a = m[i], b = m[j];
                if (!avoid[a][b]) continue;
                faults.push_back(Line("round ", number, ": ", a, " and ", b, " are in group ", g,
                                      " although one avoids the other"));
            }
    }
}

struct Counts {
    int repeats = 0;
    int most_met = 0;
    int consecutive = 0;
    int seat_spread = 0;
    int table_stay = 0;
    int table_most = 0;
    int person_repeats_most = 0;
    int three_spread = 0;
};

Counts Count(const std::vector<Round>& rounds, const int places[Groups + 1], const int mark[People + 1])
{
    Counts c;
    std::array<int, People> threes{};
    std::vector<int> met(People * People, 0);
    std::vector<char> before(People * People, 0), now(People * People, 0);
    for (const Round& round : rounds) {
        std::fill(now.begin(), now.end(), 0);
        std::array<std::vector<int>, Groups + 1> members;
        for (int n = 0; n < People; ++n) {
            const int g = round.group[n];
            if (g >= 1 && g <= Groups) members[g].push_back(n);
        }
        for (const std::vector<int>& m : members)
            if (m.size() == 3)
                for (int n : m) ++threes[std::size_t(n)];
        for (const std::vector<int>& m : members)
            for (std::size_t i = 0; i < m.size(); ++i)
                for (std::size_t j = i + 1; j < m.size(); ++j) {
                    const int pair = m[i] * People + m[j];
                    if (++met[pair] > 1) ++c.repeats;
                    c.most_met = std::max(c.most_met, met[pair]);
                    if (before[pair]) ++c.consecutive;
                    now[pair] = 1;
                }
        std::swap(before, now);
    }
    for (int n = 0; n < People; ++n) {
        int own = 0;
        for (int m = 0; m < People; ++m) {
            const int k = met[std::size_t(std::min(n, m) * People + std::max(n, m))];
            own += m != n && k > 1 ? k - 1 : 0;
        }
        c.person_repeats_most = std::max(c.person_repeats_most, own);
    }
    int most_threes = -1, fewest_threes = 0;
    for (int n = 0; n < People; ++n) {
        if (mark[n + 1] != 1) continue;  // pinned or absent: not counted
        const int t = threes[std::size_t(n)];
        if (most_threes < 0) most_threes = fewest_threes = t;
        most_threes = std::max(most_threes, t);
        fewest_threes = std::min(fewest_threes, t);
    }
    c.three_spread = most_threes < 0 ? 0 : most_threes - fewest_threes;
    for (int n = 0; n < People; ++n) {
        int count[5] = {};
        unsigned counts_for = 0;  // bit k: seat k counts for n
        for (const Round& round : rounds) {
            const int g = round.group[n], seat = round.seat[n];
            if (g < 1 || g > Groups || seat < 1 || seat > 4) continue;
            ++count[seat];
            counts_for |= 1u << seat;
            const int p = places[g] == 3 ? 3 : 4;
            for (int k = 1; k <= p; ++k) counts_for |= 1u << k;
        }
        int most = -1, fewest = 0;
        for (int k = 1; k <= 4; ++k) {
            if (!(counts_for & (1u << k))) continue;
            if (most < 0) {
                most = fewest = count[k];
            } else {
                most = std::max(most, count[k]);
                fewest = std::min(fewest, count[k]);
            }
        }
        c.seat_spread = std::max(c.seat_spread, most - fewest);
    }
    for (int n = 0; n < People; ++n) {
        std::array<int, Groups + 1> at{};
        int before = 0;
        for (const Round& round : rounds) {
            const int g = round.group[n] >= 1 && round.group[n] <= Groups ? round.group[n] : 0;
            if (g != 0) {
                c.table_most = std::max(c.table_most, ++at[std::size_t(g)]);
                if (g == before) ++c.table_stay;
            }
            before = g;
        }
    }
    return c;
}

}  // namespace

std::vector<std::string> Schedule_faults(const Schedule_problem& problem, std::span<const int16_t> result)
{
    std::vector<std::string> faults;
    if (problem.roster.size() < 207 || problem.dame.size() < 3601 || problem.history.empty())
        return {"the problem's arrays are too short"};
    const int Header = problem.header;
    if (Header != 8 && Header != 16) return {Line("a header of ", Header, " elements is neither 8 nor 16")};
    const int history_rounds = problem.history[0];
    const int drawn = problem.rounds;
    if (history_rounds < 0 || history_rounds >= Rounds_max ||
        problem.history.size() < std::size_t(1 + Round_elements * history_rounds))
        return {Line("the history array does not hold the ", history_rounds, " rounds it announces")};
    if (drawn < 1 || history_rounds + drawn > Rounds_max)
        return {Line("rounds to draw ", drawn, " is out of range after ", history_rounds, " rounds of history")};
    if (result.size() < std::size_t(Header + Round_elements * drawn))
        return {Line("the result holds ", result.size(), " elements, not ", Header + Round_elements * drawn)};

    const Setup setup = Read_setup(problem.roster);
    std::vector<std::array<bool, People + 1>> avoid(People + 1);
    for (int n = 1; n <= People; ++n)
        for (int c = 0; c < 18; ++c) {
            const int q = problem.dame[18 * (n - 1) + c + 1];
            if (q >= 1 && q <= People && q != n) avoid[n][q] = avoid[q][n] = true;
        }

    std::vector<Round> rounds(history_rounds + drawn);
    for (int r = 0; r < history_rounds + drawn; ++r)
        for (int n = 0; n < People; ++n) {
            const std::size_t at = r < history_rounds ? std::size_t(1 + Round_elements * r + 2 * n)
                                                      : std::size_t(Header + Round_elements * (r - history_rounds) + 2 * n);
            const std::span<const int16_t> from = r < history_rounds ? problem.history : result;
            rounds[r].group[n] = from[at];
            rounds[r].seat[n] = from[at + 1];
        }

    const int status = result[0];
    const int unseated_round = result[6];
    if (result[7] != 0) faults.push_back(Line("header element 7 is ", result[7], ", not 0"));
    if (status != 77 && status != 88 && status != 55) {
        faults.push_back(Line("status ", status, " is none of 77, 88, 55"));
        return faults;
    }
    if (status == 55) {
        if (unseated_round <= history_rounds || unseated_round > history_rounds + drawn)
            faults.push_back(Line("status 55 names round ", unseated_round, ", which is not a drawn round (",
                                  history_rounds + 1, "..", history_rounds + drawn, ")"));
        for (int k = 1; k < Header; ++k)
            if (k != 6 && k != 7 && result[std::size_t(k)] != 0)
                faults.push_back(Line("status 55 with header element ", k, " = ", result[std::size_t(k)], ", not 0"));
        for (int r = history_rounds; r < history_rounds + drawn; ++r) {
            const Round& round = rounds[std::size_t(r)];
            const bool given = std::any_of(round.group.begin(), round.group.end(), [](int g) { return g != 0; }) ||
                               std::any_of(round.seat.begin(), round.seat.end(), [](int k) { return k != 0; });
            if (given)
                faults.push_back(Line("round ", r + 1, " holds people although round ", unseated_round,
                                      " could not be seated"));
        }
        return faults;
    }
    if (result[1] != drawn) faults.push_back(Line("the result says ", result[1], " rounds drawn, not ", drawn));
    if (unseated_round != 0)
        faults.push_back(Line("status ", status, " with unseated round ", unseated_round, ", not 0"));
    for (int r = history_rounds; r < history_rounds + drawn; ++r) Check_round(setup, avoid, rounds[r], r + 1, faults);

    const Counts c = Count(rounds, setup.places, setup.mark);
    if (result[2] != c.repeats) faults.push_back(Line("repeats reported ", result[2], ", counted ", c.repeats));
    if (result[3] != c.most_met) faults.push_back(Line("most met reported ", result[3], ", counted ", c.most_met));
    if (result[4] != c.consecutive)
        faults.push_back(Line("consecutive repeats reported ", result[4], ", counted ", c.consecutive));
    if (result[5] != c.seat_spread)
        faults.push_back(Line("seat spread reported ", result[5], ", counted ", c.seat_spread));
    if (Header == 16) {
        if (result[8] != c.person_repeats_most)
            faults.push_back(Line("most repeats of one person reported ", result[8], ", counted ", c.person_repeats_most));
        if (result[9] != c.three_spread)
            faults.push_back(Line("spread of rounds at a table of three reported ", result[9], ", counted ",
                                  c.three_spread));
        if (result[10] != c.table_stay)
            faults.push_back(Line("table stays reported ", result[10], ", counted ", c.table_stay));
        if (result[11] != c.table_most)
            faults.push_back(Line("most rounds at one table reported ", result[11], ", counted ", c.table_most));
        for (int k = problem.evening ? 16 : 12; k < 16; ++k)
            if (result[std::size_t(k)] != 0)
                faults.push_back(Line("header element ", k, " is ", result[std::size_t(k)], ", not 0"));
    }
    if ((status == 77) != (c.repeats == 0))
        faults.push_back(Line("status ", status, " with ", c.repeats, " repeats counted"));
    return faults;
}

std::vector<std::string> Evening_faults(const Schedule_problem& problem, std::span<const int32_t> settings,
                                        std::span<const int16_t> result)
{
    constexpr int Ex_header = 16, Pair_base = 16, Pair_elements = 5;
    std::vector<std::string> faults;
    if (result.size() < size_t(Ex_header + Round_elements)) return {Line("the result has ", result.size(), " elements")};
    if (result[0] == 55) return faults;
    // met[a][b] and last[a][b], participants 1..200.
    std::vector<std::array<int, People + 1>> met(People + 1), last(People + 1);
    for (auto& row : met) row.fill(0);
    for (auto& row : last) row.fill(0);
    const int entries = settings.size() > 5 ? settings[5] : 0;
    if (entries > 0) {
        for (int i = 0; i < entries; ++i) {
            const size_t at = size_t(Pair_base + Pair_elements * i);
            if (at + Pair_elements > settings.size()) return {Line("pair entry ", i, " is past the settings' end")};
            const int a = settings[at], b = settings[at + 1];
            if (a < 1 || a > People || b < 1 || b > People) return {Line("pair entry ", i, " names ", a, " and ", b)};
            met[a][b] = met[b][a] = settings[at + 2];
            last[a][b] = last[b][a] = settings[at + 4];
        }
    } else {
        const int played = problem.history.empty() ? 0 : problem.history[0];
        for (int h = 0; h < played; ++h) {
            const auto group = [&](int n) { return problem.history[size_t(1 + Round_elements * h + 2 * (n - 1))]; };
            for (int a = 1; a <= People; ++a)
                for (int b = a + 1; b <= People && group(a) > 0; ++b) {
                    if (group(b) <= 0) continue;
                    const bool together = group(a) == group(b);
                    met[a][b] = met[b][a] = met[a][b] + together;
                    last[a][b] = last[b][a] = together;
                }
        }
    }
    int last_pairs = 0, most = 0, again = 0;
    for (int a = 1; a <= People; ++a)
        for (int b = a + 1; b <= People; ++b) {
            const int ga = result[size_t(Ex_header + 2 * (a - 1))], gb = result[size_t(Ex_header + 2 * (b - 1))];
            if (ga <= 0 || ga != gb) continue;
            last_pairs += last[a][b];
            most = std::max(most, met[a][b]);
            again += met[a][b] > 0;
        }
    if (result[12] != last_pairs)
        faults.push_back(Line("pairs of the last evening reported ", result[12], ", counted ", last_pairs));
    if (result[13] != most) faults.push_back(Line("most past meetings reported ", result[13], ", counted ", most));
    if (result[14] != again) faults.push_back(Line("pairs that met before reported ", result[14], ", counted ", again));

    // By standings: the spread of ranks, and group 1 the leaders among the
    // groups of equal places that nobody pinned is in.
    const bool standings = settings.size() > 4 && settings[4] == 2;
    const size_t ranks_at = size_t(Pair_base + Pair_elements * std::max(entries, 0));
    const auto rank = [&](int n) {
        const int k = standings && ranks_at + size_t(n - 1) < settings.size() ? settings[ranks_at + size_t(n - 1)] : 0;
        return k >= 1 && k <= People ? k : People + 1;
    };
    const Setup setup = Read_setup(problem.roster);
    int spread = 0;
    std::array<int, Groups + 1> best{}, worst{};
    std::array<bool, Groups + 1> pinned{};
    best.fill(People + 2);
    for (int n = 1; n <= People; ++n) {
        const int g = result[size_t(Ex_header + 2 * (n - 1))];
        if (g < 1 || g > Groups) continue;
        best[size_t(g)] = std::min(best[size_t(g)], rank(n));
        worst[size_t(g)] = std::max(worst[size_t(g)], rank(n));
        pinned[size_t(g)] = pinned[size_t(g)] || setup.pin[n] != 0;
    }
    for (int g = 1; g <= Groups; ++g)
        if (worst[size_t(g)] > 0) spread += worst[size_t(g)] - best[size_t(g)];
    if (!standings) spread = 0;
    if (result[15] != spread) faults.push_back(Line("spread of ranks reported ", result[15], ", counted ", spread));
    for (int g = 1; g <= Groups && standings; ++g)
        for (int h = g + 1; h <= Groups; ++h)
            if (worst[size_t(g)] > 0 && worst[size_t(h)] > 0 && !pinned[size_t(g)] && !pinned[size_t(h)] &&
                setup.places[g] == setup.places[h] && best[size_t(h)] < best[size_t(g)])
                faults.push_back(Line("group ", h, " holds rank ", best[size_t(h)], ", above group ", g, "'s best, ",
                                      best[size_t(g)]));
    return faults;
}
