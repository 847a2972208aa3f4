// The schedule engine's only memory: what the host handed in for one call,
// the rounds played and drawn, and how the run ended.  One static instance,
// zero when the image is mapped, rewritten by every call of the export; the
// engine allocates nothing and keeps nothing from one call to the next.
#pragma once

#include <cstdint>

#include "engine/Run_seam.h"
#include "schedule/Evening_past.h"
#include "state/Draw_state.h"  // the limits shared with the grouping run

inline constexpr int Round_max = 64;  // rounds in one schedule: those played and those drawn
inline constexpr int Seat_max = 4;    // seats 1..4; a group of three uses 1..3

// How a schedule run ended (Schedule_state.Status).
inline constexpr int32_t Schedule_no_repeat = 77;  // every round seats everybody; no pair met twice
inline constexpr int32_t Schedule_repeats = 88;    // every round seats everybody; Repeats pairs met again
inline constexpr int32_t Schedule_unseated = 55;   // round Unseated_round could not be seated within the rules

// How the drawn rounds' groups get their table numbers (Schedule_state.Table_mode).
inline constexpr int32_t Table_rotate = 0;  // renumbered so that nobody stays at one table where avoidable
inline constexpr int32_t Table_fixed = 1;   // left as the search drew them

// What the search lowers after the rules (Schedule_state.Objective).
inline constexpr int32_t Objective_rounds = 0;   // rounds of a tournament, drawn together
inline constexpr int32_t Objective_evening = 1;  // an evening of a season, weighed against its past
inline constexpr int32_t Objective_standings = 2;  // one round by standings: neighbours at each table

struct Schedule_tables {
    // ---- Input, as the host gave it ------------------------------------
    int32_t Roster[Roster_size];                      // marks and group parameters, as Sanka reads them
    int32_t Dame_table[Participant_max][Dame_width];  // row n-1: n's own avoid list and club-mates
    int32_t History_rounds;                           // rounds already played: rows 0 .. History_rounds-1
    int32_t Rounds;                                   // rounds to draw: rows History_rounds .. +Rounds-1
    uint32_t Budget_ms;                               // how long the run may take, in ticks of the seam
    int32_t Table_mode;                               // Table_rotate or Table_fixed
    int32_t Objective;                                // Objective_rounds or Objective_evening
    // For Objective_evening: Past[x][y] (symmetric), each pair's past over
    // the whole season.  Past_given 0: the engine works it out from the
    // rounds played below; 1: the host has set it, and the rounds below are
    // only the recent ones, for the seats.
    int32_t Past_given;
    Past_pair Past[Participant_max][Participant_max];
    // For Objective_standings: Rank[n-1], participant n's place in the
    // standings, 1 the leader; 0 not ranked (after everybody ranked).
    int16_t Rank[Participant_max];
    // ---- Rounds played, then drawn -------------------------------------
    // Group[r][n-1]: participant n's group (1..50) in round r+1, 0 absent.
    // Seat[r][n-1]:  n's seat in it, 1..4, or 0 when absent or not known.
    int16_t Group[Round_max][Participant_max];
    int16_t Seat[Round_max][Participant_max];
    // ---- Outcome, over the whole schedule: history and drawn -----------
    int32_t Status;          // Schedule_no_repeat, Schedule_repeats or Schedule_unseated
    int32_t Repeats;         // repeat meetings: a pair that met k times counts k - 1
    int32_t Most_met;        // the most times any pair met
    int32_t Consecutive;     // meetings of a pair in round r+1 that also met in round r
    int32_t Seat_spread;     // over participants and seats: most - fewest times in one seat
    int32_t Unseated_round;  // the round (counted from 1, history included) that failed, or 0
    int32_t Person_repeats_most;  // the most repeat meetings that any one participant has
    int32_t Three_spread;         // over participants: most minus fewest rounds at a table of three
    int32_t Table_stay;           // participant-rounds at the same table as in the round before
    int32_t Table_most;           // the most times one participant sat at one table
    // Of an evening (Objective_evening), over the pairs seated together in it:
    int32_t Evening_last;   // pairs together on the last evening that both attended
    int32_t Evening_most;   // the most past meetings of one pair (0: none had met)
    int32_t Evening_again;  // pairs that had met before
    int32_t Standings_spread;  // Objective_standings: over tables, the sum of highest minus lowest rank
};

// Every entry point reaches this one instance directly.
extern Schedule_tables Schedule_state;

// Draws Rounds rounds after the History_rounds in Schedule_state and fills
// its outcome.  With Objective_evening or Objective_standings it draws one
// round (Rounds 1; more are not drawn) by Evening_round
// (schedule/Evening.h) and also sets the Evening_* fields (and
// Standings_spread).  Returns within Budget_ms (plus the last move) and false only
// when the seam's random source failed.
bool Schedule_run(const Run_seam& seam);

// Gives every participant of rounds first .. last-1 a seat in their group,
// counting the seats of rounds 0 .. first-1, so that each participant's count
// of each seat is as even as the groups allow; sets Seat_spread.  Returns
// false only when the random source failed.
//
// Seat_spread, over rounds 0 .. last-1: for each participant, over the seats
// that count for them, most times in one seat minus fewest; the largest over
// participants.  The seats that count are the places of every group they sat
// in with a known seat (1..3 in a group of three, 1..4 in a group of four)
// and any seat they held; a seat 0 (not known) counts for nothing.  So seat 4
// never counts for someone always in groups of three.  Where every group has
// four places (or every group three) and the history's seats are even or not
// known, the spread is at most 1.
bool Seat_rounds(int first, int last, const Run_seam& seam);
