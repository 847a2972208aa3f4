/*
 * Tavrix1_rounds -- draws whole schedules of rounds for Tavrix1: groups in
 * which nobody meets the same person twice where the roster allows it, with
 * every participant's seats balanced over the schedule.
 *
 * (The layout below is fixed; its prose is to be completed with the export.)
 *
 * Export, bound by plain name as Tavrix1.dll's are (stdcall in the 32-bit
 * build, x64 convention in the 64-bit build):
 *
 *   SAFEARRAY* Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame,
 *                         SAFEARRAY** history, int32_t rounds, int32_t budget_ms);
 *
 * roster   the roster array in Sanka's layout (at least 207 VT_I2 elements);
 *          positions 201 and 202 are not read.
 * dame     the dame array in Dame_hyo's layout (at least 3601 elements);
 *          every entry binds both people.
 * history  at least 1 + 400*H VT_I2 elements:
 *            position 0                      H, the rounds already played (0..63)
 *            position 1 + 400*(h-1) + 2*(n-1)  participant n's group in round h, 0 absent
 *            the position after it             n's seat in that group, 1..4, 0 not known
 * rounds   rounds to draw, 1 .. 64 - H
 * budget_ms  how long the search may take; it stops sooner once it can do no better.
 *
 * Result: a NEW one-dimensional VT_I2 SAFEARRAY of 8 + 400*rounds elements,
 * lower bound 0, which the caller destroys:
 *   0  status: TAVRIX1_ROUNDS_NO_REPEAT, TAVRIX1_ROUNDS_REPEATS or TAVRIX1_ROUNDS_UNSEATED
 *   1  rounds drawn
 *   2  repeat meetings over the whole schedule (a pair met k times counts k-1)
 *   3  the most times any pair met
 *   4  repeats in consecutive rounds
 *   5  seat spread: over participants and seats, most - fewest times in one seat
 *   6  the round (history included, from 1) that could not be seated, or 0
 *   7  0
 *   8 + 400*(r-1) + 2*(n-1)   participant n's group in drawn round r, 0 absent
 *   the element after it      n's seat in it, 1..4
 * NULL when an input array is refused (as Sanka and Dame_hyo refuse them),
 * when rounds is out of range, when the array could not be built, or when the
 * system's random source failed.
 */
#ifndef TAVRIX1_ROUNDS_H
#define TAVRIX1_ROUNDS_H

#include "host/Tavrix1.h"

#define TAVRIX1_HISTORY_ROUND_ELEMENTS 400
#define TAVRIX1_ROUNDS_MAX 64
#define TAVRIX1_ROUNDS_HEADER 8

#define TAVRIX1_ROUNDS_STATUS 0
#define TAVRIX1_ROUNDS_DRAWN 1
#define TAVRIX1_ROUNDS_REPEAT_MEETINGS 2
#define TAVRIX1_ROUNDS_MOST_MET 3
#define TAVRIX1_ROUNDS_CONSECUTIVE 4
#define TAVRIX1_ROUNDS_SEAT_SPREAD 5
#define TAVRIX1_ROUNDS_UNSEATED_ROUND 6

#define TAVRIX1_ROUNDS_NO_REPEAT 77
#define TAVRIX1_ROUNDS_REPEATS 88
#define TAVRIX1_ROUNDS_UNSEATED 55

TAVRIX1_API(SAFEARRAY*) Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame, SAFEARRAY** history, int32_t rounds,
                                    int32_t budget_ms);

#endif /* TAVRIX1_ROUNDS_H */
