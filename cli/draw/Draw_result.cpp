#include "cli/draw/Draw_result.h"

#include "host/Tavrix1.h"

#include <algorithm>
#include <random>

#include "cli/draw/System_lot.h"

std::string Status_words(int status)
{
    switch (status) {
    case TAVRIX1_ALL_SEATED: return "all seated";
    case TAVRIX1_ATTEMPTS_SPENT: return "attempts spent";
    case TAVRIX1_TIME_LIMIT: return "time limit";
    default: return "status " + std::to_string(status);
    }
}

Draw_result Decode_result(const int16_t* e, const Draw_input& in)
{
    Draw_result r;
    r.status = e[TAVRIX1_STATUS];
    const int n = int(in.people.size());
    std::vector<bool> seated(n + 1, false);
    for (int g = 1; g <= in.layout.count(); ++g) {
        Group_outcome out;
        out.places = in.layout.places(g);
        const int16_t* row = e + TAVRIX1_GROUP_FIELDS * (g - 1);
        for (int s = 0; s < 4; ++s)
            if (row[s] >= 1 && row[s] <= n && !seated[row[s]]) {
                out.members.push_back(row[s]);
                seated[row[s]] = true;
            }
        r.groups.push_back(std::move(out));
    }
    for (int k = 1; k <= n; ++k)
        if (!seated[k]) r.not_seated.push_back(k);
    return r;
}

void Seat_by_lot(Draw_result* r)
{
    System_lot lot;
    for (Group_outcome& g : r->groups) {
        std::shuffle(g.members.begin(), g.members.end(), lot);
        g.seats.clear();
        for (size_t i = 0; i < g.members.size(); ++i) g.seats.push_back(int(i) + 1);
    }
}

int Exit_code_of(const Draw_result& r) { return r.status == TAVRIX1_ALL_SEATED ? 0 : 2; }
