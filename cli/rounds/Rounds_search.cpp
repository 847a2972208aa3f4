#include "cli/rounds/Rounds_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <random>

#include "cli/draw/Pre_draw_checks.h"
#include "cli/rounds/Round_lists.h"
#include "cli/rounds/Round_lookahead.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Candidates kept per load: enough to go back to without loading again.
constexpr size_t Pool_size = 8;
// A level whose candidates all fail is drawn again this often from new
// lists, for the same rounds before it, before the search goes back.
constexpr int Refills = 1;
// How long the last round is drawn from one state before the search goes
// back: in proportion to the seatings it has left, which the library finds
// the more easily the more there are.  Measured on 36 players over 8 rounds,
// where most states leave fewer than 100; in the seat order of Round_lists.h
// the library finds one of 10 to 30 at one to seven a second, ten to a
// hundred times as often as in roster order.
constexpr long Count_cap = 400;
constexpr long Count_nodes = 100000;
constexpr double Seconds_per_seating = 0.005;
constexpr double Last_round_least = 0.1, Last_round_most = 2.0;
// Steps of the look ahead at the next round before it gives up.
constexpr long Lookahead_nodes = 20000;

struct Level {
    std::deque<Draw_result> pool;
    int refills = 0;
};

struct Search {
    Search(const Draw_input& i, const Search_settings& s, const Round_drawer& d) : in(i), settings(s), drawer(d) {}
    const Draw_input& in;
    const Search_settings& settings;
    const Round_drawer& drawer;
    Search_result result;
    Clock::time_point start = Clock::now();
    Clock::time_point last_progress = start;
    double load_seconds = 0;  // the dearest load seen
    std::mt19937 ties{std::random_device{}()};  // for the library's seat order
    Schedule schedule;
    int first_round = 1;
    int best_rounds = 0;
    // The seatings the last round has left after the rounds before it
    // (Count_splits, up to Count_cap; -1 unknown).
    long last_round_seatings = -1;

    double Left() const { return settings.budget_seconds - Seconds_since(start); }

    void Progress()
    {
        if (!settings.progress || Seconds_since(start) < 1.0 || Seconds_since(last_progress) < 0.2) return;
        last_progress = Clock::now();
        settings.progress({first_round + int(schedule.rounds.size()) - Drawn_offset(), best_rounds, settings.rounds,
                           std::max(0.0, Left())});
    }

    // Rounds of the schedule that came from the history.
    int History_rounds() const
    {
        int h = 0;
        for (const Round_seating& r : schedule.rounds) h += r.from_history;
        return h;
    }
    int Drawn_offset() const { return History_rounds(); }

    bool Load(const Round_rules& rules)
    {
        const Clock::time_point t = Clock::now();
        if (!drawer.load_lists(Dame_array(rules), &result.why)) return false;
        ++result.loads;
        load_seconds = std::max(load_seconds, Seconds_since(t));
        return true;
    }

    // A draw from the lists of `rules`, in participants' numbers.
    bool Draw(const Round_rules& rules, Draw_result* r)
    {
        ++result.draws;
        if (!drawer.draw(r, &result.why)) return false;
        To_participants(rules, r);
        return true;
    }

    // Fills `pool` with draws of the next round that keep every rule.  False
    // only when the library failed.
    bool Gather(std::deque<Draw_result>* pool)
    {
        const Round_rules rules = Build_round_rules(in, schedule, &ties);
        if (!Check_before_draw(With_round_rules(in, rules)).impossible.empty()) return true;
        if (!Load(rules)) return false;
        const Clock::time_point t = Clock::now();
        const double base = std::max(0.15, 2 * load_seconds);
        // The last round needs one draw, and nothing is gained by going
        // back from it sooner: a round after which only a few seatings are
        // left takes the library many attempts, and a new state costs as
        // much again.  Measured on 36 players over 8 rounds.
        const bool last = int(schedule.rounds.size()) - History_rounds() == settings.rounds - 1;
        const size_t wanted = last ? 1 : Pool_size;
        int failed = 0, rejected = 0;
        while (pool->size() < wanted && Left() > 0) {
            Draw_result r;
            if (!Draw(rules, &r)) return false;
            if (r.status != 77) {
                if (++failed >= 2 && !last) break;
            } else if (Broken_pairs(rules, r) == 0) {
                pool->push_back(std::move(r));
            } else {
                ++rejected;
            }
            Progress();
            // Seatings refused only for people the list could not hold are
            // worth a longer look: the library does seat this round.
            const double last_limit =
                std::clamp(Seconds_per_seating * double(last_round_seatings < 0 ? Count_cap / 20 : last_round_seatings),
                           Last_round_least, Last_round_most);
            const double limit = last ? std::max(last_limit, base)
                                 : pool->empty() && rejected > 0 && failed == 0 ? 8 * base : base;
            if (Seconds_since(t) > limit) break;
        }
        return true;
    }

    void Push(Draw_result r)
    {
        Round_seating s;
        s.round = first_round + int(schedule.rounds.size()) - History_rounds();
        s.result = std::move(r);
        schedule.rounds.push_back(std::move(s));
    }

