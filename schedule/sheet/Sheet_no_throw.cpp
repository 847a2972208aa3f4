// What the standard library would throw, for the companion DLL alone: the
// sheet export and the roster rules use strings and containers, and the
// C++ runtime linked into the image throws from a few helpers (a failed
// allocation, a length past max_size, a position past the end).  Nothing
// here may throw into Excel's frames, so these definitions replace the
// runtime's, and the image holds no exception machinery at all
// (tests/host/Check_pe_image.cmake reads it).  The library's checks of
// positions and lengths (_GLIBCXX_ASSERTIONS) end here as well.  With the inputs bounded
// (schedule/sheet/Sheet_cells.h), none of them is reached but by a fault
// of ours or by a process that has no memory left, which no host survives
// either way: the process ends, with one line on the debugger channel.
//
// Built into the Windows image only: natively the library links the
// system's shared C++ runtime, whose helpers stay its own.
#include <cstdlib>
#include <new>

#include "trace/Debug_trace.h"

namespace {

[[noreturn]] void Fatal(const char* what)
{
    Trace_note("Tavrix1_rounds: ");
    Trace_note(what);
    Trace_note(": the process cannot go on.\n");
    std::abort();
}

}  // namespace

namespace std {

void __throw_bad_exception() { Fatal("bad exception"); }
void __throw_bad_alloc() { Fatal("out of memory"); }
void __throw_bad_array_new_length() { Fatal("an array length past the limit"); }
void __throw_bad_cast() { Fatal("bad cast"); }
void __throw_bad_typeid() { Fatal("bad typeid"); }
void __throw_logic_error(const char* s) { Fatal(s); }
void __throw_domain_error(const char* s) { Fatal(s); }
void __throw_invalid_argument(const char* s) { Fatal(s); }
void __throw_length_error(const char* s) { Fatal(s); }
void __throw_out_of_range(const char* s) { Fatal(s); }
void __throw_out_of_range_fmt(const char* s, ...) { Fatal(s); }
void __throw_runtime_error(const char* s) { Fatal(s); }
void __throw_range_error(const char* s) { Fatal(s); }
void __throw_overflow_error(const char* s) { Fatal(s); }
void __throw_underflow_error(const char* s) { Fatal(s); }
void __throw_ios_failure(const char* s) { Fatal(s); }
void __throw_ios_failure(const char* s, int) { Fatal(s); }
void __throw_system_error(int) { Fatal("system error"); }
void __throw_future_error(int) { Fatal("future error"); }
void __throw_bad_function_call() { Fatal("bad function call"); }

// A failed check of the library's own (the DLL is built with them on).
void __glibcxx_assert_fail(const char*, int, const char*, const char* condition) noexcept { Fatal(condition); }

}  // namespace std

// Allocation through malloc; the forms that may fail return null.
void* operator new(std::size_t n)
{
    if (void* p = std::malloc(n ? n : 1)) return p;
    Fatal("out of memory");
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
