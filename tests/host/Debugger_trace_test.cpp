// The trace as a debugger receives it: trace_child runs under
// DEBUG_ONLY_THIS_PROCESS and every OUTPUT_DEBUG_STRING_EVENT is read out of
// its memory, with its length, so inner NULs and the final NUL are visible.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/Trace_arrays.h"
#include "tests/support/Library.h"
#include "tests/support/Trace_capture.h"

namespace {

struct Debugged {
    std::vector<std::string> messages;  // without the final NUL
    bool all_nul_terminated = true;
    DWORD exit_code = 1;
    std::string error;
};

Debugged Run_under_debugger(const std::string& exe)
{
    Debugged out;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + exe + "\"";
    // Wine on a busy machine now and then fails to start a process at all,
    // with ERROR_INTERNAL_ERROR before the child runs a line; only that
    // start is tried again, a little later.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(500);
        started = CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                                 nullptr, nullptr, &si, &pi);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
        out.error = "CreateProcess failed: " + std::to_string(GetLastError());
        return out;
    }
    for (bool running = true; running;) {
        DEBUG_EVENT ev{};
        if (!WaitForDebugEvent(&ev, 120000)) {
            out.error = "no debug event within two minutes";
            TerminateProcess(pi.hProcess, 3);
            break;
        }
        DWORD status = DBG_CONTINUE;
        switch (ev.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            const auto& ds = ev.u.DebugString;
            std::string bytes(ds.nDebugStringLength, '\0');
            SIZE_T got = 0;
            ReadProcessMemory(pi.hProcess, ds.lpDebugStringData, bytes.data(), bytes.size(), &got);
            bytes.resize(got);
            if (ds.fUnicode || bytes.empty() || bytes.back() != '\0') out.all_nul_terminated = false;
            if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
            out.messages.push_back(bytes);
            break;
        }
        case CREATE_PROCESS_DEBUG_EVENT:
            if (ev.u.CreateProcessInfo.hFile) CloseHandle(ev.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (ev.u.LoadDll.hFile) CloseHandle(ev.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT: {
            const DWORD code = ev.u.Exception.ExceptionRecord.ExceptionCode;
            // The loader's breakpoint (and its WOW64 form) is ours to pass.
            if (code != EXCEPTION_BREAKPOINT && code != 0x4000001F) status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        }
        case EXIT_PROCESS_DEBUG_EVENT:
            out.exit_code = ev.u.ExitProcess.dwExitCode;
            running = false;
            break;
        default: break;
        }
        ContinueDebugEvent(ev.dwProcessId, ev.dwThreadId, status);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return out;
}

// The messages between two markers.
std::vector<std::string> Between(const std::vector<std::string>& all, const char* from, const char* to)
{
    std::vector<std::string> part;
    bool in = false;
    for (const auto& m : all) {
        if (m == to) break;
        if (in) part.push_back(m);
        if (m == from) in = true;
    }
    return part;
}

void Expect_same(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(Hex(got[i]), Hex(want[i])) << "message " << i;
}

TEST(Debugger_trace, EveryMessageByteForByte)
{
    const Debugged d = Run_under_debugger(Beside_executable("trace_child.exe"));
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.exit_code, 0u);
    EXPECT_TRUE(d.all_nul_terminated);
    for (const auto& m : d.messages) {
        EXPECT_EQ(m.find('\r'), std::string::npos) << Hex(m);
        EXPECT_EQ(m.find('\0'), std::string::npos) << Hex(m);
    }
    const auto roster = Trace_roster();
    {
        SCOPED_TRACE("Sanka");
        Expect_same(Between(d.messages, Trace_markers[0], Trace_markers[1]), Expected_roster_trace(roster, 207));
    }
    {
        SCOPED_TRACE("Dame_hyo");
        Expect_same(Between(d.messages, Trace_markers[1], Trace_markers[2]), Expected_dame_trace(Trace_dame()));
    }
    EXPECT_TRUE(Between(d.messages, Trace_markers[2], Trace_markers[3]).empty()) << "Anser sends nothing";
    {
        SCOPED_TRACE("Sanka with a count of 4294967295");
        const auto hand = Between(d.messages, Trace_markers[3], Trace_markers[4]);
        Expect_same(hand, Expected_roster_trace(roster, 4294967295u));
        ASSERT_FALSE(hand.empty());
        EXPECT_EQ(Hex(hand[1]), "97 76 91 66 90 94 81 47 34 32 39 34 39 36 37 32 39 35 0A");
    }
}

}  // namespace
