// What every finished draw must satisfy, whatever the roster held: the one
// checker that the fuzzer, the soak and the property tests share.  It knows
// the documented treatment of rosters outside the model (clamped group
// counts, unseatable pins), so it applies to any roster.  Plain C++, no test
// framework, so a libFuzzer harness can use it as well as GoogleTest.
#pragma once

#include <cstdint>
#include <string>

// The loaded inputs, as the library holds them after Sanka and Dame_hyo.
struct Draw_inputs {
    int32_t roster[207] = {};      // entries 0..206
    int32_t dame[200][18] = {};    // row n-1: dame list of participant n
};

// A finished run: the 330 elements of a result array widened to 32 bits.
// Elements 0..299 are the Group_table rows, 301 the status.
struct Draw_result {
    int32_t elements[330] = {};
};

// From the host's arrays: the roster's first 207 elements and the dame
// array's positions 1..3600 (position 0 is not read by the library).
Draw_inputs Inputs_from_host(const int16_t* roster207, const int16_t* dame3601);
Draw_result Result_from_host(const int16_t* result330);
// From tables as the engine holds them (Draw_state's shapes).
Draw_inputs Inputs_from_tables(const int32_t roster[207], const int32_t dame[200][18]);
Draw_result Result_from_tables(const int32_t groups[50][6], int32_t status);

// How long Anser took, for the time bound.  elapsed_ms < 0: not measured.
// One attempt can take much longer under valgrind or a loaded machine than
// natively, so the caller says how long it allows for it.
struct Draw_timing {
    double elapsed_ms = -1;
    double attempt_ms = 1000;
};

// Every broken invariant, one line each; empty when the result is sound.
std::string Invariant_faults(const Draw_inputs& in, const Draw_result& out, const Draw_timing& timing = {});

// The places (0, 3 or 4) that row r gets from the run parameters, as the
// library sets them up (group counts held to 0..50).
int Places_of_row(const Draw_inputs& in, int r);