    // Depth-first over the rounds.  Leaves in `schedule` the longest run of
    // rounds reached without a broken rule; true when all are drawn.
    bool Depth_first(bool* library_failed)
    {
        const size_t base = schedule.rounds.size();
        std::vector<Level> levels(size_t(settings.rounds));
        std::vector<Round_seating> best;
        size_t level = 0;
        bool fill = true;
        while (level < levels.size()) {
            if (Left() <= 0) {
                result.budget_spent = true;
                break;
            }
            Level& lv = levels[level];
            if (fill) {
                if (!Gather(&lv.pool)) {
                    *library_failed = true;
                    return false;
                }
                fill = false;
            }
            if (lv.pool.empty()) {
                if (lv.refills < Refills) {
                    ++lv.refills;
                    fill = true;
                    continue;
                }
                if (level == 0) break;  // the rounds before are fixed: nothing to go back to
                lv.refills = 0;
                --level;
                schedule.rounds.pop_back();
                continue;
            }
            Push(std::move(lv.pool.front()));
            lv.pool.pop_front();
            bool refuse = false;
            if (level + 2 == levels.size()) {
                // Before the last round: how many seatings it has left also
                // says how long the library will take to draw one.
                last_round_seatings = Count_splits(in, Build_round_rules(in, schedule), Count_nodes, Count_cap);
                refuse = last_round_seatings == 0;
            } else if (level + 1 < levels.size()) {
                refuse = Can_split(in, Build_round_rules(in, schedule), Lookahead_nodes) == Split::impossible;
            }
            if (refuse) {
                schedule.rounds.pop_back();  // the next round could not be seated after it
                ++result.refused;
                continue;
            }
            ++level;
            if (level > best.size()) {
                best.assign(schedule.rounds.begin() + long(base), schedule.rounds.end());
                best_rounds = int(best.size());
            }
            if (level < levels.size()) {
                levels[level] = Level{};
                fill = true;
            }
        }
        schedule.rounds.resize(base);
        for (Round_seating& r : best) schedule.rounds.push_back(std::move(r));
        return level == levels.size();
    }

    // Repeats a candidate adds: pairs in one group who met in any round before.
    int Repeats_with(const Draw_result& r) const
    {
        Schedule s;
        s.rounds = schedule.rounds;
        s.rounds.push_back({0, false, r});
        s.rounds.back().round = 1 << 20;
        int repeats = 0;
        for (const Repeated_pair& p : Repeated_pairs(s, int(in.people.size())))
            repeats += p.rounds.back() == (1 << 20);
        return repeats;
    }

    // The rounds still missing after the depth-first search, each the best
    // of a few draws, forgiving the oldest round's meetings when a round
    // finds no draw that keeps the rules.
    void Forward_forgiving()
    {
        const int wanted = History_rounds() + settings.rounds;
        while (int(schedule.rounds.size()) < wanted) {
            const Round_rules rules = Build_round_rules(in, schedule, &ties);
            const Check_findings checks = Check_before_draw(With_round_rules(in, rules));
            Draw_result best, last;
            bool have_best = false, have_last = false;
            int best_repeats = 0;
            if (checks.impossible.empty()) {
                if (!Load(rules)) {
                    result.end = Search_end::library;
                    return;
                }
                const Clock::time_point t = Clock::now();
                const double limit = std::max(0.5, 4 * load_seconds);
                for (int k = 0; k < 32 && (k == 0 || Seconds_since(t) < limit); ++k) {
                    Draw_result r;
                    if (!Draw(rules, &r)) {
                        result.end = Search_end::library;
                        return;
                    }
                    Progress();
                    if (r.status == 77 && Broken_pairs(rules, r) == 0) {
                        const int repeats = Repeats_with(r);
                        if (!have_best || repeats < best_repeats) {
                            best = r;
                            best_repeats = repeats;
                            have_best = true;
                        }
                        if (repeats == 0) break;
                    } else {
                        const bool spent = r.status != 77;
                        if (spent || !have_last) {
                            last = std::move(r);
                            have_last = true;
                        }
                        // The library spent its allowance: these rules are
                        // the round's trouble, not the luck of the draw.
                        if (spent && !have_best) break;
                    }
                }
            }
            if (have_best) {
                Push(std::move(best));
                continue;
            }
            int oldest = 0;
            for (const Round_seating& r : schedule.rounds)
                if (std::find(schedule.forgiven.begin(), schedule.forgiven.end(), r.round) == schedule.forgiven.end()) {
                    oldest = r.round;
                    break;
                }
            const int next = first_round + int(schedule.rounds.size()) - History_rounds();
            if (oldest != 0 && settings.strict) {
                result.end = Search_end::strict;
                return;
            }
            if (oldest != 0) {
                schedule.forgiven.push_back(oldest);
                result.notes.push_back("round " + std::to_string(next) + " could not keep apart everyone who met before: the meetings of round " +
                                       std::to_string(oldest) + " are forgiven from here on");
                continue;
            }
            if (!checks.impossible.empty()) {
                result.end = Search_end::impossible;
                result.why = checks.impossible.front().text;
                return;
            }
            // Nothing left to forgive: the round itself cannot seat everybody.
            if (have_last) Push(std::move(last));
            result.end = Search_end::not_seated;
            return;
        }
    }
};

}  // namespace

Search_result Search_rounds(const Draw_input& in, const Schedule& history, const Search_settings& settings,
                            const Round_drawer& drawer)
{
    Search s(in, settings, drawer);
    s.schedule = history;
    s.schedule.forgiven.clear();
    for (const Round_seating& r : history.rounds) s.first_round = std::max(s.first_round, r.round + 1);

    bool library_failed = false;
    const bool whole = s.Depth_first(&library_failed);
    if (library_failed) {
        s.result.end = Search_end::library;
    } else if (!whole) {
        s.Forward_forgiving();
    }
    if (s.result.end == Search_end::complete && settings.strict &&
        !Repeated_pairs(s.schedule, int(in.people.size())).empty())
        s.result.end = Search_end::strict;  // pins that share a group every round
    s.result.schedule = std::move(s.schedule);
    s.result.seconds = Seconds_since(s.start);
    return s.result;
}
