#include "tests/support/Library.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

const char* Library_file_name()
{
#if defined(_WIN32)
    return "Tavrix1.dll";
#else
    return "Tavrix1.so";
#endif
}

const char* Rounds_library_file_name()
{
#if defined(_WIN32)
    return "Tavrix1_rounds.dll";
#else
    return "Tavrix1_rounds.so";
#endif
}

std::string Beside_executable(const char* file)
{
    char path[4096] = {};
#if defined(_WIN32)
    GetModuleFileNameA(nullptr, path, sizeof path - 1);
    const char sep = '\\';
#else
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) path[n] = '\0';
    const char sep = '/';
#endif
    std::string dir(path);
    const size_t cut = dir.find_last_of("\\/");
    dir = cut == std::string::npos ? std::string(".") : dir.substr(0, cut);
    return dir + sep + file;
}

template <typename Fn>
static Fn Bind(void* handle, const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)));
#else
    return reinterpret_cast<Fn>(dlsym(handle, name));
#endif
}

static void* Open_library(const std::string& path)
{
#if defined(_WIN32)
    return LoadLibraryA(path.c_str());
#else
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

static void Close_library(void* handle)
{
    if (handle) {
#if defined(_WIN32)
        FreeLibrary(static_cast<HMODULE>(handle));
#else
        dlclose(handle);
#endif
    }
}

bool Load_library(Tavrix_library* lib, std::string* why, const std::string& path_in)
{
    const std::string path = path_in.empty() ? Beside_executable(Library_file_name()) : path_in;
    lib->handle = Open_library(path);
    if (!lib->handle) {
        *why = "cannot load " + path;
        return false;
    }
    lib->Sanka = Bind<Sanka_fn>(lib->handle, "Sanka");
    lib->Dame_hyo = Bind<Dame_hyo_fn>(lib->handle, "Dame_hyo");
    lib->Anser = Bind<Anser_fn>(lib->handle, "Anser");
    if (!lib->Sanka || !lib->Dame_hyo || !lib->Anser) {
        *why = "an export is missing from " + path;
        return false;
    }
    return true;
}

void Unload_library(Tavrix_library* lib)
{
    Close_library(lib->handle);
    *lib = Tavrix_library{};
}

bool Load_rounds_library(Rounds_library* lib, std::string* why, const std::string& path_in)
{
    const std::string path = path_in.empty() ? Beside_executable(Rounds_library_file_name()) : path_in;
    lib->handle = Open_library(path);
    if (!lib->handle) {
        *why = "cannot load " + path;
        return false;
    }
    lib->Taisen_hyo = Bind<Taisen_hyo_fn>(lib->handle, "Taisen_hyo");
    lib->Taisen_hyo_ex = Bind<Taisen_hyo_ex_fn>(lib->handle, "Taisen_hyo_ex");
    if (!lib->Taisen_hyo || !lib->Taisen_hyo_ex) {
        *why = "Taisen_hyo or Taisen_hyo_ex is missing from " + path;
        return false;
    }
    return true;
}

void Unload_rounds_library(Rounds_library* lib)
{
    Close_library(lib->handle);
    *lib = Rounds_library{};
}

SAFEARRAY* Make_host_array(const int16_t* values, uint32_t count, int32_t lbound)
{
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I2, lbound, count);
    if (sa && count) std::memcpy(sa->pvData, values, 2 * size_t(count));
    return sa;
}

SAFEARRAY* Make_host_array_i4(const std::vector<int32_t>& values, int32_t lbound)
{
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I4, lbound, ULONG(values.size()));
    if (sa && !values.empty()) std::memcpy(sa->pvData, values.data(), 4 * values.size());
    return sa;
}

std::array<int16_t, 330> Result_elements(SAFEARRAY* result)
{
    std::array<int16_t, 330> out{};
    std::memcpy(out.data(), result->pvData, sizeof out);
    return out;
}
