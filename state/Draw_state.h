// The library's only memory between calls: the roster, the dame lists, the
// groups of the last run and how that run ended.  One instance per loaded
// copy of the library, static and zero when the image is mapped.
#pragma once

#include <cstdint>

// Table sizes.  These are the limits of the system, not configuration.
inline constexpr int Roster_size = 207;       // entries 0..206
inline constexpr int Participant_max = 200;   // participant numbers 1..200
inline constexpr int Dame_width = 18;         // dame entries per participant
inline constexpr int Group_max = 50;          // groups 1..50 = rows 0..49
inline constexpr int Group_fields = 6;

// Roster entries that carry the run parameters.
inline constexpr int Try_hundreds = 201;
inline constexpr int Seat_total = 202;
inline constexpr int Four_groups = 203;
inline constexpr int Three_groups = 204;
inline constexpr int Group_count = 205;

// Fields of a Group_table row.
inline constexpr int Seat0 = 0;  // Seat 0..3 are fields 0..3
inline constexpr int Free_seats = 4;
inline constexpr int Three_seater = 5;

// Run_status values.  Only 77, 99 and 6000 survive a finished run.
inline constexpr int32_t Status_searching = 0;
inline constexpr int32_t Status_seated = 66;
inline constexpr int32_t Status_search_limit = 55;  // searching while below
inline constexpr int32_t Status_all_seated = 77;
inline constexpr int32_t Status_no_group = 88;
inline constexpr int32_t Status_attempts_spent = 99;
inline constexpr int32_t Status_time_limit = 6000;

struct Draw_state_tables {
    int32_t Roster[Roster_size];
    int32_t Dame_table[Participant_max][Dame_width];  // row n-1: list of n
    int32_t Group_table[Group_max][Group_fields];     // row g-1: group g
    int32_t Run_status;
};

// Every exported operation reaches this one instance directly; nothing keeps
// a pointer into it across calls.
extern Draw_state_tables Draw_state;
