// The run parameters as a run reads them once at its start, already held to
// the table: both the reference run and the fast run set up their groups from
// this, so they agree on every roster, in the model or not.
#pragma once

#include <cstdint>

struct Run_setup {
    int32_t try_hundreds;
    int32_t seat_total;
    int32_t four_rows;    // rows 0 .. four_rows-1 get four places (0..50)
    int32_t three_begin;  // rows three_begin .. three_end-1 get three places
    int32_t three_end;
    int32_t search_rows;  // rows 0 .. search_rows-1 are searched (0..50)
};

Run_setup Read_run_setup();

// Gives the rows of a cleared Group_table their places.
void Set_up_groups(const Run_setup& setup);
