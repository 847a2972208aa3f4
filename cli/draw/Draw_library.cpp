#include "cli/draw/Draw_library.h"

#include <cstring>
#include <filesystem>

#include "cli/draw/Os_text.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

template <typename Fn>
void Bind(void* handle, const char* name, Fn* fn)
{
#if defined(_WIN32)
    *fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)));
#else
    *fn = reinterpret_cast<Fn>(dlsym(handle, name));
#endif
}

// A new VT_I2 array holding `v`, filled while locked as the platform asks.
SAFEARRAY* Make_array(const std::vector<int16_t>& v)
{
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I2, 0, ULONG(v.size()));
    if (!sa) return nullptr;
    if (FAILED(SafeArrayLock(sa))) {
        SafeArrayDestroy(sa);
        return nullptr;
    }
    std::memcpy(sa->pvData, v.data(), 2 * v.size());
    SafeArrayUnlock(sa);
    return sa;
}

void* Load_module(const std::string& path)
{
#if defined(_WIN32)
    return LoadLibraryW(Os_path(path).c_str());
#else
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

void Free_module(void* handle)
{
    if (!handle) return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle));
#else
    dlclose(handle);
#endif
}

}  // namespace

std::string Default_library_path()
{
    // File names are UTF-8 throughout the program (Os_text.h).
#if defined(_WIN32)
    wchar_t wide[4096] = {};
    GetModuleFileNameW(nullptr, wide, 4095);
    const std::u8string utf8 = std::filesystem::path(wide).u8string();
    std::string dir(utf8.begin(), utf8.end());
    const char* file = "Tavrix1.dll";
#else
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) path[n] = '\0';
    std::string dir(path);
    const char* file = "Tavrix1.so";
#endif
    const size_t cut = dir.find_last_of("\\/");
    return cut == std::string::npos ? std::string(file) : dir.substr(0, cut + 1) + file;
}

bool Open_draw_library(const std::string& path, Draw_library* lib, std::string* why)
{
    *lib = Draw_library{};
    lib->handle = Load_module(path);
    if (!lib->handle) {
        *why = "cannot load the library " + path;
        return false;
    }
    Bind(lib->handle, "Sanka", &lib->Sanka);
    Bind(lib->handle, "Dame_hyo", &lib->Dame_hyo);
    Bind(lib->handle, "Anser", &lib->Anser);
    if (!lib->Sanka || !lib->Dame_hyo || !lib->Anser) {
        *why = path + " does not export Sanka, Dame_hyo and Anser";
        Close_draw_library(lib);
        return false;
    }
    return true;
}

void Close_draw_library(Draw_library* lib)
{
    Free_module(lib->handle);
    *lib = Draw_library{};
}

bool Load_draw_inputs(const Draw_library& lib, const Roster_arrays& a, std::string* why)
{
    SAFEARRAY* roster = Make_array(a.roster);
    SAFEARRAY* dame = Make_array(a.dame);
    if (roster && dame) {
        lib.Sanka(&roster);
        lib.Dame_hyo(&dame);
    }
    const bool ok = roster && dame;
    if (roster) SafeArrayDestroy(roster);
    if (dame) SafeArrayDestroy(dame);
    if (!ok) *why = "could not make the input arrays";
    return ok;
}

namespace {

bool Load_one(void(TAVRIX1_CALL* load)(SAFEARRAY**), const std::vector<int16_t>& v, std::string* why)
{
    SAFEARRAY* sa = Make_array(v);
    if (!sa) {
        *why = "could not make the input array";
        return false;
    }
    load(&sa);
    SafeArrayDestroy(sa);
    return true;
}

}  // namespace

bool Load_roster_array(const Draw_library& lib, const std::vector<int16_t>& roster, std::string* why)
{
    return Load_one(lib.Sanka, roster, why);
}

bool Load_dame_array(const Draw_library& lib, const std::vector<int16_t>& dame, std::string* why)
{
    return Load_one(lib.Dame_hyo, dame, why);
}

