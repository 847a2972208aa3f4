// What an evening of a season weighs of its past, pair by pair: how often
// the two met, those meetings weighed by how recent they are, and whether
// they sat together on the last evening that both attended.  The engine
// works this out from the rounds it holds (Evening.cpp); a host with a
// longer history than a schedule holds works it out with the same rule
// (Count_past_round) and hands it over through Taisen_hyo_ex.
#pragma once

#include <cstdint>

inline constexpr int32_t Recent_unit = 1024;  // weight of a meeting on the last evening
inline constexpr int Recent_half_life = 8;    // evenings after which a meeting weighs half
inline constexpr int32_t Past_met_max = 65535;
inline constexpr int32_t Past_recent_max = 1 << 24;  // far above any sum of Recent_weight

// A meeting `age` evenings before the one drawn (0: the last one played)
// weighs Recent_unit * 2^(-age / Recent_half_life), rounded down by steps of
// an eighth of a half-life; nothing once it is 88 evenings old.
inline constexpr int32_t Recent_weight(int age)
{
    constexpr int32_t eighth[Recent_half_life] = {1024, 939, 861, 790, 724, 664, 609, 558};
    return age < 0 ? Recent_unit : age / Recent_half_life > 10 ? 0 : eighth[age % Recent_half_life] >> (age / Recent_half_life);
}

// One pair's past, as the evening's objective reads it.
struct Past_pair {
    int32_t met;     // evenings the two sat together, 0 .. Past_met_max
    int32_t recent;  // the sum of Recent_weight over those evenings' ages
    int32_t last;    // 1: together on the last evening that both attended
};

// Counts one evening that both of a pair attended into its past, evenings
// taken oldest first.  `age` as for Recent_weight.
inline void Count_past_evening(Past_pair* p, bool together, int age)
{
    p->last = together ? 1 : 0;
    if (!together)
        return;
    if (p->met < Past_met_max)
        ++p->met;
    const int64_t recent = int64_t(p->recent) + Recent_weight(age);
    p->recent = recent > Past_recent_max ? Past_recent_max : int32_t(recent);
}

// What seating the pair together adds to the evening's third measure: every
// past meeting counts Recent_unit, and a recent one up to twice that.
inline int64_t Past_weight(const Past_pair& p) { return int64_t(p.met) * Recent_unit + p.recent; }
