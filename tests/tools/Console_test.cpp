// tavrix-draw's standard output on Windows: a console shows the names as
// written, whatever its code page, and a file gets the UTF-8 bytes.  The
// probe runs with a console of its own (CREATE_NO_WINDOW gives one without
// a window, which Wine can do without a display).
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

DWORD Run_with_console(std::string cmd, const char* to_file);

const std::string Names = "Jürgen Müller, Anna Straße\n山田 太郎, ソフィア\nὈδυσσεύς €\n";

std::string Slurp(const char* path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Runs the probe on `Names`; `to_file` redirects its standard output to
// that file.  Each test names its own files, as ctest runs them at once.
DWORD Run_probe(const std::string& in, const std::string& shown, const char* to_file)
{
    std::ofstream(in, std::ios::binary) << Names;
    DeleteFileA(shown.c_str());
    return Run_with_console("Console_probe.exe " + in + " " + shown, to_file);
}

// Runs `cmd` with a console of its own, or with standard output and error
// to the file `to_file`; its exit code.
DWORD Run_with_console(std::string cmd, const char* to_file)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD flags = CREATE_NO_WINDOW;
    if (to_file) {
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        file = CreateFileA(to_file, GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = file;
        si.hStdError = file;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        flags = 0;
    }
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, to_file != nullptr, flags, nullptr, nullptr, &si, &pi)) return 1000;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 1001;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return code;
}

TEST(Console, ShowsTheNamesAsWritten)
{
    // The console's own code page is left as it is (437 under Wine): wide
    // characters do not depend on it, where bytes would.
    ASSERT_EQ(Run_probe("console-in-1.txt", "console-shown-1.txt", nullptr), 0u);
    EXPECT_EQ(Slurp("console-shown-1.txt"), Names);
}

TEST(Console, AFileGetsTheUtf8Bytes)
{
    ASSERT_EQ(Run_probe("console-in-2.txt", "console-shown-2.txt", "console-redirected.txt"), 0u);
    EXPECT_EQ(Slurp("console-redirected.txt"), Names);
    EXPECT_EQ(GetFileAttributesA("console-shown-2.txt"), INVALID_FILE_ATTRIBUTES) << "the probe saw a console";
}

TEST(Console, ASchedulesEndLineOnATerminalAndNothingExtraInAFile)
{
    // On a console, standard error ends with the line that says what was
    // written (the line of the search under way is rewritten in place and
    // cleared); in a file there is neither.
    const std::string draw = "tavrix-draw.exe club-night.csv --rounds 2 --budget 0.5 --html ";
    DeleteFileA("console-rounds-shown.txt");
    ASSERT_EQ(Run_with_console("Console_probe.exe --stderr-of console-rounds-shown.txt " + draw + "console-rounds-1.html", nullptr), 0u);
    const std::string shown = Slurp("console-rounds-shown.txt");
    EXPECT_NE(shown.find("done in "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" s: the schedule to print is in console-rounds-1.html"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("drawing 2 rounds"), std::string::npos) << "the line of the search is cleared: " << shown;

    ASSERT_EQ(Run_with_console(draw + "console-rounds-2.html", "console-rounds-redirected.txt"), 0u);
    const std::string redirected = Slurp("console-rounds-redirected.txt");
    EXPECT_NE(redirected.find("Round 2"), std::string::npos) << "the schedule itself";
    EXPECT_EQ(redirected.find("drawing"), std::string::npos) << redirected;
    EXPECT_EQ(redirected.find("done in"), std::string::npos) << redirected;
    EXPECT_NE(GetFileAttributesA("console-rounds-2.html"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
