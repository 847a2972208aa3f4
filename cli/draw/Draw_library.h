// The libraries as a host sees them: Tavrix1 and its companion for
// schedules, Tavrix1_rounds, each loaded at run time by file name, their
// exports bound by name, and arrays made and destroyed with the platform's
// safe-array functions.  The only file of the tool that knows the OS.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <vector>

#include "host/Tavrix1.h"
#include "schedule/host/Tavrix1_rounds.h"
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

// ---- The companion library: whole schedules of rounds --------------------

struct Rounds_library {
    void* handle = nullptr;
    SAFEARRAY*(TAVRIX1_CALL* Taisen_hyo)(SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, int32_t, int32_t) = nullptr;
    // Bound where the library has it, and then used: its longer header adds
    // the fair shares and the table figures.
    SAFEARRAY*(TAVRIX1_CALL* Taisen_hyo_ex)(SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**) = nullptr;
};

// Tavrix1_rounds.dll (Tavrix1_rounds.so natively) in the folder of
// `library`, the path Tavrix1 itself is loaded from.
std::string Rounds_library_path(const std::string& library);

bool Open_rounds_library(const std::string& path, Rounds_library* lib, std::string* why);
void Close_rounds_library(Rounds_library* lib);

// One Taisen_hyo_ex (Taisen_hyo where the library lacks it) on arrays made
// from `a` and `history`; the result's header (TAVRIX1_ROUNDS_EX_HEADER, or
// TAVRIX1_ROUNDS_HEADER) + 400 * rounds elements copied out, the array
// destroyed.
bool Draw_rounds(const Rounds_library& lib, const Roster_arrays& a, const std::vector<int16_t>& history, int rounds,
                 int budget_ms, std::vector<int16_t>* elements, std::string* why);
