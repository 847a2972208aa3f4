/*
 * Packs a history of any length into the two arrays for drawing one evening. The history array
 * keeps only the latest rounds, while the pair entries in the settings are counted over all rounds
 * played, so older meetings still weigh. The settings grow in a fixed order: the header, five
 * numbers per pair with a past, then 200 ranks if ranks were given.
 */
#include "cli/rounds/Season_arrays.h"

#include <algorithm>

#include "schedule/Evening_past.h"
#include "schedule/host/Tavrix1_rounds.h"

Season_arrays Evening_arrays(const std::vector<int16_t>& full, int participants, int32_t budget_ms, int32_t table_mode,
                             const std::vector<int>* ranks)
{
    constexpr size_t round_elements = TAVRIX1_HISTORY_ROUND_ELEMENTS;
    const int n = std::clamp(participants, 0, 200);
    // The count is read as unsigned, so one above 32767 does not turn negative, and is held to the
    // whole rounds the array has room for.
    const int played = full.empty() ? 0 : int(std::min<size_t>(uint16_t(full[0]), (full.size() - 1) / round_elements));
    // Leaves one of the library's rounds for the evening to be drawn: of 80 rounds played, the
    // last 63 are kept and the copy below skips the first 17.
    const int kept = std::min(played, TAVRIX1_ROUNDS_MAX - 1);

    Season_arrays a;
    a.history.assign(1 + round_elements * size_t(std::max(kept, 1)), 0);
    a.history[0] = int16_t(kept);
    std::copy(full.begin() + 1 + std::ptrdiff_t(round_elements) * (played - kept),
              full.begin() + 1 + std::ptrdiff_t(round_elements) * played, a.history.begin() + 1);

    // Every pair's past over the whole history, oldest round first.
    std::vector<Past_pair> past(size_t(n) * size_t(n), Past_pair{0, 0, 0});
    for (int h = 0; h < played; ++h) {
        const int16_t* group = full.data() + 1 + round_elements * size_t(h);
        for (int x = 0; x < n; ++x) {
            // A group of 0 or less means absent that evening. Pairs are counted only when both
            // attended, at one table or not, with the number of rounds played since (0 for the
            // latest).
            if (group[2 * x] <= 0) continue;
            for (int y = x + 1; y < n; ++y)
                if (group[2 * y] > 0) Count_past_evening(&past[size_t(x) * n + y], group[2 * x] == group[2 * y], played - 1 - h);
        }
    }
    a.settings.assign(TAVRIX1_SETTINGS_PAIR_BASE, 0);
    a.settings[TAVRIX1_SETTING_ROUNDS] = 1;
    a.settings[TAVRIX1_SETTING_BUDGET_MS] = budget_ms;
    a.settings[TAVRIX1_SETTING_TABLES] = table_mode;
    a.settings[TAVRIX1_SETTING_OBJECTIVE] = TAVRIX1_OBJECTIVE_EVENING;
    int32_t pairs = 0;
    for (int x = 0; x < n; ++x)
        for (int y = x + 1; y < n; ++y) {
            const Past_pair& p = past[size_t(x) * n + y];
            if (!p.met && !p.last) continue;  // the pair's entry would say nothing
            a.settings.insert(a.settings.end(), {x + 1, y + 1, p.met, p.recent, p.last});
            ++pairs;
        }
    a.settings[TAVRIX1_SETTING_PAIRS] = pairs;
    // Standings replace the objective set above but keep the pair entries. Exactly 200 ranks
    // follow them, 0 for numbers beyond the list.
    if (ranks) {
        a.settings[TAVRIX1_SETTING_OBJECTIVE] = TAVRIX1_OBJECTIVE_STANDINGS;
        for (int k = 0; k < 200; ++k) a.settings.push_back(k < int(ranks->size()) ? std::clamp((*ranks)[size_t(k)], 0, 200) : 0);
    }
    return a;
}
