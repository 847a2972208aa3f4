#include "cli/draw/Draw_order.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "host/Tavrix1.h"

Draw_order File_order(int participants)
{
    Draw_order o;
    o.file_of.resize(size_t(participants));
    std::iota(o.file_of.begin(), o.file_of.end(), 1);
    return o;
}

Draw_order Random_order(const Draw_input& in)
{
    Draw_order o = File_order(int(in.people.size()));
    std::vector<int> by_lot;
    for (int k : o.file_of)
        if (!in.people[size_t(k) - 1].pin) by_lot.push_back(k);
    std::vector<int> drawn = by_lot;
    System_lot lot;
    std::shuffle(drawn.begin(), drawn.end(), lot);
    for (size_t i = 0; i < by_lot.size(); ++i) o.file_of[size_t(by_lot[i]) - 1] = drawn[i];
    return o;
}

Draw_input In_order(const Draw_input& in, const Draw_order& order)
{
    const size_t n = in.people.size();
    std::vector<int> handed_as(n + 1, 0);  // file number -> number handed over
    for (size_t k = 0; k < n; ++k) handed_as[size_t(order.file_of[k])] = int(k) + 1;
    const auto renumber = [&](std::vector<int>* list) {
        for (int& q : *list) q = q >= 1 && size_t(q) <= n ? handed_as[size_t(q)] : q;
    };
    Draw_input out = in;
    for (size_t k = 0; k < n; ++k) {
        out.people[k] = in.people[size_t(order.file_of[k]) - 1];
        renumber(&out.people[k].wished);
        renumber(&out.people[k].avoid);
    }
    return out;
}

Roster_arrays Arrays_in_random_order(const Draw_input& in, int try_hundreds, Draw_order* order)
{
    const int n = int(in.people.size());
    for (int tries = 0; tries < Redraws_at_most; ++tries) {
        *order = Random_order(in);
        const Draw_input handed = In_order(in, *order);
        Roster_arrays a = Build_arrays(handed, try_hundreds);
        if (Lists_placed_later(handed, &a).empty()) return a;
    }
    *order = File_order(n);
    Roster_arrays a = Build_arrays(in, try_hundreds);
    Lists_placed_later(in, &a);
    return a;
}

void To_file_numbers(const Draw_order& order, int16_t* result)
{
    const int n = int(order.file_of.size());
    for (int g = 0; g < Max_groups; ++g)
        for (int s = 0; s < 4; ++s) {
            int16_t& seat = result[TAVRIX1_GROUP_FIELDS * g + s];
            if (seat >= 1 && seat <= n) seat = int16_t(order.file_of[size_t(seat) - 1]);
        }
}
