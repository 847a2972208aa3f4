// The library as a host sees it: loaded at run time by file name, its three
// exports bound by name, and arrays made and destroyed with the platform's
// safe-array functions.  The only file of the tool that knows the OS.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/Tavrix1.h"
#include "cli/draw/Roster_arrays.h"

struct Draw_library {
    void* handle = nullptr;
    void(TAVRIX1_CALL* Sanka)(SAFEARRAY**) = nullptr;
    void(TAVRIX1_CALL* Dame_hyo)(SAFEARRAY**) = nullptr;
    SAFEARRAY*(TAVRIX1_CALL* Anser)(void) = nullptr;
};

// "Tavrix1.dll" on Windows, "Tavrix1.so" natively, in the folder of the
// running program.
std::string Default_library_path();

bool Open_draw_library(const std::string& path, Draw_library* lib, std::string* why);
void Close_draw_library(Draw_library* lib);

// Sanka and Dame_hyo with arrays made from `a` (destroyed again after).
bool Load_draw_inputs(const Draw_library& lib, const Roster_arrays& a, std::string* why);

// Each table alone, for a host that reloads only what changed: a schedule
// of rounds keeps its roster and loads new dame lists for every round.
bool Load_roster_array(const Draw_library& lib, const std::vector<int16_t>& roster, std::string* why);
bool Load_dame_array(const Draw_library& lib, const std::vector<int16_t>& dame, std::string* why);

// One Anser: the result's 330 elements copied out, the array destroyed.
bool Draw_elements(const Draw_library& lib, std::array<int16_t, TAVRIX1_RESULT_ELEMENTS>* elements, std::string* why);
