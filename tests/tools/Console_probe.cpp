// Run by Console_test under Wine: writes a UTF-8 file through tavrix-draw's
// standard output, in pieces that cut characters in half.  When standard
// output is a console it then reads back what the console shows, as UTF-8,
// into a second file.   Console_probe IN OUT
// Or runs a program with its standard error on this console (standard
// output to NUL) and then reads back what the console shows.
//   Console_probe --stderr-of OUT PROGRAM ARGS...
#include <windows.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/draw/Console_out.h"

namespace {

// What the console of standard output shows up to the cursor, as UTF-8, into
// `out`; 0, or the step that failed.
int Read_back_console(const char* out);

// Runs argv[3..] with its standard error on this console; 0 when it ran.
int Run_on_console(int argc, char** argv)
{
    std::string cmd;
    for (int k = 3; k < argc; ++k) cmd += std::string(k > 3 ? " " : "") + argv[k];
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    const HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = nul;
    si.hStdError = GetStdHandle(STD_OUTPUT_HANDLE);  // this probe's console
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return 5;
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(nul);
    return Read_back_console(argv[2]);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--stderr-of") return Run_on_console(argc, argv);
    if (argc != 3) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        Os_streambuf buf(1);
        std::ostream out(&buf);
        for (size_t at = 0; at < text.size(); at += 3) out.write(text.data() + at, std::streamsize(std::min<size_t>(3, text.size() - at))) << std::flush;
    }
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return 0;
    return Read_back_console(argv[2]);
}

namespace {

int Read_back_console(const char* out)
{
    const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) return 3;
    // Row by row up to the cursor, trailing blanks dropped, rows joined by
    // line ends as they were written.
    std::wstring shown;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(size_t(info.dwSize.X), L' ');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterW(h, line.data(), DWORD(line.size()), COORD{0, row}, &read)) return 4;
        line.resize(read);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        shown += line;
        if (row < info.dwCursorPosition.Y) shown += L'\n';
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), utf8.data(), n, nullptr, nullptr);
    std::ofstream(out, std::ios::binary) << utf8;
    return 0;
}

}  // namespace
