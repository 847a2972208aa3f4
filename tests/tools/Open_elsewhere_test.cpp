// A spreadsheet keeps the files it has open locked: the roster cannot be
// read, and a draw cannot replace a file that is open.  Both say so, and
// the file that is open stays as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Opens `p` as a spreadsheet does: nobody else may read, write or delete it.
HANDLE Hold_open(const fs::path& p)
{
    return CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(Open_elsewhere, ARosterHeldOpenCannotBeRead)
{
    std::ofstream("held-roster.csv", std::ios::binary) << "name\nAnn\n";
    const HANDLE h = Hold_open("held-roster.csv");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::ostringstream out, err;
    EXPECT_EQ(Tavrix_draw_main({"tavrix-draw", "held-roster.csv"}, out, err), Exit_bad_input);
    CloseHandle(h);
    EXPECT_NE(err.str().find("held-roster.csv: error: cannot read the file: it cannot be opened (is it open elsewhere"), std::string::npos)
        << err.str();
    fs::remove("held-roster.csv");
}

TEST(Open_elsewhere, AnOutputHeldOpenIsLeftAsItWas)
{
    const fs::path dir = "held-output";
    fs::remove_all(dir);
    fs::create_directory(dir);
    std::ofstream(dir / "roster.csv", std::ios::binary) << "name\nAnn\nBob\nCid\n";
    std::ofstream(dir / "draw.csv", std::ios::binary) << "last week\n";
    const HANDLE h = Hold_open(dir / "draw.csv");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::ostringstream out, err;
    const int rc = Tavrix_draw_main({"tavrix-draw", (dir / "roster.csv").string(), "--csv", "--output", (dir / "draw.csv").string()}, out, err);
    CloseHandle(h);
    EXPECT_EQ(rc, Exit_bad_input) << err.str();
    EXPECT_NE(err.str().find("--output: cannot write " + (dir / "draw.csv").string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("is it open in another program?"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Slurp(dir / "draw.csv"), "last week\n");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 2) << "the temporary file is gone";
    fs::remove_all(dir);
}

}  // namespace
