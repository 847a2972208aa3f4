// The version resource of each DLL beside this program, read back the way
// Explorer and installers read it.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/main/Tavrix_main.h"
#include "tests/support/Library.h"

namespace {

struct Dll {
    const char* file;
    const char* describes;  // a fragment of its FileDescription
};
void PrintTo(const Dll& d, std::ostream* os) { *os << d.file; }

class Version_resource : public ::testing::TestWithParam<Dll> {
protected:
    void SetUp() override
    {
        path = Beside_executable(GetParam().file);
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
        ASSERT_GT(size, 0u) << "no version resource in " << path;
        block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    }
    std::string String_value(const char* name)
    {
        char* value = nullptr;
        UINT length = 0;
        const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return "<missing>";
        return std::string(value);
    }
    std::string path;
    std::vector<char> block;
};

TEST_P(Version_resource, FixedFileInfoCarriesTheProjectVersion)
{
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &length));
    ASSERT_GE(length, sizeof *info);
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info->dwFileVersionMS, DWORD(TAVRIX_VERSION_MS));
    EXPECT_EQ(info->dwFileVersionLS, DWORD(TAVRIX_VERSION_LS));
    EXPECT_EQ(info->dwProductVersionMS, DWORD(TAVRIX_VERSION_MS));
    EXPECT_EQ(info->dwFileType, DWORD(VFT_DLL));
}

TEST_P(Version_resource, StringsNameProductVersionAndWidth)
{
    EXPECT_EQ(String_value("ProductName"), "Tavrix1");
    EXPECT_EQ(String_value("FileVersion"), TAVRIX_VERSION_TEXT);
    EXPECT_EQ(String_value("ProductVersion"), TAVRIX_VERSION_TEXT);
    EXPECT_EQ(String_value("OriginalFilename"), GetParam().file);
    EXPECT_EQ(String_value("LegalCopyright"), "Copyright (C) 2026 the Tavrix1 developers; zlib licence");
    const std::string description = String_value("FileDescription");
    const bool wide = sizeof(void*) == 8;
    EXPECT_NE(description.find(wide ? "64-bit" : "32-bit"), std::string::npos) << description;
    EXPECT_EQ(description.find(wide ? "32-bit" : "64-bit"), std::string::npos) << description;
    EXPECT_NE(description.find(GetParam().describes), std::string::npos) << description;
}

TEST_P(Version_resource, IsTheVersionThatTavrixDrawGives)
{
    std::ostringstream out, err;
    ASSERT_EQ(Tavrix_draw_main({"tavrix-draw", "--version"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "tavrix-draw " + String_value("FileVersion") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Dlls, Version_resource,
                         ::testing::Values(Dll{"Tavrix1.dll", "group draw"}, Dll{"Tavrix1_rounds.dll", "schedules of rounds"}),
                         [](const ::testing::TestParamInfo<Dll>& info) {
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

}  // namespace
