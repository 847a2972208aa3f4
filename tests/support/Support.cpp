#include <map>
#include <utility>
#include <vector>

#include "engine/Grouping_run.h"
#include "tests/support/Core_fixture.h"
#include "tests/support/Scripted_seam.h"

uint32_t Seed_for_row(int32_t row, int32_t rows)
{
    static std::map<std::pair<int32_t, int32_t>, uint32_t> known;
    const auto key = std::make_pair(row, rows);
    if (auto it = known.find(key); it != known.end()) return it->second;
    uint32_t seed = 1;
    while (Start_group_from_seed(seed, 0, rows - 1) != row) ++seed;
    known[key] = seed;
    return seed;
}

std::vector<uint32_t> Seeds_for_rows(std::initializer_list<int32_t> rows_in_order, int32_t rows)
{
    std::vector<uint32_t> seeds;
    for (int32_t r : rows_in_order) seeds.push_back(Seed_for_row(r, rows));
    return seeds;
}

void Load_into_state(const Roster_spec& given)
{
    for (int j = 0; j < 207; ++j) Draw_state.Roster[j] = given.roster[j];
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 18; ++c) Draw_state.Dame_table[r][c] = given.dame[18 * r + c + 1];
}

std::vector<int> Seated(int r)
{
    std::vector<int> out;
    for (int s = 0; s < 4; ++s)
        if (Draw_state.Group_table[r][s] != 0) out.push_back(Draw_state.Group_table[r][s]);
    return out;
}

int Row_of(int p)
{
    for (int r = 0; r < 50; ++r)
        for (int s = 0; s < 4; ++s)
            if (Draw_state.Group_table[r][s] == p) return r;
    return -1;
}
