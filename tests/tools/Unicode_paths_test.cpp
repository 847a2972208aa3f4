// tavrix-draw.exe with file names outside the ANSI code page: the program
// takes its arguments as UTF-8 and opens every file (roster, library,
// --output, --report) by its wide name.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

fs::path Beside_this_program(const wchar_t* file)
{
    wchar_t self[4096] = {};
    GetModuleFileNameW(nullptr, self, 4095);
    return fs::path(self).parent_path() / file;
}

// Runs tavrix-draw.exe with `args`, its standard output and error to `log`.
DWORD Run_draw(const std::wstring& args, const fs::path& log)
{
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE file = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = file;
    si.hStdError = file;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::wstring cmd = L"\"" + Beside_this_program(L"tavrix-draw.exe").wstring() + L"\" " + args;
    PROCESS_INFORMATION pi = {};
    DWORD code = 1000;
    if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        WaitForSingleObject(pi.hProcess, 120000);
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(file);
    return code;
}

TEST(Unicode_paths, RosterLibraryOutputAndReport)
{
    const fs::path round = L"Runde M\u00E4rz \u6771\u4EAC", library = L"Bibliothek J\u00F6rg";
    fs::remove_all(round);
    fs::remove_all(library);
    fs::create_directory(round);
    fs::create_directory(library);
    fs::copy_file(Beside_this_program(L"Tavrix1.dll"), library / L"Tavrix1.dll");
    std::ofstream(round / L"Spieler.csv", std::ios::binary) << "name,club\nJürgen,Rooks\n山田 太郎,Rooks\nZoë,\nÅsa,\nΝίκος,\nМария,\n";

    const std::wstring roster = L"\"" + (round / L"Spieler.csv").wstring() + L"\"";
    const std::wstring lib = L" --library \"" + (library / L"Tavrix1.dll").wstring() + L"\"";
    const fs::path log = L"unicode-paths.log";
    ASSERT_EQ(Run_draw(roster + lib + L" --csv --groups 2x3 --output \"" + (round / L"Auslosung.csv").wstring() + L"\"", log), 0u)
        << Slurp(log);
    EXPECT_EQ(Slurp(log), "Draw written to Runde März 東京\\Auslosung.csv\n");
    const std::string drawn = Slurp(round / L"Auslosung.csv");
    EXPECT_EQ(drawn.rfind("\xEF\xBB\xBFgroup,seat,name", 0), 0u) << drawn;
    for (const char* name : {",Jürgen,", ",山田 太郎,", ",Zoë,"}) EXPECT_NE(drawn.find(name), std::string::npos) << name << " in " << drawn;

    ASSERT_EQ(Run_draw(roster + lib + L" --groups 2x3 --repeat 20 --report \"" + (round / L"Bericht.html").wstring() + L"\"", log), 0u)
        << Slurp(log);
    EXPECT_NE(Slurp(round / L"Bericht.html").find("山田 太郎"), std::string::npos);

    // Not found: the message names the file as given.
    EXPECT_EQ(Run_draw(L"\"" + (round / L"Fehlt.csv").wstring() + L"\"", log), 1u);
    EXPECT_EQ(Slurp(log), "Runde März 東京\\Fehlt.csv: error: cannot read the file: there is no such file\n");
    fs::remove_all(round);
    fs::remove_all(library);
    fs::remove(log);
}

}  // namespace
