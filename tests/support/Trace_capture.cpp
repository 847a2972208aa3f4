#include "tests/support/Trace_capture.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/linux/Standin_oleauto.h"
#endif

namespace {

Trace_capture* g_active;

#if defined(_WIN32)
void* g_handler;

LONG CALLBACK On_exception(EXCEPTION_POINTERS* ep)
{
    const EXCEPTION_RECORD* er = ep->ExceptionRecord;
    if (er->ExceptionCode != DBG_PRINTEXCEPTION_C || !g_active || er->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const size_t length = size_t(er->ExceptionInformation[0]);  // NUL included
    const char* text = reinterpret_cast<const char*>(er->ExceptionInformation[1]);
    g_active->messages.emplace_back(text, length ? length - 1 : 0);
    return EXCEPTION_CONTINUE_EXECUTION;
}
#else
void On_message(void*, const char* message)
{
    if (g_active) g_active->messages.emplace_back(message);
}
#endif

}  // namespace

Trace_capture::Trace_capture()
{
    g_active = this;
#if defined(_WIN32)
    g_handler = AddVectoredExceptionHandler(1, On_exception);
#else
    Standin_listen(On_message, nullptr);
#endif
}

Trace_capture::~Trace_capture()
{
#if defined(_WIN32)
    RemoveVectoredExceptionHandler(g_handler);
#else
    Standin_listen(nullptr, nullptr);
#endif
    g_active = nullptr;
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%s%02X", out.empty() ? "" : " ", c);
        out += pair;
    }
    return out;
}
