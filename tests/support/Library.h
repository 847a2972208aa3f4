// What a host does: load the built library by path, bind its three exports
// by name, and make and read safe arrays with the platform's own functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/Tavrix1.h"
#include "schedule/host/Tavrix1_rounds.h"

typedef void(TAVRIX1_CALL* Sanka_fn)(SAFEARRAY**);
typedef void(TAVRIX1_CALL* Dame_hyo_fn)(SAFEARRAY**);
typedef SAFEARRAY*(TAVRIX1_CALL* Anser_fn)(void);

struct Tavrix_library {
    void* handle = nullptr;
    Sanka_fn Sanka = nullptr;
    Dame_hyo_fn Dame_hyo = nullptr;
    Anser_fn Anser = nullptr;
};

typedef SAFEARRAY*(TAVRIX1_CALL* Taisen_hyo_fn)(SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, int32_t, int32_t);
typedef SAFEARRAY*(TAVRIX1_CALL* Taisen_hyo_ex_fn)(SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**);

// The companion library, bound the same way.
struct Rounds_library {
    void* handle = nullptr;
    Taisen_hyo_fn Taisen_hyo = nullptr;
    Taisen_hyo_ex_fn Taisen_hyo_ex = nullptr;
};

// The file beside the running test program (the build puts the library
// there): "Tavrix1.dll" on Windows, "Tavrix1.so" natively.
std::string Beside_executable(const char* file);
const char* Library_file_name();

// Loads the library by path and binds the exports; false with a message in
// *why if any step fails.
bool Load_library(Tavrix_library* lib, std::string* why, const std::string& path = "");
void Unload_library(Tavrix_library* lib);

// "Tavrix1_rounds.dll" on Windows, "Tavrix1_rounds.so" natively.
const char* Rounds_library_file_name();
bool Load_rounds_library(Rounds_library* lib, std::string* why, const std::string& path = "");
void Unload_rounds_library(Rounds_library* lib);

// A new one-dimensional VT_I2 array holding `values`, subscripts from lbound.
SAFEARRAY* Make_host_array(const int16_t* values, uint32_t count, int32_t lbound = 0);
inline SAFEARRAY* Make_host_array(const std::vector<int16_t>& v, int32_t lbound = 0)
{
    return Make_host_array(v.data(), uint32_t(v.size()), lbound);
}

// A new one-dimensional VT_I4 array holding `values`, subscripts from lbound.
SAFEARRAY* Make_host_array_i4(const std::vector<int32_t>& values, int32_t lbound = 0);

// The 330 elements of a result array, read through its data pointer.
std::array<int16_t, 330> Result_elements(SAFEARRAY* result);
