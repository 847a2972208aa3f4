// Run by Console_test under Wine: writes a UTF-8 file through tavrix-draw's
// standard output, in pieces that cut characters in half.  When standard
// output is a console it then reads back what the console shows, as UTF-8,
// into a second file.   Console_probe IN OUT
#include <windows.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/draw/Console_out.h"

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        Os_streambuf buf(1);
        std::ostream out(&buf);
        for (size_t at = 0; at < text.size(); at += 3) out.write(text.data() + at, std::streamsize(std::min<size_t>(3, text.size() - at))) << std::flush;
    }
    const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(h, &mode)) return 0;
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
    std::ofstream(argv[2], std::ios::binary) << utf8;
    return 0;
}