bool Draw_elements(const Draw_library& lib, std::array<int16_t, TAVRIX1_RESULT_ELEMENTS>* elements, std::string* why)
{
    SAFEARRAY* result = lib.Anser();
    if (!result) {
        *why = "the library returned no result (see its debugger output)";
        return false;
    }
    // Take only what the result's descriptor vouches for.
    const bool shaped = result->cDims == 1 && result->cbElements == 2 && result->rgsabound[0].cElements >= TAVRIX1_RESULT_ELEMENTS;
    if (shaped) std::memcpy(elements->data(), result->pvData, sizeof *elements);
    SafeArrayDestroy(result);
    if (!shaped) *why = "the library returned an array of the wrong shape";
    return shaped;
}

std::string Rounds_library_path(const std::string& library)
{
#if defined(_WIN32)
    const char* file = "Tavrix1_rounds.dll";
#else
    const char* file = "Tavrix1_rounds.so";
#endif
    const size_t cut = library.find_last_of("\\/");
    return cut == std::string::npos ? std::string(file) : library.substr(0, cut + 1) + file;
}

bool Open_rounds_library(const std::string& path, Rounds_library* lib, std::string* why)
{
    *lib = Rounds_library{};
    lib->handle = Load_module(path);
    if (!lib->handle) {
        *why = "cannot load the schedule library " + path;
        return false;
    }
    Bind(lib->handle, "Taisen_hyo", &lib->Taisen_hyo);
    Bind(lib->handle, "Taisen_hyo_ex", &lib->Taisen_hyo_ex);
    if (!lib->Taisen_hyo) {
        *why = path + " does not export Taisen_hyo";
        Close_rounds_library(lib);
        return false;
    }
    return true;
}

void Close_rounds_library(Rounds_library* lib)
{
    Free_module(lib->handle);
    *lib = Rounds_library{};
}

bool Draw_rounds(const Rounds_library& lib, const Roster_arrays& a, const std::vector<int16_t>& history, int rounds,
                 int budget_ms, std::vector<int16_t>* elements, std::string* why)
{
    SAFEARRAY* roster = Make_array(a.roster);
    SAFEARRAY* dame = Make_array(a.dame);
    SAFEARRAY* played = Make_array(history);
    SAFEARRAY* settings = nullptr;
    if (lib.Taisen_hyo_ex && (settings = SafeArrayCreateVector(VT_I4, 0, 2)) != nullptr) {
        if (SUCCEEDED(SafeArrayLock(settings))) {
            int32_t* v = static_cast<int32_t*>(settings->pvData);
            v[TAVRIX1_SETTING_ROUNDS] = rounds;
            v[TAVRIX1_SETTING_BUDGET_MS] = budget_ms;
            SafeArrayUnlock(settings);
        } else {
            SafeArrayDestroy(settings);
            settings = nullptr;
        }
    }
    const bool made = roster && dame && played && (settings || !lib.Taisen_hyo_ex);
    SAFEARRAY* result = nullptr;
    if (made)
        result = settings ? lib.Taisen_hyo_ex(&roster, &dame, &played, &settings)
                          : lib.Taisen_hyo(&roster, &dame, &played, rounds, budget_ms);
    for (SAFEARRAY* sa : {roster, dame, played, settings})
        if (sa) SafeArrayDestroy(sa);
    if (!made) {
        *why = "could not make the input arrays";
        return false;
    }
    if (!result) {
        *why = "the schedule library returned no result (it refused an input array, or the system's random source failed)";
        return false;
    }
    // Take only what the result's descriptor vouches for.
    const size_t wanted = size_t(settings ? TAVRIX1_ROUNDS_EX_HEADER : TAVRIX1_ROUNDS_HEADER) +
                          size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS) * size_t(rounds);
    const bool shaped = result->cDims == 1 && result->cbElements == 2 && result->rgsabound[0].cElements >= wanted;
    if (shaped) {
        elements->assign(wanted, 0);
        std::memcpy(elements->data(), result->pvData, 2 * wanted);
    }
    SafeArrayDestroy(result);
    if (!shaped) *why = "the schedule library returned an array of the wrong shape";
    return shaped;
}
