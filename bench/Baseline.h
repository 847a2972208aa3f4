// The straightforward way, kept to measure against: what a competent
// programmer writes first from the description.  Its own tables, its own
// loads and its own run; per draw a new std::random_device, a whole
// std::mt19937 and a std::uniform_int_distribution; per visited row a dame
// check of 18 entries against three seats.
#pragma once

#include <cstdint>

#include "host/Tavrix1.h"

void Baseline_sanka(SAFEARRAY** roster);
void Baseline_dame_hyo(SAFEARRAY** dame);

// One whole run over the baseline's tables; returns its status and sets
// *attempts to the attempts it made.
int32_t Baseline_run(long* attempts);
